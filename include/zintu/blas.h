/* The classic BLAS calling convention: every argument by address, 32-bit integers, option letters
   as characters. Usable from C (C99 or later) and C++.

   The routines are the rows of zintu/routines.h; this header declares each of them from its row:
     - one prototype macro per shape of parameter list, ZINTU_<SHAPE>_PROTOTYPE(name, types...),
       its parameters in the classic order (the tests declare their reference routines with the
       same macros), all undefined after use: this header leaves no macro of its own behind but its
       include guard;
     - ZINTU_API in front, so the shared library exports it;
     - complex elements as zintu_complex_float / zintu_complex_double: float _Complex and
       double _Complex in C, std::complex<float> and std::complex<double> in C++ (the same layout:
       real part, then imaginary part);
     - one ZINTU_OPTION_LENGTH(name) per option letter after the regular arguments: in C++ a
       defaulted int, so callers may pass a Fortran hidden length or leave it out; in C nothing.
       The library never reads these lengths.

     #define ZINTU_AXPY_PROTOTYPE(name, T) \
         ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy)
     ... and from the row ZINTU_ROUTINE(AXPY, axpy, saxpy_, float):
     ZINTU_AXPY_PROTOTYPE(saxpy_, float);                                                           */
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

/* The argument-error reporter (supplied by OpenBLAS; a program may define its own). */
void xerbla_(const char* name, const int* info, size_t name_length);

/* Support routines: the option-letter test (LSAME), the complex magnitude |re| + |im| (CABS1) and the
   half-precision reference matrix multiply (plain loops, every stored value rounded to half at once;
   argument errors reported as "HGEMM "; returns 0). */
#define ZINTU_LSAME_PROTOTYPE(name, C) ZINTU_API int name(const C* ca, const C* cb)
#define ZINTU_CABS1_PROTOTYPE(name, R) ZINTU_API R name(const R* z)
#define ZINTU_GEMM_REFERENCE_PROTOTYPE(name, T)                                                  \
    ZINTU_API int name(const char* transa, const char* transb, const int* m, const int* n,       \
                       const int* k, const T* alpha, const T* a, const int* lda, const T* b,    \
                       const int* ldb, const T* beta, T* c, const int* ldc)

/* General matrix multiply C := alpha*op(A)*op(B) + beta*C. */
#define ZINTU_GEMM_PROTOTYPE(name, T)                                                           \
    ZINTU_API void name(const char* transa, const char* transb, const int* m, const int* n,     \
                        const int* k, const T* alpha, const T* a, const int* lda, const T* b,   \
                        const int* ldb, const T* beta, T* c, const int* ldc                     \
                        ZINTU_OPTION_LENGTH(transa_len) ZINTU_OPTION_LENGTH(transb_len))

/* --- SYMM and HEMM --- */
/* C := alpha*A*B + beta*C (side "L") or alpha*B*A + beta*C (side "R"), A symmetric (?SYMM; complex
   symmetric: not conjugated) or Hermitian (?HEMM; the diagonal's imaginary parts are not read),
   only the triangle named by uplo ("U" or "L") stored and read; B and C m by n. */
#define ZINTU_SYMM_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* side, const char* uplo, const int* m, const int* n,            \
                        const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,    \
                        const T* beta, T* c, const int* ldc                                        \
                        ZINTU_OPTION_LENGTH(side_len) ZINTU_OPTION_LENGTH(uplo_len))
/* --- end SYMM and HEMM --- */

/* ---- Level 1 ------------------------------------------------------------------------------ */

/* y := alpha*x + y, y := alpha*x + beta*y, w := alpha*x + beta*y, x := alpha*x and y := x over n
   logical elements; a negative increment walks its vector from the high end, a zero one re-reads
   or re-writes the same element. */
#define ZINTU_AXPY_PROTOTYPE(name, T) \
    ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy)
#define ZINTU_AXPBY_PROTOTYPE(name, T)                                                               \
    ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y, \
                        const int* incy)
#define ZINTU_WAXPBY_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const int* n, const T* alpha, const T* x, const int* incx, const T* beta,      \
                        const T* y, const int* incy, T* w, const int* incw)
/* x of element type T scaled by alpha of type S. */
#define ZINTU_SCAL_PROTOTYPE(name, T, S) ZINTU_API void name(const int* n, const S* alpha, T* x, const int* incx)
#define ZINTU_COPY_PROTOTYPE(name, T) \
    ZINTU_API void name(const int* n, const T* x, const int* incx, T* y, const int* incy)

