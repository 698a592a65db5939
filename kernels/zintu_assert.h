// Invariant checks that stay on in every build: a broken invariant is a fatal assertion that names
// the source file, line, function and expression (the C library's assertion report). It lives with
// the kernels, the lowest layer, so that kernels (the panel packers) and the frame above them
// include the same check.
#pragma once

extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file, unsigned int line,
                                           const char* function) noexcept;

#define ZINTU_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : __assert_fail(#expr, __FILE__, __LINE__, __PRETTY_FUNCTION__))
