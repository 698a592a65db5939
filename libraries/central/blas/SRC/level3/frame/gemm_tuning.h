// The tuned specs of the level-3 routines, built from the target tables of the tuning family:
// spec::tuning<P, T, MS> for the matrix multiply (GEMM, GEMM3M and both paths of HGEMM), SYMM and
// HEMM, and the rank-k family (SYRK, SYR2K, HERK, GEMMT), and the builder protocol of the matrix
// multiply (table values first, then the block-size overrides). The drivers, the chains and the
// front ends ask here; a test's machine spec may specialise tuning<problem_type::gemm, T, MS>.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "views/clag_matrix.h"
#include "level3/frame/clag_spec.h"
#include "tuning/tuning_family.h"
#include "zintu/gemm_overrides.h"
#include "zintu/machine.h"

namespace zintu::clag {

// Writes the engaged overrides of l2_cntg, l2_strd and the three alignments of the spec's kernel
// element type into the spec; l1_cntg and l1_strd are the builder's (below).
template <class S>
void apply_override_block_sizes(S& spec) {
    using K = typename S::kernel_type;
    if (auto v = get_l2_cntg_override<K>()) spec.l2_cntg = *v;
    if (auto v = get_l2_strd_override<K>()) spec.l2_strd = *v;
    if (auto v = get_a_block_align_override<K>()) spec.a_block_align = *v;
    if (auto v = get_b_block_align_override<K>()) spec.b_block_align = *v;
    if (auto v = get_c_block_align_override<K>()) spec.c_block_align = *v;
}

// The last steps of every spec builder: nothing unless some override was ever set.
template <class S>
void apply_overrides(S& spec) {
    if (!use_overrides()) return;
    using K = typename S::kernel_type;
    if (auto v = get_l1_cntg_override<K>()) spec.l1_cntg = *v;
    if (auto v = get_l1_strd_override<K>()) spec.l1_strd = *v;
    apply_override_block_sizes(spec);
}

}  // namespace zintu::clag

