/* The classic BLAS calling convention: every argument by address, 32-bit integers, option letters
   as characters. Usable from C (C99 or later) and C++.

   Declaring an entry point (every family follows this pattern):
     - one prototype macro per family, its parameters in the classic order, used once per routine
       on a line of its own (the tests declare their reference routines from these lines) and
       undefined after use: this header leaves no macro of its own behind but its include guard;
     - ZINTU_API in front, so the shared library exports it;
     - complex elements as zintu_complex_float / zintu_complex_double: float _Complex and
       double _Complex in C, std::complex<float> and std::complex<double> in C++ (the same layout:
       real part, then imaginary part);
     - one ZINTU_OPTION_LENGTH(name) per option letter after the regular arguments: in C++ a
       defaulted int, so callers may pass a Fortran hidden length or leave it out; in C nothing.
       The library never reads these lengths.

     #define ZINTU_AXPY_PROTOTYPE(name, T) \
         ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy)
     ZINTU_AXPY_PROTOTYPE(saxpy_, float);
     ...
     #undef ZINTU_AXPY_PROTOTYPE                                                                   */
#ifndef ZINTU_BLAS_H
#define ZINTU_BLAS_H

#include <stddef.h>

#include "zintu/api.h"

#ifdef __cplusplus
#include <complex>
typedef std::complex<float> zintu_complex_float;
typedef std::complex<double> zintu_complex_double;
#define ZINTU_OPTION_LENGTH(name) , int name = 1
#else
typedef float _Complex zintu_complex_float;
typedef double _Complex zintu_complex_double;
#define ZINTU_OPTION_LENGTH(name)
#endif

ZINTU_EXTERN_C_BEGIN

/* Support routines. */
ZINTU_API int lsame_(const char* ca, const char* cb);
ZINTU_API float scabs1_(const float* z);
ZINTU_API double dcabs1_(const double* z);

/* Half-precision reference matrix multiply: plain loops, every stored value rounded to half at
   once; argument errors reported as "HGEMM ". Returns 0. */
ZINTU_API int hgemm_reference_(const char* transa, const char* transb, const int* m, const int* n,
                               const int* k, const __fp16* alpha, const __fp16* a, const int* lda,
                               const __fp16* b, const int* ldb, const __fp16* beta, __fp16* c,
                               const int* ldc);

/* The argument-error reporter (supplied by OpenBLAS; a program may define its own). */
void xerbla_(const char* name, const int* info, size_t name_length);

/* General matrix multiply C := alpha*op(A)*op(B) + beta*C. */
#define ZINTU_GEMM_PROTOTYPE(name, T)                                                           \
    ZINTU_API void name(const char* transa, const char* transb, const int* m, const int* n,     \
                        const int* k, const T* alpha, const T* a, const int* lda, const T* b,   \
                        const int* ldb, const T* beta, T* c, const int* ldc                     \
                        ZINTU_OPTION_LENGTH(transa_len) ZINTU_OPTION_LENGTH(transb_len))
ZINTU_GEMM_PROTOTYPE(hgemm_, __fp16);
ZINTU_GEMM_PROTOTYPE(sgemm_, float);
ZINTU_GEMM_PROTOTYPE(dgemm_, double);
ZINTU_GEMM_PROTOTYPE(cgemm_, zintu_complex_float);
ZINTU_GEMM_PROTOTYPE(zgemm_, zintu_complex_double);
ZINTU_GEMM_PROTOTYPE(cgemm3m_, zintu_complex_float);
ZINTU_GEMM_PROTOTYPE(zgemm3m_, zintu_complex_double);
#undef ZINTU_GEMM_PROTOTYPE

/* --- SYMM and HEMM --- */
/* C := alpha*A*B + beta*C (side "L") or alpha*B*A + beta*C (side "R"), A symmetric (?SYMM; complex
   symmetric: not conjugated) or Hermitian (?HEMM; the diagonal's imaginary parts are not read),
   only the triangle named by uplo ("U" or "L") stored and read; B and C m by n. */
