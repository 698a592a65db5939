// The one vector layer of the kernels: `kernel_inttype` and, per element type, the NEON operations
// the kernels are written with (every kernel below kernels/, and the few frame units that compute
// on vectors themselves: level1_frame.h, rot, ger.h, interleave_batch_copy). Every function is one
// instruction (or a fixed short sequence of bit operations) forced inline; nothing here fuses,
// splits, reorders or re-rounds an operation, so a kernel's arithmetic is exactly the sequence of
// calls it makes. Every fused multiply-add is
// named fma/fms: with -ffp-contract=off nothing else is fused.
//
//   kernel_inttype                 signed 64-bit type of every size, stride, count and offset
//
//   using V = zintu::kernels::vec<T>;   T = double, float, __fp16, std::complex<float/double>
//   V::type                        the 128-bit register type (float64x2_t, float32x4_t, float16x8_t)
//   V::scalar                      the type of one lane (double, float, __fp16)
//   V::lanes                       lanes per register
//   V::elements                    elements of T per register (lanes, or lanes / 2 for complex)
//   V::load(p), V::store(p, v)     one register from / to p (unaligned; elements of T)
//   V::load_dup(p)                 *p in every lane
//   V::store_lane<L>(p, v)         lane L to *p
//   V::load4(p)                    four consecutive registers in one instruction (V::type4)
//   V::dup(s), V::zero()           s in every lane, +0.0 in every lane
//   V::get_lane<L>(v)              lane L as a scalar
//   V::fma(acc, a, b)              acc + a*b, one rounding; b a register or a scalar
//   V::fms(acc, a, b)              acc - a*b, one rounding; b a register or a scalar
//   V::fma_lane<L>(acc, a, v)      acc + a*v[L], one rounding (by-element form)
//   V::fms_lane<L>(acc, a, v)      acc - a*v[L], one rounding
//   V::mul(a, b), V::mul_lane<L>(a, v)   a*b (b a register or a scalar), a*v[L]
//   V::add(a, b), V::sub(a, b), V::neg(a), V::abs(a)
//   V::sum_lanes(v)                the lanes added pairwise: (v0 + v1) for double, (v0 + v1) + (v2 + v3)
//                                  for single (not for half)
//   V::fma(acc, a, b), V::mul, V::add with three (two) scalars: the same on one element
//   V::bits, V::to_bits(v), V::from_bits(u)   unsigned lanes of the same width, bit casts
//
// Lane moves, for every element type (double, float, __fp16 and the unsigned integers of 8 to 64
// bits; no arithmetic, so every bit pattern moves unchanged). A lane is named by a tag, lane<L>:
//   V::half                        the 64-bit register type (float32x2_t ...)
//   V::load_half(p), V::store_half(p, h), V::dup_half(s)   one 64-bit register
//   V::low(v), V::high(v), V::combine(lo, hi)   the halves of a register, a register of two halves
//   V::load_lane(p, v, lane<L>), V::set_lane(s, v, lane<L>)   v with lane L from *p, or s
//   V::get_lane(v, lane<L>)        lane L as a scalar
//   V::zip1/zip2/uzp1/uzp2/trn1/trn2(a, b)       the interleaving permutations of two registers
//   V::ext(a, b, lane<N>)          lanes N ... of a followed by the first lanes of b
//   V::copy_lane(a, b, lane<L>)    a with lane L taken from b (double, float)
//   V::from(v)                     the bits of v (another element type) as a V register or half
// and, for float only: V::load3(p) / V::store3(p, v) (three consecutive registers, V::type3),
// V::ld4_lane(p, v, lane<L>), V::st4_lane(p, v, lane<L>) (lane L of four registers from / to four
// consecutive elements), V::fma_lane / fms_lane(acc, a, v, lane<L>) with v a register or a 64-bit
// register, V::add_pairs(h1, h2) (pairwise sums of two halves), V::add_pair(h) (the sum of a
// half's two lanes), V::zero_half(). For half precision: V::widen(h) / V::narrow(v) between four
// half-precision and four single-precision lanes (exact / rounded once), V::load_dup_half(p),
// V::load_lane_half(p, h, lane<L>), V::store_lane_half(p, h, lane<L>). The older lane operations
// above (store_lane, get_lane, fma_lane, fms_lane, mul_lane) also take L as a template argument.
// The single-complex kernels spell their structure-valued loads and stores (vld2q_f32, vst2q_f32,
// vld2q_lane_f32, vld4q_lane_f32) as intrinsics: passed through an inline function, a register
// pair or quadruple makes gcc 12 allocate the registers around it differently.
//
// Half precision: loads, stores, dup, lanes and bit casts are baseline instructions and always
// present; the arithmetic needs the processor's half-precision arithmetic and exists only in units
// compiled with +fp16 (file names *_fp16.cpp).
#pragma once
#include <arm_neon.h>

