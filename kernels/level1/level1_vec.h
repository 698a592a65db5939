// Per-type Advanced SIMD operations of the level-1 kernels: one 128-bit register of float or
// double lanes, plain and de-interleaving (real parts, imaginary parts) loads and stores.
#pragma once
#include <arm_neon.h>

#include <cstdint>

#include "unroll.h"

using kernel_inttype = std::int64_t;

namespace zintu::kernels::level1 {

template <class R> struct vec;

template <> struct vec<float> {
    using type = float32x4_t;
    using pair = float32x4x2_t;
    static constexpr int lanes = 4;
    static ZINTU_KERNEL_INLINE type load(const float* p) { return vld1q_f32(p); }
    static ZINTU_KERNEL_INLINE void store(float* p, type v) { vst1q_f32(p, v); }
    static ZINTU_KERNEL_INLINE pair load2(const float* p) { return vld2q_f32(p); }
    static ZINTU_KERNEL_INLINE void store2(float* p, pair v) { vst2q_f32(p, v); }
    static ZINTU_KERNEL_INLINE type dup(float a) { return vdupq_n_f32(a); }
    static ZINTU_KERNEL_INLINE type mul(type a, type b) { return vmulq_f32(a, b); }
    static ZINTU_KERNEL_INLINE type add(type a, type b) { return vaddq_f32(a, b); }
    static ZINTU_KERNEL_INLINE type sub(type a, type b) { return vsubq_f32(a, b); }
    // acc + a*b and acc - a*b, one rounding each.
    static ZINTU_KERNEL_INLINE type fma(type acc, type a, type b) { return vfmaq_f32(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, type b) { return vfmsq_f32(acc, a, b); }
};

template <> struct vec<double> {
    using type = float64x2_t;
    using pair = float64x2x2_t;
    static constexpr int lanes = 2;
    static ZINTU_KERNEL_INLINE type load(const double* p) { return vld1q_f64(p); }
    static ZINTU_KERNEL_INLINE void store(double* p, type v) { vst1q_f64(p, v); }
    static ZINTU_KERNEL_INLINE pair load2(const double* p) { return vld2q_f64(p); }
    static ZINTU_KERNEL_INLINE void store2(double* p, pair v) { vst2q_f64(p, v); }
    static ZINTU_KERNEL_INLINE type dup(double a) { return vdupq_n_f64(a); }
    static ZINTU_KERNEL_INLINE type mul(type a, type b) { return vmulq_f64(a, b); }
    static ZINTU_KERNEL_INLINE type add(type a, type b) { return vaddq_f64(a, b); }
    static ZINTU_KERNEL_INLINE type sub(type a, type b) { return vsubq_f64(a, b); }
    static ZINTU_KERNEL_INLINE type fma(type acc, type a, type b) { return vfmaq_f64(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, type b) { return vfmsq_f64(acc, a, b); }
};

// A read prefetch into the level-1 cache, temporal, bytes beyond p.
template <int Bytes>
ZINTU_KERNEL_INLINE void prefetch_ahead(const void* p) {
    __builtin_prefetch(static_cast<const char*>(p) + Bytes, 0, 3);
}

}  // namespace zintu::kernels::level1
