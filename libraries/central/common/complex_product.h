// The library's complex product x*y: the fast form, each part one fused multiply-add over the
// rounded other product,
//   re = fma(xr, yr, -(xi*yi)),  im = fma(xr, yi, xi*yr),
// and, when either part of that is NaN, the compiler runtime's C99 Annex G product, which
// recovers infinities.
#pragma once
#include <arm_neon.h>

#include <cmath>
#include <complex>
#include <cstdint>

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

namespace detail {

// The fast product beta * (re, im) on vectors of real parts and imaginary parts.
template <class V, class Ops>
inline void fast_product(V& re, V& im, V br, V bi, Ops ops) {
    const V new_re = ops.fma(ops.neg(ops.mul(im, bi)), br, re);  // fma(br, re, -(bi*im))
    im = ops.fma(ops.mul(re, bi), br, im);                        // fma(br, im, bi*re)
    re = new_re;
}

struct ops_f64 {
    static float64x2_t mul(float64x2_t a, float64x2_t b) { return vmulq_f64(a, b); }
    static float64x2_t neg(float64x2_t a) { return vnegq_f64(a); }
    static float64x2_t fma(float64x2_t acc, float64x2_t a, float64x2_t b) { return vfmaq_f64(acc, a, b); }
    static uint32x4_t ordered(float64x2_t a) { return vreinterpretq_u32_u64(vceqq_f64(a, a)); }
};
struct ops_f32 {
    static float32x4_t mul(float32x4_t a, float32x4_t b) { return vmulq_f32(a, b); }
    static float32x4_t neg(float32x4_t a) { return vnegq_f32(a); }
    static float32x4_t fma(float32x4_t acc, float32x4_t a, float32x4_t b) { return vfmaq_f32(acc, a, b); }
    static uint32x4_t ordered(float32x4_t a) { return vceqq_f32(a, a); }
};

// Scales x[i], x[i+1], ... by the fast product, a group of elements per step, until a group whose
// product has a NaN part; returns the index of that group's first element, or the first element
// after the last whole group.
[[gnu::noinline]] inline std::int64_t scale_fast_run(std::complex<double>* x, std::int64_t i, std::int64_t count,
                                                     std::complex<double> beta) {
    const float64x2_t br = vdupq_n_f64(beta.real()), bi = vdupq_n_f64(beta.imag());
    for (double* p = reinterpret_cast<double*>(x + i); i + 2 <= count; i += 2, p += 4) {
        float64x2x2_t v = vld2q_f64(p);
        fast_product(v.val[0], v.val[1], br, bi, ops_f64{});
        if (vminvq_u32(vandq_u32(ops_f64::ordered(v.val[0]), ops_f64::ordered(v.val[1]))) == 0) return i;
        vst2q_f64(p, v);
    }
    return i;
}

[[gnu::noinline]] inline std::int64_t scale_fast_run(std::complex<float>* x, std::int64_t i, std::int64_t count,
                                                     std::complex<float> beta) {
    const float32x4_t br = vdupq_n_f32(beta.real()), bi = vdupq_n_f32(beta.imag());
    for (float* p = reinterpret_cast<float*>(x + i); i + 4 <= count; i += 4, p += 8) {
        float32x4x2_t v = vld2q_f32(p);
        fast_product(v.val[0], v.val[1], br, bi, ops_f32{});
        if (vminvq_u32(vandq_u32(ops_f32::ordered(v.val[0]), ops_f32::ordered(v.val[1]))) == 0) return i;
        vst2q_f32(p, v);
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
