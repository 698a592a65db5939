// Tuning getters of SYMV, SYR, SYR2, HER and HER2: per element type, the thread count for a
// problem of order n under a maximum, and the level-1 kernel the routine loops over. Each public
// getter jumps through a pointer bound at start-up to its target's instance (_generic,
// _tevane_m4, _braxen). The kernel getters only choose which level-1 getter to ask: with or
// without software prefetch.
#pragma once
#include <complex>

#include "level1/dot.h"
#include "zintu/level1.h"

namespace zintu::clag {

#define ZINTU_SYM_TUNING_GETTERS(sfx)                                                                         \
    template <class T> kernel_inttype get_symv_thread_num##sfx(kernel_inttype n, kernel_inttype max_threads); \
    template <class T>                                                                                         \
    axpy_kernel_t<T>* get_symv_axpy_kernel##sfx(kernel_inttype n, kernel_inttype threads, kernel_inttype incx, \
                                                kernel_inttype incy);                                          \
    template <class T>                                                                                         \
    axpby_kernel_t<T>* get_symv_axpby_kernel##sfx(kernel_inttype n, kernel_inttype threads,                   \
                                                  kernel_inttype incx, kernel_inttype incy);                   \
    template <class T>                                                                                         \
    dot_kernel_t<T>* get_symv_dot_kernel##sfx(kernel_inttype n, kernel_inttype threads, kernel_inttype incx,   \
                                              kernel_inttype incy);                                            \
    template <class T> kernel_inttype get_syr_thread_num##sfx(kernel_inttype n, kernel_inttype max_threads);  \
    template <class T>                                                                                         \
    axpy_kernel_t<T>* get_syr_axpy_kernel##sfx(kernel_inttype n, kernel_inttype threads, kernel_inttype incx); \
    template <class T> kernel_inttype get_syr2_thread_num##sfx(kernel_inttype n, kernel_inttype max_threads); \
    template <class T>                                                                                         \
    axpy_kernel_t<T>* get_syr2_axpy_kernel##sfx(kernel_inttype n, kernel_inttype threads, kernel_inttype incx, \
                                                kernel_inttype incy);                                          \
    template <class T> kernel_inttype get_her_thread_num##sfx(kernel_inttype n, kernel_inttype max_threads);  \
    template <class T> axpy_kernel_t<T>* get_her_axpy_kernel##sfx(kernel_inttype incx, kernel_inttype incy);  \
    template <class T> kernel_inttype get_her2_thread_num##sfx(kernel_inttype n, kernel_inttype max_threads); \
    template <class T>                                                                                         \
    axpy_kernel_t<T>* get_her2_axpy_kernel##sfx(kernel_inttype n, kernel_inttype threads, kernel_inttype incx, \
                                                kernel_inttype incy);
ZINTU_SYM_TUNING_GETTERS()
ZINTU_SYM_TUNING_GETTERS(_generic)
ZINTU_SYM_TUNING_GETTERS(_tevane_m4)
ZINTU_SYM_TUNING_GETTERS(_braxen)
#undef ZINTU_SYM_TUNING_GETTERS

}  // namespace zintu::clag
