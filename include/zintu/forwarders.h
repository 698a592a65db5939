// Typed forwarders: one overloaded function template per operation, specialised per element type,
// so that templated code calls the routine of its own precision (gemm<double> is dgemm_, ...).
// Each specialisation only forwards its arguments, in order, and returns the routine's result.
#pragma once
#include <complex>
#include <cstdint>

#include "zintu/blas.h"
#include "zintu/cblas.h"
#include "zintu/matrix_kernels.h"

namespace zintu {
// The real type of an element type.
template <class T> struct remove_complex { using type = T; };
template <class T> struct remove_complex<std::complex<T>> { using type = T; };
}  // namespace zintu


// Each family is a primary template without definition, declared as it stands; a macro per shape
// writes the specialisations, one line ZINTU_FORWARD_<SHAPE>(family, types..., routine) each, and is
// undefined after use (the tests declare their reference families from these lines).
#define ZINTU_FORWARD_GEMM_TO(family, T, routine)                                                     \
    template <>                                                                                       \
    inline void family<T>(const char* transa, const char* transb, const int* m, const int* n,        \
                          const int* k, const T* alpha, const T* a, const int* lda, const T* b,       \
                          const int* ldb, const T* beta, T* c, const int* ldc) {                      \
        routine(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                        \
    }

// The typed forwarder ::gemm<T>: the classic entry point of T (hgemm_ .. zgemm_); inside the
// library zintu::clag::gemm is the front end or the strategy chain, zintu::clag::direct::gemm the
// direct multiply.
template <class T>
void gemm(const char* transa, const char* transb, const int* m, const int* n, const int* k, const T* alpha,
          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);
template <class T>
void gemm3m(const char* transa, const char* transb, const int* m, const int* n, const int* k, const T* alpha,
            const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);

ZINTU_FORWARD_GEMM_TO(gemm, __fp16, hgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, float, sgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, double, dgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, std::complex<float>, cgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, std::complex<double>, zgemm_)

ZINTU_FORWARD_GEMM_TO(gemm3m, std::complex<float>, cgemm3m_)
ZINTU_FORWARD_GEMM_TO(gemm3m, std::complex<double>, zgemm3m_)
#undef ZINTU_FORWARD_GEMM_TO

// The C interface; complex alpha and beta travel by value here and by address below.
template <class T>
void cblas_gemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int m, int n, int k,
                T alpha, const T* a, int lda, const T* b, int ldb, T beta, T* c, int ldc);
template <>
inline void cblas_gemm<float>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int m,
                              int n, int k, float alpha, const float* a, int lda, const float* b, int ldb,
                              float beta, float* c, int ldc) {
    cblas_sgemm(order, transA, transB, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}
template <>
inline void cblas_gemm<double>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int m,
                               int n, int k, double alpha, const double* a, int lda, const double* b,
                               int ldb, double beta, double* c, int ldc) {
    cblas_dgemm(order, transA, transB, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}
template <>
inline void cblas_gemm<std::complex<float>>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA,
                                            CBLAS_TRANSPOSE transB, int m, int n, int k,
                                            std::complex<float> alpha, const std::complex<float>* a,
                                            int lda, const std::complex<float>* b, int ldb,
                                            std::complex<float> beta, std::complex<float>* c, int ldc) {
    cblas_cgemm(order, transA, transB, m, n, k, &alpha, a, lda, b, ldb, &beta, c, ldc);
}
template <>
inline void cblas_gemm<std::complex<double>>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA,
                                             CBLAS_TRANSPOSE transB, int m, int n, int k,
                                             std::complex<double> alpha, const std::complex<double>* a,
                                             int lda, const std::complex<double>* b, int ldb,
                                             std::complex<double> beta, std::complex<double>* c, int ldc) {
    cblas_zgemm(order, transA, transB, m, n, k, &alpha, a, lda, b, ldb, &beta, c, ldc);
}

// Matrix copy, set and scale kernels (half, single, double), sizes as 64-bit values.
template <class T>
void gecpy(std::int64_t m, std::int64_t n, const T* a, std::int64_t lda, T* b, std::int64_t ldb);
template <class T>
void geset(T alpha, std::int64_t m, std::int64_t n, T* a, std::int64_t lda);
template <class T>
void gescal_out_of_place(T alpha, std::int64_t m, std::int64_t n, const T* a, std::int64_t lda, T* b,
                         std::int64_t ldb);

