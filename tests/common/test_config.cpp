// The GEMM strategy names and set, and the option-letter test.
#include <stdexcept>

#include <gtest/gtest.h>

#include "zintu/blas.h"
#include "zintu/config.h"

namespace {

using zintu::gemm::config::strategy_t;

// The strategy set starts with all seven bits on (0x7F), and bit i belongs to names[i]; name
// lookup is exact, so a capital or a trailing space matches nothing.
TEST(Config, GemmStrategyNamesAndSet) {
    EXPECT_EQ(zintu::gemm::config::get_strategy().to_ulong(), 0x7Fu);
    EXPECT_EQ(zintu::gemm::config::get_n_strategy(), 7u);
    const char* names[] = {"reference", "atomic", "gerb", "gemv", "small", "large", "clag"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(zintu::gemm::config::get_strategy_name(i), names[i]);
        EXPECT_EQ(zintu::gemm::config::get_strategy_from_string(names[i]).to_ulong(), 1u << i);
    }
    EXPECT_EQ(zintu::gemm::config::get_strategy_name(7), nullptr);
    EXPECT_EQ(zintu::gemm::config::get_strategy_from_string("GEMV").to_ulong(), 0u);
    EXPECT_EQ(zintu::gemm::config::get_strategy_from_string("gemv ").to_ulong(), 0u);
    EXPECT_EQ(zintu::gemm::config::get_strategy_from_string("").to_ulong(), 0u);

    // get_strategy hands back the shared set itself, so changes made through this reference show
    // in later calls.
    auto& set = zintu::gemm::config::get_strategy();
    set.set(strategy_t::small, false);
    // Clearing small, bit 4 (0x10), takes 0x7F to 0x6F.
    EXPECT_EQ(zintu::gemm::config::get_strategy().to_ulong(), 0x6Fu);
    // Turns small back on so the rest of the process sees the full set again.
    set.set(strategy_t::small);
    EXPECT_THROW(set.set(std::size_t{7}), std::out_of_range);
}

// Each row expects a byte above 0x60 to lose 0x20 before comparing, e.g. 0x80 becomes 0x60 and
// matches, while 0x60 stays and does not match 0x40.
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
        EXPECT_EQ(lsame_(&b, &a), r.same);
    }
    // Only the first byte of each argument is compared.
    EXPECT_EQ(lsame_("Nonsense", "N"), 1);
    EXPECT_EQ(lsame_("", ""), 1);
}

}  // namespace
