// The classic BLAS calling convention: every argument by address, 32-bit integers, option letters
// as characters (any hidden length arguments after the regular ones are not read).
#pragma once
#include <complex>
#include <cstddef>

extern "C" {

// Support routines.
int lsame_(const char* ca, const char* cb);
float scabs1_(const float* z);
double dcabs1_(const double* z);

// The argument-error reporter (supplied by OpenBLAS; a program may define its own).
void xerbla_(const char* name, const int* info, std::size_t name_length);

// General matrix multiply C := alpha*op(A)*op(B) + beta*C. The trailing hidden lengths of the
// two option letters may be passed; they are not read.
#define ZINTU_GEMM_PROTOTYPE(name, T)                                                           \
    void name(const char* transa, const char* transb, const int* m, const int* n, const int* k, \
              const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,           \
              const T* beta, T* c, const int* ldc, int transa_len = 1, int transb_len = 1)
ZINTU_GEMM_PROTOTYPE(hgemm_, __fp16);
ZINTU_GEMM_PROTOTYPE(sgemm_, float);
ZINTU_GEMM_PROTOTYPE(dgemm_, double);
ZINTU_GEMM_PROTOTYPE(cgemm_, std::complex<float>);
ZINTU_GEMM_PROTOTYPE(zgemm_, std::complex<double>);
ZINTU_GEMM_PROTOTYPE(cgemm3m_, std::complex<float>);
ZINTU_GEMM_PROTOTYPE(zgemm3m_, std::complex<double>);
#undef ZINTU_GEMM_PROTOTYPE

}

// ---- Level 1 ---------------------------------------------------------------------------------
extern "C" {
#define ZINTU_LEVEL1_PROTOTYPES(p, T)                                                                    \
    void p##axpy_(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy);       \
    void p##axpby_(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y,        \
                   const int* incy);                                                                     \
    void p##waxpby_(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, const T* y, \
                    const int* incy, T* w, const int* incw);                                             \
    void p##scal_(const int* n, const T* alpha, T* x, const int* incx);                                  \
    void p##copy_(const int* n, const T* x, const int* incx, T* y, const int* incy);
ZINTU_LEVEL1_PROTOTYPES(s, float)
ZINTU_LEVEL1_PROTOTYPES(d, double)
ZINTU_LEVEL1_PROTOTYPES(c, std::complex<float>)
ZINTU_LEVEL1_PROTOTYPES(z, std::complex<double>)
#undef ZINTU_LEVEL1_PROTOTYPES
void csscal_(const int* n, const float* alpha, std::complex<float>* x, const int* incx);
void zdscal_(const int* n, const double* alpha, std::complex<double>* x, const int* incx);
}
