// The tuning values of the tevane_m4 target (tevane_m4_machine_spec, target 4): the level-1 data
// cache, the packed matrix multiply of every element type, the small path, and the thread counts
// and kernel choices of the level-2 routines. Where a value is the generic target's, it is named as
// such. Included by the list of targets (targets/targets.h); read through the tuning family
// (tuning/tuning_family.h).
#pragma once
#include "targets/generic/tuning.h"
#include "targets/records.h"

namespace zintu::clag::spec {

struct tevane_m4_machine_spec;  // its tag, defined with the list (targets/targets.h)

template <>
struct tuning_table<tevane_m4_machine_spec> : table_words {
    // ---- Level-1 data cache (the machine record is the generic one) ----------------------------

    static constexpr std::int64_t l1_data_bytes = 61440;

    // ---- Packed matrix multiply ---------------------------------------------------------------

    // GEMM rows: kernels without prefetch and blocks of their own for float and double.
    static constexpr gemm_row<__fp16> hgemm = generic::hgemm;
    static constexpr gemm_row<float> sgemm{
        {&generic_sgemm_no_prefetch_kernel_spec}, nullptr, {1362, 72, 1362, 1200}, none, gated_request};
    static constexpr gemm_row<double> dgemm{{&generic_dgemm_no_prefetch_kernel_spec},
                                            &dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec,
                                            {512, 200, 512, 1200},
                                            none,
                                            single};
    static constexpr gemm_row<std::complex<float>> cgemm = generic::cgemm;
    static constexpr gemm_row<std::complex<double>> zgemm = generic::zgemm;

    // SYMM, HEMM and the rank-k family.
    static constexpr kernel_choice structured_kernels = generic::structured_kernels;

    // ---- Small path: the generic route, cubes and tiles ----------------------------------------

    static constexpr small_cubes sgemm_small_cubes = generic::sgemm_small_cubes;
    static constexpr small_cubes cgemm_small_cubes = generic::cgemm_small_cubes;
    static constexpr small_route sgemm_small_route = generic::sgemm_small_route;

    // ---- Level 2 (GEMV: the generic instances) -------------------------------------------------

    template <class T>
    static constexpr axpy_getter<T> level2_axpy_getter = generic::level2_axpy_getter<T>;
    template <class T>
    static constexpr dot_getter<T> level2_dot_getter = generic::level2_dot_getter<T>;

    // GER's columns per block (0.9 of 16384, 8192, 8192 and 4096 elements, truncated).
    static constexpr std::optional<per_element<std::int64_t>> ger_columns{{14745, 7372, 7372, 3686}};

    // TRMV.
    static constexpr per_element<band_table> trmv_threads{
        {{{139, 1}, {999, 16}, {1999, 32}}, fixed},
        {{{119, 1}, {749, 16}}, fixed},
        {{{99, 1}, {399, 16}, {999, 32}}, fixed},
        {{{49, 1}, {199, 16}, {599, 32}}, fixed}};
    static constexpr std::int64_t trmv_small_problem_size = generic::trmv_small_problem_size;
    static constexpr std::int64_t trmv_simple_reduction_problem_size = generic::trmv_simple_reduction_problem_size;

    // SYMV, SYR, SYR2, HER, HER2: the maximum thread count for every order; the prefetching AXPY
    // kernel everywhere but for double-complex SYR up to order 100.
    static constexpr per_element<band_table> symv_threads{};
    static constexpr per_element<band_table> syr_threads{};
    static constexpr bool syr_prefetch_double_complex(std::int64_t n, std::int64_t) { return n > 100; }
    static constexpr per_element<prefetch_rule> syr_prefetch{always, always, always, syr_prefetch_double_complex};
    static constexpr per_precision<band_table> syr2_threads{};
    static constexpr per_precision<bool> syr2_prefetch{true, true};
    static constexpr per_precision<band_table> her_threads{};
    static constexpr per_precision<bool> her_prefetch{true, true};
    static constexpr per_precision<band_table> her2_threads{};
    static constexpr per_precision<bool> her2_prefetch{true, true};
};

}  // namespace zintu::clag::spec
