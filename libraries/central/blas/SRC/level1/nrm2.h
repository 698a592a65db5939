// Norm kernels and their getter (double only: dnrm2_kernel at unit stride), and the NRM2
// thread-count hook. Used by nrm2.cpp and the NRM2 tests.
#pragma once
#include "level1/nrm2_kernel.h"
#include "zintu/api.h"

using nrm2_kernel_t = double(kernel_inttype n, const double* x, kernel_inttype incx);

// dnrm2_kernel for incx = 1, else null; flag is not read. The public getter forwards through the
// pointer bound at start-up (always the generic instance).
template <class T>
ZINTU_API nrm2_kernel_t* zintu_nrm2_get_kernel(kernel_inttype incx, bool flag);
template <class T>
ZINTU_API nrm2_kernel_t* zintu_nrm2_get_kernel_generic(kernel_inttype incx, bool flag);

namespace zintu {
// Always 1.
template <class T>
ZINTU_API int nrm2_get_num_threads(kernel_inttype n, kernel_inttype incx);
}  // namespace zintu
