// Plane rotation: the thread-count hooks (always 1) of srot_, drot_, crot_ (shared with csrot_)
// and zrot_ (shared with zdrot_); plain functions, the same on every target. Used by rot.cpp.
#pragma once
#include "vector_ops.h"
#include "zintu/api.h"

extern "C" {
ZINTU_API int zintu_srot_get_num_threads(kernel_inttype n, kernel_inttype incx, kernel_inttype incy);
ZINTU_API int zintu_drot_get_num_threads(kernel_inttype n, kernel_inttype incx, kernel_inttype incy);
ZINTU_API int zintu_crot_get_num_threads(kernel_inttype n, kernel_inttype incx, kernel_inttype incy);
ZINTU_API int zintu_zrot_get_num_threads(kernel_inttype n, kernel_inttype incx, kernel_inttype incy);
}
