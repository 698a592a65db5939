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

}  // namespace zintu_test
