// GEMV's spec query: per element type, the kernel that serves a call (or none), chosen by the
// getters of the bound target from the option letter, the thread count and the increments. Used
// by gemv.cpp.
#pragma once
#include <complex>
#include <cstdint>

#include "level2/gemv_kernels.h"

namespace zintu::gemv {

template <class T>
struct gemv_spec {
    std::int64_t column_block;  // 14 (real) or 7 (complex) columns per transposed block; not read
    std::int64_t num_threads;   // from the thread-count getter; picks the double transposed kernel
    gemv_kernel_t<T>* kernel;   // null when the front end runs its own loops
};

template <class T> gemv_spec<T> get_spec(char trans, long n, long incx, long incy);
template <class T> int get_num_threads(long n, long incx, long incy);

template <class T> gemv_spec<T> get_spec_generic(char trans, long n, long incx, long incy);
template <class T> gemv_spec<T> get_spec_braxen(char trans, long n, long incx, long incy);
template <class T> int get_num_threads_generic(long n, long incx, long incy);
template <class T> int get_num_threads_braxen(long n, long incx, long incy);
template <class T>
gemv_kernel_t<T>* get_kernel_generic(char trans, int num_threads, long n, long incx, long incy);
template <class T>
gemv_kernel_t<T>* get_kernel_braxen(char trans, int num_threads, long n, long incx, long incy);

}  // namespace zintu::gemv