#define ZINTU_SYMM_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* side, const char* uplo, const int* m, const int* n,            \
                        const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,    \
                        const T* beta, T* c, const int* ldc                                        \
                        ZINTU_OPTION_LENGTH(side_len) ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYMM_PROTOTYPE(ssymm_, float);
ZINTU_SYMM_PROTOTYPE(dsymm_, double);
ZINTU_SYMM_PROTOTYPE(csymm_, zintu_complex_float);
ZINTU_SYMM_PROTOTYPE(zsymm_, zintu_complex_double);
ZINTU_SYMM_PROTOTYPE(chemm_, zintu_complex_float);
ZINTU_SYMM_PROTOTYPE(zhemm_, zintu_complex_double);
#undef ZINTU_SYMM_PROTOTYPE
/* --- end SYMM and HEMM --- */

/* ---- Level 1 ------------------------------------------------------------------------------ */

/* y := alpha*x + y, y := alpha*x + beta*y, w := alpha*x + beta*y, x := alpha*x and y := x over n
   logical elements; a negative increment walks its vector from the high end, a zero one re-reads
   or re-writes the same element. */
#define ZINTU_AXPY_PROTOTYPE(name, T) \
    ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy)
ZINTU_AXPY_PROTOTYPE(saxpy_, float);
ZINTU_AXPY_PROTOTYPE(daxpy_, double);
ZINTU_AXPY_PROTOTYPE(caxpy_, zintu_complex_float);
ZINTU_AXPY_PROTOTYPE(zaxpy_, zintu_complex_double);
#undef ZINTU_AXPY_PROTOTYPE
#define ZINTU_AXPBY_PROTOTYPE(name, T)                                                               \
    ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y, \
                        const int* incy)
ZINTU_AXPBY_PROTOTYPE(saxpby_, float);
ZINTU_AXPBY_PROTOTYPE(daxpby_, double);
ZINTU_AXPBY_PROTOTYPE(caxpby_, zintu_complex_float);
ZINTU_AXPBY_PROTOTYPE(zaxpby_, zintu_complex_double);
#undef ZINTU_AXPBY_PROTOTYPE
#define ZINTU_WAXPBY_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, const T* beta,      \
                        const T* y, const int* incy, T* w, const int* incw)
ZINTU_WAXPBY_PROTOTYPE(swaxpby_, float);
ZINTU_WAXPBY_PROTOTYPE(dwaxpby_, double);
ZINTU_WAXPBY_PROTOTYPE(cwaxpby_, zintu_complex_float);
ZINTU_WAXPBY_PROTOTYPE(zwaxpby_, zintu_complex_double);
#undef ZINTU_WAXPBY_PROTOTYPE
/* x of element type T scaled by alpha of type S. */
#define ZINTU_SCAL_PROTOTYPE(name, T, S) ZINTU_API void name(const int* n, const S* alpha, T* x, const int* incx)
ZINTU_SCAL_PROTOTYPE(sscal_, float, float);
ZINTU_SCAL_PROTOTYPE(dscal_, double, double);
ZINTU_SCAL_PROTOTYPE(cscal_, zintu_complex_float, zintu_complex_float);
ZINTU_SCAL_PROTOTYPE(zscal_, zintu_complex_double, zintu_complex_double);
ZINTU_SCAL_PROTOTYPE(csscal_, zintu_complex_float, float);
ZINTU_SCAL_PROTOTYPE(zdscal_, zintu_complex_double, double);
#undef ZINTU_SCAL_PROTOTYPE
#define ZINTU_COPY_PROTOTYPE(name, T) \
    ZINTU_API void name(const int* n, const T* x, const int* incx, T* y, const int* incy)
