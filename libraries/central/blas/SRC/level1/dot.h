// Dot products: the kernel type that the matrix-vector routines obtain through
// zintu_dot_get_kernel, its getters, the strided fallbacks and the thread-number functions.
//
// A dot kernel takes (n, x, y, incx, incy) with x and y at the element used first (the highest
// address for a negative increment) and returns the sum of x_i*y_i, or of conj(x_i)*y_i for the
// conjugating kernels; n = 0 gives zero. The getters return the unit-stride kernel of T for
// incx = incy = 1 and the strided fallback for every other pair; the real getters ignore conj.
#pragma once
#include <complex>

#include "level1/dot_kernels.h"
#include "zintu/api.h"

template <class T>
using dot_kernel_t = T(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy);

// The getter bound to the decided target, and its per-target instances (all three choose alike).
template <class T>
ZINTU_API dot_kernel_t<T>* zintu_dot_get_kernel(kernel_inttype incx, kernel_inttype incy, bool conj);
template <class T>
ZINTU_API dot_kernel_t<T>* zintu_dot_get_kernel_generic(kernel_inttype incx, kernel_inttype incy, bool conj);
template <class T>
ZINTU_API dot_kernel_t<T>* zintu_dot_get_kernel_tevane_m4(kernel_inttype incx, kernel_inttype incy, bool conj);
template <class T>
ZINTU_API dot_kernel_t<T>* zintu_dot_get_kernel_braxen(kernel_inttype incx, kernel_inttype incy, bool conj);

// Thread-number functions of the tuning interface: every instance returns its second argument.
template <class T>
ZINTU_API kernel_inttype zintu_get_dot_thread_num(kernel_inttype a, kernel_inttype b);
template <class T>
ZINTU_API kernel_inttype zintu_get_dot_thread_num_generic(kernel_inttype a, kernel_inttype b);
template <class T>
ZINTU_API kernel_inttype zintu_get_dot_thread_num_tevane_m4(kernel_inttype a, kernel_inttype b);
template <class T>
ZINTU_API kernel_inttype zintu_get_dot_thread_num_braxen(kernel_inttype a, kernel_inttype b);

namespace zintu {
// One running sum in strict element order from the given starts with the given signed increments;
// n <= 0 gives zero.
template <class T>
ZINTU_API T dot_inc_else(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy);
template <class T>
ZINTU_API T dot_conj_inc_else(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy);
}  // namespace zintu
