// The vector operations of the level-1 reduction kernels: everything of vector_ops.h, plus the
// few the reductions need beyond it.
//
//   using V = zintu::kernels::reduce_vec<R>;    R = double or float (complex vectors are read
//                                               as their real values)
//   V::max(a, b)                   lane-wise maximum, NaN when either lane is NaN (FMAX; not the
//                                  number-preferring FMAXNM of std::fmax)
//   V::max_across(v)               the maximum of the lanes, NaN when any lane is NaN
//   V::max(a, b) on two scalars    the same on one value
//   V::type4, V::load4_advance(p)  64 bytes into four consecutive registers with one instruction,
//                                  p advanced past them (post-index). The compiler's own
//                                  vld1q_*_x4 keeps a second address register per stream in
//                                  unrolled loops; this keeps one.
//   V::load_split_advance(p)       V::lanes complex values from p (R*, interleaved) as real parts
//                                  and imaginary parts (ld2), p advanced past them
//   V::with_lane0(s)               s in lane 0, +0.0 in the others
#pragma once
#include <arm_neon.h>

#include "vector_ops.h"

namespace zintu::kernels {

template <class R>
struct reduce_vec;

template <>
struct reduce_vec<double> : vec<double> {
    using type4 = float64x2x4_t;
    static ZINTU_KERNEL_INLINE type max(type a, type b) { return vmaxq_f64(a, b); }
    static ZINTU_KERNEL_INLINE double max_across(type v) { return vmaxvq_f64(v); }
    static ZINTU_KERNEL_INLINE double max(double a, double b) {
        return vget_lane_f64(vmax_f64(vdup_n_f64(a), vdup_n_f64(b)), 0);
    }
    static ZINTU_KERNEL_INLINE type with_lane0(double s) { return vsetq_lane_f64(s, zero(), 0); }
    static ZINTU_KERNEL_INLINE type4 load4_advance(const double*& p) {
        type4 v;
        asm("ld1 {%S0.2d - %V0.2d}, [%1], #64" : "=w"(v), "+r"(p) : "m"(*reinterpret_cast<const double(*)[8]>(p)));
        return v;
    }
    static ZINTU_KERNEL_INLINE float64x2x2_t load_split_advance(const double*& p) {
        float64x2x2_t v;
        asm("ld2 {%S0.2d - %T0.2d}, [%1], #32" : "=w"(v), "+r"(p) : "m"(*reinterpret_cast<const double(*)[4]>(p)));
        return v;
    }
};

template <>
struct reduce_vec<float> : vec<float> {
    using type4 = float32x4x4_t;
    static ZINTU_KERNEL_INLINE type max(type a, type b) { return vmaxq_f32(a, b); }
    static ZINTU_KERNEL_INLINE float max_across(type v) { return vmaxvq_f32(v); }
    static ZINTU_KERNEL_INLINE float max(float a, float b) {
        return vget_lane_f32(vmax_f32(vdup_n_f32(a), vdup_n_f32(b)), 0);
    }
    static ZINTU_KERNEL_INLINE type with_lane0(float s) { return vsetq_lane_f32(s, zero(), 0); }
    static ZINTU_KERNEL_INLINE type4 load4_advance(const float*& p) {
        type4 v;
        asm("ld1 {%S0.4s - %V0.4s}, [%1], #64" : "=w"(v), "+r"(p) : "m"(*reinterpret_cast<const float(*)[16]>(p)));
        return v;
    }
    static ZINTU_KERNEL_INLINE float32x4x2_t load_split_advance(const float*& p) {
        float32x4x2_t v;
        asm("ld2 {%S0.4s - %T0.4s}, [%1], #32" : "=w"(v), "+r"(p) : "m"(*reinterpret_cast<const float(*)[8]>(p)));
        return v;
    }
};

}  // namespace zintu::kernels