ZINTU_COPY_PROTOTYPE(scopy_, float);
ZINTU_COPY_PROTOTYPE(dcopy_, double);
ZINTU_COPY_PROTOTYPE(ccopy_, zintu_complex_float);
ZINTU_COPY_PROTOTYPE(zcopy_, zintu_complex_double);
#undef ZINTU_COPY_PROTOTYPE

/* Level 1 reductions, exchange and rotation: dot products, Euclidean norms, sums of
   magnitudes, index of the largest magnitude, exchange and plane rotation. The complex dot
   products return their value in registers (float _Complex / double _Complex in C), as gfortran
   does. */
#define ZINTU_DOT_PROTOTYPE(name, T) \
    ZINTU_API T name(const int* n, const T* x, const int* incx, const T* y, const int* incy)
ZINTU_DOT_PROTOTYPE(sdot_, float);
ZINTU_DOT_PROTOTYPE(ddot_, double);
ZINTU_DOT_PROTOTYPE(cdotu_, zintu_complex_float);
ZINTU_DOT_PROTOTYPE(cdotc_, zintu_complex_float);
ZINTU_DOT_PROTOTYPE(zdotu_, zintu_complex_double);
ZINTU_DOT_PROTOTYPE(zdotc_, zintu_complex_double);
#undef ZINTU_DOT_PROTOTYPE

#define ZINTU_REDUCE_PROTOTYPE(name, R, T) ZINTU_API R name(const int* n, const T* x, const int* incx)
ZINTU_REDUCE_PROTOTYPE(snrm2_, float, float);
ZINTU_REDUCE_PROTOTYPE(dnrm2_, double, double);
ZINTU_REDUCE_PROTOTYPE(scnrm2_, float, zintu_complex_float);
ZINTU_REDUCE_PROTOTYPE(dznrm2_, double, zintu_complex_double);
ZINTU_REDUCE_PROTOTYPE(sasum_, float, float);
ZINTU_REDUCE_PROTOTYPE(dasum_, double, double);
ZINTU_REDUCE_PROTOTYPE(scasum_, float, zintu_complex_float);
ZINTU_REDUCE_PROTOTYPE(dzasum_, double, zintu_complex_double);
ZINTU_REDUCE_PROTOTYPE(isamax_, int, float);
ZINTU_REDUCE_PROTOTYPE(idamax_, int, double);
ZINTU_REDUCE_PROTOTYPE(icamax_, int, zintu_complex_float);
ZINTU_REDUCE_PROTOTYPE(izamax_, int, zintu_complex_double);
#undef ZINTU_REDUCE_PROTOTYPE

#define ZINTU_SWAP_PROTOTYPE(name, T) ZINTU_API void name(const int* n, T* x, const int* incx, T* y, const int* incy)
ZINTU_SWAP_PROTOTYPE(sswap_, float);
ZINTU_SWAP_PROTOTYPE(dswap_, double);
ZINTU_SWAP_PROTOTYPE(cswap_, zintu_complex_float);
ZINTU_SWAP_PROTOTYPE(zswap_, zintu_complex_double);
#undef ZINTU_SWAP_PROTOTYPE

#define ZINTU_ROT_PROTOTYPE(name, T, C, S)                                                      \
    ZINTU_API void name(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, \
                        const S* s)
ZINTU_ROT_PROTOTYPE(srot_, float, float, float);
ZINTU_ROT_PROTOTYPE(drot_, double, double, double);
ZINTU_ROT_PROTOTYPE(csrot_, zintu_complex_float, float, float);
ZINTU_ROT_PROTOTYPE(crot_, zintu_complex_float, float, zintu_complex_float);
ZINTU_ROT_PROTOTYPE(zdrot_, zintu_complex_double, double, double);
ZINTU_ROT_PROTOTYPE(zrot_, zintu_complex_double, double, zintu_complex_double);
#undef ZINTU_ROT_PROTOTYPE

/* ---- Level 2: general matrices ------------------------------------------------------------ */

