// Level-1 kernel getters and thread-count hooks: what matrix-vector routines (and tuning code) use
// to run a vector operation, the thread-count hooks of the level-1 routines, and the adaptors with
// OpenBLAS's kernel prototypes.
//
// A kernel receives pointers to the logical first element of each vector; a negative increment
// walks towards lower addresses from there. Getters take the caller's raw increments (zero and
// negative ones included). The AXPY, AXPBY and DOT getters never return null; the WAXPBY, ASUM,
// NRM2 and SWAP getters return their unit-stride kernel for unit increments and null for every
// other increment (their routines loop themselves then).
//
// A public getter or hook jumps through a pointer bound at start-up to the instance of the decided
// target (the suffixes _generic, _tevane_m4, _braxen); every instance of a getter chooses alike,
// and every thread-count hook answers 1 (the DOT thread-number functions: their second argument).
// The SWAP and ROT hooks and the SWAP getters are plain functions, the same on every target.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <complex>
#include <cstdint>

#include "zintu/api.h"
#include "zintu/forwarders.h"

// ---- Kernel types ------------------------------------------------------------------------------

// y[i*incy] := alpha*x[i*incx] + y[i*incy] for i = 0 .. n-1 in order.
template <class T>
using axpy_kernel_t = void(std::int64_t n, T alpha, const T* x, T* y, std::int64_t incx, std::int64_t incy);
// y[i*incy] := alpha*x[i*incx] + beta*y[i*incy] (conjugating kernels: alpha*conj(x)).
template <class T>
using axpby_kernel_t = void(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx,
                            std::int64_t incy);
// w := alpha*x + beta*y; the kernels serve unit increments only.
template <class T>
using waxpby_kernel_t = void(std::int64_t n, T alpha, const T* x, T beta, const T* y, T* w, std::int64_t incx,
                             std::int64_t incy, std::int64_t incw);
template <class T, class S>
using scal_kernel_t = void(std::int64_t n, S alpha, T* x, std::int64_t incx);
template <class T>
using copy_kernel_t = void(std::int64_t n, const T* x, std::int64_t incx, T* y, std::int64_t incy);
// The sum of x_i*y_i over n elements (conjugating kernels: conj(x_i)*y_i); n = 0 gives zero.
template <class T>
using dot_kernel_t = T(std::int64_t n, const T* x, const T* y, std::int64_t incx, std::int64_t incy);
// The sum of |x_i| (complex: |Re x_i| + |Im x_i|) over n >= 1 elements at unit stride.
template <class T>
using asum_kernel_t = typename zintu::remove_complex<T>::type(std::int64_t n, const T* x, std::int64_t incx);
// The Euclidean norm of n >= 1 doubles at unit stride.
using nrm2_kernel_t = double(std::int64_t n, const double* x, std::int64_t incx);
// Exchanges x and y, n >= 0 elements at unit stride.
template <class T>
using swap_kernel_t = void(std::int64_t n, T* x, T* y);

// ---- Kernel getters, thread-count hooks and thread-number functions ---------------------------------
// Each public getter and hook jumps through a pointer bound at start-up to the instance of the
// decided target; the instances carry the target's suffix (_generic and _braxen; DOT's also
// _tevane_m4; NRM2's getter _generic only) and answer alike.

// The getters, one instance per element type (float, double, std::complex<float>,
// std::complex<double>; NRM2: double only, its flag not read), and DOT's thread number (every
// instance returns b).
#define ZINTU_LEVEL1_GETTERS(sfx)                                                                              \
    template <class T>                                                                                         \
    ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel##sfx(std::int64_t incx, std::int64_t incy);              \
    template <class T>                                                                                         \
    ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel_no_prefetch##sfx(std::int64_t incx, std::int64_t incy);  \
    template <class T>                                                                                         \
    ZINTU_API axpby_kernel_t<T>* zintu_axpby_get_kernel##sfx(std::int64_t incx, std::int64_t incy, bool conj); \
    template <class T>                                                                                         \
    ZINTU_API asum_kernel_t<T>* zintu_asum_get_kernel##sfx(std::int64_t incx);
#define ZINTU_DOT_GETTERS(sfx)                                                                               \
    template <class T>                                                                                       \
    ZINTU_API dot_kernel_t<T>* zintu_dot_get_kernel##sfx(std::int64_t incx, std::int64_t incy, bool conj);   \
    template <class T>                                                                                       \
    ZINTU_API std::int64_t zintu_get_dot_thread_num##sfx(std::int64_t a, std::int64_t b);
#define ZINTU_NRM2_GETTERS(sfx) \
    template <class T>          \
    ZINTU_API nrm2_kernel_t* zintu_nrm2_get_kernel##sfx(std::int64_t incx, bool flag);

ZINTU_LEVEL1_GETTERS()
ZINTU_LEVEL1_GETTERS(_generic)
ZINTU_LEVEL1_GETTERS(_braxen)
ZINTU_DOT_GETTERS()
ZINTU_DOT_GETTERS(_generic)
ZINTU_DOT_GETTERS(_tevane_m4)
ZINTU_DOT_GETTERS(_braxen)
ZINTU_NRM2_GETTERS()
ZINTU_NRM2_GETTERS(_generic)
#undef ZINTU_LEVEL1_GETTERS
#undef ZINTU_DOT_GETTERS
#undef ZINTU_NRM2_GETTERS

namespace zintu {
// NRM2's hook, called directly (no binding).
template <class T>
ZINTU_API int nrm2_get_num_threads(std::int64_t n, std::int64_t incx);
}  // namespace zintu

