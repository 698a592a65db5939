// CBLAS-style C interface for the general matrix multiply (and its error reporter).
#pragma once
#include <cstdint>

extern "C" {

enum CBLAS_ORDER : std::int32_t { CblasRowMajor = 101, CblasColMajor = 102 };
enum CBLAS_TRANSPOSE : std::int32_t { CblasNoTrans = 111, CblasTrans = 112, CblasConjTrans = 113 };

void cblas_sgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 float alpha, const float* A, int lda, const float* B, int ldb, float beta, float* C,
                 int ldc);
void cblas_dgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 double alpha, const double* A, int lda, const double* B, int ldb, double beta,
                 double* C, int ldc);
void cblas_cgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 const void* alpha, const void* A, int lda, const void* B, int ldb, const void* beta,
                 void* C, int ldc);
void cblas_zgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 const void* alpha, const void* A, int lda, const void* B, int ldb, const void* beta,
                 void* C, int ldc);

// Reports an invalid argument of a C-interface call on the standard error stream, then ends the
// process with exit(-1) unless ZINTUTESTING is set. Row-major positions are renumbered.
void cblas_xerbla(int row_major, int call_origin, int position, const char* routine, const char* format,
                  int value);

}
