// The packed in-cache drivers of the matrix multiply and the interface that hands a problem
// description to a driver, strategies of the chain's GEMM list (gemm_chain.h):
//   gemm_sequential  blocked: B in l1_cntg x l2_strd blocks, A in l1_cntg x l1_strd blocks
//   gemm_basic       unblocked: all of B, then all of A packed once, one kernel call
//   gemm_iface<S>    builds the tuned spec (with overrides) and the views, calls S::impl
#pragma once
#include <algorithm>
#include <cstdint>

#include "views/clag_matrix.h"
#include "level3/frame/clag_spec.h"
#include "level3/frame/gemm_pipeline.h"
#include "level3/frame/gemm_tuning.h"
#include "level3/frame/gemm_packing.h"
#include "level3/frame/kernel_exec.h"
#include "common/scratch_memory.h"
#include "zintu_assert.h"

namespace zintu::clag {

// The three views of a matrix-multiply description: A (k x m, op(A) transposed), B (k x n), C (m x n).
template <class Ctx>
struct problem_views {
    using T = typename Ctx::element_type;
    general_view<const T> A;
    general_view<const T> B;
    general_view<T> C;

    explicit problem_views(const Ctx& p)
        : A(make_general_matrix(p.A.data, p.k, p.m, p.A.row_stride, p.A.col_stride)),
          B(make_general_matrix(p.B.data, p.k, p.n, p.B.row_stride, p.B.col_stride)),
          C(make_general_matrix(p.C.data, p.m, p.n, p.C.row_stride, p.C.col_stride)) {}
};

struct gemm_sequential {
    // Strategy rule: the description allows the sequential driver and C has unit row stride.
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        return p.allow_sequential == 1 && p.C.row_stride == 1;
    }
    template <class Ctx>
    void operator()(const Ctx& p) const;

    // The driver: C := alpha*op(A)*op(B) + beta*C over the views. The arena holds the packed A
    // and B blocks only, so C must have row stride 1: its C stage never stages a block.
    template <class Spec, class AV, class BV, class CV, class T>
    void impl(const Spec& spec, const AV& a, const BV& b, CV& c, T alpha, T beta) const {
        ZINTU_ASSERT(c.row_stride == 1);
        const auto& ks = spec.kernel_spec;
        const std::int64_t kg = ks.k_granule, mg = ks.mr * ks.a_group, ng = ks.nr * ks.b_group;
        const std::int64_t a_cap =
            roundup(std::min(a.rows, spec.l1_cntg), kg) * roundup(std::min(a.cols, spec.l1_strd), mg);
        const std::int64_t b_cap =
            roundup(std::min(b.rows, spec.l1_cntg), kg) * roundup(std::min(b.cols, spec.l2_strd), ng);
        T* work = get_memory<T>(std::uint64_t(a_cap) + std::uint64_t(b_cap));
        const std::int64_t bytes = (a_cap + b_cap) * std::int64_t(sizeof(T));

        auto pipeline = make_resident<which_matrix::B>(
            spec.l1_cntg, spec.l2_strd, spec.b_depth_outer,
            make_pack_b(buffer_pool<T>{work + a_cap, 1, bytes},
                        make_convert<neon_interleave, T>(ks.nr, spec.l1_cntg, kg, ks.b_group, true),
                        make_resident<which_matrix::A>(
                            spec.l1_cntg, spec.l1_strd, spec.a_depth_outer,
                            make_pack_a(buffer_pool<T>{work, 1, bytes},
                                        make_convert<neon_interleave_split_complex, T>(ks.mr, spec.l1_cntg, kg,
                                                                                       ks.a_group, true),
                                        make_c_copy(buffer_pool<T>{nullptr, 0, bytes},
                                                    make_kernel_exec(ks.kernel, ks.kernel_applies_beta))))));

        if (b.rows != 0 && b.cols != 0) pipeline(a, b, c, compute_position{}, alpha, beta);
        return_memory(work);
    }
};

struct gemm_basic {
    // Strategy rule: both operands together take at most spec::basic_operand_bytes and C has unit
    // row stride.
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        using T = typename Ctx::element_type;
        const unsigned __int128 elements =
            (unsigned __int128)std::uint64_t(p.m) * std::uint64_t(p.k) +
            (unsigned __int128)std::uint64_t(p.k) * std::uint64_t(p.n);
        return elements * sizeof(T) <= spec::basic_operand_bytes && p.C.row_stride == 1;
    }

    // Packs all of A and B once and calls the kernel of the problem's tuned spec once.
    template <class Ctx>
    void operator()(const Ctx& p) const {
        using T = typename Ctx::element_type;
        const auto spec = spec::tuning<spec::problem_type::gemm, T, typename Ctx::machine_spec>::build(p);
        problem_views<Ctx> v(p);
        run(spec.kernel_spec, spec.l1_cntg, v.A, v.B, v.C, p.alpha, p.beta);
    }

    template <class T>
    static void run(const spec::generic_kernel_spec<T>& ks, std::int64_t depth_block, const general_view<const T>& a,
                    const general_view<const T>& b, general_view<T>& c, T alpha, T beta) {
        const std::int64_t d = roundup(b.rows, ks.k_granule);
        const std::int64_t wa = roundup(a.cols, ks.mr * ks.a_group);
        const std::int64_t wb = roundup(b.cols, ks.nr * ks.b_group);
        T* work = get_memory<T>(std::uint64_t(d) * std::uint64_t(wa) + std::uint64_t(d) * std::uint64_t(wb));
        const std::int64_t bytes = (d * wa + d * wb) * std::int64_t(sizeof(T));
        auto pipeline = make_pack_b(
            buffer_pool<T>{work + d * wa, 1, bytes},
            make_convert<neon_interleave, T>(ks.nr, depth_block, ks.k_granule, ks.b_group, true),
            make_pack_a(buffer_pool<T>{work, 1, bytes},
                        make_convert<neon_interleave_split_complex, T>(ks.mr, depth_block, ks.k_granule, ks.a_group,
                                                                       true),
                        make_kernel_exec(ks.kernel, ks.kernel_applies_beta)));
        pipeline(a, b, c, compute_position{}, alpha, beta);
        return_memory(work);
    }
};

// Builds the tuned spec of the description (overrides applied) and the three views, and runs the
// driver S.
template <class S>
struct gemm_iface {
    template <class Ctx>
    void operator()(const Ctx& p) const {
        const auto spec = spec::build_gemm_tuned_spec(p);
        problem_views<Ctx> v(p);
        S{}.impl(spec, v.A, v.B, v.C, p.alpha, p.beta);
    }
};

template <class Ctx>
void gemm_sequential::operator()(const Ctx& p) const {
    gemm_iface<gemm_sequential>{}(p);
}

}  // namespace zintu::clag
