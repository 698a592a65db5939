// Unit-stride Euclidean norm of n >= 1 doubles (incx is not read).
#pragma once
#include "vector_ops.h"

extern "C" double dnrm2_kernel(kernel_inttype n, const double* x, kernel_inttype incx);
