// Pieces shared by the level-1 kernels: four-register loads and stores (one instruction each way
// for a 64-byte block), the block loop, and the prefetch plan of a variant.
#pragma once
#include <arm_neon.h>

#include "gemm/tile_support.h"
#include "vector_ops.h"

namespace zintu::kernels::level1 {

ZINTU_KERNEL_INLINE float64x2x4_t load4(const double* p) { return vld1q_f64_x4(p); }
ZINTU_KERNEL_INLINE float32x4x4_t load4(const float* p) { return vld1q_f32_x4(p); }
ZINTU_KERNEL_INLINE void store4(double* p, float64x2x4_t v) { vst1q_f64_x4(p, v); }
ZINTU_KERNEL_INLINE void store4(float* p, float32x4x4_t v) { vst1q_f32_x4(p, v); }

// Runs block() `blocks` times in order, two per loop iteration (an odd one first), so that the loop
// test is paid once per two blocks.
template <class F>
ZINTU_KERNEL_INLINE void run_blocks(kernel_inttype blocks, F&& block) {
    if (blocks & 1) block();
    for (kernel_inttype pairs = blocks >> 1; pairs > 0; --pairs) {
        block();
        block();
    }
}

template <bool Prefetch>
constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;

}  // namespace zintu::kernels::level1
