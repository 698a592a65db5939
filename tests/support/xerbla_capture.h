// Capturing argument-error reporter for tests: records every xerbla_ call instead of printing.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace zintu_test {

struct xerbla_call {
    std::string name;   // the routine name exactly as passed (hidden length characters)
    int info = 0;       // 1-based position of the bad argument
    std::size_t length = 0;  // the hidden length argument
};

// Every call since the last reset, oldest first.
std::vector<xerbla_call>& xerbla_calls();
inline void xerbla_reset() { xerbla_calls().clear(); }

}  // namespace zintu_test
