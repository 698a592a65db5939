// The blocked driver of the rank-k updates (SYRK, SYR2K, HERK) and the triangular multiply GEMMT,
// run once by each of their front ends (rankk_frontend.h).
//
// Both operands are views of k rows (the depth) by n columns: row i of the output pairs with
// column i of the left operand, column j with column j of the right one. One call computes, on the
// stored triangle of the n by n output only (diagonal included),
//   C(i, j) := alpha * sum_p L(p, i) * R(p, j) + beta * C(i, j)
// (SYR2K adds a second product with the operands exchanged; beta applies once, with the first).
// Alpha zero or k = 0 only applies beta to the stored triangle, without taking memory.
//
// Otherwise one arena from the per-thread scratch buffer holds, back to back, the packed left block
// (kc x mc), the packed right block (kc x nc) and the C staging buffer (mc x nc), and the pipeline
// of rankk_stages.h runs over column blocks of nc and depth blocks of kc. The arena's size depends
// on the element type only. A Hermitian output gets its diagonal made real at the end.
#pragma once
#include <cstdint>
#include <type_traits>

#include "level3/frame/clag_spec.h"
#include "level3/rankk/rankk_stages.h"
#include "common/scratch_memory.h"

namespace zintu::clag {

// The tuned values the driver reads.
template <class T>
struct rankk_blocks {
    spec::generic_kernel_spec<T> ks;
    std::int64_t l1_cntg, l1_strd, l2_strd;
    bool a_depth_outer, b_depth_outer;

    std::int64_t kc() const { return roundup(l1_cntg, ks.k_granule); }
    std::int64_t mc() const { return roundup(l1_strd, ks.mr); }
    std::int64_t nc() const { return roundup(l2_strd, ks.nr); }
    std::int64_t a_part() const { return kc() * roundup(mc(), ks.mr * ks.a_group); }
    std::int64_t b_part() const { return kc() * roundup(nc(), ks.nr * ks.b_group); }
    std::int64_t arena_elements() const { return a_part() + b_part() + mc() * nc(); }
};

namespace detail {

// Imaginary part of every diagonal element of a whole Hermitian output := +0.
template <class V>
void make_diagonal_real(const V& c) {
    using T = typename V::element_type;
    for (std::int64_t i = 0; i < c.rows; ++i) {
        T& e = c.data[i * (c.row_stride + c.col_stride)];
        e = T(e.real(), 0);
    }
}

}  // namespace detail

// The driver over a shared body: Products 2 adds the second product of SYR2K (left and right
// exchanged). One instance per view types and element type, whatever the target.
template <int Products, class LV, class RV, class OV, class T, class S>
[[gnu::noinline]] void rankk_run(const rankk_blocks<T>& bl, const LV& left, const RV& right, OV& c, S alpha, S beta) {
    if (c.rows == 0) return;
    if (is_zero(alpha) || left.rows == 0) {
        if (is_one(beta)) return;
        detail::apply_beta_on_triangle(c, beta);
        if constexpr (view_kind<OV>::hermitian) detail::make_diagonal_real(c);
        return;
    }
    const auto& ks = bl.ks;
    const std::int64_t kc = bl.kc(), mc = bl.mc(), nc = bl.nc();
    T* const arena = get_memory<T>(std::uint64_t(bl.arena_elements()));
    const std::int64_t bytes = bl.arena_elements() * std::int64_t(sizeof(T));
    const auto exec = make_kernel_exec(ks.kernel, ks.kernel_applies_beta);
    const c_copy<T, std::remove_const_t<decltype(exec)>> staging{
        buffer_pool<T>{arena + bl.a_part() + bl.b_part(), 1, bytes}, exec, ks.a_group, ks.b_group};

    auto pipeline = make_resident<which_matrix::B>(
        kc, nc, bl.b_depth_outer,
        make_pack_b(buffer_pool<T>{arena + bl.a_part(), 1, bytes},
                    make_convert<neon_interleave, T>(ks.nr, kc, ks.k_granule, ks.b_group, true),
                    make_crop(1, ks.b_group,
                              make_resident<which_matrix::A>(
                                  kc, mc, bl.a_depth_outer,
                                  make_crop(1, ks.b_group,
                                            make_pack_a(buffer_pool<T>{arena, 1, bytes},
                                                        make_convert<neon_interleave_split_complex, T>(
                                                            ks.mr, kc, ks.k_granule, ks.a_group, true),
                                                        make_partial_separate(ks.a_group, ks.b_group, exec,
                                                                              staging)))))));
    auto second = pipeline;  // the second product of SYR2K runs on a fresh copy

    if (right.rows == 0 || right.cols == 0) return;
    pipeline(left, right, c, compute_position{0, 0, 0, 0, {0, 1}}, alpha, beta);
    if constexpr (Products == 2) {
        static_assert(std::is_same_v<LV, RV>);
        if (left.rows == 0 || left.cols == 0) return;
        second(right, left, c, compute_position{0, 0, 0, 1, {0, 1}}, alpha, beta);
    }
    if constexpr (view_kind<OV>::hermitian) detail::make_diagonal_real(c);
}

// The driver as the front ends call it: the tuned spec of the routine's target, the two operand
// views, the output view and the scalars. The trailing flag carries nothing.
template <int Products = 1, class LV, class RV, class OV, class Spec, class S>
void syrk_impl(Spec spec, const LV& left, const RV& right, OV& c, S alpha, S beta, bool = false) {
    using T = typename Spec::kernel_type;
    const rankk_blocks<T> bl{spec.kernel_spec, spec.l1_cntg, spec.l1_strd, spec.l2_strd, spec.a_depth_outer,
                             spec.b_depth_outer};
    rankk_run<Products>(bl, left, right, c, alpha, beta);
}

}  // namespace zintu::clag
