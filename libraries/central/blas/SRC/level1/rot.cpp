// Plane rotations srot_, drot_, csrot_, zdrot_ (real c and s) and crot_, zrot_ (real c, complex s):
// x' = c*x + s*y and y' = c*y - s*x (conj(s) for complex s), from the old values, y' stored
// before x'. One body for every target, no kernel getter: the loops are here. This is the unit rot;
// its thread-count hooks (the unit rot_spec, rot.h) are here too.
//
// Real c and s (srot_, drot_, and each part of an element of csrot_, zdrot_): x' = fma(c, x, s*y)
// with s*y rounded first, and y' in one of two forms:
//   V: fma(-s, x, c*y), c*y rounded first;   S: fma(c, y, -(s*x)), s*x rounded first.
// srot_ and drot_ use V in their vectorised unit-stride loop and S everywhere else (its leftover
// elements, the scalar unit-stride loop, strided and zero-increment loops); csrot_ and zdrot_ use
// V in every loop with incx not zero and S in the loops with incx = 0.
//
// A zero increment makes its vector the single element v[0], which takes part in all n rotations
// and carries its value from one to the next; both zero rotate (x[0], y[0]) n times.
//
// The vectorised unit-stride loops run only when the starts of x and y are at least 16 bytes
// apart, so overlapping vectors give the results of the element-by-element order.
#include <cmath>
#include <complex>
#include <cstdlib>

#include "level1/level1_frame.h"
#include "level1/rot.h"
#include "vector_ops.h"
#include "zintu/blas.h"

#define ZINTU_ROT_HOOK(p)                                                                            \
    int zintu_##p##rot_get_num_threads(kernel_inttype, kernel_inttype, kernel_inttype) {           \
        return 1;                                                                                  \
    }
extern "C" {
ZINTU_ROT_HOOK(s)
ZINTU_ROT_HOOK(d)
ZINTU_ROT_HOOK(c)
ZINTU_ROT_HOOK(z)
}
#undef ZINTU_ROT_HOOK

namespace {

using zintu::blas1::first_element;
using zintu::blas1::is_complex_v;

enum class form { V, S };

// One real rotation of the pair (x, y) in place, y' written before x'.
template <form F, class R>
inline void rotate(R& x, R& y, R c, R s) {
    const R xv = x, yv = y;
    const R xn = std::fma(c, xv, s * yv);
    y = F == form::V ? std::fma(-s, xv, c * yv) : std::fma(c, yv, -(s * xv));
    x = xn;
}

// One complex element with real c and s: both parts of x and y read, then y', then x'.
template <form F, class R>
inline void rotate(std::complex<R>& x, std::complex<R>& y, R c, R s) {
    R xr = x.real(), xi = x.imag(), yr = y.real(), yi = y.imag();
    rotate<F>(xr, yr, c, s);
    rotate<F>(xi, yi, c, s);
    y = {yr, yi};
    x = {xr, xi};
}

// One complex element with complex s: P = s*y, x' = P + c*x; Q = x*conj(s), y' = c*y - Q.
template <class R>
inline void rotate(std::complex<R>& x, std::complex<R>& y, R c, std::complex<R> s) {
    const std::complex<R> xv = x, yv = y;
    const std::complex<R> p = zintu::complex_product(s, yv);
    const std::complex<R> xn(p.real() + c * xv.real(), p.imag() + c * xv.imag());
    const std::complex<R> q = zintu::complex_product(xv, std::conj(s));
    y = {c * yv.real() - q.real(), c * yv.imag() - q.imag()};
    x = xn;
}

// One increment zero: the fixed element takes part in every rotation with the moving vector's
// elements in logical order, carrying its value from one to the next; after each rotation y's
// element is stored before x's.
template <bool FixedIsX, class T, class F>
void carry(kernel_inttype n, T* fixed, T* moving, kernel_inttype inc, F f) {
    moving = first_element(moving, n, inc);
    T fv = *fixed;
    for (kernel_inttype i = 0; i < n; ++i, moving += inc) {
        T mv = *moving;
        if constexpr (FixedIsX) {
            f(fv, mv);
            *moving = mv;
            *fixed = fv;
        } else {
            f(mv, fv);
            *fixed = fv;
            *moving = mv;
        }
    }
}

// Every increment pair, one element pair per step; f rotates (x element, y element) in place.
template <class T, class F>
void walk(kernel_inttype n, T* x, kernel_inttype incx, T* y, kernel_inttype incy, F f) {
    if (incx == 0 && incy == 0) {
        T xv = *x, yv = *y;
        for (kernel_inttype i = 0; i < n; ++i) f(xv, yv);
        *y = yv;
        *x = xv;
    } else if (incx == 0) {
        carry<true>(n, x, y, incy, f);
    } else if (incy == 0) {
        carry<false>(n, y, x, incx, f);
    } else {
        x = first_element(x, n, incx);
        y = first_element(y, n, incy);
        for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy) f(*x, *y);
    }
}

// Starts at least 16 bytes apart: a 16-byte vector step never reads what an earlier lane of the
// same step writes.
template <class T>
bool apart(const T* x, const T* y) {
    return std::llabs(reinterpret_cast<const char*>(x) - reinterpret_cast<const char*>(y)) >= 16;
}