#define ZINTU_FORWARD_MATRIX_KERNELS(T, p)                                                             \
    template <>                                                                                         \
    inline void gecpy<T>(std::int64_t m, std::int64_t n, const T* a, std::int64_t lda, T* b,           \
                         std::int64_t ldb) {                                                            \
        p##gecpy(m, n, a, lda, b, ldb);                                                                 \
    }                                                                                                   \
    template <>                                                                                         \
    inline void geset<T>(T alpha, std::int64_t m, std::int64_t n, T* a, std::int64_t lda) {             \
        p##geset(alpha, m, n, a, lda);                                                                  \
    }                                                                                                   \
    template <>                                                                                         \
    inline void gescal_out_of_place<T>(T alpha, std::int64_t m, std::int64_t n, const T* a,            \
                                       std::int64_t lda, T* b, std::int64_t ldb) {                      \
        p##gescal_out_of_place(alpha, m, n, a, lda, b, ldb);                                            \
    }
ZINTU_FORWARD_MATRIX_KERNELS(__fp16, h)
ZINTU_FORWARD_MATRIX_KERNELS(float, s)
ZINTU_FORWARD_MATRIX_KERNELS(double, d)
#undef ZINTU_FORWARD_MATRIX_KERNELS

// ---- Level 1: AXPY, AXPBY, WAXPBY, SCAL, COPY -----------------------------------------------

template <class T>
void axpy(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy);
template <class T>
void axpby(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void waxpby(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, const T* y,
            const int* incy, T* w, const int* incw);
template <class T>
void copy(const int* n, const T* x, const int* incx, T* y, const int* incy);
// x of element type T scaled by alpha of type S.
template <class T, class S>
void scal(const int* n, const S* alpha, T* x, const int* incx);

#define ZINTU_FORWARD_AXPY(family, T, routine)                                                                \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy) { \
        routine(n, alpha, x, incx, y, incy);                                                                 \
    }
#define ZINTU_FORWARD_AXPBY(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y,    \
                          const int* incy) {                                                                 \
        routine(n, alpha, x, incx, beta, y, incy);                                                           \
    }
#define ZINTU_FORWARD_WAXPBY(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* alpha, const T* x, const int* incx, const T* beta,          \
                          const T* y, const int* incy, T* w, const int* incw) {                              \
        routine(n, alpha, x, incx, beta, y, incy, w, incw);                                                  \
    }
#define ZINTU_FORWARD_COPY(family, T, routine)                                                                \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* x, const int* incx, T* y, const int* incy) {                \
        routine(n, x, incx, y, incy);                                                                        \
    }
#define ZINTU_FORWARD_SCAL(family, T, S, routine)                                                             \
    template <>                                                                                              \
    inline void family<T, S>(const int* n, const S* alpha, T* x, const int* incx) {                          \
        routine(n, alpha, x, incx);                                                                          \
    }