/* Level 1 reductions, exchange and rotation: dot products, Euclidean norms, sums of
   magnitudes, index of the largest magnitude, exchange and plane rotation. The complex dot
   products return their value in registers (float _Complex / double _Complex in C), as gfortran
   does. */
#define ZINTU_DOT_PROTOTYPE(name, T) \
    ZINTU_API T name(const int* n, const T* x, const int* incx, const T* y, const int* incy)

#define ZINTU_REDUCE_PROTOTYPE(name, R, T) ZINTU_API R name(const int* n, const T* x, const int* incx)

#define ZINTU_SWAP_PROTOTYPE(name, T) ZINTU_API void name(const int* n, T* x, const int* incx, T* y, const int* incy)

#define ZINTU_ROT_PROTOTYPE(name, T, C, S)                                                      \
    ZINTU_API void name(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, \
                        const S* s)

/* ---- Level 2: general matrices ------------------------------------------------------------ */

/* y := alpha*op(A)*x + beta*y, op(A) = A ("N"), A^T ("T") or A^H ("C"). */
#define ZINTU_GEMV_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* trans, const int* m, const int* n, const T* alpha, const T* a, \
                        const int* lda, const T* x, const int* incx, const T* beta, T* y,          \
                        const int* incy ZINTU_OPTION_LENGTH(trans_len))

/* The same with A an m by n band matrix of kl sub- and ku super-diagonals in band storage. */
#define ZINTU_GBMV_PROTOTYPE(name, T)                                                                \
    ZINTU_API void name(const char* trans, const int* m, const int* n, const int* kl, const int* ku, \
                        const T* alpha, const T* a, const int* lda, const T* x, const int* incx,     \
                        const T* beta, T* y, const int* incy ZINTU_OPTION_LENGTH(trans_len))

/* A := alpha*x*y^T + A (GERC: alpha*x*y^H + A). */
#define ZINTU_GER_PROTOTYPE(name, T)                                                                  \
    ZINTU_API void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx,      \
                        const T* y, const int* incy, T* a, const int* lda)

/* A := alpha*x*y^T + beta*A (?GERBC: alpha*x*y^H + beta*A). */
#define ZINTU_GERB_PROTOTYPE(name, T)                                                                 \
    ZINTU_API void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx,      \
                        const T* y, const int* incy, const T* beta, T* a, const int* lda)

/* ---- Level 2: symmetric and Hermitian matrices -------------------------------------------- */

/* y := alpha*A*x + beta*y, A n by n symmetric (complex: complex-symmetric, nothing conjugated) or
   Hermitian (HEMV), of which the triangle named by uplo is stored. */
#define ZINTU_SYMV_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, \
                        const T* x, const int* incx, const T* beta, T* y,                          \
                        const int* incy ZINTU_OPTION_LENGTH(uplo_len))

/* The same with A a band matrix of k diagonals on each side, one triangle in band storage. The
   ?sbmv_reference_ forms are plain-loop complex-symmetric versions (no library kernels). */
#define ZINTU_SBMV_PROTOTYPE(name, T)                                                                 \
    ZINTU_API void name(const char* uplo, const int* n, const int* k, const T* alpha, const T* a,      \
                        const int* lda, const T* x, const int* incx, const T* beta, T* y,             \
                        const int* incy ZINTU_OPTION_LENGTH(uplo_len))

/* Rank-1 updates of the stored triangle: A := alpha*x*x^T + A (SYR), alpha*x*x^H + A with a real
   alpha (HER). */
#define ZINTU_SYR_PROTOTYPE(name, T, S)                                                            \
    ZINTU_API void name(const char* uplo, const int* n, const S* alpha, const T* x, const int* incx, \
                        T* a, const int* lda ZINTU_OPTION_LENGTH(uplo_len))

/* Rank-2 updates of the stored triangle: A := alpha*x*y^T + alpha*y*x^T + A (SYR2),
   alpha*x*y^H + conj(alpha)*y*x^H + A (HER2). */
#define ZINTU_SYR2_PROTOTYPE(name, T)                                                              \
    ZINTU_API void name(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, \
                        const T* y, const int* incy, T* a, const int* lda ZINTU_OPTION_LENGTH(uplo_len))
/* ---- Level 2: triangular matrices ----------------------------------------------------------- */

/* x := op(A)*x for an n by n triangular A (uplo "U"/"L", diag "U" unit / "N"), op as in GEMV; the
   same shape for the triangular solve with a vector (TRSV, from OpenBLAS): op(A)*x = b, x
   overwritten by the solution. */
#define ZINTU_TRMV_PROTOTYPE(name, T)                                                               \
    ZINTU_API void name(const char* uplo, const char* trans, const char* diag, const int* n,        \
                        const T* a, const int* lda, T* x, const int* incx                           \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len)                \
                        ZINTU_OPTION_LENGTH(diag_len))

