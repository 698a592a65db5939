// The level-1 routines on 64-bit values, for the entry points, the OpenBLAS-signature adaptors and
// the routines that call one another (AXPBY hands its alpha = 0 case to SCAL and its beta = 1 case
// to AXPY). Each runs the whole routine from its hook and getter on; the pointers are the classic
// ones (the lowest address of a vector with a negative increment). Included by the level-1 units
// and, for the kernel getters it brings (level1/level1_kernels.h), by the level-2 routines that
// work through level-1 kernels (GBMV, GER, GERB, TRMV, TBMV, SBMV, HBMV, the rank updates).
#pragma once
#include "level1/level1_fallbacks.h"
#include "level1/level1_frame.h"
#include "level1/level1_kernels.h"

namespace zintu::axpy {
template <class T>
void axpy(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T* y, kernel_inttype incy);
}

namespace zintu::axpby {
template <class T>
void axpby(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T beta, T* y, kernel_inttype incy);
}

namespace zintu::clag {
// SCAL after the arguments are read: x := alpha*x over n elements of stride incx.
template <class T, class S>
void scal_run(kernel_inttype n, S alpha, T* x, kernel_inttype incx);
}
