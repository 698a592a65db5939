// Matrix-multiply results through the entry points against the reference routines on integer
// data (exact): every transposition pair and the shapes each strategy of the chain takes, the
// single-pack limit, and the instances the generic and tevane_m4 targets bind.
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "subprocess.h"
#include "zintu/platform.h"
#include "zintu/forwarders.h"

namespace {

using zintu_test::values_equal;

struct shape {
    int m, n, k;
};

template <class T>
void run_case(bool gemm3m, char ta, char tb, shape s, T alpha, T beta, std::uint32_t seed) {
    const auto r = zintu_test::gemm_with_reference<T>(
        ta, tb, s.m, s.n, s.k, alpha, beta, 3, 1, 2,
        [](std::size_t count, std::uint32_t sd) { return zintu_test::integer_data<T>(count, sd); }, seed, 0, gemm3m);
    EXPECT_TRUE(values_equal(r.got.data(), r.want.data(), r.got.size()))
        << (gemm3m ? "gemm3m " : "") << ta << tb << " " << s.m << "x" << s.n << "x" << s.k;
}

// Integer data keeps every sum exact, so the results must equal the reference bit for bit.
template <class T>
void check_all_pairs(const std::vector<shape>& shapes) {
    const char letters[] = {'N', 'T', 'C'};
    std::uint32_t seed = 1;
    for (const shape& s : shapes)
        for (char ta : letters)
            for (char tb : letters) {
                run_case<T>(false, ta, tb, s, T(2), T(3), seed);
                run_case<T>(false, ta, tb, s, T(-1), T(0), seed + 7);
                if constexpr (zintu_test::is_complex_v<T>) {
                    run_case<T>(false, ta, tb, s, T(1, -2), T(0, 1), seed + 3);
                    run_case<T>(true, ta, tb, s, T(1, -2), T(0, 1), seed + 3);
                }
                seed += 11;
            }
}

// Shapes the strategies before the packed drivers are made for (one element, one row, one column,
// depth 1), a single-pack size, the demonstration's blocked size and the 20 by 2 double tiles.
// (The blocks of the real drivers and random complex data have tests of their own.)
const std::vector<shape> shapes = {{1, 1, 50},   {1, 7, 30},   {9, 1, 30},  {11, 13, 1},
                                   {20, 20, 20}, {50, 48, 46}, {130, 2, 40}};

TEST(GemmResults, Double) { check_all_pairs<double>(shapes); }
TEST(GemmResults, Float) { check_all_pairs<float>(shapes); }
TEST(GemmResults, ComplexFloat) { check_all_pairs<std::complex<float>>(shapes); }
TEST(GemmResults, ComplexDouble) { check_all_pairs<std::complex<double>>(shapes); }

// The single-pack limit: m*k + k*n = 4095 double elements, and 4096 on the other side of it.
TEST(GemmResults, SinglePackBoundary) {
    for (const shape s : {shape{45, 46, 45}, shape{32, 32, 64}, shape{63, 2, 63}, shape{64, 1, 64}}) {
        run_case<double>(false, 'N', 'N', s, 2.0, 0.5, 5);
        run_case<double>(false, 'T', 'N', s, 2.0, 0.0, 6);
    }
}

// The probe prints one line per product: its name and a hash of the result bits (random data,
// so the depth blocking of the target shows in the roundings), then whether every product
// stayed within its rounding tolerance of the reference.
std::map<std::string, std::string> probe_lines(const char* target) {
    const auto r = zintu_test::run_process({zintu_test::test_program("gemm_target_probe")},
                                           {{"ZINTU_TARGET", target ? std::optional<std::string>(target) : std::nullopt},
                                            {"ZINTU_TARGET_VERBOSE", std::nullopt}});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    std::map<std::string, std::string> lines;
    std::istringstream in(r.out);
    std::string name, value;
    while (in >> name >> value) lines[name] = value;
    return lines;
}

TEST(GemmResults, GenericAndTevaneTargets) {
    const auto generic = probe_lines("ZINTU_GENERIC");
    const auto tevane = probe_lines("ZINTU_TEVANE_M4");
    const auto default_target = probe_lines(nullptr);
    ASSERT_FALSE(generic.empty());
    EXPECT_EQ(generic.at("within_tolerance"), "yes");
    EXPECT_EQ(tevane.at("within_tolerance"), "yes");
    // Integer data: identical on both targets.
    EXPECT_EQ(generic.at("dgemm_integer"), tevane.at("dgemm_integer"));
    EXPECT_EQ(generic.at("sgemm_integer"), tevane.at("sgemm_integer"));
    // Random data deep enough that the targets block the depth differently (double 672 and 512,
    // float 1440 and 1362): the roundings differ, so each binding took its own instance.
    EXPECT_NE(generic.at("dgemm_random"), tevane.at("dgemm_random"));
    EXPECT_NE(generic.at("sgemm_random"), tevane.at("sgemm_random"));
    // Without the variable the processor decides (the emulated one is no tevane_m4).
    EXPECT_EQ(default_target, zintu_ifunc_choose_target() == ZINTU_TEVANE_M4 ? tevane : generic);
}

}  // namespace
