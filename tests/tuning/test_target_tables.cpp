// Every target's tuning values read through the tuning family (the per-target getters, the tuned
// spec builders and the target tables) against the values written out below: the thread-count
// tables and kernel choices of TRMV, SYMV, SYR, SYR2, HER and HER2, GER's blocks and getters, the
// half-precision rows, the specs of SYMM, HEMM and the rank-k family, braxen's double blocks by
// band of k, and the small path's cubes, route and tiles.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "level3/small/gemm_small.h"
#include "level3/frame/gemm_tuning.h"
#include "tuning/sym_tuning.h"
#include "tuning/trmv_tuning.h"
#include "zintu/level1.h"

using namespace zintu::clag;
using spec::braxen_machine_spec;
using spec::generic_aarch64_machine_spec;
using spec::tevane_m4_machine_spec;

namespace {

using cf = std::complex<float>;
using cd = std::complex<double>;

// ---- Thread-count tables ----------------------------------------------------------------------

struct step {
    // bound is the largest n, inclusive, of its band; count is that band's thread count.
    std::int64_t bound, count;
};
using steps = std::vector<step>;

// A step list read as written: n up to a bound (inclusive) takes the smaller of the maximum and the
// count, a fixed first band its count; n above the last bound takes the maximum.
std::int64_t step_answer(const steps& list, bool first_fixed, std::int64_t n, std::int64_t max_threads) {
    // Bands are searched in order, so bounds must rise, and the first bound at or above n wins.
    // For "trmv braxen s", n = 200 falls in {299, 4} and gives min(max, 4), which is 3 when the
    // maximum is 3. n = 50 falls in the fixed band {129, 1} and gives 1 even for a maximum of 0 or
    // -1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (n <= list[i].bound)
            return i == 0 && first_fixed ? list[i].count : std::min(max_threads, list[i].count);
    // Above the last bound, or for an empty list, the maximum passes through unchanged, even when
    // it is 0 or negative.
    return max_threads;
}

// A thread getter of one target and element type, and its step list as written.
struct thread_case {
    // Label printed with each failing expectation.
    const char* what;
    // The getter receives the problem order and the caller's maximum thread count.
    std::int64_t (*getter)(std::int64_t n, std::int64_t max_threads);
    // When true, the first band's count ignores the maximum. When false, min(max, count) applies
    // there too, so generic TRMV at n = 50 with a maximum of 0 answers 0.
    bool first_fixed;
    steps list;  // none: the maximum for every n
};

// The bounds and counts here are the expected values each getter is checked against. The tevane_m4
// and braxen TRMV rows and the braxen SYMV rows have a fixed first band; the rest clamp every
// band.
const thread_case thread_cases[] = {
    {"trmv generic s", zintu::get_trmv_num_threads_generic<float>, false,
     {{100, 1}, {140, 6}, {180, 4}, {260, 6}, {340, 8}, {380, 6}, {500, 12}, {540, 16}, {620, 24}, {700, 16},
      {740, 12}, {820, 16}, {860, 12}, {900, 16}, {980, 24}, {1100, 12}, {1700, 24}, {1900, 32}, {2550, 24},
      {4500, 32}, {5300, 44}, {6300, 56}, {8500, 44}, {13500, 32}, {14500, 16}, {15500, 32}}},
    {"trmv generic d", zintu::get_trmv_num_threads_generic<double>, false,
     {{100, 1}, {180, 4}, {260, 6}, {380, 8}, {620, 12}, {700, 16}, {740, 12}, {820, 16}, {860, 24}, {900, 16},
      {2550, 12}, {3100, 32}, {4100, 44}, {4300, 56}, {5700, 44}, {9500, 32}, {10500, 8}, {11500, 12}, {12500, 8},
      {14500, 12}, {15500, 8}, {16005, 12}}},
    {"trmv generic c", zintu::get_trmv_num_threads_generic<cf>, false,
     {{100, 1}, {180, 6}, {220, 8}, {380, 12}, {460, 16}, {540, 12}, {660, 16}, {700, 12}, {740, 24}, {820, 16},
      {1300, 24}, {1500, 32}, {2550, 24}, {3100, 32}, {3700, 44}, {4500, 56}, {5500, 44}, {5700, 56}, {10500, 32},
      {14500, 12}}},
    {"trmv generic z", zintu::get_trmv_num_threads_generic<cd>, false,
     {{100, 1}, {140, 4}, {260, 6}, {580, 12}, {660, 16}, {940, 12}, {980, 16}, {1100, 12}, {1300, 24}, {1900, 16},
      {2100, 24}, {2300, 32}, {2750, 44}, {3100, 56}, {3900, 44}, {6300, 32}, {6500, 12}, {6700, 6}, {6900, 8},
      {7500, 6}, {10500, 12}, {11500, 16}, {12500, 12}, {15500, 16}, {16005, 12}}},
    {"trmv tevane_m4 s", zintu::get_trmv_num_threads_tevane_m4<float>, true, {{139, 1}, {999, 16}, {1999, 32}}},
    {"trmv tevane_m4 d", zintu::get_trmv_num_threads_tevane_m4<double>, true, {{119, 1}, {749, 16}}},
    {"trmv tevane_m4 c", zintu::get_trmv_num_threads_tevane_m4<cf>, true, {{99, 1}, {399, 16}, {999, 32}}},
    {"trmv tevane_m4 z", zintu::get_trmv_num_threads_tevane_m4<cd>, true, {{49, 1}, {199, 16}, {599, 32}}},
    {"trmv braxen s", zintu::get_trmv_num_threads_braxen<float>, true, {{129, 1}, {299, 4}, {1599, 8}, {2399, 28}}},
    {"trmv braxen d", zintu::get_trmv_num_threads_braxen<double>, true,
     {{89, 1}, {124, 2}, {259, 4}, {1699, 8}, {2499, 28}}},
    {"trmv braxen c", zintu::get_trmv_num_threads_braxen<cf>, true, {{49, 1}, {124, 4}, {1699, 8}}},
    {"trmv braxen z", zintu::get_trmv_num_threads_braxen<cd>, true, {{39, 1}, {89, 4}, {259, 8}, {489, 16}, {869, 28}}},
    {"symv generic d", get_symv_thread_num_generic<double>, false, {}},
    {"symv tevane_m4 c", get_symv_thread_num_tevane_m4<cf>, false, {}},
    {"symv braxen s", get_symv_thread_num_braxen<float>, true,
     {{79, 1}, {119, 2}, {249, 4}, {499, 8}, {1619, 16}, {3039, 28}}},
    {"symv braxen d", get_symv_thread_num_braxen<double>, true, {{69, 1}, {79, 2}, {159, 4}, {494, 8}, {2924, 28}}},
    {"symv braxen c", get_symv_thread_num_braxen<cf>, true, {{42, 1}, {119, 4}, {394, 8}, {659, 16}, {1439, 28}}},
    {"symv braxen z", get_symv_thread_num_braxen<cd>, true, {{42, 1}, {94, 4}, {289, 8}, {484, 16}, {2004, 28}}},
    {"syr generic s", get_syr_thread_num_generic<float>, false,
     {{65, 1}, {125, 4}, {225, 12}, {325, 16}, {375, 32}, {425, 16}, {550, 24}, {750, 32}, {850, 56}, {950, 64},
      {1100, 56}, {1300, 64}, {1900, 56}, {2250, 64}, {4250, 56}, {4750, 24}, {5250, 56}, {5750, 24}}},
    {"syr generic d", get_syr_thread_num_generic<double>, false,
     {{55, 1}, {125, 4}, {175, 16}, {225, 12}, {275, 16}, {375, 24}, {550, 32}, {1300, 64}, {1500, 44}, {1700, 32},
      {1900, 56}, {2250, 44}, {3250, 56}, {3750, 64}, {4250, 24}, {4750, 12}, {5250, 56}, {5750, 12}}},
    {"syr generic c", get_syr_thread_num_generic<cf>, false,
     {{55, 1}, {75, 4}, {85, 6}, {125, 4}, {225, 16}, {325, 24}, {475, 32}, {550, 56}, {850, 64}, {950, 56},
      {1300, 44}, {1500, 64}, {1900, 32}, {2250, 56}, {2750, 64}, {3250, 56}, {3750, 64}, {4750, 16}, {5750, 12}}},
    {"syr generic z", get_syr_thread_num_generic<cd>, false,
     {{35, 1}, {55, 4}, {95, 6}, {125, 12}, {175, 16}, {225, 32}, {275, 24}, {325, 64}, {550, 32}, {650, 64},
      {850, 32}, {950, 44}, {2750, 64}, {3250, 56}, {4250, 16}}},
    {"syr tevane_m4 d", get_syr_thread_num_tevane_m4<double>, false, {}},
    {"syr braxen s", get_syr_thread_num_braxen<float>, false,
     {{80, 1}, {150, 4}, {300, 12}, {550, 16}, {1050, 24}, {2500, 54}, {4000, 32}, {8500, 54}, {12250, 32},
      {14500, 24}}},
    {"syr braxen d", get_syr_thread_num_braxen<double>, false,
     {{75, 1}, {95, 4}, {125, 6}, {175, 8}, {225, 12}, {375, 16}, {650, 24}, {3250, 56}, {3750, 44}, {4750, 56},
      {5750, 44}, {8750, 32}, {9750, 16}, {10250, 24}}},
    {"syr braxen c", get_syr_thread_num_braxen<cf>, false,
     {{50, 1}, {95, 4}, {150, 12}, {300, 16}, {550, 24}, {1600, 54}, {1900, 44}, {5500, 54}, {6250, 32}, {7000, 54},
      {8500, 32}, {10000, 12}, {13000, 24}, {14500, 8}}},
    {"syr braxen z", get_syr_thread_num_braxen<cd>, false,
     {{35, 1}, {65, 4}, {150, 12}, {300, 24}, {450, 44}, {3250, 54}, {4000, 44}, {5500, 32}, {6250, 12}, {7000, 16}}},
    {"syr2 generic s", get_syr2_thread_num_generic<float>, false,
     {{50, 1}, {65, 8}, {80, 6}, {150, 8}, {225, 16}, {375, 24}, {550, 32}, {850, 64}, {1600, 32}, {4000, 48},
      {4750, 32}, {6250, 48}, {7000, 24}}},
    {"syr2 generic d", get_syr2_thread_num_generic<double>, false,
     {{50, 1}, {65, 4}, {80, 6}, {95, 8}, {150, 12}, {225, 24}, {700, 32}, {1300, 64}, {1600, 48}, {3250, 64},
      {4000, 32}, {10750, 16}, {11500, 24}, {14500, 16}}},
    {"syr2 tevane_m4 s", get_syr2_thread_num_tevane_m4<float>, false, {}},
    {"syr2 braxen s", get_syr2_thread_num_braxen<float>, false,
     {{50, 1}, {65, 4}, {80, 8}, {95, 6}, {150, 12}, {300, 16}, {550, 24}, {7000, 54}, {7750, 32}, {8500, 54},
      {11500, 32}, {12250, 16}}},
    {"syr2 braxen d", get_syr2_thread_num_braxen<double>, false,
     {{50, 1}, {80, 4}, {150, 6}, {300, 16}, {550, 24}, {4750, 54}, {5500, 44}, {8500, 32}, {9250, 16}, {11500, 24},
      {12250, 32}}},
    {"her generic c", get_her_thread_num_generic<cf>, false,
     {{50, 1}, {80, 4}, {150, 6}, {225, 24}, {300, 16}, {450, 32}, {550, 64}, {700, 32}, {2500, 64}, {4000, 48},
      {4750, 32}, {7000, 16}, {8500, 12}, {9250, 16}, {10000, 24}, {10750, 12}, {11500, 16}, {13000, 12}, {13750, 16},
      {14500, 12}}},
    {"her generic z", get_her_thread_num_generic<cd>, false,
     {{35, 1}, {50, 4}, {65, 16}, {80, 6}, {150, 12}, {700, 32}, {2500, 64}, {3250, 32}, {4000, 24}, {14500, 16}}},
    {"her tevane_m4 z", get_her_thread_num_tevane_m4<cd>, false, {}},
    {"her braxen c", get_her_thread_num_braxen<cf>, false,
     {{65, 1}, {80, 4}, {95, 12}, {150, 6}, {300, 16}, {850, 24}, {1300, 44}, {1600, 54}, {2500, 32}, {5500, 54},
      {8500, 32}, {9250, 12}, {10750, 8}, {12250, 24}, {13000, 8}}},
    {"her braxen z", get_her_thread_num_braxen<cd>, false,
     {{50, 1}, {95, 4}, {150, 6}, {300, 16}, {550, 24}, {5500, 56}, {8500, 32}, {9250, 12}, {11500, 24}, {12250, 32},
      {13000, 24}, {13750, 8}, {14500, 24}}},
    {"her2 generic c", get_her2_thread_num_generic<cf>, false,
     {{20, 1}, {50, 4}, {65, 8}, {80, 6}, {95, 12}, {150, 16}, {225, 24}, {450, 32}, {700, 48}, {2500, 64},
      {3250, 32}, {4000, 48}, {5500, 24}, {6250, 64}, {7000, 24}, {7750, 48}, {8500, 24}, {10750, 16}}},
    {"her2 generic z", get_her2_thread_num_generic<cd>, false,
     {{20, 1}, {35, 4}, {80, 12}, {95, 24}, {150, 16}, {300, 32}, {375, 64}, {450, 32}, {2500, 64}, {4750, 16},
      {5500, 32}, {7000, 16}, {12250, 24}, {13000, 32}}},
    {"her2 tevane_m4 c", get_her2_thread_num_tevane_m4<cf>, false, {}},
    {"her2 braxen c", get_her2_thread_num_braxen<cf>, false,
     {{35, 1}, {50, 6}, {150, 12}, {375, 24}, {450, 44}, {5500, 56}, {8500, 32}, {9250, 12}, {10000, 32}, {11500, 24},
      {13000, 16}, {14500, 44}}},
    {"her2 braxen z", get_her2_thread_num_braxen<cd>, false,
     {{20, 1}, {35, 4}, {80, 12}, {150, 16}, {225, 24}, {300, 44}, {4000, 56}, {5500, 32}}},
};

// Every getter at every bound, one past it, at n <= 0 and far above the last bound, for maxima from
// below 1 to above every count.
TEST(TargetTables, ThreadCounts) {
    for (const thread_case& c : thread_cases) {
        // -7 and 0 fall into the first band; 1000000 lies above every last bound.
        std::vector<std::int64_t> ns = {-7, 0, 1, 1000000};
        for (const step& s : c.list) {
            // Each bound and the n just past it test both sides of an edge. For "trmv generic s",
            // n = 100 gives min(max, 1) and n = 101 gives min(max, 6).
            ns.push_back(s.bound);
            ns.push_back(s.bound + 1);
        }
        // Maxima of -1, 0 and 1 show clamping in non-fixed bands. 100 exceeds the largest count in
        // the tables (64), so there every count shows unchanged.
        for (std::int64_t max_threads : {-1, 0, 1, 3, 17, 64, 100})
            for (std::int64_t n : ns)
                EXPECT_EQ(c.getter(n, max_threads), step_answer(c.list, c.first_fixed, n, max_threads))
                    << c.what << " n " << n << " max " << max_threads;
    }
}

TEST(TargetTables, TrmvProblemSizes) {
    // The two problem-size thresholds: 100 on every target.
    EXPECT_EQ(zintu::get_trmv_small_problem_size_generic<float>(), 100);
    // Element types are mixed across targets, so each threshold is checked for more than one type.
    EXPECT_EQ(zintu::get_trmv_small_problem_size_tevane_m4<cd>(), 100);
    EXPECT_EQ(zintu::get_trmv_small_problem_size_braxen<double>(), 100);
    EXPECT_EQ(zintu::get_trmv_simple_reduction_problem_size_generic<cf>(), 100);
    EXPECT_EQ(zintu::get_trmv_simple_reduction_problem_size_tevane_m4<float>(), 100);
    EXPECT_EQ(zintu::get_trmv_simple_reduction_problem_size_braxen<cd>(), 100);
}

// ---- Level-2 kernel choices -------------------------------------------------------------------

// Whether a level-2 getter's AXPY kernel (unit increments) is the one with software prefetch.
template <class T>
bool prefetching(axpy_kernel_t<T>* k) {
    // The two unit-increment AXPY kernels must differ, or the answer below could not tell them
    // apart.
    EXPECT_NE(zintu_axpy_get_kernel<T>(1, 1), zintu_axpy_get_kernel_no_prefetch<T>(1, 1));
    // A kernel equal to neither fails the EXPECT_EQ below and is also reported as non-prefetching.
    if (k == zintu_axpy_get_kernel<T>(1, 1)) return true;
    EXPECT_EQ(k, zintu_axpy_get_kernel_no_prefetch<T>(1, 1));
    return false;
}

TEST(TargetTables, SyrKernelChoice) {
    // The orders sit on both sides of the thresholds below: 48 and 49, 100 and 101, 500 and 501,
    // 888 and 889, 999 and 1000, and so on.
    const std::int64_t orders[] = {1, 48, 49, 100, 101, 500, 501, 888, 889, 999, 1000, 1200, 1201, 1728,
                                   1729, 2570, 5931, 9001, 12501, 14001, 15501, 23001, 26096, 1000000};
    for (std::int64_t threads = 1; threads <= 60; ++threads)
        for (std::int64_t n : orders) {
            const std::string at = " n " + std::to_string(n) + " threads " + std::to_string(threads);
            // generic: float never, double with one thread above 999, complex always.
            EXPECT_FALSE(prefetching(get_syr_axpy_kernel_generic<float>(n, threads, 1))) << at;
            // Generic double prefetches only with at most one thread and n of 1000 or more.
            EXPECT_EQ(prefetching(get_syr_axpy_kernel_generic<double>(n, threads, 1)), n > 999 && threads <= 1) << at;
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_generic<cf>(n, threads, 1))) << at;
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_generic<cd>(n, threads, 1))) << at;
            // tevane_m4: always, but double complex only above 100.
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_tevane_m4<float>(n, threads, 1))) << at;
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_tevane_m4<double>(n, threads, 1))) << at;
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_tevane_m4<cf>(n, threads, 1))) << at;
            // Double complex on tevane_m4 prefetches from n = 101.
            EXPECT_EQ(prefetching(get_syr_axpy_kernel_tevane_m4<cd>(n, threads, 1)), n > 100) << at;
            // braxen: float by thread count, double above threads * 840.24 - 791.72, complex always.
            bool single = threads >= 55;
            if (threads <= 1) single = true;
            else if (threads == 2) single = n > 1200;
            else if (threads <= 4) single = n > 500;
            else if (threads <= 6) single = n > 9000;
            else if (threads <= 12) single = n > 12500;
            else if (threads <= 24) single = n > 15500;
            else if (threads <= 32) single = n > 14000;
            else if (threads <= 44) single = n > 23000;
            EXPECT_EQ(prefetching(get_syr_axpy_kernel_braxen<float>(n, threads, 1)), single) << at;
            // The double bound is linear in the thread count: 2 threads give 2 * 840.24 - 791.72 =
            // 888.76, so n = 889 is the first to prefetch. One thread gives 48.52, so n = 49. fma
            // computes the bound with a single rounding.
            EXPECT_EQ(prefetching(get_syr_axpy_kernel_braxen<double>(n, threads, 1)),
                      double(n) >= std::fma(double(threads), 840.24, -791.72))
                << at;
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_braxen<cf>(n, threads, 1))) << at;
            EXPECT_TRUE(prefetching(get_syr_axpy_kernel_braxen<cd>(n, threads, 1))) << at;
        }
    // The first double thresholds on braxen.
    for (auto [threads, first] : {std::pair<int, int>{1, 49}, {2, 889}, {3, 1729}, {4, 2570}, {8, 5931}, {32, 26096}}) {
        EXPECT_FALSE(prefetching(get_syr_axpy_kernel_braxen<double>(first - 1, threads, 1))) << threads;
        EXPECT_TRUE(prefetching(get_syr_axpy_kernel_braxen<double>(first, threads, 1))) << threads;
    }
}

