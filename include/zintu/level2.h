// Tuning getters of the matrix-vector routines: per element type, the kernel that serves a GEMV
// call and its thread count; the thread count for a problem of order n under a maximum
// (max_threads), problem-size thresholds (TRMV), and the level-1 kernel that a routine loops over
// (SYMV, SYR, SYR2, HER, HER2).
//
// A public getter jumps through a pointer bound at start-up to the instance of the decided target
// (the suffixes _generic, _tevane_m4, _braxen); every getter has those three instances, with the
// same signature. Sizes, increments and thread counts are signed 64-bit; the kernel types are those
// of zintu/level1.h. The kernel getters only choose which level-1 getter to ask (with or without
// software prefetch) and pass the increments on unchanged.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <cstdint>

#include "zintu/api.h"
#include "zintu/level1.h"

// The GEMV kernels (column-major A with leading dimension lda, unit increments): y := y + alpha*op(A)*x,
// y already scaled by beta.
template <class T>
using gemv_kernel_t = void(std::int64_t m, std::int64_t n, T alpha, const T* a, std::int64_t lda, const T* x,
                           std::int64_t incx, T beta, T* y, std::int64_t incy);

// GEMV, for float, double, std::complex<float> and std::complex<double>: the spec of a call (trans
// "N", "T" or "C", n columns, the increments) and the thread count it is planned for. The per-target
// instances carry the suffixes _generic and _braxen (the same answers); get_kernel_* is the kernel
// choice a spec getter makes for its thread count.
namespace zintu::gemv {

template <class T>
struct gemv_spec {
    std::int64_t column_block;  // 14 (real) or 7 (complex) columns per transposed block; not read
    std::int64_t num_threads;   // from the thread-count getter; picks the double transposed kernel
    gemv_kernel_t<T>* kernel;   // null when the entry point runs its own loops
};

#define ZINTU_GEMV_TUNING_GETTERS(sfx)                                                          \
    template <class T>                                                                          \
    ZINTU_API gemv_spec<T> get_spec##sfx(char trans, long n, long incx, long incy);             \
    template <class T>                                                                          \
    ZINTU_API int get_num_threads##sfx(long n, long incx, long incy);

ZINTU_GEMV_TUNING_GETTERS()
ZINTU_GEMV_TUNING_GETTERS(_generic)
ZINTU_GEMV_TUNING_GETTERS(_braxen)
#undef ZINTU_GEMV_TUNING_GETTERS
template <class T>
ZINTU_API gemv_kernel_t<T>* get_kernel_generic(char trans, int num_threads, long n, long incx, long incy);
template <class T>
ZINTU_API gemv_kernel_t<T>* get_kernel_braxen(char trans, int num_threads, long n, long incx, long incy);

}  // namespace zintu::gemv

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

#endif
