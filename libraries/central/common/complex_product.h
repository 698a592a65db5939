// The library's complex product x*y: the fast form, each part one fused multiply-add over the
// rounded other product,
//   re = fma(xr, yr, -(xi*yi)),  im = fma(xr, yi, xi*yr),
// and, when either part of that is NaN, the compiler runtime's C99 Annex G product, which
// recovers infinities.
#pragma once
#include <cmath>
#include <complex>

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

}  // namespace zintu
