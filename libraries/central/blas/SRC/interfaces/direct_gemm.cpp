// Direct GEMM: double operands packed once into the 8-row A panels and 6-column B panels of the
// 8 by 6 kernel, then multiplied into a strided C by one kernel call over the whole block (edge
// tiles inside the kernel). C with unit row stride is written in place; any other C is staged
// through the calling thread's scratch buffer. Sizes and element counts are 64-bit inside;
// nothing escapes the C interface as an exception. Here are the exported zintu_dgemm_direct_*
// entry points of zintu/direct_gemm.h and the direct multiply zintu::clag::direct::gemm behind
// them.
#include <cstdint>
#include <new>

#include "views/clag_matrix.h"
#include "gemm/packed_kernels.h"
#include "level3/frame/kernel_exec.h"
#include "packing/interleave_kernels.h"
#include "common/scratch_memory.h"
#include "zintu/direct_gemm.h"

namespace zintu::clag::direct {

namespace {

// The panel copiers of one operand: W lanes per panel; the t_ copier takes lanes along the unit
// stride, the n_ copier the depth along it.
template <int W>
struct panel_copiers;
template <>
struct panel_copiers<8> {
    static constexpr interleave_kernel<double>* t = t_interleave_kernel_d8;
    static constexpr interleave_kernel<double>* n = n_interleave_kernel_d8;
};
template <>
struct panel_copiers<6> {
    static constexpr interleave_kernel<double>* t = t_interleave_kernel_d6;
    static constexpr interleave_kernel<double>* n = n_interleave_kernel_d6;
};

// Packs `lanes` items of depth `depth` (item e, depth step p at src[e*lane_stride + p*depth_stride])
// into W-lane panels of a new zeroed array; lanes rounded up to W, a depth of 0 counted as 1.
template <int W>
zintu_status pack(std::int64_t lanes, std::int64_t depth, const double* src, std::int64_t lane_stride,
                  std::int64_t depth_stride, double** out) {
    if (!src || !out || lanes < 0 || depth < 0) return ZINTU_STATUS_BAD_ARGUMENT;
    *out = nullptr;
    const std::int64_t padded = roundup(lanes, W), count = padded * (depth > 0 ? depth : 1);
    double* array = new (std::nothrow) double[std::size_t(count)]();
    if (!array) return ZINTU_STATUS_BAD_ARGUMENT;
    if (lanes > 0 && depth > 0) {
        if (lane_stride == 1 && depth_stride != 1) {
            panel_copiers<W>::t(lanes, depth, src, depth_stride, depth, padded, array, W * depth);
        } else if (depth_stride == 1 && lane_stride != 1) {
            panel_copiers<W>::n(depth, lanes, src, lane_stride, depth, padded, array, W * depth);
        } else {
            for (std::int64_t e = 0; e < lanes; ++e)
                for (std::int64_t p = 0; p < depth; ++p)
                    array[(e / W) * W * depth + W * p + e % W] = src[e * lane_stride + p * depth_stride];
        }
    }
    *out = array;
    return ZINTU_STATUS_OK;
}

}  // namespace

zintu_status gemm_a_pack(std::int64_t m, std::int64_t k, const double* a, std::int64_t rs, std::int64_t cs,
                         double** packed) {
    return pack<8>(m, k, a, rs, cs, packed);
}

zintu_status gemm_b_pack(std::int64_t k, std::int64_t n, const double* b, std::int64_t rs, std::int64_t cs,
                         double** packed) {
    return pack<6>(n, k, b, cs, rs, packed);
}

// The direct multiply zintu::clag::direct::gemm, behind zintu_dgemm_direct (not the GEMM front end
// or chain zintu::clag::gemm, nor the typed forwarder ::gemm): C := alpha*A*B + beta*C on packed A
// and B.
zintu_status gemm(std::int64_t m, std::int64_t n, std::int64_t k, double alpha, const double* packed_a,
                  const double* packed_b, double beta, double* c, std::int64_t rs, std::int64_t cs) {
    if (!packed_a || !packed_b || !c || m < 0 || n < 0 || k < 0) return ZINTU_STATUS_BAD_ARGUMENT;
    if (m == 0 || n == 0) return ZINTU_STATUS_OK;
    const general_view<double> cv = make_general_matrix(c, m, n, rs, cs);
    if (beta == 0.0) detail::set_block(cv, 0.0);
    if (alpha == 0.0 || k == 0) {
        if (beta != 0.0) detail::scale_block(cv, beta);
        return ZINTU_STATUS_OK;
    }
    const double beta_used = beta == 0.0 ? 1.0 : beta;  // C already holds zeros
    if (rs == 1) {
        dgemm_vanilla_big(packed_a, packed_b, c, k, m, n, cs, alpha, beta_used);
        return ZINTU_STATUS_OK;
    }
    double* block = get_memory<double>(std::uint64_t(m) * std::uint64_t(n));
    const general_view<double> staged = make_general_matrix(block, m, n, 1, m);
    detail::copy_block(cv, staged);
    dgemm_vanilla_big(packed_a, packed_b, block, k, m, n, m, alpha, beta_used);
    detail::copy_block(staged, cv);
    return_memory(block);
    return ZINTU_STATUS_OK;
}

}  // namespace zintu::clag::direct

// The C interface: nothing is thrown across it.
extern "C" {

zintu_status zintu_dgemm_direct_A_pack(int m, int k, const double* A, int rs_a, int cs_a, double** packed_a) {
    try {
        return zintu::clag::direct::gemm_a_pack(m, k, A, rs_a, cs_a, packed_a);
    } catch (...) {
        return ZINTU_STATUS_BAD_ARGUMENT;
    }
}

zintu_status zintu_dgemm_direct_B_pack(int k, int n, const double* B, int rs_b, int cs_b, double** packed_b) {
    try {
        return zintu::clag::direct::gemm_b_pack(k, n, B, rs_b, cs_b, packed_b);
    } catch (...) {
        return ZINTU_STATUS_BAD_ARGUMENT;
    }
}

zintu_status zintu_dgemm_direct(int m, int n, int k, double alpha, const double* packed_a, const double* packed_b,
                                double beta, double* C, int rs_c, int cs_c) {
    try {
        return zintu::clag::direct::gemm(m, n, k, alpha, packed_a, packed_b, beta, C, rs_c, cs_c);
    } catch (...) {
        return ZINTU_STATUS_BAD_ARGUMENT;
    }
}

zintu_status zintu_dgemm_direct_free(double* packed) {
    if (!packed) return ZINTU_STATUS_BAD_ARGUMENT;
    delete[] packed;
    return ZINTU_STATUS_OK;
}

}
