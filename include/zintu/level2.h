// Tuning getters of the triangular, symmetric and Hermitian matrix-vector routines: per element
// type, the thread count for a problem of order n under a maximum (max_threads), problem-size
// thresholds (TRMV), and the level-1 kernel that a routine loops over (SYMV, SYR, SYR2, HER, HER2).
//
// A public getter jumps through a pointer bound at start-up to the instance of the decided target
// (the suffixes _generic, _tevane_m4, _braxen); every getter has those three instances, with the
// same signature. Sizes, increments and thread counts are signed 64-bit; the kernel types are those
// of zintu/level1.h. The kernel getters only choose which level-1 getter to ask (with or without
// software prefetch) and pass the increments on unchanged.
#pragma once
#include <cstdint>

#include "zintu/api.h"
#include "zintu/level1.h"

// TRMV, for float, double, std::complex<float> and std::complex<double>.
namespace zintu {

#define ZINTU_TRMV_TUNING_GETTERS(sfx)                                                          \
    template <class T>                                                                          \
    ZINTU_API std::int64_t get_trmv_num_threads##sfx(std::int64_t n, std::int64_t max_threads); \
    template <class T>                                                                          \
    ZINTU_API std::int64_t get_trmv_small_problem_size##sfx();                                  \
    template <class T>                                                                          \
    ZINTU_API std::int64_t get_trmv_simple_reduction_problem_size##sfx();

ZINTU_TRMV_TUNING_GETTERS()
ZINTU_TRMV_TUNING_GETTERS(_generic)
ZINTU_TRMV_TUNING_GETTERS(_tevane_m4)
ZINTU_TRMV_TUNING_GETTERS(_braxen)
#undef ZINTU_TRMV_TUNING_GETTERS

}  // namespace zintu

// SYMV and SYR for all four element types, SYR2 for float and double, HER and HER2 for
// std::complex<float> and std::complex<double>. threads is the count the caller obtained from the
// group's thread getter; the SYR kernel getter asks the level-1 getter with (incx, 1).
namespace zintu::clag {

#define ZINTU_SYM_TUNING_GETTERS(sfx)                                                              \
    template <class T>                                                                             \
    ZINTU_API std::int64_t get_symv_thread_num##sfx(std::int64_t n, std::int64_t max_threads);     \
    template <class T>                                                                             \
    ZINTU_API axpy_kernel_t<T>* get_symv_axpy_kernel##sfx(std::int64_t n, std::int64_t threads,    \
                                                          std::int64_t incx, std::int64_t incy);   \
    template <class T>                                                                             \
    ZINTU_API axpby_kernel_t<T>* get_symv_axpby_kernel##sfx(std::int64_t n, std::int64_t threads,  \
                                                            std::int64_t incx, std::int64_t incy); \
    template <class T>                                                                             \
    ZINTU_API dot_kernel_t<T>* get_symv_dot_kernel##sfx(std::int64_t n, std::int64_t threads,      \
                                                        std::int64_t incx, std::int64_t incy);     \
    template <class T>                                                                             \
    ZINTU_API std::int64_t get_syr_thread_num##sfx(std::int64_t n, std::int64_t max_threads);      \
    template <class T>                                                                             \
    ZINTU_API axpy_kernel_t<T>* get_syr_axpy_kernel##sfx(std::int64_t n, std::int64_t threads,     \
                                                         std::int64_t incx);                       \
    template <class T>                                                                             \
    ZINTU_API std::int64_t get_syr2_thread_num##sfx(std::int64_t n, std::int64_t max_threads);     \
    template <class T>                                                                             \
    ZINTU_API axpy_kernel_t<T>* get_syr2_axpy_kernel##sfx(std::int64_t n, std::int64_t threads,    \
                                                          std::int64_t incx, std::int64_t incy);   \
    template <class T>                                                                             \
    ZINTU_API std::int64_t get_her_thread_num##sfx(std::int64_t n, std::int64_t max_threads);      \
    template <class T>                                                                             \
    ZINTU_API axpy_kernel_t<T>* get_her_axpy_kernel##sfx(std::int64_t incx, std::int64_t incy);    \
    template <class T>                                                                             \
    ZINTU_API std::int64_t get_her2_thread_num##sfx(std::int64_t n, std::int64_t max_threads);     \
    template <class T>                                                                             \
    ZINTU_API axpy_kernel_t<T>* get_her2_axpy_kernel##sfx(std::int64_t n, std::int64_t threads,    \
                                                          std::int64_t incx, std::int64_t incy);

ZINTU_SYM_TUNING_GETTERS()
ZINTU_SYM_TUNING_GETTERS(_generic)
ZINTU_SYM_TUNING_GETTERS(_tevane_m4)
ZINTU_SYM_TUNING_GETTERS(_braxen)
#undef ZINTU_SYM_TUNING_GETTERS

}  // namespace zintu::clag
