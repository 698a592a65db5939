/* CBLAS-style C interface for the general matrix multiply (and its error reporter). Usable from
   C and C++. Complex scalars and arrays travel as untyped pointers to (real, imaginary) pairs. */
#ifndef ZINTU_CBLAS_H
#define ZINTU_CBLAS_H

#include "zintu/api.h"

/* The option codes are 32-bit integers; C++ fixes the enumerations' type so that any code (valid
   or not) converts to them and back unchanged. */
#ifdef __cplusplus
#define ZINTU_CBLAS_ENUM_TYPE : int
#else
#define ZINTU_CBLAS_ENUM_TYPE
#endif

ZINTU_EXTERN_C_BEGIN

typedef enum CBLAS_ORDER ZINTU_CBLAS_ENUM_TYPE { CblasRowMajor = 101, CblasColMajor = 102 } CBLAS_ORDER;
typedef enum CBLAS_TRANSPOSE ZINTU_CBLAS_ENUM_TYPE {
    CblasNoTrans = 111,
    CblasTrans = 112,
    CblasConjTrans = 113
} CBLAS_TRANSPOSE;

ZINTU_API void cblas_sgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N,
                           int K, float alpha, const float* A, int lda, const float* B, int ldb, float beta,
                           float* C, int ldc);
ZINTU_API void cblas_dgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N,
                           int K, double alpha, const double* A, int lda, const double* B, int ldb,
                           double beta, double* C, int ldc);
ZINTU_API void cblas_cgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N,
                           int K, const void* alpha, const void* A, int lda, const void* B, int ldb,
                           const void* beta, void* C, int ldc);
ZINTU_API void cblas_zgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N,
                           int K, const void* alpha, const void* A, int lda, const void* B, int ldb,
                           const void* beta, void* C, int ldc);

/* Reports an invalid argument of a C-interface call on the standard error stream, then ends the
   process with exit(-1) unless ZINTUTESTING is set. Row-major positions are renumbered. */
ZINTU_API void cblas_xerbla(int row_major, int call_origin, int position, const char* routine,
                            const char* format, int value);

ZINTU_EXTERN_C_END

#undef ZINTU_CBLAS_ENUM_TYPE

#endif
