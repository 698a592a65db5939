// Unit-stride searches for the first element of largest magnitude (|x| for real elements,
// |Re x| + |Im x| for complex ones); The result is the 1-based index and the
// magnitude found; index 0 when n <= 0 or incx <= 0 (the callers pass incx = 1 only).
#pragma once
#include <complex>

#include "vector_ops.h"

template <class R>
struct iamax_result {
    kernel_inttype index;
    R value;
};

extern "C" {
iamax_result<float> isamax_kernel(kernel_inttype n, const float* x, kernel_inttype incx);
iamax_result<double> idamax_kernel(kernel_inttype n, const double* x, kernel_inttype incx);
iamax_result<float> icamax_kernel(kernel_inttype n, const std::complex<float>* x, kernel_inttype incx);
iamax_result<double> izamax_kernel(kernel_inttype n, const std::complex<double>* x, kernel_inttype incx);
}