/* The same with A a triangular band matrix of k sub- ("L") or super-diagonals ("U") in band
   storage (lda >= k + 1). */
#define ZINTU_TBMV_PROTOTYPE(name, T)                                                               \
    ZINTU_API void name(const char* uplo, const char* trans, const char* diag, const int* n,        \
                        const int* k, const T* a, const int* lda, T* x, const int* incx             \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len)                \
                        ZINTU_OPTION_LENGTH(diag_len))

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
#define ZINTU_SYR2K_PROTOTYPE(name, T)                                                            \
    ZINTU_API void name(const char* uplo, const char* trans, const int* n, const int* k,          \
                        const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,   \
                        const T* beta, T* c, const int* ldc                                       \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len))
#define ZINTU_GEMMT_PROTOTYPE(name, T)                                                            \
    ZINTU_API void name(const char* uplo, const char* transa, const char* transb, const int* n,   \
                        const int* k, const T* alpha, const T* a, const int* lda, const T* b,     \
                        const int* ldb, const T* beta, T* c, const int* ldc                       \
                        ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(transa_len)             \
                        ZINTU_OPTION_LENGTH(transb_len))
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

/* Hermitian rank-2k update of the uplo triangle of C: C := alpha*A*B^H + conj(alpha)*B*A^H +
   beta*C (trans "N") or alpha*A^H*B + conj(alpha)*B^H*A + beta*C (trans "C"); beta is real. */
#define ZINTU_HER2K_PROTOTYPE(name, T, R)                                                           \
    ZINTU_API void name(const char* uplo, const char* trans, const int* n, const int* k,           \
                        const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,    \
                        const R* beta, T* c, const int* ldc ZINTU_OPTION_LENGTH(uplo_len)          \
                        ZINTU_OPTION_LENGTH(trans_len))

/* ---- Supplied by OpenBLAS (end) ----------------------------------------------------------- */

/* One prototype per row of the routine table. */
#define ZINTU_ROUTINE(shape, family, name, ...) ZINTU_##shape##_PROTOTYPE(name, __VA_ARGS__);
#define ZINTU_OPENBLAS_ROUTINE(shape, family, name, ...) ZINTU_##shape##_PROTOTYPE(name, __VA_ARGS__);
#define ZINTU_SUPPORT_ROUTINE(shape, name, ...) ZINTU_##shape##_PROTOTYPE(name, __VA_ARGS__);
#define ZINTU_FORWARDER(shape, family, name, ...)
#include "zintu/routines.h"
#undef ZINTU_ROUTINE
#undef ZINTU_OPENBLAS_ROUTINE
#undef ZINTU_SUPPORT_ROUTINE
#undef ZINTU_FORWARDER
#undef ZINTU_LSAME_PROTOTYPE
#undef ZINTU_CABS1_PROTOTYPE
#undef ZINTU_GEMM_REFERENCE_PROTOTYPE
#undef ZINTU_GEMM_PROTOTYPE
#undef ZINTU_SYMM_PROTOTYPE
#undef ZINTU_AXPY_PROTOTYPE
#undef ZINTU_AXPBY_PROTOTYPE
#undef ZINTU_WAXPBY_PROTOTYPE
#undef ZINTU_SCAL_PROTOTYPE
#undef ZINTU_COPY_PROTOTYPE
#undef ZINTU_DOT_PROTOTYPE
#undef ZINTU_REDUCE_PROTOTYPE
#undef ZINTU_SWAP_PROTOTYPE
#undef ZINTU_ROT_PROTOTYPE
#undef ZINTU_GEMV_PROTOTYPE
#undef ZINTU_GBMV_PROTOTYPE
#undef ZINTU_GER_PROTOTYPE
#undef ZINTU_GERB_PROTOTYPE
#undef ZINTU_SYMV_PROTOTYPE
#undef ZINTU_SBMV_PROTOTYPE
#undef ZINTU_SYR_PROTOTYPE
#undef ZINTU_SYR2_PROTOTYPE
#undef ZINTU_TRMV_PROTOTYPE
#undef ZINTU_TBMV_PROTOTYPE
#undef ZINTU_SYRK_PROTOTYPE
#undef ZINTU_SYR2K_PROTOTYPE
#undef ZINTU_GEMMT_PROTOTYPE
#undef ZINTU_TRSM_PROTOTYPE
#undef ZINTU_HER2K_PROTOTYPE

ZINTU_EXTERN_C_END

#undef ZINTU_OPTION_LENGTH

#endif