TEST(TargetTables, RankTwoAndHermitianKernels) {
    // Without prefetch on the generic target (but for double-complex HER2), with it on the others.
    EXPECT_FALSE(prefetching(get_syr2_axpy_kernel_generic<float>(5, 1, 1, 1)));
    EXPECT_FALSE(prefetching(get_syr2_axpy_kernel_generic<double>(5, 1, 1, 1)));
    // The HER getters take only two arguments, unlike the SYR2 and HER2 getters with four.
    EXPECT_FALSE(prefetching(get_her_axpy_kernel_generic<cf>(1, 1)));
    EXPECT_FALSE(prefetching(get_her_axpy_kernel_generic<cd>(1, 1)));
    EXPECT_FALSE(prefetching(get_her2_axpy_kernel_generic<cf>(5, 1, 1, 1)));
    EXPECT_TRUE(prefetching(get_her2_axpy_kernel_generic<cd>(5, 1, 1, 1)));
    EXPECT_TRUE(prefetching(get_syr2_axpy_kernel_tevane_m4<float>(5, 1, 1, 1)));
    EXPECT_TRUE(prefetching(get_syr2_axpy_kernel_braxen<double>(5, 1, 1, 1)));
    EXPECT_TRUE(prefetching(get_her_axpy_kernel_tevane_m4<cd>(1, 1)));
    EXPECT_TRUE(prefetching(get_her_axpy_kernel_braxen<cf>(1, 1)));
    EXPECT_TRUE(prefetching(get_her2_axpy_kernel_tevane_m4<cf>(5, 1, 1, 1)));
    EXPECT_TRUE(prefetching(get_her2_axpy_kernel_braxen<cf>(5, 1, 1, 1)));
    // SYMV: the prefetching AXPY kernel and the non-conjugating AXPBY and DOT kernels everywhere.
    EXPECT_TRUE(prefetching(get_symv_axpy_kernel_generic<double>(5, 1, 1, 1)));
    EXPECT_TRUE(prefetching(get_symv_axpy_kernel_braxen<cf>(5, 1, 1, 1)));
    EXPECT_EQ(get_symv_axpby_kernel_tevane_m4<cf>(5, 1, 1, 1), zintu_axpby_get_kernel<cf>(1, 1, false));
    EXPECT_EQ(get_symv_dot_kernel_braxen<cd>(5, 1, 1, 1), zintu_dot_get_kernel<cd>(1, 1, false));
}