/* y := alpha*op(A)*x + beta*y, op(A) = A ("N"), A^T ("T") or A^H ("C"). */
#define ZINTU_GEMV_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* trans, const int* m, const int* n, const T* alpha, const T* a, \
                        const int* lda, const T* x, const int* incx, const T* beta, T* y,          \
                        const int* incy ZINTU_OPTION_LENGTH(trans_len))
ZINTU_GEMV_PROTOTYPE(sgemv_, float);
ZINTU_GEMV_PROTOTYPE(dgemv_, double);
ZINTU_GEMV_PROTOTYPE(cgemv_, zintu_complex_float);
ZINTU_GEMV_PROTOTYPE(zgemv_, zintu_complex_double);
#undef ZINTU_GEMV_PROTOTYPE

/* The same with A an m by n band matrix of kl sub- and ku super-diagonals in band storage. */
#define ZINTU_GBMV_PROTOTYPE(name, T)                                                                \
    ZINTU_API void name(const char* trans, const int* m, const int* n, const int* kl, const int* ku, \
                        const T* alpha, const T* a, const int* lda, const T* x, const int* incx,     \
                        const T* beta, T* y, const int* incy ZINTU_OPTION_LENGTH(trans_len))
ZINTU_GBMV_PROTOTYPE(sgbmv_, float);
ZINTU_GBMV_PROTOTYPE(dgbmv_, double);
ZINTU_GBMV_PROTOTYPE(cgbmv_, zintu_complex_float);
ZINTU_GBMV_PROTOTYPE(zgbmv_, zintu_complex_double);
#undef ZINTU_GBMV_PROTOTYPE

/* A := alpha*x*y^T + A (GERC: alpha*x*y^H + A). */
#define ZINTU_GER_PROTOTYPE(name, T)                                                                  \
    ZINTU_API void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx,      \
                        const T* y, const int* incy, T* a, const int* lda)
ZINTU_GER_PROTOTYPE(sger_, float);
ZINTU_GER_PROTOTYPE(dger_, double);
ZINTU_GER_PROTOTYPE(cgeru_, zintu_complex_float);
ZINTU_GER_PROTOTYPE(zgeru_, zintu_complex_double);
ZINTU_GER_PROTOTYPE(cgerc_, zintu_complex_float);
ZINTU_GER_PROTOTYPE(zgerc_, zintu_complex_double);
#undef ZINTU_GER_PROTOTYPE

/* A := alpha*x*y^T + beta*A (?GERBC: alpha*x*y^H + beta*A). */
#define ZINTU_GERB_PROTOTYPE(name, T)                                                                 \
    ZINTU_API void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx,      \
                        const T* y, const int* incy, const T* beta, T* a, const int* lda)
ZINTU_GERB_PROTOTYPE(sgerb_, float);
ZINTU_GERB_PROTOTYPE(dgerb_, double);
ZINTU_GERB_PROTOTYPE(cgerbu_, zintu_complex_float);
ZINTU_GERB_PROTOTYPE(zgerbu_, zintu_complex_double);
ZINTU_GERB_PROTOTYPE(cgerbc_, zintu_complex_float);
ZINTU_GERB_PROTOTYPE(zgerbc_, zintu_complex_double);
#undef ZINTU_GERB_PROTOTYPE

/* ---- Level 2: symmetric and Hermitian matrices -------------------------------------------- */

/* y := alpha*A*x + beta*y, A n by n symmetric (complex: complex-symmetric, nothing conjugated) or
   Hermitian (HEMV), of which the triangle named by uplo is stored. */
#define ZINTU_SYMV_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, \
                        const T* x, const int* incx, const T* beta, T* y,                          \
                        const int* incy ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYMV_PROTOTYPE(ssymv_, float);
