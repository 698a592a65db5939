// Unit-stride Euclidean norm of n >= 1 doubles (incx is not read).
#pragma once
#include <cstdint>

using kernel_inttype = std::int64_t;

extern "C" double dnrm2_kernel(kernel_inttype n, const double* x, kernel_inttype incx);
