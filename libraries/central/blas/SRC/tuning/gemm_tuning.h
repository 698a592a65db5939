// Tuned routine specs: one table per problem kind and target with the values of each element
// type, and the builder protocol (table values first, then the block-size overrides). Read by the
// GEMM drivers' interface (gemm_drivers.h) and the kernel spec records.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "views/clag_matrix.h"
#include "level3/frame/clag_spec.h"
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

// Thread request of the small-size rule: one thread for tiny products, else the problem's word.
template <class Ctx>
std::int64_t small_size_thread_request(const Ctx& p) {
    const std::int64_t prod = size_product(p.m, p.n, p.k);
    if (prod <= 512 || (std::max({p.m, p.n, p.k}) <= 127 && prod <= 2047)) return 1;
    return p.num_threads;
}

template <class T, class MS>
gemm_tuned_routine_spec<T, MS> make_gemm_spec(const generic_kernel_spec<T>& ks, std::int64_t l1_cntg,
                                              std::int64_t l1_strd, std::int64_t l2_cntg,
                                              std::int64_t l2_strd, std::int64_t align,
                                              std::pair<std::int64_t, std::int64_t> grid) {
    gemm_tuned_routine_spec<T, MS> s{};
    s.kernel_spec = ks;
    s.l1_cntg = l1_cntg;
    s.l1_strd = l1_strd;
    s.l2_cntg = l2_cntg;
    s.l2_strd = l2_strd;
    s.a_block_align = s.b_block_align = s.c_block_align = align;
    s.grid_rows = grid.first;
    s.grid_cols = grid.second;
    s.a_depth_outer = true;
    s.b_depth_outer = false;
    return s;
}

// How a table row sets the three block alignments: none (0), or the machine's line size.
enum class alignment_rule : std::uint8_t { none, line };

// How a table row sets the thread grid: generic_gemm_get_threads of the problem's thread request,
// of the request after the small-size rule, or one thread.
enum class grid_rule : std::uint8_t { request, gated_request, single };

// One element type's values in a target's tuning table. A row either names its kernel records
// and block sizes, or a builder of its own (build) that makes the whole spec from the problem.
template <class T, problem_type P, class MS>
struct tuning_row {
    using spec_type = generic_tuned_routine_spec<generic_routine_spec<generic_kernel_spec<T>, P, MS, T>, P>;
    using context_type = problem_context<T, P, MS>;

    const generic_kernel_spec<T>* kernel[4];      // by conjugation code (complex T); real T: [0]
    const generic_kernel_spec<T>* narrow_kernel;  // when set, the record for n <= 2
    std::int64_t l1_cntg, l1_strd, l2_cntg, l2_strd;
    alignment_rule alignment;
    grid_rule grid;
    spec_type (*build)(const context_type&);  // when set, replaces everything above
};

// The rows of problem kind P on target MS, one per element type (rows: a tuple of tuning_row).
template <problem_type P, class MS>
struct tuning_table;

template <class T, class MS>
using gemm_row = tuning_row<T, problem_type::gemm, MS>;
template <class MS>
using gemm_rows = std::tuple<gemm_row<float, MS>, gemm_row<double, MS>, gemm_row<std::complex<float>, MS>,
                             gemm_row<std::complex<double>, MS>>;

// The complex kernel records by conjugation code: 1 for a conjugated A, plus 2 for a conjugated B.
template <class C>
struct complex_gemm_kernels;
template <>
struct complex_gemm_kernels<std::complex<float>> {
    static constexpr const generic_kernel_spec<std::complex<float>>* by_conjugation[4] = {
        &generic_cgemm_TN_kernel_spec, &generic_cgemm_CN_kernel_spec, &generic_cgemm_TC_kernel_spec,
        &generic_cgemm_CC_kernel_spec};
};
template <>
struct complex_gemm_kernels<std::complex<double>> {
    static constexpr const generic_kernel_spec<std::complex<double>>* by_conjugation[4] = {
        &generic_zgemm_TN_kernel_spec, &generic_zgemm_CN_kernel_spec, &generic_zgemm_TC_kernel_spec,
        &generic_zgemm_CC_kernel_spec};
};

// The complex rows, the same on every target.
template <class C, class MS>
inline constexpr gemm_row<C, MS> complex_gemm_row = {
    {complex_gemm_kernels<C>::by_conjugation[0], complex_gemm_kernels<C>::by_conjugation[1],
     complex_gemm_kernels<C>::by_conjugation[2], complex_gemm_kernels<C>::by_conjugation[3]},
    nullptr, 672, 16, 672, 600, alignment_rule::line, grid_rule::request, nullptr};

