/* Whole-matrix chores on column-major blocks: element (i, j) of an m by n block stands at
   A[i + j*lda] (leading dimensions counted in elements; rows m to lda - 1 are never touched).

     ?gecpy                B[i + j*ldb] := A[i + j*lda]          (bit patterns, no arithmetic)
     ?geset                A[i + j*lda] := alpha                 (bit patterns, no arithmetic)
     ?gescal_out_of_place  B[i + j*ldb] := alpha * A[i + j*lda]  (one correctly rounded product)

   d = double, s = float, h = __fp16. A block with m <= 0 or n <= 0 is no work. Copy and scale
   blocks must not overlap, except that a scale with B == A and ldb == lda scales in place. */
#ifndef ZINTU_MATRIX_KERNELS_H
#define ZINTU_MATRIX_KERNELS_H

#include <stdint.h>

#include "zintu/api.h"

ZINTU_EXTERN_C_BEGIN

ZINTU_API void dgecpy(int64_t m, int64_t n, const double* A, int64_t lda, double* B,
                      int64_t ldb) ZINTU_NOEXCEPT;
ZINTU_API void sgecpy(int64_t m, int64_t n, const float* A, int64_t lda, float* B,
                      int64_t ldb) ZINTU_NOEXCEPT;
ZINTU_API void hgecpy(int64_t m, int64_t n, const __fp16* A, int64_t lda, __fp16* B,
                      int64_t ldb) ZINTU_NOEXCEPT;

ZINTU_API void dgeset(double alpha, int64_t m, int64_t n, double* A, int64_t lda) ZINTU_NOEXCEPT;
ZINTU_API void sgeset(float alpha, int64_t m, int64_t n, float* A, int64_t lda) ZINTU_NOEXCEPT;
ZINTU_API void hgeset(__fp16 alpha, int64_t m, int64_t n, __fp16* A, int64_t lda) ZINTU_NOEXCEPT;

ZINTU_API void dgescal_out_of_place(double alpha, int64_t m, int64_t n, const double* A,
                                    int64_t lda, double* B, int64_t ldb) ZINTU_NOEXCEPT;
ZINTU_API void sgescal_out_of_place(float alpha, int64_t m, int64_t n, const float* A,
                                    int64_t lda, float* B, int64_t ldb) ZINTU_NOEXCEPT;
ZINTU_API void hgescal_out_of_place(__fp16 alpha, int64_t m, int64_t n, const __fp16* A,
                                    int64_t lda, __fp16* B, int64_t ldb) ZINTU_NOEXCEPT;

ZINTU_EXTERN_C_END

#endif
