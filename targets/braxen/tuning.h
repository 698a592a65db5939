// The tuning values of the braxen target (braxen_machine_spec, target 2, which the decision never
// yields; its instances are built and tested): the packed matrix multiply of every element type,
// the small path (its NN driver is sgemm_small_braxen.cpp beside this file), and the thread counts
// and kernel choices of the level-2 routines. Where a value is the generic target's, it is named as
// such; the machine record and the level-1 data cache are the generic ones (braxen has no instance
// of its own). Included by the list of targets (targets/targets.h); read through the tuning family
// (tuning/tuning_family.h).
#pragma once
#include <cmath>

#include "targets/braxen/sgemm_small_braxen.h"
#include "targets/generic/tuning.h"
#include "targets/records.h"

namespace zintu::clag::spec {

struct braxen_machine_spec;  // its tag, defined with the list (targets/targets.h)

template <>
struct tuning_table<braxen_machine_spec> : table_words {
    // ---- Packed matrix multiply ---------------------------------------------------------------

    static constexpr gemm_row<__fp16> hgemm = generic::hgemm;
    static constexpr gemm_row<float> sgemm = generic::sgemm;
    static constexpr gemm_row<std::complex<float>> cgemm = generic::cgemm;
    static constexpr gemm_row<std::complex<double>> zgemm = generic::zgemm;

    // Double: the braxen 8 by 6 kernel with l1_cntg / l1_strd by band of k (closed at the upper
    // bound) and transposition pair NN, NT, TN, TT; for n <= 2 the 20 by 2 record with its own
    // pair whatever k. l2_cntg is l1_cntg; l2_strd goes by B: untransposed, transposed.
    static constexpr k_band_row<double, 12> dgemm{
        &braxen_dgemm_kernel_spec,
        {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 4000},
        {
            {{96, 16}, {192, 32}, {24, 192}, {400, 40}},
            {{64, 96}, {48, 256}, {224, 16}, {224, 40}},
            {{448, 64}, {400, 64}, {704, 48}, {656, 72}},
            {{384, 72}, {224, 64}, {576, 40}, {528, 24}},
            {{208, 48}, {208, 48}, {544, 16}, {624, 16}},
            {{496, 24}, {448, 48}, {640, 16}, {464, 32}},
            {{336, 72}, {464, 24}, {720, 16}, {656, 40}},
            {{240, 56}, {256, 64}, {544, 32}, {640, 24}},
            {{176, 104}, {128, 128}, {672, 24}, {480, 24}},
            {{48, 256}, {64, 112}, {544, 24}, {496, 32}},
            {{96, 144}, {80, 256}, {336, 24}, {416, 24}},
            {{288, 72}, {320, 64}, {672, 16}, {688, 16}},
            {{368, 48}, {416, 40}, {672, 16}, {688, 16}},
        },
        &dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec,
        {600, 1000},
        600,
        900,
        line,
        gated_request};

    // SYMM, HEMM and the rank-k family: the braxen kernel for double.
    static constexpr kernel_choice structured_kernels{&generic_sgemm_kernel_spec, &braxen_dgemm_kernel_spec,
                                                      &generic_cgemm_TN_kernel_spec, &generic_zgemm_TN_kernel_spec};

    // ---- Small path ---------------------------------------------------------------------------

    // Size cubes of float and single-complex products (pairs NN, NT, TN, TT).
    static constexpr small_cubes sgemm_small_cubes{at_most, {26999999, 26999999, 20796874, 20796874}};
    static constexpr small_cubes cgemm_small_cubes{at_most, {17575999, 19682999, 59318999, 26999999}};
    // The braxen route: NN by its own driver (sgemm_small_braxen.cpp beside this file), which cuts
    // the depth by the fit below for the straight-line kernel; the other cases through the
    // framework with the generic tiles.
    static constexpr small_route sgemm_small_route = &zintu::gemm::sgemm_small_braxen;
    static constexpr small_route sgemm_small_nn = &zintu::gemm::sgemm_small_nn_braxen;
    static constexpr const small_case_tiles (&sgemm_small_tiles)[4] = generic::sgemm_small_tiles;
    static constexpr depth_fit sgemm_small_nn_depth{-0.8, 9.33, 8};

    // ---- Level 2 ------------------------------------------------------------------------------

    static constexpr long gemv_one_thread_up_to = generic::gemv_one_thread_up_to;

    // GER and SBMV ask braxen's own level-1 getters, not the bound ones.
    template <class T>
    static constexpr axpy_getter<T> level2_axpy_getter = &zintu_axpy_get_kernel_braxen<T>;
    template <class T>
    static constexpr dot_getter<T> level2_dot_getter = &zintu_dot_get_kernel_braxen<T>;

    // GER's columns per block (0.9 of 8192, 4096, 4096 and 2048 elements, truncated).
    static constexpr std::optional<per_element<std::int64_t>> ger_columns{{7372, 3686, 3686, 1843}};

