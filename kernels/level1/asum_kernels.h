// Unit-stride sums of magnitudes (n >= 1; incx is not read): sum |x_i| of a real vector, sum
// |Re x_i| + |Im x_i| of a complex one.
#pragma once
#include <complex>
#include "vector_ops.h"

extern "C" {
float sasum_kernel(kernel_inttype n, const float* x, kernel_inttype incx);
double dasum_kernel(kernel_inttype n, const double* x, kernel_inttype incx);
float scasum_kernel(kernel_inttype n, const std::complex<float>* x, kernel_inttype incx);
double dzasum_kernel(kernel_inttype n, const std::complex<double>* x, kernel_inttype incx);
}
