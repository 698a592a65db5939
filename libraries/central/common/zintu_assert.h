// Invariant checks that stay on in every build: a broken invariant is a fatal assertion that names
// the source file, line, function and expression (the C library's assertion report). Used across
// the frame (drivers, packing, scratch memory, level-1 units, the small path), by the packing
// kernels and by the target decision.
#pragma once

extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file, unsigned int line,
                                           const char* function) noexcept;

#define ZINTU_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : __assert_fail(#expr, __FILE__, __LINE__, __PRETTY_FUNCTION__))