ZINTU_SYMV_PROTOTYPE(dsymv_, double);
ZINTU_SYMV_PROTOTYPE(csymv_, zintu_complex_float);
ZINTU_SYMV_PROTOTYPE(zsymv_, zintu_complex_double);
ZINTU_SYMV_PROTOTYPE(chemv_, zintu_complex_float);
ZINTU_SYMV_PROTOTYPE(zhemv_, zintu_complex_double);
#undef ZINTU_SYMV_PROTOTYPE

/* The same with A a band matrix of k diagonals on each side, one triangle in band storage. The
   ?sbmv_reference_ forms are plain-loop complex-symmetric versions (no library kernels). */
#define ZINTU_SBMV_PROTOTYPE(name, T)                                                                 \
    ZINTU_API void name(const char* uplo, const int* n, const int* k, const T* alpha, const T* a,      \
                        const int* lda, const T* x, const int* incx, const T* beta, T* y,             \
                        const int* incy ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SBMV_PROTOTYPE(ssbmv_, float);
ZINTU_SBMV_PROTOTYPE(dsbmv_, double);
ZINTU_SBMV_PROTOTYPE(csbmv_, zintu_complex_float);
ZINTU_SBMV_PROTOTYPE(zsbmv_, zintu_complex_double);
ZINTU_SBMV_PROTOTYPE(chbmv_, zintu_complex_float);
ZINTU_SBMV_PROTOTYPE(zhbmv_, zintu_complex_double);
ZINTU_SBMV_PROTOTYPE(csbmv_reference_, zintu_complex_float);
ZINTU_SBMV_PROTOTYPE(zsbmv_reference_, zintu_complex_double);
#undef ZINTU_SBMV_PROTOTYPE

/* Rank-1 updates of the stored triangle: A := alpha*x*x^T + A (SYR), alpha*x*x^H + A with a real
   alpha (HER). */
#define ZINTU_SYR_PROTOTYPE(name, T, S)                                                            \
    ZINTU_API void name(const char* uplo, const int* n, const S* alpha, const T* x, const int* incx, \
                        T* a, const int* lda ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYR_PROTOTYPE(ssyr_, float, float);
ZINTU_SYR_PROTOTYPE(dsyr_, double, double);
ZINTU_SYR_PROTOTYPE(csyr_, zintu_complex_float, zintu_complex_float);
ZINTU_SYR_PROTOTYPE(zsyr_, zintu_complex_double, zintu_complex_double);
ZINTU_SYR_PROTOTYPE(cher_, zintu_complex_float, float);
ZINTU_SYR_PROTOTYPE(zher_, zintu_complex_double, double);
#undef ZINTU_SYR_PROTOTYPE

/* Rank-2 updates of the stored triangle: A := alpha*x*y^T + alpha*y*x^T + A (SYR2),
   alpha*x*y^H + conj(alpha)*y*x^H + A (HER2). */
#define ZINTU_SYR2_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, \
                        const T* y, const int* incy, T* a, const int* lda ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYR2_PROTOTYPE(ssyr2_, float);
ZINTU_SYR2_PROTOTYPE(dsyr2_, double);
ZINTU_SYR2_PROTOTYPE(cher2_, zintu_complex_float);
ZINTU_SYR2_PROTOTYPE(zher2_, zintu_complex_double);
#undef ZINTU_SYR2_PROTOTYPE
/* ---- Level 2: triangular matrices ----------------------------------------------------------- */

/* x := op(A)*x for an n by n triangular A (uplo "U"/"L", diag "U" unit / "N"), op as in GEMV. */
#define ZINTU_TRMV_PROTOTYPE(name, T)                                                               \
    ZINTU_API void name(const char* uplo, const char* trans, const char* diag, const int* n,        \
                        const T* a, const int* lda, T* x, const int* incx                           \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len)                \
                        ZINTU_OPTION_LENGTH(diag_len))
ZINTU_TRMV_PROTOTYPE(strmv_, float);
ZINTU_TRMV_PROTOTYPE(dtrmv_, double);
ZINTU_TRMV_PROTOTYPE(ctrmv_, zintu_complex_float);
ZINTU_TRMV_PROTOTYPE(ztrmv_, zintu_complex_double);
#undef ZINTU_TRMV_PROTOTYPE

/* The same with A a triangular band matrix of k sub- ("L") or super-diagonals ("U") in band
   storage (lda >= k + 1). */
#define ZINTU_TBMV_PROTOTYPE(name, T)                                                               \
    ZINTU_API void name(const char* uplo, const char* trans, const char* diag, const int* n,        \
                        const int* k, const T* a, const int* lda, T* x, const int* incx             \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len)                \
                        ZINTU_OPTION_LENGTH(diag_len))
