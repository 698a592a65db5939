// dgemm_ and sgemm_ against the reference routines over shapes that cross every block boundary of
// the drivers on the generic and the tevane_m4 targets (depth, row and column blocks) and every
// partial register tile, for every transposition pair. Integer data keeps every sum exact, so the
// results must equal the reference's. The whole table runs once more in a child process with
// ZINTU_TARGET=ZINTU_TEVANE_M4.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "subprocess.h"
#include "zintu/forwarders.h"
#include "zintu/platform.h"

namespace {

struct shape {
    int m, n, k;
};

template <class T>
void check(char ta, char tb, shape s, T alpha, T beta, std::uint32_t seed) {
    const auto r = zintu_test::gemm_with_reference<T>(
        ta, tb, s.m, s.n, s.k, alpha, beta, 2, 1, 3,
        [](std::size_t count, std::uint32_t sd) { return zintu_test::integer_data<T>(count, sd, 3); }, seed,
        std::size_t(s.m + 3) * (s.n - 1));
    // == rather than bits: a zero sum may come out as -0 on one side and +0 on the other.
    EXPECT_TRUE(zintu_test::values_equal(r.got.data(), r.want.data(), r.got.size()))
        << ta << tb << " " << s.m << "x" << s.n << "x" << s.k << " alpha " << alpha << " beta " << beta;
}

template <class T>
void check_table(const std::vector<shape>& shapes) {
    std::uint32_t seed = 1;
    for (const shape& s : shapes)
        for (char ta : {'N', 'T', 'C'})
            for (char tb : {'N', 'T', 'C'}) {
                check<T>(ta, tb, s, T(2), T(-3), seed);
                check<T>(ta, tb, s, T(-1), T(0), seed + 5);
                seed += 11;
            }
}

// Products whose operands take more than 32767 bytes go to the blocked driver; the shapes below
// are sized to get there (the last two of each table stay in the single-pack driver).

// Double: depth blocks 672 (generic) and 512 (tevane_m4), row blocks 16 and 200, column blocks
// 600 and 1200; 8 by 6 tiles for n > 2, 20 by 2 tiles for n <= 2.
TEST(GemmBlocks, Double) {
    check_table<double>({
        {9, 7, 512}, {9, 7, 513}, {9, 7, 672}, {9, 7, 673}, {7, 13, 1100},       // depth
        {16, 7, 241}, {17, 7, 241}, {200, 7, 21}, {201, 7, 21}, {417, 8, 11},    // rows
        {9, 600, 8}, {9, 601, 8}, {5, 1200, 4}, {5, 1201, 4},                    // columns
        {45, 2, 700}, {201, 2, 21}, {61, 1, 513},                                // 20 by 2 tiles
        {50, 48, 46},                                                            // partial 8 by 6 tiles
        {23, 17, 31}, {45, 2, 30},                                               // single pack
    });
}

// Single: depth blocks 1440 and 1362 (packed to multiples of 4), row blocks 24 and 72, column
// blocks 896 and 1200; 12 by 8 tiles.
TEST(GemmBlocks, Single) {
    check_table<float>({
        {13, 9, 1362}, {13, 9, 1363}, {13, 9, 1440}, {13, 9, 1441},            // depth
        {24, 9, 340}, {25, 9, 340}, {72, 9, 120}, {73, 9, 120}, {150, 9, 61},  // rows
        {5, 896, 10}, {5, 897, 10}, {5, 1200, 7}, {5, 1201, 7},                // columns
        {30, 2, 1441}, {50, 48, 46},                                           // narrow and partial tiles
        {23, 17, 31}, {30, 1, 7},                                              // single pack
    });
}

// The same table on the tevane_m4 target, in a child process: the target is decided once per
// process.
TEST(GemmBlocks, TevaneTarget) {
    if (std::getenv("ZINTU_TARGET")) GTEST_SKIP() << "already the child";
    const auto r = zintu_test::run_process(
        {zintu_test::test_program("test_gemm_real_blocks"), "--gtest_filter=GemmBlocks.Double:GemmBlocks.Single:TargetCheck.*"},
        {{"ZINTU_TARGET", "ZINTU_TEVANE_M4"}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 3 tests"), std::string::npos) << r.out;
}

TEST(TargetCheck, TheRequestedTarget) {
    const char* requested = std::getenv("ZINTU_TARGET");
    const bool tevane = requested && std::string(requested) == "ZINTU_TEVANE_M4";
    // Without a request the processor decides: the emulated one is no tevane_m4, a native host may be.
    if (!requested) ZINTU_SKIP_WITHOUT_EMULATOR();
    if (tevane) EXPECT_EQ(zintu_ifunc_choose_target(), ZINTU_TEVANE_M4);
    else EXPECT_NE(zintu_ifunc_choose_target(), ZINTU_TEVANE_M4);
}

}  // namespace