// ---- GER --------------------------------------------------------------------------------------

template <class MS>
void expect_ger(std::int64_t s, std::int64_t d, std::int64_t c, std::int64_t z, const char* what) {
    // Columns depend on element size: double and complex float, both 8 bytes, share a value, which
    // is half the float one and twice the double complex one.
    EXPECT_EQ((spec::ger_columns<float, MS>()), s) << what;
    EXPECT_EQ((spec::ger_columns<double, MS>()), d) << what;
    EXPECT_EQ((spec::ger_columns<cf, MS>()), c) << what;
    EXPECT_EQ((spec::ger_columns<cd, MS>()), z) << what;
}

TEST(TargetTables, GerBlocksAndGetters) {
    // The generic columns are 0.9 of the level-1 cache in elements, as bound in this process.
    ASSERT_EQ(zintu_get_system_l1_max_elements<float>(), 7680) << "the tests run on a generic target";
    expect_ger<generic_aarch64_machine_spec>(6912, 3456, 3456, 1728, "generic");
    expect_ger<tevane_m4_machine_spec>(14745, 7372, 7372, 3686, "tevane_m4");
    expect_ger<braxen_machine_spec>(7372, 3686, 3686, 1843, "braxen");
    // The AXPY getter: the bound one, but braxen's own on braxen (also SBMV's, with its DOT getter).
    EXPECT_EQ(spec::tuning_table<generic_aarch64_machine_spec>::level2_axpy_getter<double>,
              &zintu_axpy_get_kernel<double>);
    EXPECT_EQ(spec::tuning_table<tevane_m4_machine_spec>::level2_axpy_getter<cf>, &zintu_axpy_get_kernel<cf>);
    EXPECT_EQ(spec::tuning_table<braxen_machine_spec>::level2_axpy_getter<float>, &zintu_axpy_get_kernel_braxen<float>);
    EXPECT_EQ(spec::tuning_table<tevane_m4_machine_spec>::level2_dot_getter<cd>, &zintu_dot_get_kernel<cd>);
    EXPECT_EQ(spec::tuning_table<braxen_machine_spec>::level2_dot_getter<double>, &zintu_dot_get_kernel_braxen<double>);
}

