// The level-1 kernels: the unit-stride SIMD kernels, the strided and zero-increment kernels, and
// the complex forms that reuse the real ones. Unmangled (or in namespace zintu) but not exported:
// callers reach them through the getters of zintu/level1.h or through the routines.
#pragma once
#include <complex>
#include <cstdint>

#include "zintu/level1.h"

// The portable kernels for increments other than (1, 1).
namespace zintu {
template <class T> void axpy_inc_else(std::int64_t n, T alpha, const T* x, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_inc00(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_incx0(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_incy0(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_inc_else(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);
template <class T> void axpby_conj_inc_else(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy);

// SCAL with increment 0 (x[0] multiplied n times) and COPY with a zero increment.
template <class T, class S> void scal_impl_inc0(std::int64_t n, S alpha, T* x, std::int64_t incx);
template <class T> void copy_impl_incy0(std::int64_t n, const T* x, std::int64_t incx, T* y, std::int64_t incy);
template <class T> void copy_impl_incx0(std::int64_t n, const T* x, std::int64_t incx, T* y, std::int64_t incy);
void csscal_kernel_generic(std::int64_t n, float alpha, std::complex<float>* x, std::int64_t incx);
void zdscal_kernel_generic(std::int64_t n, double alpha, std::complex<double>* x, std::int64_t incx);
void ccopy_kernel_generic(std::int64_t n, const std::complex<float>* x, std::int64_t incx,
                          std::complex<float>* y, std::int64_t incy);
void zcopy_kernel_generic(std::int64_t n, const std::complex<double>* x, std::int64_t incx,
                          std::complex<double>* y, std::int64_t incy);
}  // namespace zintu

extern "C" {

// The unit-stride kernels (increments ignored).
#define ZINTU_LEVEL1_KERNELS(p, T)               \
    axpy_kernel_t<T> p##axpy_kernel;             \
    axpy_kernel_t<T> p##axpy_kernel_no_prefetch; \
    axpby_kernel_t<T> p##axpby_kernel;           \
    waxpby_kernel_t<T> p##waxpby_kernel;

ZINTU_LEVEL1_KERNELS(s, float)
ZINTU_LEVEL1_KERNELS(d, double)
ZINTU_LEVEL1_KERNELS(c, std::complex<float>)
ZINTU_LEVEL1_KERNELS(z, std::complex<double>)
#undef ZINTU_LEVEL1_KERNELS

axpby_kernel_t<std::complex<float>> caxpby_conj_kernel;
axpby_kernel_t<std::complex<double>> zaxpby_conj_kernel;

scal_kernel_t<float, float> sscal_kernel, sscal_kernel_with_inc;
scal_kernel_t<double, double> dscal_kernel, dscal_kernel_with_inc;
scal_kernel_t<std::complex<float>, std::complex<float>> cscal_kernel, cscal_kernel_with_inc;
scal_kernel_t<std::complex<double>, std::complex<double>> zscal_kernel, zscal_kernel_with_inc;
scal_kernel_t<std::complex<float>, float> csscal_kernel_with_inc;
scal_kernel_t<std::complex<double>, double> zdscal_kernel_with_inc;

copy_kernel_t<float> scopy_kernel, scopy_kernel_with_inc;
copy_kernel_t<double> dcopy_kernel, dcopy_kernel_with_inc;
copy_kernel_t<std::complex<double>> zcopy_kernel_with_inc;

}
