// Hand-scheduled kernels of the small-matrix path, on unpacked column-major operands (leading
// dimensions in elements). They check nothing; each states the preconditions its caller meets.
#pragma once
#include <complex>
#include <cstdint>

#include "kernel_types.h"

extern "C" {

// Single-precision register blocks: C block := alpha*op(A)*op(B) + beta*C over depth k, a positive
// multiple of 8. The _bet0 variants write alpha*S without reading C, the _bet1 variants
// fma(S, alpha, C), the general ones fma(S, alpha, beta*C).
#define ZINTU_SMALL_REGISTER_BLOCK_KERNEL(name)                                                                   \
    void name(kernel_inttype k, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float* C, \
              kernel_inttype ldc, float alpha, float beta);
#define ZINTU_SMALL_REGISTER_BLOCK_FAMILY(stem)    \
    ZINTU_SMALL_REGISTER_BLOCK_KERNEL(stem)        \
    ZINTU_SMALL_REGISTER_BLOCK_KERNEL(stem##_bet0) \
    ZINTU_SMALL_REGISTER_BLOCK_KERNEL(stem##_bet1)
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_NN_n4m12k8)  // 12 x 4, A and B as stored
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_NT_n4m12k8)  // 12 x 4, B transposed
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_TN_n3m5k8)   // 5 x 3, A transposed
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_TT_m4n12k8)  // 4 x 12, both transposed
#undef ZINTU_SMALL_REGISTER_BLOCK_FAMILY
#undef ZINTU_SMALL_REGISTER_BLOCK_KERNEL

// Single-complex kernels: C := alpha*op(A)*op(B) + beta*C on the m by n block at C, for m a
// positive multiple of 4, n a positive multiple of 2 (_nmk) or 4 (_mnk), k >= 1. beta is applied
// on the first depth block only; C is not read when beta is zero.
#define ZINTU_CGEMM_SMALL_KERNEL(name)                                                                            \
    void name(kernel_inttype m, kernel_inttype n, kernel_inttype k, std::complex<float> alpha,                    \
              const std::complex<float>* A, kernel_inttype lda, const std::complex<float>* B, kernel_inttype ldb, \
              std::complex<float> beta, std::complex<float>* C, kernel_inttype ldc);
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_NN_nmk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_NT_nmk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_NC_nmk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_TN_nmk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_CN_nmk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_TT_mnk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_CT_mnk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_TC_mnk)
ZINTU_CGEMM_SMALL_KERNEL(cgemm_small_kernel_CC_mnk)
#undef ZINTU_CGEMM_SMALL_KERNEL

// The braxen straight-line NN kernel: C := alpha*A*B + beta*C for any m, n, k >= 0.
void sgemm_small_kernel_nn_braxen(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A,
                                  kernel_inttype lda, const float* B, kernel_inttype ldb, float beta, float* C,
                                  kernel_inttype ldc);
}