// ---- Level 3 ----------------------------------------------------------------------------------

template <class T, class MS>
spec::gemm_problem_context<T, MS> product(zintu::zintu_trans ta, zintu::zintu_trans tb, std::int64_t m,
                                          std::int64_t n, std::int64_t k) {
    // Alpha and beta are both 1; only the transpositions and sizes shape the context.
    return spec::shape_context<T, MS>(ta, tb, m, n, k, T(1), T(1));
}

// Kernel, l1_cntg, l1_strd, l2_cntg, l2_strd, the three alignments and the grid of a spec.
template <class S>
void expect_spec(const S& s, const void* kernel, std::int64_t l1_cntg, std::int64_t l1_strd, std::int64_t l2_cntg,
                 std::int64_t l2_strd, std::int64_t align, const std::string& what) {
    // Kernels of different function types are compared as plain pointers.
    EXPECT_EQ(reinterpret_cast<const void*>(s.kernel_spec.kernel), kernel) << what;
    EXPECT_EQ(s.l1_cntg, l1_cntg) << what;
    EXPECT_EQ(s.l1_strd, l1_strd) << what;
    EXPECT_EQ(s.l2_cntg, l2_cntg) << what;
    EXPECT_EQ(s.l2_strd, l2_strd) << what;
    EXPECT_EQ(s.a_block_align, align) << what;
    EXPECT_EQ(s.b_block_align, align) << what;
    EXPECT_EQ(s.c_block_align, align) << what;
    // Every spec checked here has a one-by-one grid, and only A is packed with depth outermost.
    EXPECT_EQ(s.grid_rows, 1) << what;
    EXPECT_EQ(s.grid_cols, 1) << what;
    EXPECT_TRUE(s.a_depth_outer) << what;
    EXPECT_FALSE(s.b_depth_outer) << what;
}