ZINTU_TBMV_PROTOTYPE(stbmv_, float);
ZINTU_TBMV_PROTOTYPE(dtbmv_, double);
ZINTU_TBMV_PROTOTYPE(ctbmv_, zintu_complex_float);
ZINTU_TBMV_PROTOTYPE(ztbmv_, zintu_complex_double);
#undef ZINTU_TBMV_PROTOTYPE

/* ---- End of level 2: triangular matrices ---------------------------------------------------- */

/* ---- Rank-k updates and triangular multiply ---------------------------------------------- */

/* On the uplo triangle ("U" or "L") of the n by n C only, diagonal included:
   SYRK  C := alpha*A*A^T + beta*C ("N", A n by k) or alpha*A^T*A + beta*C ("T"; real types also
         "C", A k by n);
   SYR2K C := alpha*A*B^T + alpha*B*A^T + beta*C ("N") or alpha*A^T*B + alpha*B^T*A + beta*C ("T");
   HERK  C := alpha*A*A^H + beta*C ("N") or alpha*A^H*A + beta*C ("C"), alpha and beta real, the
         diagonal of C left real;
   GEMMT C := alpha*op(A)*op(B) + beta*C, op(A) n by k and op(B) k by n.
   The complex SYRK, SYR2K and GEMMT conjugate nothing. */
#define ZINTU_SYRK_PROTOTYPE(name, T, S)                                                          \
    ZINTU_API void name(const char* uplo, const char* trans, const int* n, const int* k,          \
                        const S* alpha, const T* a, const int* lda, const S* beta, T* c,          \
                        const int* ldc ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len))
ZINTU_SYRK_PROTOTYPE(ssyrk_, float, float);
ZINTU_SYRK_PROTOTYPE(dsyrk_, double, double);
ZINTU_SYRK_PROTOTYPE(csyrk_, zintu_complex_float, zintu_complex_float);
ZINTU_SYRK_PROTOTYPE(zsyrk_, zintu_complex_double, zintu_complex_double);
ZINTU_SYRK_PROTOTYPE(cherk_, zintu_complex_float, float);
ZINTU_SYRK_PROTOTYPE(zherk_, zintu_complex_double, double);
#undef ZINTU_SYRK_PROTOTYPE
#define ZINTU_SYR2K_PROTOTYPE(name, T)                                                            \
    ZINTU_API void name(const char* uplo, const char* trans, const int* n, const int* k,          \
                        const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,   \
                        const T* beta, T* c, const int* ldc                                       \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len))
ZINTU_SYR2K_PROTOTYPE(ssyr2k_, float);
ZINTU_SYR2K_PROTOTYPE(dsyr2k_, double);
ZINTU_SYR2K_PROTOTYPE(csyr2k_, zintu_complex_float);
ZINTU_SYR2K_PROTOTYPE(zsyr2k_, zintu_complex_double);
#undef ZINTU_SYR2K_PROTOTYPE
#define ZINTU_GEMMT_PROTOTYPE(name, T)                                                            \
    ZINTU_API void name(const char* uplo, const char* transa, const char* transb, const int* n,   \
                        const int* k, const T* alpha, const T* a, const int* lda, const T* b,     \
                        const int* ldb, const T* beta, T* c, const int* ldc                       \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(transa_len)             \
                        ZINTU_OPTION_LENGTH(transb_len))
