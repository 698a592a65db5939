// Runs a program (under the cross emulator when there is one) with a modified environment.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zintu_test {

struct process_result {
    int exit_status = -1;  // exit code, or 128 + signal number when killed by a signal
    std::string out;
    std::string err;
};

// Environment changes: a value sets the variable, std::nullopt removes it.
using env_changes = std::vector<std::pair<std::string, std::optional<std::string>>>;

process_result run_process(const std::vector<std::string>& argv, const env_changes& env = {});

// Path of a program built next to the tests (a probe or a test binary).
std::string test_program(const std::string& name);

// True when the tests run under the cross emulator. Only then does QEMU_CPU choose the processor
// (capability word, vector length) a child process sees, and only then is /proc/cpuinfo the build
// host's text rather than an AArch64 processor's.
bool under_emulator();

}  // namespace zintu_test

// Skips a test or a table row whose expectation rests on the emulated processor (QEMU_CPU): on a
// native AArch64 host the variable means nothing and the host's processor decides.
#define ZINTU_SKIP_WITHOUT_EMULATOR()                                                                   \
    if (!zintu_test::under_emulator())                                                                   \
    GTEST_SKIP() << "native host: QEMU_CPU chooses the processor only under the emulator"