extern "C" {

// AXPY, AXPBY and WAXPBY: the hooks and the WAXPBY getters, one per element type.
#define ZINTU_LEVEL1_HOOKS(p, T, sfx)                                                                          \
    ZINTU_API int zintu_##p##axpy_get_num_threads##sfx(std::int64_t n, std::int64_t incx, std::int64_t incy);  \
    ZINTU_API int zintu_##p##axpby_get_num_threads##sfx(std::int64_t n, std::int64_t incx, std::int64_t incy); \
    ZINTU_API int zintu_##p##waxpby_get_num_threads##sfx(std::int64_t n, std::int64_t incx, std::int64_t incy,  \
                                                         std::int64_t incw);                                   \
    ZINTU_API waxpby_kernel_t<T>* zintu_##p##waxpby_get_kernel##sfx(std::int64_t incx, std::int64_t incy,      \
                                                                    std::int64_t incw);
#define ZINTU_LEVEL1_TARGET_HOOKS(p, T) \
    ZINTU_LEVEL1_HOOKS(p, T, ) ZINTU_LEVEL1_HOOKS(p, T, _generic) ZINTU_LEVEL1_HOOKS(p, T, _braxen)

ZINTU_LEVEL1_TARGET_HOOKS(s, float)
ZINTU_LEVEL1_TARGET_HOOKS(d, double)
ZINTU_LEVEL1_TARGET_HOOKS(c, std::complex<float>)
ZINTU_LEVEL1_TARGET_HOOKS(z, std::complex<double>)
#undef ZINTU_LEVEL1_TARGET_HOOKS
#undef ZINTU_LEVEL1_HOOKS

// ASUM: the hooks of sasum_, dasum_, scasum_ and dzasum_.
#define ZINTU_ASUM_HOOKS(p, sfx) ZINTU_API int zintu_##p##asum_get_num_threads##sfx(std::int64_t n, std::int64_t incx);
#define ZINTU_ASUM_TARGET_HOOKS(p) ZINTU_ASUM_HOOKS(p, ) ZINTU_ASUM_HOOKS(p, _generic) ZINTU_ASUM_HOOKS(p, _braxen)

ZINTU_ASUM_TARGET_HOOKS(s)
ZINTU_ASUM_TARGET_HOOKS(d)
ZINTU_ASUM_TARGET_HOOKS(sc)
ZINTU_ASUM_TARGET_HOOKS(dz)
#undef ZINTU_ASUM_TARGET_HOOKS
#undef ZINTU_ASUM_HOOKS

// SWAP: the hooks and the getters (the unit-stride kernel for incx = incy = 1, else null).
#define ZINTU_LEVEL1_HOOKS(p, T)                                                                         \
    ZINTU_API int zintu_##p##swap_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy); \
    ZINTU_API swap_kernel_t<T>* zintu_##p##swap_get_kernel(std::int64_t incx, std::int64_t incy);

ZINTU_LEVEL1_HOOKS(s, float)
ZINTU_LEVEL1_HOOKS(d, double)
ZINTU_LEVEL1_HOOKS(c, std::complex<float>)
ZINTU_LEVEL1_HOOKS(z, std::complex<double>)
#undef ZINTU_LEVEL1_HOOKS

// ROT: the hooks of srot_, drot_, crot_ (shared with csrot_) and zrot_ (shared with zdrot_).
ZINTU_API int zintu_srot_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy);
ZINTU_API int zintu_drot_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy);
ZINTU_API int zintu_crot_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy);
ZINTU_API int zintu_zrot_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy);

// ---- OpenBLAS's kernel prototypes -----------------------------------------------------------------
// The logical first element of each vector, sizes by value in 64 bits, complex scalars as real and
// imaginary parts; the dummy arguments are not read and the result is always 0.
ZINTU_API int saxpy_k(std::int64_t n, std::int64_t, std::int64_t, float alpha, const float* x, std::int64_t incx,
                      float* y, std::int64_t incy, float*, std::int64_t);
ZINTU_API int daxpy_k(std::int64_t n, std::int64_t, std::int64_t, double alpha, const double* x,
                      std::int64_t incx, double* y, std::int64_t incy, double*, std::int64_t);
ZINTU_API int caxpy_k(std::int64_t n, std::int64_t, std::int64_t, float alpha_r, float alpha_i,
                      const std::complex<float>* x, std::int64_t incx, std::complex<float>* y, std::int64_t incy,
                      std::complex<float>*, std::int64_t);
ZINTU_API int zaxpy_k(std::int64_t n, std::int64_t, std::int64_t, double alpha_r, double alpha_i,
                      const std::complex<double>* x, std::int64_t incx, std::complex<double>* y,
                      std::int64_t incy, std::complex<double>*, std::int64_t);
ZINTU_API int saxpby_k(std::int64_t n, float alpha, const float* x, std::int64_t incx, float beta, float* y,
                       std::int64_t incy);
ZINTU_API int daxpby_k(std::int64_t n, double alpha, const double* x, std::int64_t incx, double beta, double* y,
                       std::int64_t incy);
ZINTU_API int caxpby_k(std::int64_t n, float alpha_r, float alpha_i, const std::complex<float>* x,
                       std::int64_t incx, float beta_r, float beta_i, std::complex<float>* y, std::int64_t incy);
ZINTU_API int zaxpby_k(std::int64_t n, double alpha_r, double alpha_i, const std::complex<double>* x,
                       std::int64_t incx, double beta_r, double beta_i, std::complex<double>* y,
                       std::int64_t incy);

}

#endif
