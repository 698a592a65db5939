// The library's complex product x*y: the fast form, each part one fused multiply-add over the
// rounded other product,
//   re = fma(xr, yr, -(xi*yi)),  im = fma(xr, yi, xi*yr),
// and, when either part of that is NaN, the compiler runtime's C99 Annex G product, which
// recovers infinities. Also the scalar factor rule of the matrix-vector routines (scalar_product),
// the part-wise sum (blas1::add) and the scalar steps built on them (update, accumulate), and the
// vectorised scaling of a contiguous run (scale_contiguous). Used by the level-1 frame, the
// level-2 routines, the GEMM chain and the level-3 stages.
#pragma once
#include <arm_neon.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <type_traits>

#include "element_traits.h"

extern "C" {
_Complex float __mulsc3(float a, float b, float c, float d);
_Complex double __muldc3(double a, double b, double c, double d);
}

namespace zintu {

template <class R>
inline std::complex<R> complex_product(std::complex<R> x, std::complex<R> y) {
    const R xr = x.real(), xi = x.imag(), yr = y.real(), yi = y.imag();
    const R re = std::fma(xr, yr, -(xi * yi));
    const R im = std::fma(xr, yi, xi * yr);
    if (!std::isnan(re) && !std::isnan(im)) return {re, im};
    if constexpr (sizeof(R) == sizeof(float)) {
        const _Complex float z = __mulsc3(xr, xi, yr, yi);
        return {__real__ z, __imag__ z};
    } else {
        const _Complex double z = __muldc3(xr, xi, yr, yi);
        return {__real__ z, __imag__ z};
    }
}

// s*v for a scalar factor s of a matrix-vector routine (alpha, beta or a unit diagonal): the
// complex product, except that a factor of exactly (1, 0) gives v as it is, since the product
// would turn an infinite part's zero partner into NaN ((1, 0)*(inf, 0) is (inf, NaN)). Real types
// multiply (a product by one is exact).
template <class T>
inline T scalar_product(const T& s, const T& v) {
    if constexpr (!is_complex_v<T>) {
        return s * v;
    } else {
        if (is_one(s)) return v;
        return complex_product(s, v);
    }
}

namespace blas1 {

// Part-wise complex sum (real types: the plain sum).
template <class T>
inline T add(const T& a, const T& b) {
    if constexpr (is_complex_v<T>) return {a.real() + b.real(), a.imag() + b.imag()};
    else return a + b;
}

}  // namespace blas1

// The update beta*y + t: (real) one fused multiply-add onto t, (complex) beta*y by the scalar
// rule and a part-wise sum. update and accumulate are not declared inline: the keyword changes
// GCC's inlining order and with it the operand order of the sums, which decides the NaN payload a
// sum of two NaNs keeps.
template <class T>
T update(const T& beta, const T& y, const T& t) {
    if constexpr (is_complex_v<T>) return blas1::add(scalar_product(beta, y), t);
    else return std::fma(beta, y, t);
}

// The accumulation y + alpha*r: (real) one fused multiply-add, (complex) alpha*r by the scalar
// rule and a part-wise sum.
template <class T>
T accumulate(const T& y, const T& alpha, const T& r) {
    if constexpr (is_complex_v<T>) return blas1::add(y, scalar_product(alpha, r));
    else return std::fma(alpha, r, y);
}

namespace detail {

// The fast product beta * (re, im) on vectors of real parts and imaginary parts.
template <class V, class Ops>
inline void fast_product(V& re, V& im, V br, V bi, Ops ops) {
    const V new_re = ops.fma(ops.neg(ops.mul(im, bi)), br, re);  // fma(br, re, -(bi*im))
    im = ops.fma(ops.mul(re, bi), br, im);                        // fma(br, im, bi*re)
    re = new_re;
}

// The vector operations of the fast product and of its run, per real type.
template <class R> struct neon_ops;
template <> struct neon_ops<double> {
    using vec = float64x2_t;
    static constexpr int lanes = 2;
    static vec dup(double a) { return vdupq_n_f64(a); }
    static float64x2x2_t load2(const double* p) { return vld2q_f64(p); }
    static void store2(double* p, float64x2x2_t v) { vst2q_f64(p, v); }
    static vec mul(vec a, vec b) { return vmulq_f64(a, b); }
    static vec neg(vec a) { return vnegq_f64(a); }
    static vec fma(vec acc, vec a, vec b) { return vfmaq_f64(acc, a, b); }
    static uint32x4_t ordered(vec a) { return vreinterpretq_u32_u64(vceqq_f64(a, a)); }
};
template <> struct neon_ops<float> {
    using vec = float32x4_t;
    static constexpr int lanes = 4;
    static vec dup(float a) { return vdupq_n_f32(a); }
    static float32x4x2_t load2(const float* p) { return vld2q_f32(p); }
    static void store2(float* p, float32x4x2_t v) { vst2q_f32(p, v); }
    static vec mul(vec a, vec b) { return vmulq_f32(a, b); }
    static vec neg(vec a) { return vnegq_f32(a); }
    static vec fma(vec acc, vec a, vec b) { return vfmaq_f32(acc, a, b); }
    static uint32x4_t ordered(vec a) { return vceqq_f32(a, a); }
};

// Scales x[i], x[i+1], ... by the fast product, a group of elements per step, until a group whose
// product has a NaN part; returns the index of that group's first element, or the first element
// after the last whole group.
template <class R>
[[gnu::noinline]] inline std::int64_t scale_fast_run(std::complex<R>* x, std::int64_t i, std::int64_t count,
                                                     std::complex<R> beta) {
    using ops = neon_ops<R>;
    const auto br = ops::dup(beta.real()), bi = ops::dup(beta.imag());
    for (R* p = reinterpret_cast<R*>(x + i); i + ops::lanes <= count; i += ops::lanes, p += 2 * ops::lanes) {
        auto v = ops::load2(p);
        fast_product(v.val[0], v.val[1], br, bi, ops{});
        if (vminvq_u32(vandq_u32(ops::ordered(v.val[0]), ops::ordered(v.val[1]))) == 0) return i;
        ops::store2(p, v);
    }
    return i;
}

}  // namespace detail

// x[i] := beta * x[i] for count contiguous elements: the products of complex_product, computed
// on vectors of real and of imaginary parts.
template <class R>
void scale_contiguous(std::complex<R>* x, std::int64_t count, std::complex<R> beta) {
    // Elements the vector run leaves (a group with a NaN part, a short tail) take one product each.
    for (std::int64_t i = 0; (i = detail::scale_fast_run(x, i, count, beta)) < count; ++i)
        x[i] = complex_product(beta, x[i]);
}

}  // namespace zintu
