// Unit-stride dot-product kernels (x walked upwards, increments not read). Each returns the sum of
// x_i*y_i over n elements, the conj_ kernels the sum of conj(x_i)*y_i; n = 0 gives zero.
#pragma once
#include <complex>

#include "vector_ops.h"

#define ZINTU_DOT_KERNEL(name, T) \
    T name(kernel_inttype n, const T* x, const T* y, [[maybe_unused]] kernel_inttype incx, \
           [[maybe_unused]] kernel_inttype incy)

extern "C" {
ZINTU_DOT_KERNEL(sdot_kernel, float);
ZINTU_DOT_KERNEL(ddot_kernel, double);
ZINTU_DOT_KERNEL(cdot_kernel, std::complex<float>);
ZINTU_DOT_KERNEL(cdot_conj_kernel, std::complex<float>);
ZINTU_DOT_KERNEL(zdot_kernel, std::complex<double>);
ZINTU_DOT_KERNEL(zdot_conj_kernel, std::complex<double>);
}
