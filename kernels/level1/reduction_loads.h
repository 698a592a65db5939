// Streaming loads of the level-1 reduction kernels: 64 bytes into four consecutive vector
// registers with one instruction, the address register advancing past them (post-index). The
// compiler's own vld1q_*_x4 keeps a second address register per stream in unrolled loops; these
// keep one.
#pragma once
#include <arm_neon.h>

#include "unroll.h"

namespace zintu::kernels {

ZINTU_KERNEL_INLINE float32x4x4_t load64_advance(const float*& p) {
    float32x4x4_t v;
    asm("ld1 {%S0.4s - %V0.4s}, [%1], #64" : "=w"(v), "+r"(p) : "m"(*reinterpret_cast<const float(*)[16]>(p)));
    return v;
}

ZINTU_KERNEL_INLINE float64x2x4_t load64_advance(const double*& p) {
    float64x2x4_t v;
    asm("ld1 {%S0.2d - %V0.2d}, [%1], #64" : "=w"(v), "+r"(p) : "m"(*reinterpret_cast<const double(*)[8]>(p)));
    return v;
}

}  // namespace zintu::kernels