#include <complex>
#include <cstdint>

#include "kernel_types.h"
#include "unroll.h"

// The lane moves and conversions below are inlined wherever they are used and never compiled on
// their own, as the intrinsics they stand for are (gnu_inline: a definition for inlining only).
// gcc 12 then compiles the packing and matrix kernels written with them exactly as it did with the
// intrinsics; as ordinary inline functions they change the register allocation of those kernels.
// (The arithmetic operations keep the plain form the other kernels were written against.)
#define ZINTU_VECTOR_OP inline __attribute__((always_inline, gnu_inline, artificial))

namespace zintu::kernels {

template <class T>
struct vec;

// V::from(v): the bits of register v, of another element type and the same size, as a register of
// V (the cast the vreinterpret intrinsics are made of): no instruction. Plain overloads, one per
// source type a kernel needs (a template here changes how gcc 12 schedules and inlines the
// kernels around it).
#define ZINTU_VEC_FROM(result, source) \
    static ZINTU_VECTOR_OP result from(source v) { return (result)v; }

// Lane tags: lane<L> names lane L of a register for the lane moves below. The moves are plain
// overloads, one per lane, not templates over L: gcc 12 places template instances after the
// other functions of a unit and then schedules and inlines some kernels differently.
template <int L>
using lane_t = std::integral_constant<int, L>;
template <int L>
inline constexpr lane_t<L> lane{};

// M(L, args) for every lane L of a register of 2 ... 16 lanes.
#define ZINTU_VEC_LANES_2(M, ...) M(0, __VA_ARGS__) M(1, __VA_ARGS__)
#define ZINTU_VEC_LANES_4(M, ...) ZINTU_VEC_LANES_2(M, __VA_ARGS__) M(2, __VA_ARGS__) M(3, __VA_ARGS__)
#define ZINTU_VEC_LANES_8(M, ...) \
    ZINTU_VEC_LANES_4(M, __VA_ARGS__) M(4, __VA_ARGS__) M(5, __VA_ARGS__) M(6, __VA_ARGS__) M(7, __VA_ARGS__)
#define ZINTU_VEC_LANES_16(M, ...)                                                                    \
    ZINTU_VEC_LANES_8(M, __VA_ARGS__) M(8, __VA_ARGS__) M(9, __VA_ARGS__) M(10, __VA_ARGS__)          \
    M(11, __VA_ARGS__) M(12, __VA_ARGS__) M(13, __VA_ARGS__) M(14, __VA_ARGS__) M(15, __VA_ARGS__)

#define ZINTU_VEC_ONE_LANE(L, s)                                                                      \
    static ZINTU_VECTOR_OP type load_lane(const scalar* p, type v, lane_t<L>) {                   \
        return vld1q_lane_##s(p, v, L);                                                               \
    }                                                                                                 \
    static ZINTU_VECTOR_OP type set_lane(scalar x, type v, lane_t<L>) { return vsetq_lane_##s(x, v, L); } \
    static ZINTU_VECTOR_OP scalar get_lane(type v, lane_t<L>) { return vgetq_lane_##s(v, L); }   \
    static ZINTU_VECTOR_OP type ext(type a, type b, lane_t<L>) { return vextq_##s(a, b, L); }
#define ZINTU_VEC_COPY_LANE(L, s) \
    static ZINTU_VECTOR_OP type copy_lane(type a, type b, lane_t<L>) { return vcopyq_laneq_##s(a, L, b, L); }

// The lane moves of a register type of N lanes whose intrinsics carry the suffix s (f64, f32, u8 ...).
#define ZINTU_VEC_LANE_MOVES(s, N)                                                                     \
    static ZINTU_VECTOR_OP half load_half(const scalar* p) { return vld1_##s(p); }                \
    static ZINTU_VECTOR_OP void store_half(scalar* p, half h) { vst1_##s(p, h); }                \
    static ZINTU_VECTOR_OP half dup_half(scalar x) { return vdup_n_##s(x); }                      \
    static ZINTU_VECTOR_OP half low(type v) { return vget_low_##s(v); }                           \
    static ZINTU_VECTOR_OP half high(type v) { return vget_high_##s(v); }                         \
    static ZINTU_VECTOR_OP type combine(half lo, half hi) { return vcombine_##s(lo, hi); }       \
    static ZINTU_VECTOR_OP type zip1(type a, type b) { return vzip1q_##s(a, b); }                 \
    static ZINTU_VECTOR_OP type zip2(type a, type b) { return vzip2q_##s(a, b); }                 \
    static ZINTU_VECTOR_OP type uzp1(type a, type b) { return vuzp1q_##s(a, b); }                 \
    static ZINTU_VECTOR_OP type uzp2(type a, type b) { return vuzp2q_##s(a, b); }                 \
    static ZINTU_VECTOR_OP type trn1(type a, type b) { return vtrn1q_##s(a, b); }                 \
    static ZINTU_VECTOR_OP type trn2(type a, type b) { return vtrn2q_##s(a, b); }                 \
    ZINTU_VEC_LANES_##N(ZINTU_VEC_ONE_LANE, s)

template <>
struct vec<double> {
    using type = float64x2_t;
    using half = float64x1_t;
    using scalar = double;
    using type4 = float64x2x4_t;
    using bits = uint64x2_t;
    static constexpr int lanes = 2;
    static constexpr int elements = 2;

    static ZINTU_KERNEL_INLINE type load(const double* p) { return vld1q_f64(p); }
    static ZINTU_KERNEL_INLINE type4 load4(const double* p) { return vld1q_f64_x4(p); }
    static ZINTU_KERNEL_INLINE type load_dup(const double* p) { return vld1q_dup_f64(p); }
    static ZINTU_KERNEL_INLINE void store(double* p, type v) { vst1q_f64(p, v); }
    template <int L>
    static ZINTU_KERNEL_INLINE void store_lane(double* p, type v) { vst1q_lane_f64(p, v, L); }
    static ZINTU_KERNEL_INLINE type dup(double s) { return vdupq_n_f64(s); }
    static ZINTU_KERNEL_INLINE type zero() { return vdupq_n_f64(0.0); }
    template <int L>
    static ZINTU_KERNEL_INLINE double get_lane(type v) { return vgetq_lane_f64(v, L); }

    static ZINTU_KERNEL_INLINE type fma(type acc, type a, type b) { return vfmaq_f64(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fma(type acc, type a, double b) { return vfmaq_n_f64(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, type b) { return vfmsq_f64(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, double b) { return vfmsq_n_f64(acc, a, b); }
    template <int L>
    static ZINTU_KERNEL_INLINE type fma_lane(type acc, type a, type v) { return vfmaq_laneq_f64(acc, a, v, L); }
    template <int L>
    static ZINTU_KERNEL_INLINE type fms_lane(type acc, type a, type v) { return vfmsq_laneq_f64(acc, a, v, L); }
    static ZINTU_KERNEL_INLINE type mul(type a, type b) { return vmulq_f64(a, b); }
    static ZINTU_KERNEL_INLINE type mul(type a, double b) { return vmulq_n_f64(a, b); }
    template <int L>
    static ZINTU_KERNEL_INLINE type mul_lane(type a, type v) { return vmulq_laneq_f64(a, v, L); }
    static ZINTU_KERNEL_INLINE type add(type a, type b) { return vaddq_f64(a, b); }
    static ZINTU_KERNEL_INLINE type sub(type a, type b) { return vsubq_f64(a, b); }
    static ZINTU_KERNEL_INLINE type neg(type a) { return vnegq_f64(a); }
    static ZINTU_KERNEL_INLINE type abs(type a) { return vabsq_f64(a); }
    static ZINTU_KERNEL_INLINE double sum_lanes(type v) { return vaddvq_f64(v); }

    static ZINTU_KERNEL_INLINE double fma(double acc, double a, double b) { return __builtin_fma(a, b, acc); }
    static ZINTU_KERNEL_INLINE double mul(double a, double b) { return a * b; }
    static ZINTU_KERNEL_INLINE double add(double a, double b) { return a + b; }

    static ZINTU_KERNEL_INLINE bits to_bits(type v) { return vreinterpretq_u64_f64(v); }
    static ZINTU_KERNEL_INLINE type from_bits(bits u) { return vreinterpretq_f64_u64(u); }

    ZINTU_VEC_LANE_MOVES(f64, 2)
    ZINTU_VEC_LANES_2(ZINTU_VEC_COPY_LANE, f64)
    ZINTU_VEC_FROM(type, float32x4_t)
    ZINTU_VEC_FROM(type, uint8x16_t)
};

template <>
struct vec<float> {
    using type = float32x4_t;
    using half = float32x2_t;
    using scalar = float;
    using type3 = float32x4x3_t;
    using type4 = float32x4x4_t;
    using bits = uint32x4_t;
    static constexpr int lanes = 4;
    static constexpr int elements = 4;

    static ZINTU_KERNEL_INLINE type load(const float* p) { return vld1q_f32(p); }
    static ZINTU_KERNEL_INLINE type4 load4(const float* p) { return vld1q_f32_x4(p); }
    static ZINTU_KERNEL_INLINE type load_dup(const float* p) { return vld1q_dup_f32(p); }
    static ZINTU_KERNEL_INLINE void store(float* p, type v) { vst1q_f32(p, v); }
    template <int L>
    static ZINTU_KERNEL_INLINE void store_lane(float* p, type v) { vst1q_lane_f32(p, v, L); }
    static ZINTU_KERNEL_INLINE type dup(float s) { return vdupq_n_f32(s); }
    static ZINTU_KERNEL_INLINE type zero() { return vdupq_n_f32(0.0f); }
    template <int L>
    static ZINTU_KERNEL_INLINE float get_lane(type v) { return vgetq_lane_f32(v, L); }

    static ZINTU_KERNEL_INLINE type fma(type acc, type a, type b) { return vfmaq_f32(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fma(type acc, type a, float b) { return vfmaq_n_f32(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, type b) { return vfmsq_f32(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, float b) { return vfmsq_n_f32(acc, a, b); }
    template <int L>
    static ZINTU_KERNEL_INLINE type fma_lane(type acc, type a, type v) { return vfmaq_laneq_f32(acc, a, v, L); }
    template <int L>
    static ZINTU_KERNEL_INLINE type fms_lane(type acc, type a, type v) { return vfmsq_laneq_f32(acc, a, v, L); }
    static ZINTU_KERNEL_INLINE type mul(type a, type b) { return vmulq_f32(a, b); }
    static ZINTU_KERNEL_INLINE type mul(type a, float b) { return vmulq_n_f32(a, b); }
    template <int L>
    static ZINTU_KERNEL_INLINE type mul_lane(type a, type v) { return vmulq_laneq_f32(a, v, L); }
    static ZINTU_KERNEL_INLINE type add(type a, type b) { return vaddq_f32(a, b); }
    static ZINTU_KERNEL_INLINE type sub(type a, type b) { return vsubq_f32(a, b); }
    static ZINTU_KERNEL_INLINE type neg(type a) { return vnegq_f32(a); }
    static ZINTU_KERNEL_INLINE type abs(type a) { return vabsq_f32(a); }
    static ZINTU_KERNEL_INLINE float sum_lanes(type v) { return vaddvq_f32(v); }

    static ZINTU_KERNEL_INLINE float fma(float acc, float a, float b) { return __builtin_fmaf(a, b, acc); }
    static ZINTU_KERNEL_INLINE float mul(float a, float b) { return a * b; }
    static ZINTU_KERNEL_INLINE float add(float a, float b) { return a + b; }

    static ZINTU_KERNEL_INLINE bits to_bits(type v) { return vreinterpretq_u32_f32(v); }
    static ZINTU_KERNEL_INLINE type from_bits(bits u) { return vreinterpretq_f32_u32(u); }

    ZINTU_VEC_LANE_MOVES(f32, 4)
    ZINTU_VEC_LANES_4(ZINTU_VEC_COPY_LANE, f32)
    ZINTU_VEC_FROM(type, float64x2_t)
    ZINTU_VEC_FROM(type, uint8x16_t)
    static ZINTU_VECTOR_OP half zero_half() { return vcreate_f32(0); }
    static ZINTU_VECTOR_OP type3 load3(const float* p) { return vld1q_f32_x3(p); }
    static ZINTU_VECTOR_OP void store3(float* p, type3 v) { vst1q_f32_x3(p, v); }
#define ZINTU_VEC_F32_LANE(L, unused)                                                                   \
    static ZINTU_VECTOR_OP type4 ld4_lane(const float* p, type4 v, lane_t<L>) { return vld4q_lane_f32(p, v, L); } \
    static ZINTU_VECTOR_OP void st4_lane(float* p, type4 v, lane_t<L>) { vst4q_lane_f32(p, v, L); }
    ZINTU_VEC_LANES_4(ZINTU_VEC_F32_LANE, )
#undef ZINTU_VEC_F32_LANE
#define ZINTU_VEC_F32_FMA_LANE(L, unused)                                                             \
    static ZINTU_VECTOR_OP type fma_lane(type acc, type a, type v, lane_t<L>) {                       \
        return vfmaq_laneq_f32(acc, a, v, L);                                                         \
    }                                                                                                 \
    static ZINTU_VECTOR_OP type fms_lane(type acc, type a, type v, lane_t<L>) {                       \
        return vfmsq_laneq_f32(acc, a, v, L);                                                         \
    }
    ZINTU_VEC_LANES_4(ZINTU_VEC_F32_FMA_LANE, )
#undef ZINTU_VEC_F32_FMA_LANE
#define ZINTU_VEC_F32_HALF_LANE(L, unused)                                                              \
    static ZINTU_VECTOR_OP type fma_lane(type acc, type a, half h, lane_t<L>) { return vfmaq_lane_f32(acc, a, h, L); } \
    static ZINTU_VECTOR_OP type fms_lane(type acc, type a, half h, lane_t<L>) { return vfmsq_lane_f32(acc, a, h, L); }
    ZINTU_VEC_LANES_2(ZINTU_VEC_F32_HALF_LANE, )
#undef ZINTU_VEC_F32_HALF_LANE
    static ZINTU_VECTOR_OP half add_pairs(half a, half b) { return vpadd_f32(a, b); }
    static ZINTU_VECTOR_OP float add_pair(half h) { return vpadds_f32(h); }
};

template <>
struct vec<__fp16> {
    using type = float16x8_t;
    using half = float16x4_t;
    using scalar = __fp16;
    using bits = uint16x8_t;
    static constexpr int lanes = 8;
    static constexpr int elements = 8;

    static ZINTU_KERNEL_INLINE type load(const __fp16* p) { return vld1q_f16(p); }
    static ZINTU_KERNEL_INLINE type load_dup(const __fp16* p) { return vld1q_dup_f16(p); }
    static ZINTU_KERNEL_INLINE void store(__fp16* p, type v) { vst1q_f16(p, v); }
    template <int L>
    static ZINTU_KERNEL_INLINE void store_lane(__fp16* p, type v) { vst1q_lane_f16(p, v, L); }
    static ZINTU_KERNEL_INLINE type dup(__fp16 s) { return vdupq_n_f16(s); }
    static ZINTU_KERNEL_INLINE type zero() { return vdupq_n_f16(0); }
    template <int L>
    static ZINTU_KERNEL_INLINE __fp16 get_lane(type v) { return vgetq_lane_f16(v, L); }
    static ZINTU_KERNEL_INLINE bits to_bits(type v) { return vreinterpretq_u16_f16(v); }
    static ZINTU_KERNEL_INLINE type from_bits(bits u) { return vreinterpretq_f16_u16(u); }

    ZINTU_VEC_LANE_MOVES(f16, 8)
    ZINTU_VEC_FROM(half, uint16x4_t)
    static ZINTU_VECTOR_OP half load_dup_half(const __fp16* p) { return vld1_dup_f16(p); }
#define ZINTU_VEC_F16_HALF_LANE(L, unused)                                                              \
    static ZINTU_VECTOR_OP half load_lane_half(const __fp16* p, half h, lane_t<L>) { return vld1_lane_f16(p, h, L); } \
    static ZINTU_VECTOR_OP void store_lane_half(__fp16* p, half h, lane_t<L>) { vst1_lane_f16(p, h, L); }
    ZINTU_VEC_LANES_4(ZINTU_VEC_F16_HALF_LANE, )
#undef ZINTU_VEC_F16_HALF_LANE
    static ZINTU_VECTOR_OP float32x4_t widen(half h) { return vcvt_f32_f16(h); }
    static ZINTU_VECTOR_OP half narrow(float32x4_t v) { return vcvt_f16_f32(v); }

#if defined(__ARM_FEATURE_FP16_VECTOR_ARITHMETIC)
    static ZINTU_KERNEL_INLINE type fma(type acc, type a, type b) { return vfmaq_f16(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fma(type acc, type a, __fp16 b) { return vfmaq_n_f16(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, type b) { return vfmsq_f16(acc, a, b); }
    static ZINTU_KERNEL_INLINE type fms(type acc, type a, __fp16 b) { return vfmsq_n_f16(acc, a, b); }
    template <int L>
    static ZINTU_KERNEL_INLINE type fma_lane(type acc, type a, type v) { return vfmaq_laneq_f16(acc, a, v, L); }
    template <int L>
    static ZINTU_KERNEL_INLINE type fms_lane(type acc, type a, type v) { return vfmsq_laneq_f16(acc, a, v, L); }
    static ZINTU_KERNEL_INLINE type mul(type a, type b) { return vmulq_f16(a, b); }
    static ZINTU_KERNEL_INLINE type mul(type a, __fp16 b) { return vmulq_n_f16(a, b); }
    template <int L>
    static ZINTU_KERNEL_INLINE type mul_lane(type a, type v) { return vmulq_laneq_f16(a, v, L); }
    static ZINTU_KERNEL_INLINE type add(type a, type b) { return vaddq_f16(a, b); }
    static ZINTU_KERNEL_INLINE type sub(type a, type b) { return vsubq_f16(a, b); }
    static ZINTU_KERNEL_INLINE type neg(type a) { return vnegq_f16(a); }
    static ZINTU_KERNEL_INLINE type abs(type a) { return vabsq_f16(a); }

    // Scalar half arithmetic rounds to half once per operation (plain __fp16 arithmetic would go
    // through single precision).
    static ZINTU_KERNEL_INLINE __fp16 fma(__fp16 acc, __fp16 a, __fp16 b) { return vfmah_f16(acc, a, b); }
    static ZINTU_KERNEL_INLINE __fp16 mul(__fp16 a, __fp16 b) { return vmulh_f16(a, b); }
    static ZINTU_KERNEL_INLINE __fp16 add(__fp16 a, __fp16 b) { return vaddh_f16(a, b); }
#endif
};

// Unsigned lanes of 8 to 64 bits (bytes moved as they are, bit patterns): loads, stores, dup, zero,
// lanes and the lane moves.
#define ZINTU_VEC_UNSIGNED(T, s, reg, half_reg, lane_count, conversions)                               \
    template <>                                                                                       \
    struct vec<T> {                                                                                   \
        using type = reg;                                                                             \
        using half = half_reg;                                                                        \
        using scalar = T;                                                                             \
        static constexpr int lanes = lane_count;                                                      \
        static ZINTU_VECTOR_OP type load(const T* p) { return vld1q_##s(p); }                     \
        static ZINTU_VECTOR_OP void store(T* p, type v) { vst1q_##s(p, v); }                      \
        static ZINTU_VECTOR_OP type dup(T x) { return vdupq_n_##s(x); }                           \
        static ZINTU_VECTOR_OP type zero() { return vdupq_n_##s(0); }                             \
        ZINTU_VEC_LANE_MOVES(s, lane_count)                                                           \
        conversions                                                                                   \
    };
ZINTU_VEC_UNSIGNED(std::uint8_t, u8, uint8x16_t, uint8x8_t, 16,
                   ZINTU_VEC_FROM(type, float64x2_t) ZINTU_VEC_FROM(type, uint16x8_t) ZINTU_VEC_FROM(type, uint32x4_t)
                   ZINTU_VEC_FROM(type, uint64x2_t) ZINTU_VEC_FROM(half, float64x1_t))
ZINTU_VEC_UNSIGNED(std::uint16_t, u16, uint16x8_t, uint16x4_t, 8,
                   ZINTU_VEC_FROM(type, uint8x16_t) ZINTU_VEC_FROM(half, float16x4_t))
ZINTU_VEC_UNSIGNED(std::uint32_t, u32, uint32x4_t, uint32x2_t, 4,
                   ZINTU_VEC_FROM(type, uint8x16_t) ZINTU_VEC_FROM(type, uint64x2_t))
ZINTU_VEC_UNSIGNED(std::uint64_t, u64, uint64x2_t, uint64x1_t, 2, )
#undef ZINTU_VEC_UNSIGNED

// Complex elements on their real register, (re, im) interleaved: the real operations, plus loads
// and stores of complex values.
template <class R>
struct complex_vec : vec<R> {
    using real = vec<R>;
    using typename real::type;
    static constexpr int elements = real::lanes / 2;

    using real::load;
    using real::store;
    static ZINTU_KERNEL_INLINE type load(const std::complex<R>* p) { return real::load(reinterpret_cast<const R*>(p)); }
    static ZINTU_KERNEL_INLINE void store(std::complex<R>* p, type v) { real::store(reinterpret_cast<R*>(p), v); }
};

template <>
struct vec<std::complex<double>> : complex_vec<double> {
    using split = float64x2x2_t;
    static ZINTU_KERNEL_INLINE split load_split(const std::complex<double>* p) {
        return vld2q_f64(reinterpret_cast<const double*>(p));
    }
    static ZINTU_KERNEL_INLINE void store_split(std::complex<double>* p, split s) {
        vst2q_f64(reinterpret_cast<double*>(p), s);
    }
};

template <>
struct vec<std::complex<float>> : complex_vec<float> {
    using split = float32x4x2_t;
    static ZINTU_KERNEL_INLINE split load_split(const std::complex<float>* p) {
        return vld2q_f32(reinterpret_cast<const float*>(p));
    }
    static ZINTU_KERNEL_INLINE void store_split(std::complex<float>* p, split s) {
        vst2q_f32(reinterpret_cast<float*>(p), s);
    }
};

}  // namespace zintu::kernels

#undef ZINTU_VEC_LANE_MOVES
#undef ZINTU_VEC_ONE_LANE
#undef ZINTU_VEC_COPY_LANE
#undef ZINTU_VEC_FROM
#undef ZINTU_VEC_LANES_2
#undef ZINTU_VEC_LANES_4
#undef ZINTU_VEC_LANES_8
#undef ZINTU_VEC_LANES_16
