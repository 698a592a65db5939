// The entry points of the unrolled kernel sets of the small-matrix path: C := alpha*op(A)*op(B) +
// beta*C on unpacked column-major operands, for any sizes of at least 1, C read only when beta is
// not 0. Each entry picks the instance of its transposition pair whose unroll factors suit the
// sizes (sgemm_unrolled.h, cgemm_unrolled.h). The small-matrix routes of the frame call them
// (level3/small/gemm_small.h includes this header); each pair's unit in kernels/unrolled/ defines
// its entry.
#pragma once
#include <complex>
#include <cstdint>

#include "kernel_types.h"

namespace zintu::gemm {

// Single precision, one entry per transposition pair (first letter for A).
#define ZINTU_SGEMM_UNROLLED(name)                                                                               \
    void name(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A, kernel_inttype lda, \
              const float* B, kernel_inttype ldb, float beta, float* C, kernel_inttype ldc);
ZINTU_SGEMM_UNROLLED(sgemm_unrolled_NN)
ZINTU_SGEMM_UNROLLED(sgemm_unrolled_NT)
ZINTU_SGEMM_UNROLLED(sgemm_unrolled_TN)
ZINTU_SGEMM_UNROLLED(sgemm_unrolled_TT)
#undef ZINTU_SGEMM_UNROLLED

// Single complex, one entry per pair of 'N', 'T' and 'C' (conjugate transpose).
#define ZINTU_CGEMM_UNROLLED(name)                                                                              \
    void name(kernel_inttype m, kernel_inttype n, kernel_inttype k, std::complex<float> alpha,                  \
              const std::complex<float>* A, std::uint64_t lda, const std::complex<float>* B, std::uint64_t ldb, \
              std::complex<float> beta, std::complex<float>* C, std::uint64_t ldc);
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_NN)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_NT)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_NC)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_TN)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_CN)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_TT)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_CT)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_TC)
ZINTU_CGEMM_UNROLLED(cgemm_unrolled_CC)
#undef ZINTU_CGEMM_UNROLLED

}  // namespace zintu::gemm
