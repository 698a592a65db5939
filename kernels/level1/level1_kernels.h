// The level-1 kernels of AXPY, AXPBY, WAXPBY, SCAL and COPY: the unit-stride SIMD kernels and the
// strided kernels. Unmangled but not exported: callers reach them through the getters of
// zintu/level1.h or through the routines. The portable loops for the other increments and the
// complex forms that reuse the real kernels belong to the routines, in the frame (each in its
// routine's unit; level1/level1_fallbacks.h declares the AXPY and AXPBY ones others share).
#pragma once
#include <complex>
#include <cstdint>

#include "zintu/level1.h"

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
