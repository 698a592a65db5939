// Unit-stride exchange of two vectors of n >= 0 elements, moved as raw bits.
#pragma once
#include <complex>

#include "vector_ops.h"

// Each of the type swap_kernel_t<T> of zintu/level1.h.
extern "C" {
void sswap_kernel(kernel_inttype n, float* x, float* y);
void dswap_kernel(kernel_inttype n, double* x, double* y);
void cswap_kernel(kernel_inttype n, std::complex<float>* x, std::complex<float>* y);
void zswap_kernel(kernel_inttype n, std::complex<double>* x, std::complex<double>* y);
}