ZINTU_GEMMT_PROTOTYPE(sgemmt_, float);
ZINTU_GEMMT_PROTOTYPE(dgemmt_, double);
ZINTU_GEMMT_PROTOTYPE(cgemmt_, zintu_complex_float);
ZINTU_GEMMT_PROTOTYPE(zgemmt_, zintu_complex_double);
#undef ZINTU_GEMMT_PROTOTYPE
/* ---- end of rank-k updates and triangular multiply ---------------------------------------- */
/* ---- Supplied by OpenBLAS (begin) --------------------------------------------------------- */

/* Triangular solve and multiply with a matrix (side "L": op(A)*X = alpha*B or B := alpha*op(A)*B;
   side "R": X*op(A) = alpha*B or B := alpha*B*op(A)), B overwritten by the result. */
#define ZINTU_TRSM_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* side, const char* uplo, const char* transa, const char* diag, \
                        const int* m, const int* n, const T* alpha, const T* a, const int* lda,    \
                        T* b, const int* ldb ZINTU_OPTION_LENGTH(side_len)                          \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(transa_len)              \
                        ZINTU_OPTION_LENGTH(diag_len))
ZINTU_TRSM_PROTOTYPE(strsm_, float);
ZINTU_TRSM_PROTOTYPE(dtrsm_, double);
ZINTU_TRSM_PROTOTYPE(ctrsm_, zintu_complex_float);
ZINTU_TRSM_PROTOTYPE(ztrsm_, zintu_complex_double);
ZINTU_TRSM_PROTOTYPE(strmm_, float);
ZINTU_TRSM_PROTOTYPE(dtrmm_, double);
ZINTU_TRSM_PROTOTYPE(ctrmm_, zintu_complex_float);
ZINTU_TRSM_PROTOTYPE(ztrmm_, zintu_complex_double);
#undef ZINTU_TRSM_PROTOTYPE

/* Triangular solve with a vector: op(A)*x = b, x overwritten by the solution. */
#define ZINTU_TRSV_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* uplo, const char* trans, const char* diag, const int* n,      \
                        const T* a, const int* lda, T* x, const int* incx                          \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len)               \
                        ZINTU_OPTION_LENGTH(diag_len))
ZINTU_TRSV_PROTOTYPE(strsv_, float);
ZINTU_TRSV_PROTOTYPE(dtrsv_, double);
ZINTU_TRSV_PROTOTYPE(ctrsv_, zintu_complex_float);
ZINTU_TRSV_PROTOTYPE(ztrsv_, zintu_complex_double);
#undef ZINTU_TRSV_PROTOTYPE

/* Hermitian rank-2k update of the uplo triangle of C: C := alpha*A*B^H + conj(alpha)*B*A^H +
   beta*C (trans "N") or alpha*A^H*B + conj(alpha)*B^H*A + beta*C (trans "C"); beta is real. */
#define ZINTU_HER2K_PROTOTYPE(name, T, R)                                                           \
    ZINTU_API void name(const char* uplo, const char* trans, const int* n, const int* k,           \
                        const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,    \
                        const R* beta, T* c, const int* ldc ZINTU_OPTION_LENGTH(uplo_len)          \
                        ZINTU_OPTION_LENGTH(trans_len))
ZINTU_HER2K_PROTOTYPE(cher2k_, zintu_complex_float, float);
ZINTU_HER2K_PROTOTYPE(zher2k_, zintu_complex_double, double);
#undef ZINTU_HER2K_PROTOTYPE

/* ---- Supplied by OpenBLAS (end) ----------------------------------------------------------- */

ZINTU_EXTERN_C_END

#undef ZINTU_OPTION_LENGTH

#endif