ZINTU_FORWARD_AXPY(axpy, float, saxpy_)
ZINTU_FORWARD_AXPY(axpy, double, daxpy_)
ZINTU_FORWARD_AXPY(axpy, std::complex<float>, caxpy_)
ZINTU_FORWARD_AXPY(axpy, std::complex<double>, zaxpy_)
#undef ZINTU_FORWARD_AXPY
ZINTU_FORWARD_AXPBY(axpby, float, saxpby_)
ZINTU_FORWARD_AXPBY(axpby, double, daxpby_)
ZINTU_FORWARD_AXPBY(axpby, std::complex<float>, caxpby_)
ZINTU_FORWARD_AXPBY(axpby, std::complex<double>, zaxpby_)
#undef ZINTU_FORWARD_AXPBY
ZINTU_FORWARD_WAXPBY(waxpby, float, swaxpby_)
ZINTU_FORWARD_WAXPBY(waxpby, double, dwaxpby_)
ZINTU_FORWARD_WAXPBY(waxpby, std::complex<float>, cwaxpby_)
ZINTU_FORWARD_WAXPBY(waxpby, std::complex<double>, zwaxpby_)
#undef ZINTU_FORWARD_WAXPBY
ZINTU_FORWARD_COPY(copy, float, scopy_)
ZINTU_FORWARD_COPY(copy, double, dcopy_)
ZINTU_FORWARD_COPY(copy, std::complex<float>, ccopy_)
ZINTU_FORWARD_COPY(copy, std::complex<double>, zcopy_)
#undef ZINTU_FORWARD_COPY
ZINTU_FORWARD_SCAL(scal, float, float, sscal_)
ZINTU_FORWARD_SCAL(scal, double, double, dscal_)
ZINTU_FORWARD_SCAL(scal, std::complex<float>, float, csscal_)
ZINTU_FORWARD_SCAL(scal, std::complex<float>, std::complex<float>, cscal_)
ZINTU_FORWARD_SCAL(scal, std::complex<double>, double, zdscal_)
ZINTU_FORWARD_SCAL(scal, std::complex<double>, std::complex<double>, zscal_)
#undef ZINTU_FORWARD_SCAL

// Level 1 reductions, exchange and rotation: dotu, dotc, nrm2, asum, iamax, swap, rot.
#define ZINTU_FORWARD_DOT(family, T, routine)                                                         \
    template <>                                                                                       \
    inline T family<T>(const int* n, const T* x, const int* incx, const T* y, const int* incy) {     \
        return routine(n, x, incx, y, incy);                                                          \
    }
#define ZINTU_FORWARD_REDUCE(family, R, T, routine)                                                   \
    template <>                                                                                       \
    inline R family<T>(const int* n, const T* x, const int* incx) {                                  \
        return routine(n, x, incx);                                                                   \
    }
#define ZINTU_FORWARD_SWAP(family, T, routine)                                                        \
    template <>                                                                                       \
    inline void family<T>(const int* n, T* x, const int* incx, T* y, const int* incy) {              \
        routine(n, x, incx, y, incy);                                                                 \
    }
#define ZINTU_FORWARD_ROT(family, T, C, S, routine)                                                   \
    template <>                                                                                       \
    inline void family<T, C, S>(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, \
                                const S* s) {                                                         \
        routine(n, x, incx, y, incy, c, s);                                                           \
    }

template <class T>
T dotu(const int* n, const T* x, const int* incx, const T* y, const int* incy);
template <class T>
T dotc(const int* n, const T* x, const int* incx, const T* y, const int* incy);
template <class T>
typename zintu::remove_complex<T>::type nrm2(const int* n, const T* x, const int* incx);
template <class T>
typename zintu::remove_complex<T>::type asum(const int* n, const T* x, const int* incx);
template <class T>
int iamax(const int* n, const T* x, const int* incx);
template <class T>
void swap(const int* n, T* x, const int* incx, T* y, const int* incy);
template <class T, class C, class S>
void rot(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, const S* s);
ZINTU_FORWARD_DOT(dotu, float, sdot_)
ZINTU_FORWARD_DOT(dotu, double, ddot_)
ZINTU_FORWARD_DOT(dotu, std::complex<float>, cdotu_)
ZINTU_FORWARD_DOT(dotu, std::complex<double>, zdotu_)
ZINTU_FORWARD_DOT(dotc, std::complex<float>, cdotc_)
ZINTU_FORWARD_DOT(dotc, std::complex<double>, zdotc_)
#undef ZINTU_FORWARD_DOT
ZINTU_FORWARD_REDUCE(nrm2, float, float, snrm2_)
ZINTU_FORWARD_REDUCE(nrm2, double, double, dnrm2_)
ZINTU_FORWARD_REDUCE(nrm2, float, std::complex<float>, scnrm2_)
ZINTU_FORWARD_REDUCE(nrm2, double, std::complex<double>, dznrm2_)
ZINTU_FORWARD_REDUCE(asum, float, float, sasum_)
ZINTU_FORWARD_REDUCE(asum, double, double, dasum_)
ZINTU_FORWARD_REDUCE(asum, float, std::complex<float>, scasum_)
ZINTU_FORWARD_REDUCE(asum, double, std::complex<double>, dzasum_)
ZINTU_FORWARD_REDUCE(iamax, int, float, isamax_)
ZINTU_FORWARD_REDUCE(iamax, int, double, idamax_)
ZINTU_FORWARD_REDUCE(iamax, int, std::complex<float>, icamax_)
ZINTU_FORWARD_REDUCE(iamax, int, std::complex<double>, izamax_)
#undef ZINTU_FORWARD_REDUCE
ZINTU_FORWARD_SWAP(swap, float, sswap_)
ZINTU_FORWARD_SWAP(swap, double, dswap_)
ZINTU_FORWARD_SWAP(swap, std::complex<float>, cswap_)
ZINTU_FORWARD_SWAP(swap, std::complex<double>, zswap_)
#undef ZINTU_FORWARD_SWAP
ZINTU_FORWARD_ROT(rot, float, float, float, srot_)
ZINTU_FORWARD_ROT(rot, double, double, double, drot_)
ZINTU_FORWARD_ROT(rot, std::complex<float>, float, float, csrot_)
ZINTU_FORWARD_ROT(rot, std::complex<float>, float, std::complex<float>, crot_)
ZINTU_FORWARD_ROT(rot, std::complex<double>, double, double, zdrot_)
ZINTU_FORWARD_ROT(rot, std::complex<double>, double, std::complex<double>, zrot_)
#undef ZINTU_FORWARD_ROT

