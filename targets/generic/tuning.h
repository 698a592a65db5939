// The tuning values of the generic AArch64 target (generic_aarch64_machine_spec), the target of
// every processor the decision does not name, with or without scalable vectors: the machine record,
// the level-1 data cache, the packed matrix multiply of every element type (also half precision,
// SYMM, HEMM and the rank-k family), the small path, and the thread counts and kernel choices of
// the level-2 routines. The generic block sizes are written here once, in the rows that use them.
// Included by the list of targets (targets/targets.h); read through the tuning family
// (tuning/tuning_family.h); a machine spec without a table of its own (a test's) reads this one.
#pragma once
#include "targets/records.h"

namespace zintu::clag::spec {

template <>
struct tuning_table<generic_aarch64_machine_spec> : table_words {
    // ---- Machine record and level-1 data cache ------------------------------------------------

    // The machine record (zintu::machine::get_spec, the same on every target): the byte alignment
    // of the level-3 packing buffers, and a size that nothing reads.
    static constexpr std::int64_t machine_alignment = 64;
    static constexpr std::int64_t machine_size = 16384;
    // Level-1 data cache the level-2 routines plan with (zintu_get_system_l1_max_elements).
    static constexpr std::int64_t l1_data_bytes = 30720;

    // ---- Packed matrix multiply ---------------------------------------------------------------

    // The generic block sizes: single precision, and every other element type.
    static constexpr block_sizes single_blocks{1440, 24, 1440, 896};
    static constexpr block_sizes blocks{672, 16, 672, 600};

    // GEMM rows. Columns: kernel record(s), n <= 2 record, blocks, alignment, grid. The half row is
    // the FP16 path of HGEMM; its single-precision path takes sgemm with line-aligned blocks.
    static constexpr gemm_row<__fp16> hgemm{{&generic_hgemm_kernel_spec}, nullptr, single_blocks, line, request};
    static constexpr gemm_row<float> sgemm{{&generic_sgemm_kernel_spec}, nullptr, single_blocks, line, request};
    static constexpr gemm_row<double> dgemm{
        {&generic_dgemm_kernel_spec}, &dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec, blocks, line, request};
    static constexpr gemm_row<std::complex<float>> cgemm =
        complex_gemm_row<std::complex<float>>(blocks, line, request);
    static constexpr gemm_row<std::complex<double>> zgemm =
        complex_gemm_row<std::complex<double>>(blocks, line, request);

    // The kernel records of SYMM, HEMM and the rank-k family (SYRK, SYR2K, HERK, GEMMT). Their
    // blocks are the generic ones on every target (structured_blocks).
    static constexpr kernel_choice structured_kernels{&generic_sgemm_kernel_spec, &generic_dgemm_kernel_spec,
                                                      &generic_cgemm_TN_kernel_spec, &generic_zgemm_TN_kernel_spec};
    static constexpr per_element<block_sizes> structured_blocks{single_blocks, blocks, blocks, blocks};

    // ---- Small path ---------------------------------------------------------------------------

    // Size cubes of float and single-complex products: 250, 475, 775 and 225 cubed; 525, 300, 1450
    // and 825 cubed (pairs NN, NT, TN, TT).
    static constexpr small_cubes sgemm_small_cubes{below, {15625000, 107171875, 465484375, 11390625}};
    static constexpr small_cubes cgemm_small_cubes{below, {144703125, 27000000, 3048625000, 561515625}};
    // The single-precision route, its NN driver (none: NN runs through the framework like the other
    // cases) and its built-in tiles by case (NN, NT, TN, TT).
    static constexpr small_route sgemm_small_route = &zintu::gemm::sgemm_small_generic_aarch64;
    static constexpr small_route sgemm_small_nn = nullptr;
    static constexpr small_case_tiles sgemm_small_tiles[4] = {
        {60, 240, 12, 16, 192},
        {12, 120, 12, 16, 128},
        {24, 240, 40, 33, 256},
        {84, 240, 16, 12, 192},
    };

    // ---- Level 2 ------------------------------------------------------------------------------

    // GEMV asks for one thread up to this many columns, for the configured count above.
    static constexpr long gemv_one_thread_up_to = 249;

    // The level-1 getters that GER and SBMV ask: the bound public ones.
    template <class T>
    static constexpr axpy_getter<T> level2_axpy_getter = &zintu_axpy_get_kernel<T>;
    template <class T>
    static constexpr dot_getter<T> level2_dot_getter = &zintu_dot_get_kernel<T>;

    // GER's columns per block: none fixed, so 0.9 of the level-1 cache in elements (read per call).
    static constexpr std::optional<per_element<std::int64_t>> ger_columns{};