template <class MS>
void expect_half_row(const char* what) {
    // A non-transposed 50 by 40 by 30 half-precision product.
    const auto s = spec::tuning<spec::problem_type::gemm, __fp16, MS>::build(
        product<__fp16, MS>(zintu::ZINTU_NOTRANS, zintu::ZINTU_NOTRANS, 50, 40, 30));
    // All three targets yield this same row: the 8 by 2 half kernel with 1440, 24, 1440, 896 and
    // alignment 64.
    expect_spec(s, reinterpret_cast<const void*>(&hgemm_8_2_kernel), 1440, 24, 1440, 896, 64, what);
}

TEST(TargetTables, HalfPrecisionRows) {
    expect_half_row<generic_aarch64_machine_spec>("generic");
    expect_half_row<tevane_m4_machine_spec>("tevane_m4");
    expect_half_row<braxen_machine_spec>("braxen");
}

// SYMM and HEMM (line-aligned, grid of the request) and SYRK, SYR2K and GEMMT (no alignment, one
// thread): the kernel of the target, 1440, 24, 1440, 896 for float and 672, 16, 672, 600 otherwise.
template <class T, class MS>
void expect_structured(const void* kernel, const char* what) {
    const bool single = std::is_same_v<T, float>;
    const std::int64_t c = single ? 1440 : 672, s = single ? 24 : 16, n = single ? 896 : 600;
    // The SYMM kernel is taken on its own and then passed back to build with 1, giving the
    // one-by-one grid that expect_spec requires.
    const auto& ks = spec::tuning<spec::problem_type::symm, T, MS>::kernel();
    EXPECT_EQ(reinterpret_cast<const void*>(ks.kernel), kernel) << what;
    expect_spec(spec::tuning<spec::problem_type::symm, T, MS>::build(ks, 1), kernel, c, s, c, n, 64,
                std::string("symm ") + what);
    // The rank-k and GEMMT specs carry alignment 0 on every target.
    expect_spec(spec::tuning<spec::problem_type::syrk, T, MS>::build(), kernel, c, s, c, n, 0,
                std::string("syrk ") + what);
    expect_spec(spec::tuning<spec::problem_type::syr2k, T, MS>::build(), kernel, c, s, c, n, 0,
                std::string("syr2k ") + what);
    expect_spec(spec::tuning<spec::problem_type::gemmt, T, MS>::build(), kernel, c, s, c, n, 0,
                std::string("gemmt ") + what);
}

