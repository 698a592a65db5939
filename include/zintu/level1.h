// Level-1 kernel getters: what matrix-vector routines (and tuning code) use to run a vector update,
// the thread-count hooks of the level-1 routines, and the adaptors with OpenBLAS's kernel
// prototypes.
//
// A kernel receives pointers to the logical first element of each vector; a negative increment
// walks towards lower addresses from there. Getters take the caller's raw increments (zero and
// negative ones included) and never return null, except the WAXPBY getters, which return a kernel
// only for three unit increments.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <complex>
#include <cstdint>

#include "zintu/api.h"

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

// Kernel getters for float, double, std::complex<float> and std::complex<double>: the public
// ones jump through a pointer bound at start-up to the per-target instance.
template <class T>
ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel(std::int64_t incx, std::int64_t incy);
template <class T>
ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel_no_prefetch(std::int64_t incx, std::int64_t incy);
template <class T>
ZINTU_API axpby_kernel_t<T>* zintu_axpby_get_kernel(std::int64_t incx, std::int64_t incy, bool conj);

template <class T>
ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel_generic(std::int64_t incx, std::int64_t incy);
template <class T>
ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel_braxen(std::int64_t incx, std::int64_t incy);
template <class T>
ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel_no_prefetch_generic(std::int64_t incx, std::int64_t incy);
template <class T>
ZINTU_API axpy_kernel_t<T>* zintu_axpy_get_kernel_no_prefetch_braxen(std::int64_t incx, std::int64_t incy);
template <class T>
ZINTU_API axpby_kernel_t<T>* zintu_axpby_get_kernel_generic(std::int64_t incx, std::int64_t incy, bool conj);
template <class T>
ZINTU_API axpby_kernel_t<T>* zintu_axpby_get_kernel_braxen(std::int64_t incx, std::int64_t incy, bool conj);

extern "C" {

// Thread-count hooks (every instance answers 1) and the WAXPBY getters, one per element type.
#define ZINTU_LEVEL1_HOOKS(p, T)                                                                              \
    ZINTU_API int zintu_##p##axpy_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy);      \
    ZINTU_API int zintu_##p##axpy_get_num_threads_generic(std::int64_t n, std::int64_t incx, std::int64_t incy); \
    ZINTU_API int zintu_##p##axpy_get_num_threads_braxen(std::int64_t n, std::int64_t incx, std::int64_t incy); \
    ZINTU_API int zintu_##p##axpby_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy);     \
    ZINTU_API int zintu_##p##axpby_get_num_threads_generic(std::int64_t n, std::int64_t incx, std::int64_t incy); \
    ZINTU_API int zintu_##p##axpby_get_num_threads_braxen(std::int64_t n, std::int64_t incx, std::int64_t incy); \
    ZINTU_API int zintu_##p##waxpby_get_num_threads(std::int64_t n, std::int64_t incx, std::int64_t incy,     \
                                                    std::int64_t incw);                                       \
    ZINTU_API int zintu_##p##waxpby_get_num_threads_generic(std::int64_t n, std::int64_t incx, std::int64_t incy, \
                                                            std::int64_t incw);                               \
    ZINTU_API int zintu_##p##waxpby_get_num_threads_braxen(std::int64_t n, std::int64_t incx, std::int64_t incy, \
                                                           std::int64_t incw);                                \
    ZINTU_API waxpby_kernel_t<T>* zintu_##p##waxpby_get_kernel(std::int64_t incx, std::int64_t incy,          \
                                                               std::int64_t incw);                            \
    ZINTU_API waxpby_kernel_t<T>* zintu_##p##waxpby_get_kernel_generic(std::int64_t incx, std::int64_t incy,  \
                                                                       std::int64_t incw);                    \
    ZINTU_API waxpby_kernel_t<T>* zintu_##p##waxpby_get_kernel_braxen(std::int64_t incx, std::int64_t incy,   \
                                                                      std::int64_t incw);

ZINTU_LEVEL1_HOOKS(s, float)
ZINTU_LEVEL1_HOOKS(d, double)
ZINTU_LEVEL1_HOOKS(c, std::complex<float>)
ZINTU_LEVEL1_HOOKS(z, std::complex<double>)
#undef ZINTU_LEVEL1_HOOKS

// OpenBLAS's kernel prototypes: the logical first element of each vector, sizes by value in
// 64 bits, complex scalars as real and imaginary parts; the dummy arguments are not read and the
// result is always 0.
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
