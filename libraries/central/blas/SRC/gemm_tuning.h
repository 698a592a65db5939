// Tuned routine specs of the matrix multiply: the values each element type and target gets, and
// the builder protocol (table values first, then the block-size overrides).
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <limits>

#include "clag_spec.h"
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

// The tuned values of element type T on target MS, before overrides: build(problem) returns the
// spec. Specialised for every element type and target below.
template <class T, class MS>
struct gemm_tuning;

template <>
struct gemm_tuning<double, generic_aarch64_machine_spec> {
    static auto build(const gemm_problem_context<double, generic_aarch64_machine_spec>& p) {
        const auto& ks = p.n > 2 ? generic_dgemm_kernel_spec : dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec;
        return make_gemm_spec<double, generic_aarch64_machine_spec>(
            ks, 672, 16, 672, 600, zintu::machine::get_spec().alignment, generic_gemm_get_threads(p.num_threads));
    }
};

template <>
struct gemm_tuning<double, tevane_m4_machine_spec> {
    static auto build(const gemm_problem_context<double, tevane_m4_machine_spec>& p) {
        const auto& ks =
            p.n > 2 ? generic_dgemm_no_prefetch_kernel_spec : dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec;
        return make_gemm_spec<double, tevane_m4_machine_spec>(ks, 512, 200, 512, 1200, 0, {1, 1});
    }
};

template <>
struct gemm_tuning<double, braxen_machine_spec> {
    static auto build(const gemm_problem_context<double, braxen_machine_spec>& p) {
        return get_tuned_routine_spec(p);
    }
};

template <class MS>
struct gemm_tuning<float, MS> {  // generic and braxen
    static auto build(const gemm_problem_context<float, MS>& p) {
        return make_gemm_spec<float, MS>(generic_sgemm_kernel_spec, 1440, 24, 1440, 896,
                                         zintu::machine::get_spec().alignment,
                                         generic_gemm_get_threads(p.num_threads));
    }
};

template <>
struct gemm_tuning<float, tevane_m4_machine_spec> {
    static auto build(const gemm_problem_context<float, tevane_m4_machine_spec>& p) {
        return get_tuned_routine_spec(p);
    }
};

// The records of the complex kernels, by conjugation (code 3): 1 for a conjugated A, plus 2 for a
// conjugated B.
template <class T> struct complex_kernel_records;
template <> struct complex_kernel_records<std::complex<float>> {
    static constexpr const generic_kernel_spec<std::complex<float>>* by_conjugation[4] = {
        &generic_cgemm_TN_kernel_spec, &generic_cgemm_CN_kernel_spec, &generic_cgemm_TC_kernel_spec,
        &generic_cgemm_CC_kernel_spec};
};
template <> struct complex_kernel_records<std::complex<double>> {
    static constexpr const generic_kernel_spec<std::complex<double>>* by_conjugation[4] = {
        &generic_zgemm_TN_kernel_spec, &generic_zgemm_CN_kernel_spec, &generic_zgemm_TC_kernel_spec,
        &generic_zgemm_CC_kernel_spec};
};

template <class R, class MS>
struct gemm_tuning<std::complex<R>, MS> {  // every target
    static auto build(const gemm_problem_context<std::complex<R>, MS>& p) {
        const int conjugation = (p.transa == ZINTU_TRANS_C ? 1 : 0) + (p.transb == ZINTU_TRANS_C ? 2 : 0);
        const auto& ks = *complex_kernel_records<std::complex<R>>::by_conjugation[conjugation];
        return make_gemm_spec<std::complex<R>, MS>(ks, 672, 16, 672, 600, zintu::machine::get_spec().alignment,
                                                   generic_gemm_get_threads(p.num_threads));
    }
};

// The whole builder protocol: the table values, then the overrides.
template <class T, class MS>
gemm_tuned_routine_spec<T, MS> build_gemm_tuned_spec(const gemm_problem_context<T, MS>& p) {
    auto s = gemm_tuning<T, MS>::build(p);
    apply_overrides(s);
    return s;
}

}  // namespace zintu::clag::spec
