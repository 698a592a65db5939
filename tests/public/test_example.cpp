// The demonstration driver, run as its own process: its output byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "subprocess.h"

namespace {

const char* const expected_output =
    "ZINTU example: interleave-batch matrix multiplication\n"
    "-----------------------------------------------------\n"
    "\n"
    "blas_sum = 8.708668e+16\n"
    "  ib_sum = 4.557805e+16\n"
    "\n";

// On every target the decision can take, both sums come out the same, nothing goes to the error
// stream and the exit status is 0.
TEST(Example, PrintsBannerAndBothSums) {
    for (const char* target : {"", "ZINTU_GENERIC", "ZINTU_TEVANE_M4"}) {
        zintu_test::env_changes env{{"ZINTU_TARGET_VERBOSE", std::nullopt}, {"ZINTU_FEATURES", std::nullopt}};
        env.push_back({"ZINTU_TARGET", *target ? std::optional<std::string>(target) : std::nullopt});
        const auto p = zintu_test::run_process({ZINTU_EXAMPLE_PROGRAM}, env);
        EXPECT_EQ(p.exit_status, 0) << target;
        EXPECT_EQ(p.out, expected_output) << target;
        EXPECT_EQ(p.err, "") << target;
    }
}

}  // namespace