namespace zintu::clag::spec {

// m*n*k of non-negative sizes, clamped to the largest 64-bit value instead of overflowing.
inline std::int64_t size_product(std::int64_t m, std::int64_t n, std::int64_t k) {
    const unsigned __int128 p = (unsigned __int128)std::uint64_t(m) * std::uint64_t(n) * std::uint64_t(k);
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    return p > (unsigned __int128)top ? top : std::int64_t(p);
}

// Thread grid (rows, columns) for a requested thread count.
std::pair<std::int64_t, std::int64_t> generic_gemm_get_threads(std::int64_t threads);

// Thread request of the small-size rule: one thread for tiny products, else the problem's word.
template <class Ctx>
std::int64_t small_size_thread_request(const Ctx& p) {
    const std::int64_t prod = size_product(p.m, p.n, p.k);
    if (prod <= tiny_product || (std::max({p.m, p.n, p.k}) <= small_edge && prod <= small_product)) return 1;
    return p.num_threads;
}

template <class T, class MS>
gemm_tuned_routine_spec<T, MS> make_gemm_spec(const generic_kernel_spec<T>& ks, std::int64_t l1_cntg,
                                              std::int64_t l1_strd, std::int64_t l2_cntg,
                                              std::int64_t l2_strd, std::int64_t align,
                                              std::pair<std::int64_t, std::int64_t> grid) {
    return {.kernel_spec = ks, .l1_cntg = l1_cntg, .l1_strd = l1_strd, .l2_cntg = l2_cntg, .l2_strd = l2_strd,
            .a_block_align = align, .b_block_align = align, .c_block_align = align, .grid_rows = grid.first,
            .grid_cols = grid.second, .a_depth_outer = true, .b_depth_outer = false};
}

// A matrix-multiply description by shape and scalars alone (null operands, unit strides, one
// thread): what a row is asked for without operands at hand (HGEMM's single-precision path).
template <class T, class MS>
gemm_problem_context<T, MS> shape_context(zintu_trans transa, zintu_trans transb, std::int64_t m, std::int64_t n,
                                          std::int64_t k, T alpha, T beta) {
    return {.transa = transa, .transb = transb, .m = m, .n = n, .k = k, .alpha = alpha, .beta = beta,
            .A = {nullptr, 1, 1}, .B = {nullptr, 1, 1}, .C = {nullptr, 1, 1}, .allow_sequential = 1,
            .num_threads = 1};
}

// The alignment and the grid of a row's rules for problem p.
inline std::int64_t row_alignment(alignment_rule rule) {
    return rule == alignment_rule::line ? zintu::machine::get_spec().alignment : 0;
}
template <class Ctx>
std::pair<std::int64_t, std::int64_t> row_grid(grid_rule rule, const Ctx& p) {
    return rule == grid_rule::single          ? std::pair<std::int64_t, std::int64_t>{1, 1}
           : rule == grid_rule::gated_request ? generic_gemm_get_threads(small_size_thread_request(p))
                                              : generic_gemm_get_threads(p.num_threads);
}

// The spec a table row gives for problem p, before overrides.
template <class T, class MS>
gemm_tuned_routine_spec<T, MS> spec_from_row(const gemm_row<T>& r, const gemm_problem_context<T, MS>& p) {
    int conjugation = 0;
    if constexpr (is_complex_v<T>)
        conjugation = (p.transa == ZINTU_TRANS_C ? 1 : 0) + (p.transb == ZINTU_TRANS_C ? 2 : 0);
    const auto& ks = r.narrow_kernel && p.n <= 2 ? *r.narrow_kernel : *r.kernel[conjugation];
    const std::int64_t align = row_alignment(r.alignment);
    const auto grid = row_grid(r.grid, p);
    return make_gemm_spec<T, MS>(ks, r.blocks.l1_cntg, r.blocks.l1_strd, r.blocks.l2_cntg, r.blocks.l2_strd, align,
                                 grid);
}
template <class T, std::size_t Bands, class MS>
gemm_tuned_routine_spec<T, MS> spec_from_row(const k_band_row<T, Bands>& r, const gemm_problem_context<T, MS>& p) {
    const auto grid = row_grid(r.grid, p);
    const std::int64_t align = row_alignment(r.alignment);
    const std::int64_t l2_strd = p.transb == ZINTU_NOTRANS ? r.l2_strd_b_untransposed : r.l2_strd_b_transposed;
    if (p.n <= 2)
        return make_gemm_spec<T, MS>(*r.narrow_kernel, r.narrow_blocks.l1_cntg, r.narrow_blocks.l1_strd,
                                     r.narrow_blocks.l1_cntg, l2_strd, align, grid);
    std::size_t band = 0;
    while (band < Bands && std::uint64_t(p.k) > r.k_bounds[band]) ++band;
    const block_pair b = r.blocks[band][transposition_pair(p.transa, p.transb)];
    return make_gemm_spec<T, MS>(*r.kernel, b.l1_cntg, b.l1_strd, b.l1_cntg, l2_strd, align, grid);
}

// The matrix-multiply row of element type T in the table of MS.
template <class T, class MS>
constexpr const auto& gemm_row_of() {
    using table = tuning_table<MS>;
    if constexpr (std::is_same_v<T, __fp16>) return table::hgemm;
    else if constexpr (std::is_same_v<T, float>) return table::sgemm;
    else if constexpr (std::is_same_v<T, double>) return table::dgemm;
    else if constexpr (std::is_same_v<T, std::complex<float>>) return table::cgemm;
    else return table::zgemm;
}

// The tuned values of problem kind P, element type T and target MS.
template <problem_type P, class T, class MS>
struct tuning;

// The matrix multiply, before overrides: build(problem) returns the spec of the target's row. A
// target of its own (a test's) may specialise this instead.
template <class T, class MS>
struct tuning<problem_type::gemm, T, MS> {
    static auto build(const gemm_problem_context<T, MS>& p) { return spec_from_row(gemm_row_of<T, MS>(), p); }
};

// The whole builder protocol: the table values, then the overrides.
template <class T, class MS>
gemm_tuned_routine_spec<T, MS> build_gemm_tuned_spec(const gemm_problem_context<T, MS>& p) {
    auto s = tuning<problem_type::gemm, T, MS>::build(p);
    apply_overrides(s);
    return s;
}

// SYMM and HEMM: the kernel of the target (kernel()), and the spec of the kind (build(), overrides
// applied): the generic blocks of T on every target, the machine's alignment, the grid of the
// thread request. The spec does not depend on the target (one large step per element type serves
// all three): the target tag of its type is a label only.
template <class T, class MS>
struct tuning<problem_type::symm, T, MS> {
    static const generic_kernel_spec<T>& kernel() { return *tuning_table<MS>::structured_kernels.template of<T>(); }
    static gemm_tuned_routine_spec<T, generic_aarch64_machine_spec> build(const generic_kernel_spec<T>& ks,
                                                                           std::int64_t threads) {
        constexpr block_sizes b = tuning_table<generic_aarch64_machine_spec>::structured_blocks.template of<T>();
        auto s = make_gemm_spec<T, generic_aarch64_machine_spec>(ks, b.l1_cntg, b.l1_strd, b.l2_cntg, b.l2_strd,
                                                                 zintu::machine::get_spec().alignment,
                                                                 generic_gemm_get_threads(threads));
        apply_overrides(s);
        return s;
    }
};

// The rank-k family (P: SYRK, SYR2K or GEMMT; HERK takes SYRK's): the kernel of the target, the
// generic blocks of T, no alignment, one thread; nothing else of the spec is read and no override
// applies.
template <problem_type P, class T, class MS>
    requires(P == problem_type::syrk || P == problem_type::syr2k || P == problem_type::gemmt)
struct tuning<P, T, MS> {
    static auto build() {
        constexpr block_sizes b = tuning_table<generic_aarch64_machine_spec>::structured_blocks.template of<T>();
        return generic_tuned_routine_spec<generic_routine_spec<generic_kernel_spec<T>, P, MS, T>, P>{
            .kernel_spec = *tuning_table<MS>::structured_kernels.template of<T>(), .l1_cntg = b.l1_cntg,
            .l1_strd = b.l1_strd, .l2_cntg = b.l2_cntg, .l2_strd = b.l2_strd, .a_block_align = 0,
            .b_block_align = 0, .c_block_align = 0, .grid_rows = 1, .grid_cols = 1, .a_depth_outer = true,
            .b_depth_outer = false};
    }
};

}  // namespace zintu::clag::spec
