// The classic BLAS calling convention: every argument by address, 32-bit integers, option letters
// as characters (any hidden length arguments after the regular ones are not read).
#pragma once
#include <complex>
#include <cstddef>

#include "zintu/api.h"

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


// Level 1, part 2: dot products, norms, sums of magnitudes, index of the largest magnitude,
// exchange and plane rotation. Complex results are returned by value, in registers.
#define ZINTU_DOT_PROTOTYPE(name, T) \
    ZINTU_API T name(const int* n, const T* x, const int* incx, const T* y, const int* incy)
ZINTU_DOT_PROTOTYPE(sdot_, float);
ZINTU_DOT_PROTOTYPE(ddot_, double);
ZINTU_DOT_PROTOTYPE(cdotu_, std::complex<float>);
ZINTU_DOT_PROTOTYPE(cdotc_, std::complex<float>);
ZINTU_DOT_PROTOTYPE(zdotu_, std::complex<double>);
ZINTU_DOT_PROTOTYPE(zdotc_, std::complex<double>);
#undef ZINTU_DOT_PROTOTYPE

#define ZINTU_REDUCE_PROTOTYPE(name, R, T) ZINTU_API R name(const int* n, const T* x, const int* incx)
ZINTU_REDUCE_PROTOTYPE(snrm2_, float, float);
ZINTU_REDUCE_PROTOTYPE(dnrm2_, double, double);
ZINTU_REDUCE_PROTOTYPE(scnrm2_, float, std::complex<float>);
ZINTU_REDUCE_PROTOTYPE(dznrm2_, double, std::complex<double>);
ZINTU_REDUCE_PROTOTYPE(sasum_, float, float);
ZINTU_REDUCE_PROTOTYPE(dasum_, double, double);
ZINTU_REDUCE_PROTOTYPE(scasum_, float, std::complex<float>);
ZINTU_REDUCE_PROTOTYPE(dzasum_, double, std::complex<double>);
ZINTU_REDUCE_PROTOTYPE(isamax_, int, float);
ZINTU_REDUCE_PROTOTYPE(idamax_, int, double);
ZINTU_REDUCE_PROTOTYPE(icamax_, int, std::complex<float>);
ZINTU_REDUCE_PROTOTYPE(izamax_, int, std::complex<double>);
#undef ZINTU_REDUCE_PROTOTYPE

#define ZINTU_SWAP_PROTOTYPE(name, T) ZINTU_API void name(const int* n, T* x, const int* incx, T* y, const int* incy)
ZINTU_SWAP_PROTOTYPE(sswap_, float);
ZINTU_SWAP_PROTOTYPE(dswap_, double);
ZINTU_SWAP_PROTOTYPE(cswap_, std::complex<float>);
ZINTU_SWAP_PROTOTYPE(zswap_, std::complex<double>);
#undef ZINTU_SWAP_PROTOTYPE

#define ZINTU_ROT_PROTOTYPE(name, T, C, S) \
    ZINTU_API void name(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, const S* s)
ZINTU_ROT_PROTOTYPE(srot_, float, float, float);
ZINTU_ROT_PROTOTYPE(drot_, double, double, double);
ZINTU_ROT_PROTOTYPE(csrot_, std::complex<float>, float, float);
ZINTU_ROT_PROTOTYPE(crot_, std::complex<float>, float, std::complex<float>);
ZINTU_ROT_PROTOTYPE(zdrot_, std::complex<double>, double, double);
ZINTU_ROT_PROTOTYPE(zrot_, std::complex<double>, double, std::complex<double>);
#undef ZINTU_ROT_PROTOTYPE

}