// ---- Level 2: GEMV, GBMV, GER (GERU, GERC) and GERB (GERBU, GERBC) -----------------------------

// ger: real GER; geru, gerc: the unconjugated and the conjugated complex forms.
#define ZINTU_FORWARD_GEMV(family, T, routine)                                                                \
    template <>                                                                                               \
    inline void family<T>(const char* trans, const int* m, const int* n, const T* alpha, const T* a,         \
                          const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy) { \
        routine(trans, m, n, alpha, a, lda, x, incx, beta, y, incy);                                          \
    }
#define ZINTU_FORWARD_GBMV(family, T, routine)                                                                \
    template <>                                                                                               \
    inline void family<T>(const char* trans, const int* m, const int* n, const int* kl, const int* ku,       \
                          const T* alpha, const T* a, const int* lda, const T* x, const int* incx,           \
                          const T* beta, T* y, const int* incy) {                                             \
        routine(trans, m, n, kl, ku, alpha, a, lda, x, incx, beta, y, incy);                                  \
    }
#define ZINTU_FORWARD_RANK1(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
                          const int* incy, T* a, const int* lda) {                                          \
        routine(m, n, alpha, x, incx, y, incy, a, lda);                                                      \
    }

template <class T>
void gemv(const char* trans, const int* m, const int* n, const T* alpha, const T* a, const int* lda,
          const T* x, const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void gbmv(const char* trans, const int* m, const int* n, const int* kl, const int* ku, const T* alpha,
          const T* a, const int* lda, const T* x, const int* incx, const T* beta, T* y,
          const int* incy);
template <class T>
void ger(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
         const int* incy, T* a, const int* lda);
template <class T>
void geru(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
template <class T>
void gerc(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
ZINTU_FORWARD_GEMV(gemv, float, sgemv_)
ZINTU_FORWARD_GEMV(gemv, double, dgemv_)
ZINTU_FORWARD_GEMV(gemv, std::complex<float>, cgemv_)
ZINTU_FORWARD_GEMV(gemv, std::complex<double>, zgemv_)
#undef ZINTU_FORWARD_GEMV
ZINTU_FORWARD_GBMV(gbmv, float, sgbmv_)
ZINTU_FORWARD_GBMV(gbmv, double, dgbmv_)
ZINTU_FORWARD_GBMV(gbmv, std::complex<float>, cgbmv_)
ZINTU_FORWARD_GBMV(gbmv, std::complex<double>, zgbmv_)
#undef ZINTU_FORWARD_GBMV
ZINTU_FORWARD_RANK1(ger, float, sger_)
ZINTU_FORWARD_RANK1(ger, double, dger_)
ZINTU_FORWARD_RANK1(geru, std::complex<float>, cgeru_)
ZINTU_FORWARD_RANK1(geru, std::complex<double>, zgeru_)
ZINTU_FORWARD_RANK1(gerc, std::complex<float>, cgerc_)
ZINTU_FORWARD_RANK1(gerc, std::complex<double>, zgerc_)
// ger also takes the complex types, as the unconjugated update (geru).
ZINTU_FORWARD_RANK1(ger, std::complex<float>, cgeru_)
ZINTU_FORWARD_RANK1(ger, std::complex<double>, zgeru_)
#undef ZINTU_FORWARD_RANK1

// gerb: real; gerbu, gerbc: complex, y unconjugated or conjugated.
template <class T>
void gerb(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
          const T* beta, T* a, const int* lda);
template <class T>
void gerbu(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
           const T* beta, T* a, const int* lda);
template <class T>
void gerbc(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
           const T* beta, T* a, const int* lda);


#define ZINTU_FORWARD_GERB(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
                          const int* incy, const T* beta, T* a, const int* lda) {                           \
        routine(m, n, alpha, x, incx, y, incy, beta, a, lda);                                                \
    }
ZINTU_FORWARD_GERB(gerb, float, sgerb_)
ZINTU_FORWARD_GERB(gerb, double, dgerb_)
ZINTU_FORWARD_GERB(gerbu, std::complex<float>, cgerbu_)
ZINTU_FORWARD_GERB(gerbu, std::complex<double>, zgerbu_)
ZINTU_FORWARD_GERB(gerbc, std::complex<float>, cgerbc_)
ZINTU_FORWARD_GERB(gerbc, std::complex<double>, zgerbc_)
#undef ZINTU_FORWARD_GERB

// ---- Level 2: TRMV, TBMV, TRSV, SYMV, HEMV, SBMV, HBMV, SYR, HER, SYR2, HER2 ---------------------

// The families:
//   trmv: x := op(A)*x; tbmv: the same on a band of k off-diagonals; trsv: op(A)*x = b, solved in x.
//   symv: real SYMV and the complex-symmetric CSYMV / ZSYMV; hemv: complex Hermitian; sbmv, hbmv:
//   the band forms; syr, her (alpha real), syr2, her2: the rank-1 and rank-2 updates.
#define ZINTU_FORWARD_TRIANGULAR_VECTOR(family, T, routine)                                                  \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const char* diag, const int* n, const T* a,   \
                          const int* lda, T* x, const int* incx) {                                           \
        routine(uplo, trans, diag, n, a, lda, x, incx);                                                      \
    }
#define ZINTU_FORWARD_TBMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const char* diag, const int* n, const int* k, \
                          const T* a, const int* lda, T* x, const int* incx) {                               \
        routine(uplo, trans, diag, n, k, a, lda, x, incx);                                                   \
    }