    // TRMV.
    static constexpr per_element<band_table> trmv_threads{
        {{{129, 1}, {299, 4}, {1599, 8}, {2399, 28}}, fixed},
        {{{89, 1}, {124, 2}, {259, 4}, {1699, 8}, {2499, 28}}, fixed},
        {{{49, 1}, {124, 4}, {1699, 8}}, fixed},
        {{{39, 1}, {89, 4}, {259, 8}, {489, 16}, {869, 28}}, fixed}};
    static constexpr std::int64_t trmv_small_problem_size = generic::trmv_small_problem_size;
    static constexpr std::int64_t trmv_simple_reduction_problem_size = generic::trmv_simple_reduction_problem_size;

    // SYMV.
    static constexpr per_element<band_table> symv_threads{
        {{{79, 1}, {119, 2}, {249, 4}, {499, 8}, {1619, 16}, {3039, 28}}, fixed},
        {{{69, 1}, {79, 2}, {159, 4}, {494, 8}, {2924, 28}}, fixed},
        {{{42, 1}, {119, 4}, {394, 8}, {659, 16}, {1439, 28}}, fixed},
        {{{42, 1}, {94, 4}, {289, 8}, {484, 16}, {2004, 28}}, fixed}};

    // SYR: thread counts, and when the prefetching AXPY kernel serves (single: by thread count
    // from a least order; double: above a line in the thread count).
    static constexpr per_element<band_table> syr_threads{
        {{{80, 1}, {150, 4}, {300, 12}, {550, 16}, {1050, 24}, {2500, 54}, {4000, 32}, {8500, 54}, {12250, 32},
          {14500, 24}}},
        {{{75, 1},    {95, 4},    {125, 6},   {175, 8},   {225, 12},  {375, 16},   {650, 24},
          {3250, 56}, {3750, 44}, {4750, 56}, {5750, 44}, {8750, 32}, {9750, 16}, {10250, 24}}},
        {{{50, 1},    {95, 4},    {150, 12},  {300, 16},  {550, 24},   {1600, 54},  {1900, 44},
          {5500, 54}, {6250, 32}, {7000, 54}, {8500, 32}, {10000, 12}, {13000, 24}, {14500, 8}}},
        {{{35, 1}, {65, 4}, {150, 12}, {300, 24}, {450, 44}, {3250, 54}, {4000, 44}, {5500, 32}, {6250, 12},
          {7000, 16}}}};
    static constexpr bool syr_prefetch_single(std::int64_t n, std::int64_t threads) {
        if (threads <= 1) return true;
        if (threads == 2) return n > 1200;
        if (threads <= 4) return n > 500;
        if (threads <= 6) return n > 9000;
        if (threads <= 12) return n > 12500;
        if (threads <= 24) return n > 15500;
        if (threads <= 32) return n > 14000;
        if (threads <= 44) return n > 23000;
        return threads >= 55;
    }
    static bool syr_prefetch_double(std::int64_t n, std::int64_t threads) {
        return static_cast<double>(n) >= std::fma(static_cast<double>(threads), 840.24, -791.72);
    }
    static constexpr per_element<prefetch_rule> syr_prefetch{syr_prefetch_single, syr_prefetch_double, always,
                                                             always};

    // SYR2 (real), HER and HER2 (complex): thread counts; the prefetching AXPY kernel throughout.
    static constexpr per_precision<band_table> syr2_threads{
        {{{50, 1}, {65, 4}, {80, 8}, {95, 6}, {150, 12}, {300, 16}, {550, 24}, {7000, 54}, {7750, 32}, {8500, 54},
          {11500, 32}, {12250, 16}}},
        {{{50, 1}, {80, 4}, {150, 6}, {300, 16}, {550, 24}, {4750, 54}, {5500, 44}, {8500, 32}, {9250, 16},
          {11500, 24}, {12250, 32}}}};
    static constexpr per_precision<bool> syr2_prefetch{true, true};
    static constexpr per_precision<band_table> her_threads{
        {{{65, 1},    {80, 4},    {95, 12},   {150, 6},   {300, 16},  {850, 24},   {1300, 44}, {1600, 54},
          {2500, 32}, {5500, 54}, {8500, 32}, {9250, 12}, {10750, 8}, {12250, 24}, {13000, 8}}},
        {{{50, 1},    {95, 4},     {150, 6},    {300, 16},   {550, 24},   {5500, 56},  {8500, 32},
          {9250, 12}, {11500, 24}, {12250, 32}, {13000, 24}, {13750, 8}, {14500, 24}}}};
    static constexpr per_precision<bool> her_prefetch{true, true};
    static constexpr per_precision<band_table> her2_threads{
        {{{35, 1}, {50, 6}, {150, 12}, {375, 24}, {450, 44}, {5500, 56}, {8500, 32}, {9250, 12}, {10000, 32},
          {11500, 24}, {13000, 16}, {14500, 44}}},
        {{{20, 1}, {35, 4}, {80, 12}, {150, 16}, {225, 24}, {300, 44}, {4000, 56}, {5500, 32}}}};
    static constexpr per_precision<bool> her2_prefetch{true, true};
};

}  // namespace zintu::clag::spec
