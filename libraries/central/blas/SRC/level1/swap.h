// Exchange: the thread-count hooks (always 1) and kernel getters (the unit-stride kernel for
// incx = incy = 1, null otherwise) of sswap_ .. zswap_; plain functions, the same on every target.
// Used by swap.cpp and the SWAP tests.
#pragma once
#include "level1/swap_kernels.h"
#include "zintu/api.h"

#define ZINTU_SWAP_SPEC_DECL(p, T)                                                                          \
    ZINTU_API int zintu_##p##swap_get_num_threads(kernel_inttype n, kernel_inttype incx, kernel_inttype incy); \
    ZINTU_API swap_kernel_t<T>* zintu_##p##swap_get_kernel(kernel_inttype incx, kernel_inttype incy);
extern "C" {
ZINTU_SWAP_SPEC_DECL(s, float)
ZINTU_SWAP_SPEC_DECL(d, double)
ZINTU_SWAP_SPEC_DECL(c, std::complex<float>)
ZINTU_SWAP_SPEC_DECL(z, std::complex<double>)
}
#undef ZINTU_SWAP_SPEC_DECL