template <class MS>
void expect_structured_target(const void* double_kernel, const char* what) {
    // The float, complex float and double complex kernels are the same on every target; only the
    // double kernel is passed in, because braxen's differs.
    expect_structured<float, MS>(reinterpret_cast<const void*>(&sgemm_vanilla_big), what);
    expect_structured<double, MS>(double_kernel, what);
    expect_structured<cf, MS>(reinterpret_cast<const void*>(&cgemm_large_kernel_TN_nmk), what);
    expect_structured<cd, MS>(reinterpret_cast<const void*>(&zgemm_vanilla_big_TN), what);
}

TEST(TargetTables, SymmAndRankKSpecs) {
    const void* vanilla = reinterpret_cast<const void*>(&dgemm_vanilla_big);
    expect_structured_target<generic_aarch64_machine_spec>(vanilla, "generic");
    expect_structured_target<tevane_m4_machine_spec>(vanilla, "tevane_m4");
    expect_structured_target<braxen_machine_spec>(reinterpret_cast<const void*>(&dgemm_braxen_big), "braxen");
}

TEST(TargetTables, BraxenDoubleBlocksByBandOfK) {
    // C stands for the conjugate-transpose mode; the pair table below groups it with T.
    constexpr zintu::zintu_trans N = zintu::ZINTU_NOTRANS, T = zintu::ZINTU_TRANS_T, C = zintu::ZINTU_TRANS_C;
    // l1_cntg / l1_strd by band of k and pair: A and B untransposed, A untransposed, B untransposed,
    // neither.
    const std::int64_t bounds[13] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 4000, 1000000};
    // cells[band][pair] holds l1_cntg and l1_strd. For k = 250 and (T, N), band 2, pair 2 gives
    // 704 and 48.
    const std::int64_t cells[13][4][2] = {
        {{96, 16}, {192, 32}, {24, 192}, {400, 40}},    {{64, 96}, {48, 256}, {224, 16}, {224, 40}},
        {{448, 64}, {400, 64}, {704, 48}, {656, 72}},   {{384, 72}, {224, 64}, {576, 40}, {528, 24}},
        {{208, 48}, {208, 48}, {544, 16}, {624, 16}},   {{496, 24}, {448, 48}, {640, 16}, {464, 32}},
        {{336, 72}, {464, 24}, {720, 16}, {656, 40}},   {{240, 56}, {256, 64}, {544, 32}, {640, 24}},
        {{176, 104}, {128, 128}, {672, 24}, {480, 24}}, {{48, 256}, {64, 112}, {544, 24}, {496, 32}},
        {{96, 144}, {80, 256}, {336, 24}, {416, 24}},   {{288, 72}, {320, 64}, {672, 16}, {688, 16}},
        {{368, 48}, {416, 40}, {672, 16}, {688, 16}},
    };
    const struct {
        zintu::zintu_trans ta, tb;
        int pair;
    } pairs[] = {{N, N, 0}, {N, T, 1}, {N, C, 1}, {T, N, 2}, {C, N, 2}, {T, T, 3}, {C, T, 3}, {T, C, 3}};
    const void* braxen = reinterpret_cast<const void*>(&dgemm_braxen_big);
    const void* shim = reinterpret_cast<const void*>(&spec::dgemm_20x2_vanilla_no_prefetch_A_shim);
    for (int band = 0; band < 13; ++band)
        for (const auto& p : pairs)
            for (std::int64_t k : {band == 0 ? std::int64_t(1) : bounds[band - 1] + 1, bounds[band]}) {
                const std::string what = "band " + std::to_string(band) + " pair " + std::to_string(p.pair) +
                                         " k " + std::to_string(k);
                // l2_strd depends only on B: 600 when B is untransposed, 900 otherwise, in every
                // band.
                const std::int64_t l2 = p.tb == N ? 600 : 900;
                const auto s = spec::tuning<spec::problem_type::gemm, double, braxen_machine_spec>::build(
                    product<double, braxen_machine_spec>(p.ta, p.tb, 9, 3, k));
                const auto& c = cells[band][p.pair];
                // l2_cntg repeats l1_cntg, so c[0] is passed twice.
                expect_spec(s, braxen, c[0], c[1], c[0], l2, 64, what);
                // n <= 2: the 20 by 2 record with 600 / 1000 whatever k.
                const auto narrow = spec::tuning<spec::problem_type::gemm, double, braxen_machine_spec>::build(
                    product<double, braxen_machine_spec>(p.ta, p.tb, 9, 2, k));
                expect_spec(narrow, shim, 600, 1000, 600, l2, 64, what + " narrow");
            }
}

