// The single-precision small route of the braxen target. NN products skip the framework: the depth
// is cut into blocks whose length shrinks as A's columns lie further apart, and each depth block
// goes whole to the straight-line kernel. NT, TN and TT run through the framework as on the generic
// route, with the braxen tuning variables and kernel table. The values are braxen's table's
// (tuning.h beside this file).
#include <algorithm>
#include <cmath>

#include "level3/small/gemm_small.h"
#include "level3/small/gemm_small_route.h"
#include "zintu/small_gemm.h"

namespace zintu::gemm {

std::int64_t sgemm_m_tile_braxen = 0, sgemm_n_tile_braxen = 0, sgemm_k_tile_braxen = 0;
std::int64_t sgemm_c2_block_braxen = 0, sgemm_c3_block_braxen = 0;

ZINTU_SMALL_ROUTE(braxen, clag::spec::braxen_machine_spec, sgemm_m_tile_braxen, sgemm_n_tile_braxen,
                  sgemm_k_tile_braxen, sgemm_c2_block_braxen, sgemm_c3_block_braxen)

void sgemm_set_m_tile_braxen(long value) { sgemm_m_tile_braxen = value; }
void sgemm_set_n_tile_braxen(long value) { sgemm_n_tile_braxen = value; }
void sgemm_set_k_tile_braxen(long value) { sgemm_k_tile_braxen = value; }
void sgemm_set_c2_block_braxen(long value) { sgemm_c2_block_braxen = value; }
void sgemm_set_c3_block_braxen(long value) { sgemm_c3_block_braxen = value; }

kernel_inttype braxen_nn_depth_block(kernel_inttype lda) {
    constexpr auto& fit = clag::spec::tuning_table<clag::spec::braxen_machine_spec>::sgemm_small_nn_depth;
    const double t = std::fma(std::log(double(lda)), fit.log_slope, fit.log_intercept);
    kernel_inttype kb = kernel_inttype(std::exp(t));
    if (kb % 4 != 0) kb = (kb & ~kernel_inttype(3)) + 4;
    return std::max<kernel_inttype>(kb, fit.least);
}

}  // namespace zintu::gemm

namespace {

// Depth blocks of kb (the last one stretched up to 1.5 kb rather than leaving a short rest); the
// first applies beta, the later ones add their partial products.
void sgemm_small_nn_mp1_braxen(zintu::zintu_trans transa, zintu::zintu_trans transb, kernel_inttype m, kernel_inttype n,
                               kernel_inttype k, float alpha, const float* A, kernel_inttype lda, const float* B,
                               kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    ZINTU_ASSERT(transa == zintu::ZINTU_NOTRANS && transb == zintu::ZINTU_NOTRANS);
    const kernel_inttype kb = zintu::gemm::braxen_nn_depth_block(lda);
    const kernel_inttype kb15 = kb + (kb >> 1);
    if (k < 1) return;
    for (kernel_inttype p = 0; p < k; p += kb) {
        const kernel_inttype rem = k - p;
        const kernel_inttype depth = rem > kb && rem <= kb15 ? rem : std::min(rem, kb);
        sgemm_small_kernel_nn_braxen(m, n, depth, alpha, A + p * lda, lda, B + p, ldb, p == 0 ? beta : 1.0f, C, ldc);
        if (depth == rem) break;
    }
}

}  // namespace

namespace zintu::gemm {

void sgemm_small_nn_braxen(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                           float alpha, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb,
                           float beta, float* C, kernel_inttype ldc) {
    sgemm_small_nn_mp1_braxen(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
}

void sgemm_small_braxen(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                        float alpha, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float beta,
                        float* C, kernel_inttype ldc) {
    const int index = clag::spec::transposition_pair(transA, transB);
    if (index == 0) {
        sgemm_small_nn_braxen(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
        return;
    }
    gemm_small_driver<float>(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc,
                             sgemm_small_options_braxen[index]);
}

}  // namespace zintu::gemm

extern "C" {
void zintu_sgemm_set_m_tile_braxen(long value) noexcept { zintu::gemm::sgemm_set_m_tile_braxen(value); }
void zintu_sgemm_set_n_tile_braxen(long value) noexcept { zintu::gemm::sgemm_set_n_tile_braxen(value); }
void zintu_sgemm_set_k_tile_braxen(long value) noexcept { zintu::gemm::sgemm_set_k_tile_braxen(value); }
void zintu_sgemm_set_c2_block_braxen(long value) noexcept { zintu::gemm::sgemm_set_c2_block_braxen(value); }
void zintu_sgemm_set_c3_block_braxen(long value) noexcept { zintu::gemm::sgemm_set_c3_block_braxen(value); }
}