// The tables. Columns: kernel record(s), n <= 2 record, l1_cntg, l1_strd, l2_cntg, l2_strd,
// alignment, grid, own builder.
template <>
struct tuning_table<problem_type::gemm, generic_aarch64_machine_spec> {
    using MS = generic_aarch64_machine_spec;
    using enum alignment_rule;
    using enum grid_rule;
    static constexpr gemm_rows<MS> rows{
        {{&generic_sgemm_kernel_spec}, nullptr, 1440, 24, 1440, 896, line, request, nullptr},
        {{&generic_dgemm_kernel_spec}, &dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec, 672, 16, 672, 600, line,
         request, nullptr},
        complex_gemm_row<std::complex<float>, MS>,
        complex_gemm_row<std::complex<double>, MS>};
};

template <>
struct tuning_table<problem_type::gemm, tevane_m4_machine_spec> {
    using MS = tevane_m4_machine_spec;
    using enum alignment_rule;
    using enum grid_rule;
    static constexpr gemm_rows<MS> rows{
        {{&generic_sgemm_no_prefetch_kernel_spec}, nullptr, 1362, 72, 1362, 1200, none, gated_request, nullptr},
        {{&generic_dgemm_no_prefetch_kernel_spec}, &dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec, 512, 200, 512,
         1200, none, single, nullptr},
        complex_gemm_row<std::complex<float>, MS>,
        complex_gemm_row<std::complex<double>, MS>};
};

// braxen double takes its blocks by band of k and transposition pair (get_tuned_routine_spec).
template <>
struct tuning_table<problem_type::gemm, braxen_machine_spec> {
    using MS = braxen_machine_spec;
    using enum alignment_rule;
    using enum grid_rule;
    static constexpr gemm_rows<MS> rows{
        {{&generic_sgemm_kernel_spec}, nullptr, 1440, 24, 1440, 896, line, request, nullptr},
        {{}, nullptr, 0, 0, 0, 0, none, single, &get_tuned_routine_spec},
        complex_gemm_row<std::complex<float>, MS>,
        complex_gemm_row<std::complex<double>, MS>};
};

// The spec a table row gives for problem p, before overrides.
template <class T, class MS>
gemm_tuned_routine_spec<T, MS> spec_from_row(const gemm_row<T, MS>& r, const gemm_problem_context<T, MS>& p) {
    if (r.build) return r.build(p);
    int conjugation = 0;
    if constexpr (is_complex_v<T>)
        conjugation = (p.transa == ZINTU_TRANS_C ? 1 : 0) + (p.transb == ZINTU_TRANS_C ? 2 : 0);
    const auto& ks = r.narrow_kernel && p.n <= 2 ? *r.narrow_kernel : *r.kernel[conjugation];
    const std::int64_t align = r.alignment == alignment_rule::line ? zintu::machine::get_spec().alignment : 0;
    const auto grid = r.grid == grid_rule::single ? std::pair<std::int64_t, std::int64_t>{1, 1}
                      : r.grid == grid_rule::gated_request ? generic_gemm_get_threads(small_size_thread_request(p))
                                                            : generic_gemm_get_threads(p.num_threads);
    return make_gemm_spec<T, MS>(ks, r.l1_cntg, r.l1_strd, r.l2_cntg, r.l2_strd, align, grid);
}

// The tuned values of problem kind P, element type T and target MS, before overrides:
// build(problem) returns the spec. The matrix multiply reads its target's table; a target of its
// own (a test's) may specialise this instead.
template <problem_type P, class T, class MS>
struct tuning;

template <class T, class MS>
struct tuning<problem_type::gemm, T, MS> {
    static auto build(const gemm_problem_context<T, MS>& p) {
        return spec_from_row(std::get<gemm_row<T, MS>>(tuning_table<problem_type::gemm, MS>::rows), p);
    }
};

// The whole builder protocol: the table values, then the overrides.
template <class T, class MS>
gemm_tuned_routine_spec<T, MS> build_gemm_tuned_spec(const gemm_problem_context<T, MS>& p) {
    auto s = tuning<problem_type::gemm, T, MS>::build(p);
    apply_overrides(s);
    return s;
}

}  // namespace zintu::clag::spec