#define ZINTU_FORWARD_SYMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda,        \
                          const T* x, const int* incx, const T* beta, T* y, const int* incy) {               \
        routine(uplo, n, alpha, a, lda, x, incx, beta, y, incy);                                             \
    }
#define ZINTU_FORWARD_SBMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const int* k, const T* alpha, const T* a,          \
                          const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy) { \
        routine(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy);                                          \
    }
#define ZINTU_FORWARD_SYR(family, T, S, routine)                                                             \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const S* alpha, const T* x, const int* incx, T* a, \
                          const int* lda) {                                                                  \
        routine(uplo, n, alpha, x, incx, a, lda);                                                            \
    }
#define ZINTU_FORWARD_SYR2(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx,       \
                          const T* y, const int* incy, T* a, const int* lda) {                               \
        routine(uplo, n, alpha, x, incx, y, incy, a, lda);                                                   \
    }

template <class T>
void trmv(const char* uplo, const char* trans, const char* diag, const int* n, const T* a,
          const int* lda, T* x, const int* incx);
template <class T>
void tbmv(const char* uplo, const char* trans, const char* diag, const int* n, const int* k,
          const T* a, const int* lda, T* x, const int* incx);
template <class T>
void symv(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,
          const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void hemv(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,
          const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void sbmv(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda,
          const T* x, const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void hbmv(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda,
          const T* x, const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void syr(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, T* a,
         const int* lda);
template <class T>
void her(const char* uplo, const int* n, const typename zintu::remove_complex<T>::type* alpha,
         const T* x, const int* incx, T* a, const int* lda);
template <class T>
void syr2(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
template <class T>
void her2(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv, float, strmv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv, double, dtrmv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv, std::complex<float>, ctrmv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv, std::complex<double>, ztrmv_)
ZINTU_FORWARD_TBMV(tbmv, float, stbmv_)
ZINTU_FORWARD_TBMV(tbmv, double, dtbmv_)
ZINTU_FORWARD_TBMV(tbmv, std::complex<float>, ctbmv_)
ZINTU_FORWARD_TBMV(tbmv, std::complex<double>, ztbmv_)
#undef ZINTU_FORWARD_TBMV
ZINTU_FORWARD_SYMV(symv, float, ssymv_)
ZINTU_FORWARD_SYMV(symv, double, dsymv_)
ZINTU_FORWARD_SYMV(symv, std::complex<float>, csymv_)
ZINTU_FORWARD_SYMV(symv, std::complex<double>, zsymv_)
ZINTU_FORWARD_SYMV(hemv, std::complex<float>, chemv_)
ZINTU_FORWARD_SYMV(hemv, std::complex<double>, zhemv_)
#undef ZINTU_FORWARD_SYMV
ZINTU_FORWARD_SBMV(sbmv, float, ssbmv_)
ZINTU_FORWARD_SBMV(sbmv, double, dsbmv_)
ZINTU_FORWARD_SBMV(sbmv, std::complex<float>, csbmv_)
ZINTU_FORWARD_SBMV(sbmv, std::complex<double>, zsbmv_)
ZINTU_FORWARD_SBMV(hbmv, std::complex<float>, chbmv_)
ZINTU_FORWARD_SBMV(hbmv, std::complex<double>, zhbmv_)
#undef ZINTU_FORWARD_SBMV
ZINTU_FORWARD_SYR(syr, float, float, ssyr_)
ZINTU_FORWARD_SYR(syr, double, double, dsyr_)
ZINTU_FORWARD_SYR(syr, std::complex<float>, std::complex<float>, csyr_)
ZINTU_FORWARD_SYR(syr, std::complex<double>, std::complex<double>, zsyr_)
ZINTU_FORWARD_SYR(her, std::complex<float>, float, cher_)
ZINTU_FORWARD_SYR(her, std::complex<double>, double, zher_)
#undef ZINTU_FORWARD_SYR
ZINTU_FORWARD_SYR2(syr2, float, ssyr2_)
ZINTU_FORWARD_SYR2(syr2, double, dsyr2_)
ZINTU_FORWARD_SYR2(her2, std::complex<float>, cher2_)
ZINTU_FORWARD_SYR2(her2, std::complex<double>, zher2_)
#undef ZINTU_FORWARD_SYR2

template <class T>
void trsv(const char* uplo, const char* trans, const char* diag, const int* n, const T* a, const int* lda, T* x,
          const int* incx);
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, float, strsv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, double, dtrsv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, std::complex<float>, ctrsv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, std::complex<double>, ztrsv_)
#undef ZINTU_FORWARD_TRIANGULAR_VECTOR

// ---- Level 3: SYRK, HERK, SYR2K and GEMMT ----------------------------------------------------------

// herk takes real alpha and beta.
#define ZINTU_FORWARD_SYRK(family, T, S, routine)                                                            \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const int* n, const int* k, const S* alpha,   \
                          const T* a, const int* lda, const S* beta, T* c, const int* ldc) {                 \
        routine(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                                             \
    }
#define ZINTU_FORWARD_SYR2K(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,   \
                          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,       \
                          const int* ldc) {                                                                  \
        routine(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                                     \
    }

template <class T>
void syrk(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,
          const T* a, const int* lda, const T* beta, T* c, const int* ldc);
template <class T>
void herk(const char* uplo, const char* trans, const int* n, const int* k,
          const typename zintu::remove_complex<T>::type* alpha, const T* a, const int* lda,
          const typename zintu::remove_complex<T>::type* beta, T* c, const int* ldc);
template <class T>
void syr2k(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,
           const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
           const int* ldc);
ZINTU_FORWARD_SYRK(syrk, float, float, ssyrk_)
ZINTU_FORWARD_SYRK(syrk, double, double, dsyrk_)
ZINTU_FORWARD_SYRK(syrk, std::complex<float>, std::complex<float>, csyrk_)
ZINTU_FORWARD_SYRK(syrk, std::complex<double>, std::complex<double>, zsyrk_)
ZINTU_FORWARD_SYRK(herk, std::complex<float>, float, cherk_)
ZINTU_FORWARD_SYRK(herk, std::complex<double>, double, zherk_)
#undef ZINTU_FORWARD_SYRK
ZINTU_FORWARD_SYR2K(syr2k, float, ssyr2k_)
ZINTU_FORWARD_SYR2K(syr2k, double, dsyr2k_)
ZINTU_FORWARD_SYR2K(syr2k, std::complex<float>, csyr2k_)
ZINTU_FORWARD_SYR2K(syr2k, std::complex<double>, zsyr2k_)
#undef ZINTU_FORWARD_SYR2K

// gemmt: C := alpha*op(A)*op(B) + beta*C on the uplo triangle of C only.
template <class T>
void gemmt(const char* uplo, const char* transa, const char* transb, const int* n, const int* k, const T* alpha,
           const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);
#define ZINTU_FORWARD_GEMMT(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* transa, const char* transb, const int* n,            \
                          const int* k, const T* alpha, const T* a, const int* lda, const T* b,              \
                          const int* ldb, const T* beta, T* c, const int* ldc) {                             \
        routine(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                            \
    }
ZINTU_FORWARD_GEMMT(gemmt, float, sgemmt_)
ZINTU_FORWARD_GEMMT(gemmt, double, dgemmt_)
ZINTU_FORWARD_GEMMT(gemmt, std::complex<float>, cgemmt_)
ZINTU_FORWARD_GEMMT(gemmt, std::complex<double>, zgemmt_)
#undef ZINTU_FORWARD_GEMMT

// ---- Remaining families (begin): CBLAS GEMV, direct GEMM, and the routines -----------------
// ---- OpenBLAS supplies (TRSV, TRMM, TRSM, HER2K) ------------------------------------------------
#include "zintu/direct_gemm.h"

// The C interface's matrix-vector product; complex alpha and beta by value, handed on by address.
template <class T>
void cblas_gemv(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int m, int n, T alpha, const T* a, int lda, const T* x,
                int incx, T beta, T* y, int incy);
#define ZINTU_FORWARD_CBLAS_GEMV(T, routine, by)                                                          \
    template <>                                                                                           \
    inline void cblas_gemv<T>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int m, int n, T alpha, const T* a, \
                              int lda, const T* x, int incx, T beta, T* y, int incy) {                    \
        routine(order, transA, m, n, by alpha, a, lda, x, incx, by beta, y, incy);                        \
    }
ZINTU_FORWARD_CBLAS_GEMV(float, cblas_sgemv, )
ZINTU_FORWARD_CBLAS_GEMV(double, cblas_dgemv, )
ZINTU_FORWARD_CBLAS_GEMV(std::complex<float>, cblas_cgemv, &)
ZINTU_FORWARD_CBLAS_GEMV(std::complex<double>, cblas_zgemv, &)
#undef ZINTU_FORWARD_CBLAS_GEMV

// Direct GEMM (double only).
template <class T>
zintu_status gemm_direct_A_pack(int m, int k, const T* a, int rs_a, int cs_a, T** packed_a);
template <class T>
zintu_status gemm_direct_B_pack(int k, int n, const T* b, int rs_b, int cs_b, T** packed_b);
template <class T>
zintu_status gemm_direct(int m, int n, int k, T alpha, const T* packed_a, const T* packed_b, T beta, T* c, int rs_c,
                         int cs_c);
template <class T>
zintu_status gemm_direct_free(T* packed);
template <>
inline zintu_status gemm_direct_A_pack<double>(int m, int k, const double* a, int rs_a, int cs_a,
                                               double** packed_a) {
    return zintu_dgemm_direct_A_pack(m, k, a, rs_a, cs_a, packed_a);
}
template <>
inline zintu_status gemm_direct_B_pack<double>(int k, int n, const double* b, int rs_b, int cs_b,
                                               double** packed_b) {
    return zintu_dgemm_direct_B_pack(k, n, b, rs_b, cs_b, packed_b);
}
template <>
inline zintu_status gemm_direct<double>(int m, int n, int k, double alpha, const double* packed_a,
                                        const double* packed_b, double beta, double* c, int rs_c, int cs_c) {
    return zintu_dgemm_direct(m, n, k, alpha, packed_a, packed_b, beta, c, rs_c, cs_c);
}
template <>
inline zintu_status gemm_direct_free<double>(double* packed) {
    return zintu_dgemm_direct_free(packed);
}

// TRMM, TRSM and HER2K (TRSV is above).
#define ZINTU_FORWARD_TRIANGULAR(family, T, routine)                                                 \
    template <>                                                                                      \
    inline void family<T>(const char* side, const char* uplo, const char* transa, const char* diag,  \
                          const int* m, const int* n, const T* alpha, const T* a, const int* lda, T* b, \
                          const int* ldb) {                                                          \
        routine(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);                              \
    }
#define ZINTU_FORWARD_HER2K(family, T, routine)                                                      \
    template <>                                                                                      \
    inline void family<T>(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, \
                          const T* a, const int* lda, const T* b, const int* ldb,                   \
                          const typename zintu::remove_complex<T>::type* beta, T* c, const int* ldc) { \
        routine(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                             \
    }

template <class T>
void trmm(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
          const T* alpha, const T* a, const int* lda, T* b, const int* ldb);
template <class T>
void trsm(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
          const T* alpha, const T* a, const int* lda, T* b, const int* ldb);
template <class T>
void her2k(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a,
           const int* lda, const T* b, const int* ldb, const typename zintu::remove_complex<T>::type* beta, T* c,
           const int* ldc);
ZINTU_FORWARD_TRIANGULAR(trmm, float, strmm_)
ZINTU_FORWARD_TRIANGULAR(trmm, double, dtrmm_)
ZINTU_FORWARD_TRIANGULAR(trmm, std::complex<float>, ctrmm_)
ZINTU_FORWARD_TRIANGULAR(trmm, std::complex<double>, ztrmm_)
ZINTU_FORWARD_TRIANGULAR(trsm, float, strsm_)
ZINTU_FORWARD_TRIANGULAR(trsm, double, dtrsm_)
ZINTU_FORWARD_TRIANGULAR(trsm, std::complex<float>, ctrsm_)
ZINTU_FORWARD_TRIANGULAR(trsm, std::complex<double>, ztrsm_)
#undef ZINTU_FORWARD_TRIANGULAR
ZINTU_FORWARD_HER2K(her2k, std::complex<float>, cher2k_)
ZINTU_FORWARD_HER2K(her2k, std::complex<double>, zher2k_)
#undef ZINTU_FORWARD_HER2K

// SYMM and HEMM.
#define ZINTU_FORWARD_SYMM(family, T, routine)                                                       \
    template <>                                                                                      \
    inline void family<T>(const char* side, const char* uplo, const int* m, const int* n, const T* alpha, \
                          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, \
                          const int* ldc) {                                                          \
        routine(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                              \
    }

template <class T>
void symm(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,
          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
          const int* ldc);
template <class T>
void hemm(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,
          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
          const int* ldc);
ZINTU_FORWARD_SYMM(symm, float, ssymm_)
ZINTU_FORWARD_SYMM(symm, double, dsymm_)
ZINTU_FORWARD_SYMM(symm, std::complex<float>, csymm_)
ZINTU_FORWARD_SYMM(symm, std::complex<double>, zsymm_)
ZINTU_FORWARD_SYMM(hemm, std::complex<float>, chemm_)
ZINTU_FORWARD_SYMM(hemm, std::complex<double>, zhemm_)
#undef ZINTU_FORWARD_SYMM
// ---- Remaining families (end) -------------------------------------------------------------------