// ---- Small path -------------------------------------------------------------------------------

// The products m*n*k at the edge of each pair's cube: below (< limit) or at most (<= limit).
template <class T, class MS>
void expect_cubes(const std::int64_t (&limit)[4], bool inclusive, const char* what) {
    for (int pair = 0; pair < 4; ++pair) {
        // One below the limit is always admitted and one above never; at the limit itself, only
        // when the limit is inclusive.
        EXPECT_TRUE((spec::small_path_admits<T, MS>(limit[pair] - 1, pair))) << what << pair;
        EXPECT_EQ((spec::small_path_admits<T, MS>(limit[pair], pair)), inclusive) << what << pair;
        EXPECT_FALSE((spec::small_path_admits<T, MS>(limit[pair] + 1, pair))) << what << pair;
    }
}

TEST(TargetTables, SmallPathCubesAndRoutes) {
    // Generic and tevane_m4 share these cubes for float and complex float, and each limit is
    // excluded.
    constexpr std::int64_t float_cubes[4] = {250 * 250 * 250, 475 * 475 * 475, 775 * 775 * 775, 225 * 225 * 225};
    constexpr std::int64_t complex_cubes[4] = {525 * 525 * 525, 300 * 300 * 300, 1450LL * 1450 * 1450,
                                               825 * 825 * 825};
    expect_cubes<float, generic_aarch64_machine_spec>(float_cubes, false, "generic s ");
    expect_cubes<float, tevane_m4_machine_spec>(float_cubes, false, "tevane_m4 s ");
    expect_cubes<cf, generic_aarch64_machine_spec>(complex_cubes, false, "generic c ");
    expect_cubes<cf, tevane_m4_machine_spec>(complex_cubes, false, "tevane_m4 c ");
    // Each braxen limit is one less than a cube, such as 26999999 = 300^3 - 1. Admitting at most
    // that value admits the same products as admitting below 300^3.
    expect_cubes<float, braxen_machine_spec>({26999999, 26999999, 20796874, 20796874}, true, "braxen s ");
    expect_cubes<cf, braxen_machine_spec>({17575999, 19682999, 59318999, 26999999}, true, "braxen c ");
    // Double and double complex are never admitted, even with a product of 1.
    EXPECT_FALSE((spec::small_path_admits<double, generic_aarch64_machine_spec>(1, 0)));
    EXPECT_FALSE((spec::small_path_admits<cd, braxen_machine_spec>(1, 0)));
    // The routes: the generic one on the generic and tevane_m4 targets.
    EXPECT_EQ(spec::tuning_table<generic_aarch64_machine_spec>::sgemm_small_route,
              &zintu::gemm::sgemm_small_generic_aarch64);
    EXPECT_EQ(spec::tuning_table<tevane_m4_machine_spec>::sgemm_small_route,
              &zintu::gemm::sgemm_small_generic_aarch64);
    EXPECT_EQ(spec::tuning_table<braxen_machine_spec>::sgemm_small_route, &zintu::gemm::sgemm_small_braxen);
}

