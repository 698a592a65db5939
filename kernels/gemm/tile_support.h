// Small pieces shared by the real packed-panel kernels: prefetch hints that compile away in the
// variants without prefetches, bit-pattern tests of the scale factors, compile-time unrolling.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#define ZINTU_TILE_INLINE inline __attribute__((always_inline))
#define ZINTU_TILE_LAMBDA __attribute__((always_inline))

namespace zintu::kernels {

// Which prefetch hints a kernel variant issues.
enum class prefetch_plan { none, standard, braxen };

// Prefetch for load with the keep policy into L1 (level 1) or L2 (level 2). A hint may point past
// a panel or a C block: it never faults and never changes a result.
template <prefetch_plan P, int level = 1>
ZINTU_TILE_INLINE void prefetch(const void* base, std::ptrdiff_t bytes) {
    if constexpr (P != prefetch_plan::none) {
        __builtin_prefetch(static_cast<const char*>(base) + bytes, 0, level == 1 ? 3 : 2);
    }
}

template <class T>
ZINTU_TILE_INLINE auto bit_pattern(T x) {
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    U u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// True for exactly the bit pattern of 1.0.
template <class T>
ZINTU_TILE_INLINE bool is_exactly_one(T x) {
    return bit_pattern(x) == bit_pattern(T(1));
}

// A scale factor that compares equal to zero (either sign) becomes +0.0; NaN stays NaN.
template <class T>
ZINTU_TILE_INLINE T positive_zero_if_zero(T x) {
    return x == T(0) ? T(0) : x;
}

// An empty asm statement through which v passes unchanged. The compiler then cannot share one
// broadcast copy of a lane among the multiply-adds that use it, so every lane-indexed multiply-add
// keeps its by-element form and no register is spent on broadcast copies.
template <class V>
ZINTU_TILE_INLINE void opaque(V& v) {
    asm("" : "+w"(v));
}

// Calls f(std::integral_constant<int, I>{}) for I = 0 .. N-1, in order, fully unrolled.
template <int N, class F>
ZINTU_TILE_INLINE void unroll(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) ZINTU_TILE_LAMBDA {
        (f(std::integral_constant<int, I>{}), ...);
    }(std::make_integer_sequence<int, N>{});
}

// Calls f(std::integral_constant<int, I>{}) for I = 0, 1, ... while it returns true (at most N).
template <int N, class F>
ZINTU_TILE_INLINE void unroll_while(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) ZINTU_TILE_LAMBDA {
        (f(std::integral_constant<int, I>{}) && ...);
    }(std::make_integer_sequence<int, N>{});
}

// Calls f(std::integral_constant<int, V>{}) for the V in First .. Last that equals value; returns
// whether there was one. Turns a run-time count into straight-line code specialised per count.
template <int First, int Last, class F>
ZINTU_TILE_INLINE bool dispatch(int value, F&& f) {
    return [&]<int... I>(std::integer_sequence<int, I...>) ZINTU_TILE_LAMBDA {
        return ((value == First + I ? (f(std::integral_constant<int, First + I>{}), true) : false) || ...);
    }(std::make_integer_sequence<int, Last - First + 1>{});
}

}  // namespace zintu::kernels
