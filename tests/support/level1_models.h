// Scalar models of the level-1 routines, written from their arithmetic: which products are
// rounded on their own, which are fused, where the unit-stride kernels switch from their leading
// elements to their blocks, and which loop a zero increment selects. Vectors are whole buffers;
// logical element i of a vector with increment inc is at offset(n, inc, i).
#pragma once
#include <cmath>
#include <complex>
#include <vector>

#include "exact_arith.h"
#include "level1_check.h"

namespace zintu_test::model {

// The portable loops' product and part-wise sum, and the tests of the scalars.
using exact::add;
using exact::is_one;
using exact::is_zero;
using exact::mul;

// ---- SCAL ---------------------------------------------------------------------------------------

// Nonzero increments: every product rounded (complex: four products, a subtraction, an addition).
template <class T, class S>
T scaled(S a, T x) {
    if constexpr (is_complex_v<S>)
        return {x.real() * a.real() - x.imag() * a.imag(), x.real() * a.imag() + x.imag() * a.real()};
    else if constexpr (is_complex_v<T>) return {x.real() * a, x.imag() * a};
    else return x * a;
}

template <class T, class S>
void scal(long n, S alpha, std::vector<T>& x, long incx) {
    if (n <= 0 || is_one(alpha)) return;
    for (long i = 0; i < n; ++i) {
        T& xi = x[offset(n, incx, i)];
        if constexpr (is_complex_v<S>) xi = incx == 0 ? mul(alpha, xi) : scaled(alpha, xi);
        else xi = scaled(alpha, xi);
    }
}

// ---- AXPY ---------------------------------------------------------------------------------------

template <class T> constexpr long axpy_block = 64 / static_cast<long>(sizeof(T));

// Unit stride: leading elements round alpha*x before adding it, blocks fuse (real); complex leading
// elements fuse the ar terms, complex blocks the xi terms.
template <class T>
T axpy_unit(T a, T x, T y, bool leading) {
    if constexpr (is_complex_v<T>) {
        using R = real_t<T>;
        R re, im;
        if (leading) {
            re = std::fma(a.real(), x.real(), -(a.imag() * x.imag()));
            im = std::fma(a.real(), x.imag(), a.imag() * x.real());
        } else {
            re = std::fma(-x.imag(), a.imag(), x.real() * a.real());
            im = std::fma(x.imag(), a.real(), x.real() * a.imag());
        }
        return {y.real() + re, y.imag() + im};
    } else {
        return leading ? y + x * a : std::fma(a, x, y);
    }
}

template <class T>
void axpy(long n, T alpha, const std::vector<T>& x, long incx, std::vector<T>& y, long incy) {
    if (n <= 0 || is_zero(alpha)) return;
    const bool unit = incx == 1 && incy == 1;
    for (long i = 0; i < n; ++i) {
        const T xi = x[offset(n, incx, i)];
        T& yi = y[offset(n, incy, i)];
        if (unit) yi = axpy_unit(alpha, xi, yi, i < n % axpy_block<T>);
        else if constexpr (is_complex_v<T>) yi = add(yi, mul(alpha, xi));
        else yi = std::fma(alpha, xi, yi);
    }
}

// ---- AXPBY and WAXPBY ---------------------------------------------------------------------------

template <class T> constexpr long axpby_block = (is_complex_v<T> ? 64 : 32) / static_cast<long>(sizeof(T));

// Unit stride. Real: fl(x*a) + fl(y*b) for leading elements, fma(y, b, fl(x*a)) in blocks.
// Complex, every element: each step one fused operation on the previous value.
template <class T>
T axpby_unit(T a, T x, T b, T y, bool leading, bool conj = false) {
    if constexpr (is_complex_v<T>) {
        const auto ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
        const auto xr = x.real(), xi = x.imag(), yr = y.real(), yi = y.imag();
        auto re = std::fma(conj ? xi : -xi, ai, xr * ar);
        auto im = std::fma(conj ? -xi : xi, ar, xr * ai);
        re = std::fma(-yi, bi, std::fma(yr, br, re));
        im = std::fma(yi, br, std::fma(yr, bi, im));
        return {re, im};
    } else {
        return leading ? x * a + y * b : std::fma(y, b, x * a);
    }
}

// The portable kernels of AXPBY, chosen by the increments as the getter chooses them.
template <class T>
void axpby_strided(long n, T a, const std::vector<T>& x, long incx, T b, std::vector<T>& y, long incy,
                   bool conj = false) {
    if (n <= 0) return;
    auto xs = [&](long i) {
        T v = x[offset(n, incx, i)];
        if constexpr (is_complex_v<T>) v = conj ? std::conj(v) : v;
        return v;
    };
    // incx = 0 without conjugation: t = a*x[0] formed once (for incy = 0 the loop reaches y[0] n
    // times); every other pair: the product of each element.
    const bool once = incx == 0 && !conj;
    const T t = mul(a, x[0]);
    for (long i = 0; i < n; ++i) {
        T& yi = y[offset(n, incy, i)];
        if constexpr (is_complex_v<T>) yi = add(mul(b, yi), once ? t : mul(a, xs(i)));
        else yi = once ? std::fma(b, yi, t) : std::fma(a, xs(i), b * yi);
    }
}

template <class T>
void axpby(long n, T alpha, const std::vector<T>& x, long incx, T beta, std::vector<T>& y, long incy) {
    if (n <= 0) return;
    if (is_zero(alpha)) return scal(n, beta, y, incy);
    if (is_one(beta)) return axpy(n, alpha, x, incx, y, incy);
    if (incx == 1 && incy == 1) {
        for (long i = 0; i < n; ++i) y[i] = axpby_unit(alpha, x[i], beta, y[i], i < n % axpby_block<T>);
        return;
    }
    axpby_strided(n, alpha, x, incx, beta, y, incy);
}

template <class T>
void waxpby(long n, T a, const std::vector<T>& x, long incx, T b, const std::vector<T>& y, long incy,
            std::vector<T>& w, long incw) {
    if (n <= 0) return;
    auto value = [&](T xv, T yv) {
        if constexpr (is_complex_v<T>) return add(mul(a, xv), mul(b, yv));
        else return std::fma(a, xv, b * yv);
    };
    if (incw == 0) {
        // The logical last element; with a negative increment that is the lowest address.
        w[0] = value(x[incx >= 0 ? (n - 1) * incx : 0], y[incy >= 0 ? (n - 1) * incy : 0]);
        return;
    }
    const bool unit = incx == 1 && incy == 1 && incw == 1;
    const T t = mul(a, x[0]);
    for (long i = 0; i < n; ++i) {
        const T xi = x[offset(n, incx, i)], yi = y[offset(n, incy, i)];
        T& wi = w[offset(n, incw, i)];
        if (unit) wi = axpby_unit(a, xi, b, yi, i < n % axpby_block<T>);
        else if (incx != 0) wi = value(xi, yi);
        else if constexpr (is_complex_v<T>) wi = add(mul(b, yi), t);
        else wi = std::fma(b, yi, t);
    }
}

}  // namespace zintu_test::model
