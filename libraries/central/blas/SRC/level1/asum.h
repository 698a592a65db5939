// Sums of magnitudes: the kernel type, the kernel getters (the unit-stride kernel of T for
// incx = 1, null for every other increment) and the thread-count hooks (always 1). Used by
// asum.cpp and the ASUM tests.
#pragma once
#include <complex>

#include "level1/asum_kernels.h"
#include "zintu/api.h"
#include "zintu/forwarders.h"

template <class T>
using asum_kernel_t = typename zintu::remove_complex<T>::type(kernel_inttype n, const T* x, kernel_inttype incx);

template <class T>
ZINTU_API asum_kernel_t<T>* zintu_asum_get_kernel(kernel_inttype incx);
template <class T>
ZINTU_API asum_kernel_t<T>* zintu_asum_get_kernel_generic(kernel_inttype incx);
template <class T>
ZINTU_API asum_kernel_t<T>* zintu_asum_get_kernel_braxen(kernel_inttype incx);

#define ZINTU_ASUM_TYPES(X) \
    X(s, float)             \
    X(d, double)            \
    X(sc, std::complex<float>) \
    X(dz, std::complex<double>)

#define ZINTU_ASUM_HOOKS(p, T)                                                             \
    ZINTU_API int zintu_##p##asum_get_num_threads(kernel_inttype n, kernel_inttype incx);         \
    ZINTU_API int zintu_##p##asum_get_num_threads_generic(kernel_inttype n, kernel_inttype incx); \
    ZINTU_API int zintu_##p##asum_get_num_threads_braxen(kernel_inttype n, kernel_inttype incx);
extern "C" {
ZINTU_ASUM_TYPES(ZINTU_ASUM_HOOKS)
}
#undef ZINTU_ASUM_HOOKS
