/*
 * Replaces the argument-error reporter xerbla_ so each call appends its name, info and hidden
 * length to one function-local static list.
 */
#include "xerbla_capture.h"

namespace zintu_test {
std::vector<xerbla_call>& xerbla_calls() {
    static std::vector<xerbla_call> calls;
    return calls;
}
}  // namespace zintu_test

extern "C" void xerbla_(const char* name, const int* info, std::size_t length) {
    zintu_test::xerbla_call c;
    c.name.assign(name, length);
    c.info = *info;
    c.length = length;
    zintu_test::xerbla_calls().push_back(c);
}