    // TRMV: thread counts, and the two problem-size thresholds of the tuning interface.
    static constexpr per_element<band_table> trmv_threads{
        {{{100, 1},   {140, 6},   {180, 4},   {260, 6},   {340, 8},    {380, 6},    {500, 12},
          {540, 16},  {620, 24},  {700, 16},  {740, 12},  {820, 16},   {860, 12},   {900, 16},
          {980, 24},  {1100, 12}, {1700, 24}, {1900, 32}, {2550, 24},  {4500, 32},  {5300, 44},
          {6300, 56}, {8500, 44}, {13500, 32}, {14500, 16}, {15500, 32}}},
        {{{100, 1},   {180, 4},    {260, 6},   {380, 8},   {620, 12},   {700, 16},  {740, 12},  {820, 16},
          {860, 24},  {900, 16},   {2550, 12}, {3100, 32}, {4100, 44},  {4300, 56}, {5700, 44}, {9500, 32},
          {10500, 8}, {11500, 12}, {12500, 8}, {14500, 12}, {15500, 8}, {16005, 12}}},
        {{{100, 1},   {180, 6},   {220, 8},   {380, 12},  {460, 16},  {540, 12},  {660, 16},
          {700, 12},  {740, 24},  {820, 16},  {1300, 24}, {1500, 32}, {2550, 24}, {3100, 32},
          {3700, 44}, {4500, 56}, {5500, 44}, {5700, 56}, {10500, 32}, {14500, 12}}},
        {{{100, 1},    {140, 4},    {260, 6},    {580, 12},   {660, 16},  {940, 12},  {980, 16},
          {1100, 12},  {1300, 24},  {1900, 16},  {2100, 24},  {2300, 32}, {2750, 44}, {3100, 56},
          {3900, 44},  {6300, 32},  {6500, 12},  {6700, 6},   {6900, 8},  {7500, 6},  {10500, 12},
          {11500, 16}, {12500, 12}, {15500, 16}, {16005, 12}}}};
    static constexpr std::int64_t trmv_small_problem_size = 100;
    static constexpr std::int64_t trmv_simple_reduction_problem_size = 100;

    // SYMV: the maximum for every order.
    static constexpr per_element<band_table> symv_threads{};

    // SYR: thread counts, and when the prefetching AXPY kernel serves (double: one thread above
    // order 999).
    static constexpr per_element<band_table> syr_threads{
        {{{65, 1},    {125, 4},   {225, 12},  {325, 16},  {375, 32},  {425, 16},
          {550, 24},  {750, 32},  {850, 56},  {950, 64},  {1100, 56}, {1300, 64},
          {1900, 56}, {2250, 64}, {4250, 56}, {4750, 24}, {5250, 56}, {5750, 24}}},
        {{{55, 1},    {125, 4},   {175, 16},  {225, 12},  {275, 16},  {375, 24},
          {550, 32},  {1300, 64}, {1500, 44}, {1700, 32}, {1900, 56}, {2250, 44},
          {3250, 56}, {3750, 64}, {4250, 24}, {4750, 12}, {5250, 56}, {5750, 12}}},
        {{{55, 1},    {75, 4},    {85, 6},    {125, 4},   {225, 16},  {325, 24},  {475, 32},
          {550, 56},  {850, 64},  {950, 56},  {1300, 44}, {1500, 64}, {1900, 32}, {2250, 56},
          {2750, 64}, {3250, 56}, {3750, 64}, {4750, 16}, {5750, 12}}},
        {{{35, 1},   {55, 4},   {95, 6},   {125, 12}, {175, 16},  {225, 32},  {275, 24},  {325, 64},
          {550, 32}, {650, 64}, {850, 32}, {950, 44}, {2750, 64}, {3250, 56}, {4250, 16}}}};
    static constexpr bool syr_prefetch_double(std::int64_t n, std::int64_t threads) { return n > 999 && threads <= 1; }
    static constexpr per_element<prefetch_rule> syr_prefetch{never, syr_prefetch_double, always, always};

    // SYR2 (real), HER and HER2 (complex): thread counts, and whether the prefetching AXPY kernel
    // serves, by precision.
    static constexpr per_precision<band_table> syr2_threads{
        {{{50, 1},   {65, 8},    {80, 6},    {150, 8},   {225, 16},  {375, 24}, {550, 32},
          {850, 64}, {1600, 32}, {4000, 48}, {4750, 32}, {6250, 48}, {7000, 24}}},
        {{{50, 1},    {65, 4},    {80, 6},    {95, 8},    {150, 12},   {225, 24},   {700, 32},
          {1300, 64}, {1600, 48}, {3250, 64}, {4000, 32}, {10750, 16}, {11500, 24}, {14500, 16}}}};
    static constexpr per_precision<bool> syr2_prefetch{false, false};
    static constexpr per_precision<band_table> her_threads{
        {{{50, 1},     {80, 4},     {150, 6},    {225, 24},   {300, 16},   {450, 32},   {550, 64},
          {700, 32},   {2500, 64},  {4000, 48},  {4750, 32},  {7000, 16},  {8500, 12},  {9250, 16},
          {10000, 24}, {10750, 12}, {11500, 16}, {13000, 12}, {13750, 16}, {14500, 12}}},
        {{{35, 1},   {50, 4},    {65, 16},   {80, 6},    {150, 12},
          {700, 32}, {2500, 64}, {3250, 32}, {4000, 24}, {14500, 16}}}};
    static constexpr per_precision<bool> her_prefetch{false, false};
    static constexpr per_precision<band_table> her2_threads{
        {{{20, 1},    {50, 4},    {65, 8},    {80, 6},    {95, 12},   {150, 16},
          {225, 24},  {450, 32},  {700, 48},  {2500, 64}, {3250, 32}, {4000, 48},
          {5500, 24}, {6250, 64}, {7000, 24}, {7750, 48}, {8500, 24}, {10750, 16}}},
        {{{20, 1},   {35, 4},    {80, 12},   {95, 24},   {150, 16},  {300, 32},  {375, 64},
          {450, 32}, {2500, 64}, {4750, 16}, {5500, 32}, {7000, 16}, {12250, 24}, {13000, 32}}}};
    static constexpr per_precision<bool> her2_prefetch{false, true};
};

}  // namespace zintu::clag::spec