// count reals of x and y, one 16-byte register of each per step in form V; returns the reals done.
template <class R>
kernel_inttype rotate_vectors(kernel_inttype count, R* x, R* y, R c, R s) {
    using V = zintu::kernels::vec<R>;
    const kernel_inttype done = count - count % V::lanes;
    for (kernel_inttype i = 0; i < done; i += V::lanes) {
        const typename V::type xv = V::load(x + i), yv = V::load(y + i);
        const typename V::type xn = V::fma(V::mul(yv, s), xv, c);  // fma(c, x, s*y)
        V::store(y + i, V::fms(V::mul(yv, c), xv, s));             // fma(-s, x, c*y)
        V::store(x + i, xn);
    }
    return done;
}

// srot_, drot_: vectors in form V, the leftover elements in form S; close starts or n < 4 in S.
template <class R>
void real_rotation(const int* n_, R* x, const int* incx_, R* y, const int* incy_, const R* c_, const R* s_,
         int (*hook)(kernel_inttype, kernel_inttype, kernel_inttype)) {
    kernel_inttype n = zintu::blas1::widen(n_);
    const kernel_inttype incx = zintu::blas1::widen(incx_), incy = zintu::blas1::widen(incy_);
    zintu::blas1::request_threads(hook(n, incx, incy));
    n = zintu::blas1::widen(n_);
    if (n <= 0) return;
    const R c = *c_, s = *s_;
    auto form_s = [c, s](R& xv, R& yv) { rotate<form::S>(xv, yv, c, s); };
    if (incx == 1 && incy == 1) {
        const kernel_inttype done = n >= 4 && apart(x, y) ? rotate_vectors(n, x, y, c, s) : 0;
        for (kernel_inttype i = done; i < n; ++i) form_s(x[i], y[i]);
        return;
    }
    walk(n, x, incx, y, incy, form_s);
}

// csrot_, zdrot_: form V wherever incx is not zero, form S where it is.
template <class R>
void complex_real_rotation(const int* n_, std::complex<R>* x, const int* incx_, std::complex<R>* y, const int* incy_,
                 const R* c_, const R* s_, int (*hook)(kernel_inttype, kernel_inttype, kernel_inttype)) {
    kernel_inttype n = zintu::blas1::widen(n_);
    const kernel_inttype incx = zintu::blas1::widen(incx_), incy = zintu::blas1::widen(incy_);
    zintu::blas1::request_threads(hook(n, incx, incy));
    n = zintu::blas1::widen(n_);
    if (n <= 0) return;
    const R c = *c_, s = *s_;
    auto form_v = [c, s](std::complex<R>& xv, std::complex<R>& yv) { rotate<form::V>(xv, yv, c, s); };
    if (incx == 1 && incy == 1) {
        // Whole 16-byte registers (two single-complex or one double-complex element) when the
        // starts are apart; an element is always read whole before it is written.
        kernel_inttype done = 0;
        if (sizeof(R) == 8 || (n >= 2 && apart(x, y)))
            done = rotate_vectors(2 * n, reinterpret_cast<R*>(x), reinterpret_cast<R*>(y), c, s) / 2;
        for (kernel_inttype i = done; i < n; ++i) form_v(x[i], y[i]);
        return;
    }
    if (incx == 0) walk(n, x, incx, y, incy, [c, s](std::complex<R>& xv, std::complex<R>& yv) {
        rotate<form::S>(xv, yv, c, s);
    });
    else walk(n, x, incx, y, incy, form_v);
}

// crot_, zrot_: one element per step in every loop.
template <class R>
void complex_rotation(const int* n_, std::complex<R>* x, const int* incx_, std::complex<R>* y, const int* incy_,
            const R* c_, const std::complex<R>* s_, int (*hook)(kernel_inttype, kernel_inttype, kernel_inttype)) {
    kernel_inttype n = zintu::blas1::widen(n_);
    const kernel_inttype incx = zintu::blas1::widen(incx_), incy = zintu::blas1::widen(incy_);
    zintu::blas1::request_threads(hook(n, incx, incy));
    n = zintu::blas1::widen(n_);
    if (n <= 0) return;
    const R c = *c_;
    const std::complex<R> s = *s_;
    walk(n, x, incx, y, incy, [c, s](std::complex<R>& xv, std::complex<R>& yv) { rotate(xv, yv, c, s); });
}

}  // namespace

extern "C" {
void srot_(const int* n, float* x, const int* incx, float* y, const int* incy, const float* c,
           const float* s) {
    real_rotation(n, x, incx, y, incy, c, s, zintu_srot_get_num_threads);
}
void drot_(const int* n, double* x, const int* incx, double* y, const int* incy, const double* c,
           const double* s) {
    real_rotation(n, x, incx, y, incy, c, s, zintu_drot_get_num_threads);
}
void csrot_(const int* n, std::complex<float>* x, const int* incx, std::complex<float>* y, const int* incy,
            const float* c, const float* s) {
    complex_real_rotation(n, x, incx, y, incy, c, s, zintu_crot_get_num_threads);
}
void zdrot_(const int* n, std::complex<double>* x, const int* incx, std::complex<double>* y,
            const int* incy, const double* c, const double* s) {
    complex_real_rotation(n, x, incx, y, incy, c, s, zintu_zrot_get_num_threads);
}
void crot_(const int* n, std::complex<float>* x, const int* incx, std::complex<float>* y, const int* incy,
           const float* c, const std::complex<float>* s) {
    complex_rotation(n, x, incx, y, incy, c, s, zintu_crot_get_num_threads);
}
void zrot_(const int* n, std::complex<double>* x, const int* incx, std::complex<double>* y,
           const int* incy, const double* c, const std::complex<double>* s) {
    complex_rotation(n, x, incx, y, incy, c, s, zintu_zrot_get_num_threads);
}
}
