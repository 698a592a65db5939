// The portable level-1 kernels the routines choose for increments other than (1, 1), and the
// complex forms of SCAL and COPY that reuse the real kernels. They belong to their routines and are
// defined in the routine's unit (axpy.cpp, axpby.cpp, scal.cpp, copy.cpp); the SIMD and strided
// kernels they complete are in kernels/level1/. The dot products' and the index search's own
// fallbacks are in dot.h and iamax.cpp. Used by the getters and routines of those units (through
// level1_routines.h) and by the tests.
#pragma once
#include <complex>
#include <cstdint>

namespace zintu {

// AXPY and AXPBY: any increments but (1, 1), zeros included.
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

// The complex forms on the real kernels: SCAL by a real at unit stride (2n reals), COPY of
// single-complex elements as double-width words and of double-complex ones at unit stride.
void csscal_kernel_generic(std::int64_t n, float alpha, std::complex<float>* x, std::int64_t incx);
void zdscal_kernel_generic(std::int64_t n, double alpha, std::complex<double>* x, std::int64_t incx);
void ccopy_kernel_generic(std::int64_t n, const std::complex<float>* x, std::int64_t incx,
                          std::complex<float>* y, std::int64_t incy);
void zcopy_kernel_generic(std::int64_t n, const std::complex<double>* x, std::int64_t incx,
                          std::complex<double>* y, std::int64_t incy);

}  // namespace zintu
