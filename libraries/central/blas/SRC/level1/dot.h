// Dot products: the unit-stride kernels and the strided fallbacks that the getters return. The
// kernel type dot_kernel_t, the getters zintu_dot_get_kernel (through which the matrix-vector
// routines obtain their kernels) and their per-target instances, and the thread-number functions
// are declared in zintu/level1.h.
//
// The getters return the unit-stride kernel of T for incx = incy = 1 and the strided fallback for
// every other pair; the real getters ignore conj.
#pragma once
#include <complex>

#include "level1/dot_kernels.h"
#include "zintu/level1.h"

namespace zintu {
// One running sum in strict element order from the given starts with the given signed increments;
// n <= 0 gives zero.
template <class T>
T dot_inc_else(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy);
template <class T>
T dot_conj_inc_else(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy);
}  // namespace zintu