TEST(TargetTables, SmallRouteTiles) {
    using namespace zintu::gemm;
    // c2 and c3 blocks by case (NN, NT, TN, TT); the TT tile factors. The same on both routes.
    const kernel_inttype generic[8] = {sgemm_get_c2_block_nn_generic(), sgemm_get_c3_block_nn_generic(),
                                       sgemm_get_c2_block_nt_generic(), sgemm_get_c3_block_nt_generic(),
                                       sgemm_get_c2_block_tn_generic(), sgemm_get_c3_block_tn_generic(),
                                       sgemm_get_c2_block_tt_generic(), sgemm_get_c3_block_tt_generic()};
    const kernel_inttype braxen[8] = {sgemm_get_c2_block_nn_braxen(), sgemm_get_c3_block_nn_braxen(),
                                      sgemm_get_c2_block_nt_braxen(), sgemm_get_c3_block_nt_braxen(),
                                      sgemm_get_c2_block_tn_braxen(), sgemm_get_c3_block_tn_braxen(),
                                      sgemm_get_c2_block_tt_braxen(), sgemm_get_c3_block_tt_braxen()};
    // Pairs of c2 and c3 values in case order NN, NT, TN, TT, expected equally from both routes.
    const kernel_inttype blocks[8] = {60, 240, 12, 120, 24, 240, 84, 240};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(generic[i], blocks[i]) << i;
        EXPECT_EQ(braxen[i], blocks[i]) << i;
    }
    // With a first argument of 3, each TT tile is 3 times its TT factor: 16, 12 and 192 in the
    // last row of factors below.
    EXPECT_EQ(sgemm_get_m_tile_tt_generic(3, 0), 3 * 16);
    EXPECT_EQ(sgemm_get_n_tile_tt_generic(3, 0), 3 * 12);
    EXPECT_EQ(sgemm_get_k_tile_tt_braxen(3, 0), 3 * 192);
    // The factors of every case in the two tables.
    const kernel_inttype factors[4][3] = {{12, 16, 192}, {12, 16, 128}, {40, 33, 256}, {16, 12, 192}};
    for (int i = 0; i < 4; ++i)
        for (const auto& t : {spec::tuning_table<generic_aarch64_machine_spec>::sgemm_small_tiles[i],
                              spec::tuning_table<braxen_machine_spec>::sgemm_small_tiles[i]}) {
            EXPECT_EQ(t.m_tile, factors[i][0]) << i;
            EXPECT_EQ(t.n_tile, factors[i][1]) << i;
            EXPECT_EQ(t.k_tile, factors[i][2]) << i;
        }
}

}  // namespace
