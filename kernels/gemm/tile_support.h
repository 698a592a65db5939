// Small pieces shared by the packed-panel kernels: prefetch hints that compile away in the
// variants without prefetches, bit-pattern tests of the scale factors (compile-time loops: unroll.h).
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "unroll.h"

namespace zintu::kernels {

// Which prefetch hints a kernel variant issues.
enum class prefetch_plan { none, standard, braxen };

// Prefetch for load with the keep policy into L1 (level 1) or L2 (level 2). A hint may point past
// a panel or a C block: it never faults and never changes a result.
template <prefetch_plan P, int level = 1>
ZINTU_KERNEL_INLINE void prefetch(const void* base, std::ptrdiff_t bytes) {
    if constexpr (P != prefetch_plan::none) {
        __builtin_prefetch(static_cast<const char*>(base) + bytes, 0, level == 1 ? 3 : 2);
    }
}

template <class T>
ZINTU_KERNEL_INLINE auto bit_pattern(T x) {
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    U u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// True for exactly the bit pattern of 1.0.
template <class T>
ZINTU_KERNEL_INLINE bool is_exactly_one(T x) {
    return bit_pattern(x) == bit_pattern(T(1));
}

// A scale factor that compares equal to zero (either sign) becomes +0.0; NaN stays NaN.
template <class T>
ZINTU_KERNEL_INLINE T positive_zero_if_zero(T x) {
    return x == T(0) ? T(0) : x;
}

// An empty asm statement through which v passes unchanged. The compiler then cannot share one
// broadcast copy of a lane among the multiply-adds that use it, so every lane-indexed multiply-add
// keeps its by-element form and no register is spent on broadcast copies.
template <class V>
ZINTU_KERNEL_INLINE void opaque(V& v) {
    asm("" : "+w"(v));
}

}  // namespace zintu::kernels
