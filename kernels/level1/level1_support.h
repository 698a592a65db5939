// Pieces shared by the level-1 kernels: four-register loads and stores (one instruction each way
// for a 64-byte block), the real AXPY block, and the prefetch plan of a variant.
#pragma once
#include <arm_neon.h>

#include "gemm/tile_support.h"
#include "vector_ops.h"

namespace zintu::kernels::level1 {

ZINTU_KERNEL_INLINE float64x2x4_t load4(const double* p) { return vld1q_f64_x4(p); }
ZINTU_KERNEL_INLINE float32x4x4_t load4(const float* p) { return vld1q_f32_x4(p); }
ZINTU_KERNEL_INLINE void store4(double* p, float64x2x4_t v) { vst1q_f64_x4(p, v); }
ZINTU_KERNEL_INLINE void store4(float* p, float32x4x4_t v) { vst1q_f32_x4(p, v); }

// One 64-byte block of y := fma(a, x, y) in four registers per vector, both pointers stepped past
// the block by the post-indexed load of x and store of y. gcc 12 cannot keep a four-register
// tuple in place across intrinsics (it copies every register in and out), so the block is written
// out whole: ld1 of x and y, one fmla per register, st1 of y. (Memory operands tied to the
// pointers would cost a register copy per block; the clobber costs nothing in these loops.)
#define ZINTU_AXPY_BLOCK_ADVANCE(T, V, V4, A)                                                     \
    ZINTU_KERNEL_INLINE void axpy_block_advance(const T*& x, T*& y, V a) {                      \
        V4 xv, yv;                                                                              \
        asm("ld1 {%S2." A " - %V2." A "}, [%0], #64\n\t"                                         \
            "ld1 {%S3." A " - %V3." A "}, [%1]\n\t"                                              \
            "fmla %S3." A ", %S2." A ", %4." A "\n\t"                                             \
            "fmla %T3." A ", %T2." A ", %4." A "\n\t"                                             \
            "fmla %U3." A ", %U2." A ", %4." A "\n\t"                                             \
            "fmla %V3." A ", %V2." A ", %4." A "\n\t"                                             \
            "st1 {%S3." A " - %V3." A "}, [%1], #64"                                              \
            : "+r"(x), "+r"(y), "=&w"(xv), "=&w"(yv)                                            \
            : "w"(a)                                                                            \
            : "memory");                                                                        \
    }
ZINTU_AXPY_BLOCK_ADVANCE(double, float64x2_t, float64x2x4_t, "2d")
ZINTU_AXPY_BLOCK_ADVANCE(float, float32x4_t, float32x4x4_t, "4s")
#undef ZINTU_AXPY_BLOCK_ADVANCE

template <bool Prefetch>
constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;

}  // namespace zintu::kernels::level1
