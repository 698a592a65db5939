// Compile-time loops shared by the hand-scheduled kernels: bodies are instantiated once per index
// and forced inline, so a loop over registers or lanes becomes straight-line code.
#pragma once
#include <type_traits>
#include <utility>

#define ZINTU_KERNEL_INLINE inline __attribute__((always_inline))
#define ZINTU_KERNEL_LAMBDA __attribute__((always_inline))

namespace zintu::kernels {

// Calls f(std::integral_constant<int, I>{}) for I = 0 .. N-1, in order, fully unrolled.
template <int N, class F>
ZINTU_KERNEL_INLINE void unroll(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) ZINTU_KERNEL_LAMBDA {
        (f(std::integral_constant<int, I>{}), ...);
    }(std::make_integer_sequence<int, N>{});
}

// Calls f(std::integral_constant<int, I>{}) for I = 0, 1, ... while it returns true (at most N).
template <int N, class F>
ZINTU_KERNEL_INLINE void unroll_while(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) ZINTU_KERNEL_LAMBDA {
        (f(std::integral_constant<int, I>{}) && ...);
    }(std::make_integer_sequence<int, N>{});
}

// Calls f(std::integral_constant<int, V>{}) for the V in First .. Last that equals value; returns
// whether there was one. Turns a run-time count into straight-line code specialised per count.
template <int First, int Last, class F>
ZINTU_KERNEL_INLINE bool dispatch(int value, F&& f) {
    return [&]<int... I>(std::integer_sequence<int, I...>) ZINTU_KERNEL_LAMBDA {
        return ((value == First + I ? (f(std::integral_constant<int, First + I>{}), true) : false) || ...);
    }(std::make_integer_sequence<int, Last - First + 1>{});
}

}  // namespace zintu::kernels
