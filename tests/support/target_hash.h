// Bit-for-bit comparison of two targets: a test prints "<tag> <target name> <hash of its results>"
// (bits_hash), and a second test runs it in a child process per forced target and compares the
// hashes.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bits_hash.h"
#include "subprocess.h"
#include "zintu/platform.h"

namespace zintu_test {

// The line the hashing test prints.
inline void print_target_hash(const char* tag, const bits_hash& h) {
    std::printf("%s %s %016llx\n", tag, zintu_ifunc_get_target_name().c_str(),
                static_cast<unsigned long long>(h.value()));
}

// Runs program limited to filter (a test that calls print_target_hash with tag) on the generic and
// the tevane_m4 target; both must pass, report the forced target and print the same hash.
inline void expect_same_hash_on_forced_targets(const std::string& program, const std::string& filter,
                                               const std::string& tag) {
    if (std::getenv("ZINTU_TARGET")) GTEST_SKIP() << "already the child";
    std::string bits[2];
    const char* targets[2] = {"ZINTU_GENERIC", "ZINTU_TEVANE_M4"};
    for (int t = 0; t < 2; ++t) {
        const auto r = run_process({test_program(program), "--gtest_filter=" + filter},
                                   {{"ZINTU_TARGET", std::string(targets[t])}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
        ASSERT_EQ(r.exit_status, 0) << targets[t] << ":\n" << r.out << r.err;
        const auto pos = r.out.find(tag + " ");
        ASSERT_NE(pos, std::string::npos) << r.out;
        char name[64] = {}, value[32] = {};
        ASSERT_EQ(std::sscanf(r.out.c_str() + pos + tag.size(), " %63s %31s", name, value), 2);
        EXPECT_EQ(std::string(name), targets[t]) << "the target was not applied";
        bits[t] = value;
    }
    EXPECT_EQ(bits[0], bits[1]);
}

}  // namespace zintu_test
