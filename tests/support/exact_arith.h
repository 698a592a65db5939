// The scalar arithmetic of the bit-exact models, written out here rather than taken from the
// library: the complex product (each part one rounded product and one fused multiply-add, redone
// by the compiler runtime's Annex G routine when a part is NaN), the product by a scalar that is
// exactly one, part-wise sums, the updates y := b*y + t and y := y + s*r, and an exact comparison
// that counts the elements whose bytes differ (NaN payloads and signed zeros included).
#pragma once
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstring>
#include <vector>

#include "reference.h"

extern "C" {
_Complex float __mulsc3(float a, float b, float c, float d);
_Complex double __muldc3(double a, double b, double c, double d);
}

namespace zintu_test::exact {

template <class T>
bool is_zero(const T& a) {
    if constexpr (is_complex_v<T>) return a.real() == 0 && a.imag() == 0;
    else return a == T(0);
}
template <class T>
bool is_one(const T& a) {
    if constexpr (is_complex_v<T>) return a.real() == 1 && a.imag() == 0;
    else return a == T(1);
}

// a*b, a first: real one rounded product; complex the fast form, recovered when a part is NaN.
template <class T>
T mul(const T& a, const T& b) {
    if constexpr (is_complex_v<T>) {
        using R = real_t<T>;
        const R ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
        const R re = std::fma(ar, br, -(ai * bi)), im = std::fma(ar, bi, ai * br);
        if (!std::isnan(re) && !std::isnan(im)) return {re, im};
        if constexpr (sizeof(R) == sizeof(float)) {
            const _Complex float z = __mulsc3(ar, ai, br, bi);
            return {__real__ z, __imag__ z};
        } else {
            const _Complex double z = __muldc3(ar, ai, br, bi);
            return {__real__ z, __imag__ z};
        }
    } else {
        return a * b;
    }
}

// s*v for a scalar factor s: a complex s that is exactly (1, 0) (-0 counting as 0) gives v as it
// is, so an infinite part of v keeps a zero partner; real types multiply (1*v is exact).
template <class T>
T scale(const T& s, const T& v) {
    if constexpr (is_complex_v<T>) {
        if (is_one(s)) return v;
    }
    return mul(s, v);
}

template <class T>
T add(const T& a, const T& b) {
    if constexpr (is_complex_v<T>) return {a.real() + b.real(), a.imag() + b.imag()};
    else return a + b;
}

template <class T>
T conj(const T& a) {
    if constexpr (is_complex_v<T>) return std::conj(a);
    else return a;
}

// y := b*y + t: real one fused multiply-add onto t; complex b*y (scale) plus t, part-wise.
template <class T>
T beta_update(const T& b, const T& y, const T& t) {
    if constexpr (is_complex_v<T>) return add(scale(b, y), t);
    else return std::fma(b, y, t);
}

// y := y + s*r: real one fused multiply-add; complex y plus s*r (scale), part-wise.
template <class T>
T add_scaled(const T& y, const T& s, const T& r) {
    if constexpr (is_complex_v<T>) return add(y, scale(s, r));
    else return std::fma(s, r, y);
}

// s := s + a*b, a sum of products: real fused, complex the product then a part-wise sum.
template <class T>
T mul_acc(const T& a, const T& b, const T& s) {
    if constexpr (is_complex_v<T>) return add(s, mul(a, b));
    else return std::fma(a, b, s);
}

// Number of elements whose bytes differ.
template <class T>
std::size_t differing(const std::vector<T>& got, const std::vector<T>& want) {
    if (got.size() != want.size()) return got.size() + want.size();
    std::size_t count = 0;
    for (std::size_t i = 0; i < got.size(); ++i) count += std::memcmp(&got[i], &want[i], sizeof(T)) != 0;
    return count;
}

}  // namespace zintu_test::exact
