// Configuration setters and getters, utilities, option test and complex magnitudes.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "zintu/blas.h"
#include "zintu/config.h"

namespace {

using zintu::gemm::config::strategy_t;

// The blas1 and area thread settings are process-wide and persist between tests, so the order of
// these assertions matters: the setter call below changes every later answer of the same getter.
TEST(Config, AreaThreadCountsAnswerAtMostOne) {
    // Before any setter: 0 asks for nothing, anything else gets one thread.
    EXPECT_EQ(zintu::blas1::config::get_thread_count(0), 0u);
    EXPECT_EQ(zintu::blas1::config::get_thread_count(3), 1u);
    // After any setter, even a request of 0 gets one thread, and the value set (8) is never
    // returned.
    zintu::blas1::config::set_thread_count(8);
    EXPECT_EQ(zintu::blas1::config::get_thread_count(0), 1u);
    EXPECT_EQ(zintu::blas1::config::get_thread_count(3), 1u);

    using getter = std::uint64_t (*)(std::uint64_t);
    using setter = void (*)(std::uint64_t);
    // Pairs of function pointers let one loop run the same sequence on each of the six areas.
    const std::pair<setter, getter> areas[] = {
        {zintu::trmv::config::set_thread_count, zintu::trmv::config::get_thread_count},
        {zintu::symv::config::set_thread_count, zintu::symv::config::get_thread_count},
        {zintu::hemv::config::set_thread_count, zintu::hemv::config::get_thread_count},
        {zintu::syr::config::set_thread_count, zintu::syr::config::get_thread_count},
        {zintu::gemv::config::set_thread_count, zintu::gemv::config::get_thread_count},
        {zintu::fft::config::set_thread_count, zintu::fft::config::get_thread_count}};
    for (auto [set, get] : areas) {
        EXPECT_EQ(get(0), 0u);
        EXPECT_EQ(get(64), 1u);
        set(16);
        EXPECT_EQ(get(0), 1u);
        set(0);
        EXPECT_EQ(get(0), 0u);
    }
}

// The gemm thread getter takes no request and answers 1 whether the stored count is 0 or 16.
TEST(Config, GemmSettings) {
    zintu::gemm::config::set_thread_count(0);
    EXPECT_EQ(zintu::gemm::config::get_thread_count(), 1u);
    zintu::gemm::config::set_thread_count(16);
    EXPECT_EQ(zintu::gemm::config::get_thread_count(), 1u);

    // Block overrides start at 0 and read back exactly what was set.
    EXPECT_EQ(zintu::gemm::config::get_x_block_override(), 0u);
    zintu::gemm::config::set_x_block_override(96);
    zintu::gemm::config::set_k_block_override(128);
    EXPECT_EQ(zintu::gemm::config::get_x_block_override(), 96u);
    EXPECT_EQ(zintu::gemm::config::get_k_block_override(), 128u);

    // All seven strategies start enabled: 0x7F is bits 0 to 6. Each name maps to the single bit of
    // its index, so "gemv" at index 3 gives 1 << 3 = 0x08.
    EXPECT_EQ(zintu::gemm::config::get_strategy().to_ulong(), 0x7Fu);
    EXPECT_EQ(zintu::gemm::config::get_n_strategy(), 7u);
    const char* names[] = {"reference", "atomic", "gerb", "gemv", "small", "large", "clag"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(zintu::gemm::config::get_strategy_name(i), names[i]);
        EXPECT_EQ(zintu::gemm::config::get_strategy_from_string(names[i]).to_ulong(), 1u << i);
    }
    // Index 7 is one past the last name and yields null. String lookup is exact and
    // case-sensitive: uppercase, a trailing space or an empty string give the empty set.
    EXPECT_EQ(zintu::gemm::config::get_strategy_name(7), nullptr);
    EXPECT_EQ(zintu::gemm::config::get_strategy_from_string("GEMV").to_ulong(), 0u);
    EXPECT_EQ(zintu::gemm::config::get_strategy_from_string("gemv ").to_ulong(), 0u);
    EXPECT_EQ(zintu::gemm::config::get_strategy_from_string("").to_ulong(), 0u);

    // get_strategy returns a reference, so set() changes the stored strategies. Clearing small
    // (bit 4, 0x10) leaves 0x7F - 0x10 = 0x6F. Re-enabling it restores 0x7F for later tests, and
    // position 7 is outside the seven-bit set, so it throws out_of_range.
    auto& set = zintu::gemm::config::get_strategy();
    set.set(strategy_t::small, false);
    EXPECT_EQ(zintu::gemm::config::get_strategy().to_ulong(), 0x6Fu);
    set.set(strategy_t::small);
    EXPECT_THROW(set.set(std::size_t{7}), std::out_of_range);
}

// The kernel strategy accepts negative values unchanged; force starts false.
TEST(Config, FftSettings) {
    EXPECT_EQ(zintu::fft::config::get_kernel_strategy(), 0);
    EXPECT_FALSE(zintu::fft::config::get_force());
    zintu::fft::config::set_kernel_strategy(-3);
    zintu::fft::config::set_force(true);
    EXPECT_EQ(zintu::fft::config::get_kernel_strategy(), -3);
    EXPECT_TRUE(zintu::fft::config::get_force());
}

// INT64_MIN against INT64_MAX checks that the comparison itself cannot overflow. The OpenMP-style
// queries report one thread, thread 0, outside any parallel region.
TEST(Utilities, MaxMinAndThreadQueries) {
    EXPECT_EQ(zintu_max(-1, -2), -1);
    EXPECT_EQ(zintu_min(-1, -2), -2);
    EXPECT_EQ(zintu_max(5, 5), 5);
    EXPECT_EQ(zintu_min(5, 5), 5);
    EXPECT_EQ(zintu_max(INT64_MIN, INT64_MAX), INT64_MAX);
    EXPECT_EQ(zintu_omp_get_num_threads(), 1);
    EXPECT_EQ(zintu_omp_get_max_threads(), 1);
    EXPECT_EQ(zintu_omp_get_thread_num(), 0);
    EXPECT_EQ(zintu_omp_in_parallel(), 0);
    EXPECT_EQ(zintu_omp_get_nested(), 0);
}

// lsame_ compares only the first bytes, after subtracting 0x20 from any byte above 0x60. So 0x7B
// folds to 0x5B and matches, 0x60 is not above 0x60 and stays apart from 0x40, and 0x80 folds to
// 0x60.
TEST(OptionTest, FoldsEveryByteAboveSixty) {
    struct row {
        unsigned char a, b;
        int same;
    } rows[] = {
        {'n', 'N', 1}, {'N', 'n', 1}, {'t', 'T', 1}, {'N', 'T', 0}, {0, 0, 1}, {0, 'N', 0},
        {0x7B, 0x5B, 1}, {0x60, 0x40, 0}, {0x61, 0x41, 1}, {0x80, 0x60, 1}, {'c', 'C', 1},
        {'u', 'l', 0}, {0x41, 0x21, 0},
        // both bytes above 0x60 are lowered, so these stay apart
        {0xE1, 0xC1, 0}, {0xFF, 0xDF, 0},
    };
    for (const auto& r : rows) {
        const char a = char(r.a), b = char(r.b);
        EXPECT_EQ(lsame_(&a, &b), r.same) << std::hex << int(r.a) << " " << int(r.b);
        // Each pair is checked in both orders, since folding applies to either argument.
        EXPECT_EQ(lsame_(&b, &a), r.same);
    }
    // Only the first character is read: "Nonsense" matches "N", and two empty strings compare
    // their terminating zero bytes.
    EXPECT_EQ(lsame_("Nonsense", "N"), 1);
    EXPECT_EQ(lsame_("", ""), 1);
}

// The result is |re| + |im|, not the modulus: (-3, 4) gives 7, not 5.
TEST(ComplexMagnitude, SumOfAbsoluteParts) {
    const float f[] = {-3.0f, 4.0f};
    EXPECT_EQ(scabs1_(f), 7.0f);
    const double zeros[] = {-0.0, -0.0};
    EXPECT_EQ(dcabs1_(zeros), 0.0);
    // fabs turns both -0.0 into +0.0, so the sum carries no sign bit.
    EXPECT_FALSE(std::signbit(dcabs1_(zeros)));
    const double inf_nan[] = {std::numeric_limits<double>::infinity(), std::nan("")};
    EXPECT_TRUE(std::isnan(dcabs1_(inf_nan)));
    const double d[] = {1.0, -0x1p-60};
    // 2^-60 is below half an ulp of 1.0 (2^-53), so a single rounding of the sum gives exactly
    // 1.0.
    EXPECT_EQ(dcabs1_(d), 1.0);  // one rounding
}

}  // namespace
