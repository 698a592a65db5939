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


// Declares a family (primary template without definition) and defines its specialisations.
#define ZINTU_FORWARD_GEMM(family)                                                                    \
    template <class T>                                                                                \
    void family(const char* transa, const char* transb, const int* m, const int* n, const int* k,    \
                const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta, \
                T* c, const int* ldc);
#define ZINTU_FORWARD_GEMM_TO(family, T, routine)                                                     \
    template <>                                                                                       \
    inline void family<T>(const char* transa, const char* transb, const int* m, const int* n,        \
                          const int* k, const T* alpha, const T* a, const int* lda, const T* b,       \
                          const int* ldb, const T* beta, T* c, const int* ldc) {                      \
        routine(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                        \
    }

ZINTU_FORWARD_GEMM(gemm)
ZINTU_FORWARD_GEMM_TO(gemm, float, sgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, double, dgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, std::complex<float>, cgemm_)
ZINTU_FORWARD_GEMM_TO(gemm, std::complex<double>, zgemm_)

ZINTU_FORWARD_GEMM(gemm3m)
ZINTU_FORWARD_GEMM_TO(gemm3m, std::complex<float>, cgemm3m_)
ZINTU_FORWARD_GEMM_TO(gemm3m, std::complex<double>, zgemm3m_)

#undef ZINTU_FORWARD_GEMM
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

#define ZINTU_FORWARD_LEVEL1(p, T)                                                                           \
    template <>                                                                                              \
    inline void axpy<T>(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy) {  \
        p##axpy_(n, alpha, x, incx, y, incy);                                                                \
    }                                                                                                        \
    template <>                                                                                              \
    inline void axpby<T>(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y,     \
                         const int* incy) {                                                                  \
        p##axpby_(n, alpha, x, incx, beta, y, incy);                                                         \
    }                                                                                                        \
    template <>                                                                                              \
    inline void waxpby<T>(const int* n, const T* alpha, const T* x, const int* incx, const T* beta,         \
                          const T* y, const int* incy, T* w, const int* incw) {                              \
        p##waxpby_(n, alpha, x, incx, beta, y, incy, w, incw);                                               \
    }                                                                                                        \
    template <>                                                                                              \
    inline void copy<T>(const int* n, const T* x, const int* incx, T* y, const int* incy) {                  \
        p##copy_(n, x, incx, y, incy);                                                                       \
    }
ZINTU_FORWARD_LEVEL1(s, float)
ZINTU_FORWARD_LEVEL1(d, double)
ZINTU_FORWARD_LEVEL1(c, std::complex<float>)
ZINTU_FORWARD_LEVEL1(z, std::complex<double>)
#undef ZINTU_FORWARD_LEVEL1

#define ZINTU_FORWARD_SCAL(name, T, S)                                                                   \
    template <>                                                                                          \
    inline void scal<T, S>(const int* n, const S* alpha, T* x, const int* incx) {                        \
        name##_(n, alpha, x, incx);                                                                      \
    }
ZINTU_FORWARD_SCAL(sscal, float, float)
ZINTU_FORWARD_SCAL(dscal, double, double)
ZINTU_FORWARD_SCAL(csscal, std::complex<float>, float)
ZINTU_FORWARD_SCAL(cscal, std::complex<float>, std::complex<float>)
ZINTU_FORWARD_SCAL(zdscal, std::complex<double>, double)
ZINTU_FORWARD_SCAL(zscal, std::complex<double>, std::complex<double>)
#undef ZINTU_FORWARD_SCAL

// Level 1 reductions, exchange and rotation: dotu, dotc, nrm2, asum, iamax, swap, rot. The
// macros stay defined: ZINTU_FORWARD_LEVEL1_FAMILIES(sfx) and ZINTU_FORWARD_LEVEL1_TYPES(sfx, rsfx)
// also make the families family##sfx over the routines name##rsfx of the tests' reference twins.
#define ZINTU_FORWARD_LEVEL1_FAMILIES(sfx)                                                            \
    template <class T>                                                                                \
    T dotu##sfx(const int* n, const T* x, const int* incx, const T* y, const int* incy);             \
    template <class T>                                                                                \
    T dotc##sfx(const int* n, const T* x, const int* incx, const T* y, const int* incy);             \
    template <class T>                                                                                \
    typename zintu::remove_complex<T>::type nrm2##sfx(const int* n, const T* x, const int* incx);    \
    template <class T>                                                                                \
    typename zintu::remove_complex<T>::type asum##sfx(const int* n, const T* x, const int* incx);    \
    template <class T>                                                                                \
    int iamax##sfx(const int* n, const T* x, const int* incx);                                       \
    template <class T>                                                                                \
    void swap##sfx(const int* n, T* x, const int* incx, T* y, const int* incy);                      \
    template <class T, class C, class S>                                                              \
    void rot##sfx(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, const S* s);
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
#define ZINTU_FORWARD_LEVEL1_TYPES(sfx, rsfx)                                                          \
    ZINTU_FORWARD_DOT(dotu##sfx, float, sdot##rsfx)                                                    \
    ZINTU_FORWARD_DOT(dotu##sfx, double, ddot##rsfx)                                                   \
    ZINTU_FORWARD_DOT(dotu##sfx, std::complex<float>, cdotu##rsfx)                                     \
    ZINTU_FORWARD_DOT(dotu##sfx, std::complex<double>, zdotu##rsfx)                                    \
    ZINTU_FORWARD_DOT(dotc##sfx, std::complex<float>, cdotc##rsfx)                                     \
    ZINTU_FORWARD_DOT(dotc##sfx, std::complex<double>, zdotc##rsfx)                                    \
    ZINTU_FORWARD_REDUCE(nrm2##sfx, float, float, snrm2##rsfx)                                         \
    ZINTU_FORWARD_REDUCE(nrm2##sfx, double, double, dnrm2##rsfx)                                       \
    ZINTU_FORWARD_REDUCE(nrm2##sfx, float, std::complex<float>, scnrm2##rsfx)                          \
    ZINTU_FORWARD_REDUCE(nrm2##sfx, double, std::complex<double>, dznrm2##rsfx)                        \
    ZINTU_FORWARD_REDUCE(asum##sfx, float, float, sasum##rsfx)                                         \
    ZINTU_FORWARD_REDUCE(asum##sfx, double, double, dasum##rsfx)                                       \
    ZINTU_FORWARD_REDUCE(asum##sfx, float, std::complex<float>, scasum##rsfx)                          \
    ZINTU_FORWARD_REDUCE(asum##sfx, double, std::complex<double>, dzasum##rsfx)                        \
    ZINTU_FORWARD_REDUCE(iamax##sfx, int, float, isamax##rsfx)                                         \
    ZINTU_FORWARD_REDUCE(iamax##sfx, int, double, idamax##rsfx)                                        \
    ZINTU_FORWARD_REDUCE(iamax##sfx, int, std::complex<float>, icamax##rsfx)                           \
    ZINTU_FORWARD_REDUCE(iamax##sfx, int, std::complex<double>, izamax##rsfx)                          \
    ZINTU_FORWARD_SWAP(swap##sfx, float, sswap##rsfx)                                                  \
    ZINTU_FORWARD_SWAP(swap##sfx, double, dswap##rsfx)                                                 \
    ZINTU_FORWARD_SWAP(swap##sfx, std::complex<float>, cswap##rsfx)                                    \
    ZINTU_FORWARD_SWAP(swap##sfx, std::complex<double>, zswap##rsfx)                                   \
    ZINTU_FORWARD_ROT(rot##sfx, float, float, float, srot##rsfx)                                       \
    ZINTU_FORWARD_ROT(rot##sfx, double, double, double, drot##rsfx)                                    \
    ZINTU_FORWARD_ROT(rot##sfx, std::complex<float>, float, float, csrot##rsfx)                        \
    ZINTU_FORWARD_ROT(rot##sfx, std::complex<float>, float, std::complex<float>, crot##rsfx)           \
    ZINTU_FORWARD_ROT(rot##sfx, std::complex<double>, double, double, zdrot##rsfx)                     \
    ZINTU_FORWARD_ROT(rot##sfx, std::complex<double>, double, std::complex<double>, zrot##rsfx)

ZINTU_FORWARD_LEVEL1_FAMILIES()
ZINTU_FORWARD_LEVEL1_TYPES(, _)

// ---- Level 2: GEMV, GBMV, GER (GERU, GERC) and GERB (GERBU, GERBC) -----------------------------

// The macros stay defined: ZINTU_FORWARD_LEVEL2_FAMILIES(sfx) and ZINTU_FORWARD_LEVEL2_TYPES(sfx,
// rsfx) also make the tests' reference twins gemv_reference .. gerc_reference.
// ger: real GER; geru, gerc: the unconjugated and the conjugated complex forms.
#define ZINTU_FORWARD_LEVEL2_FAMILIES(sfx)                                                                   \
    template <class T>                                                                                       \
    void gemv##sfx(const char* trans, const int* m, const int* n, const T* alpha, const T* a, const int* lda,  \
                   const T* x, const int* incx, const T* beta, T* y, const int* incy);                        \
    template <class T>                                                                                       \
    void gbmv##sfx(const char* trans, const int* m, const int* n, const int* kl, const int* ku, const T* alpha, \
                   const T* a, const int* lda, const T* x, const int* incx, const T* beta, T* y,              \
                   const int* incy);                                                                         \
    template <class T>                                                                                       \
    void ger##sfx(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,        \
                  const int* incy, T* a, const int* lda);                                                    \
    template <class T>                                                                                       \
    void geru##sfx(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,       \
                   const int* incy, T* a, const int* lda);                                                   \
    template <class T>                                                                                       \
    void gerc##sfx(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,       \
                   const int* incy, T* a, const int* lda);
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
#define ZINTU_FORWARD_LEVEL2_TYPES(sfx, rsfx)                                                                \
    ZINTU_FORWARD_GEMV(gemv##sfx, float, sgemv##rsfx)                                                        \
    ZINTU_FORWARD_GEMV(gemv##sfx, double, dgemv##rsfx)                                                       \
    ZINTU_FORWARD_GEMV(gemv##sfx, std::complex<float>, cgemv##rsfx)                                          \
    ZINTU_FORWARD_GEMV(gemv##sfx, std::complex<double>, zgemv##rsfx)                                         \
    ZINTU_FORWARD_GBMV(gbmv##sfx, float, sgbmv##rsfx)                                                        \
    ZINTU_FORWARD_GBMV(gbmv##sfx, double, dgbmv##rsfx)                                                       \
    ZINTU_FORWARD_GBMV(gbmv##sfx, std::complex<float>, cgbmv##rsfx)                                          \
    ZINTU_FORWARD_GBMV(gbmv##sfx, std::complex<double>, zgbmv##rsfx)                                         \
    ZINTU_FORWARD_RANK1(ger##sfx, float, sger##rsfx)                                                         \
    ZINTU_FORWARD_RANK1(ger##sfx, double, dger##rsfx)                                                        \
    ZINTU_FORWARD_RANK1(geru##sfx, std::complex<float>, cgeru##rsfx)                                         \
    ZINTU_FORWARD_RANK1(geru##sfx, std::complex<double>, zgeru##rsfx)                                        \
    ZINTU_FORWARD_RANK1(gerc##sfx, std::complex<float>, cgerc##rsfx)                                         \
    ZINTU_FORWARD_RANK1(gerc##sfx, std::complex<double>, zgerc##rsfx)

ZINTU_FORWARD_LEVEL2_FAMILIES()
ZINTU_FORWARD_LEVEL2_TYPES(, _)
// ger also takes the complex types, as the unconjugated update (geru).
ZINTU_FORWARD_RANK1(ger, std::complex<float>, cgeru_)
ZINTU_FORWARD_RANK1(ger, std::complex<double>, zgeru_)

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

// The families; ZINTU_FORWARD_SYMMETRIC_VECTOR_FAMILIES(sfx) and ..._TYPES(sfx, rsfx) also make
// the tests' reference twins (TRSV, OpenBLAS's, has none).
//   trmv: x := op(A)*x; tbmv: the same on a band of k off-diagonals; trsv: op(A)*x = b, solved in x.
//   symv: real SYMV and the complex-symmetric CSYMV / ZSYMV; hemv: complex Hermitian; sbmv, hbmv:
//   the band forms; syr, her (alpha real), syr2, her2: the rank-1 and rank-2 updates.
#define ZINTU_FORWARD_SYMMETRIC_VECTOR_FAMILIES(sfx)                                                         \
    template <class T>                                                                                       \
    void trmv##sfx(const char* uplo, const char* trans, const char* diag, const int* n, const T* a,          \
                   const int* lda, T* x, const int* incx);                                                   \
    template <class T>                                                                                       \
    void tbmv##sfx(const char* uplo, const char* trans, const char* diag, const int* n, const int* k,        \
                   const T* a, const int* lda, T* x, const int* incx);                                       \
    template <class T>                                                                                       \
    void symv##sfx(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,   \
                   const int* incx, const T* beta, T* y, const int* incy);                                   \
    template <class T>                                                                                       \
    void hemv##sfx(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,   \
                   const int* incx, const T* beta, T* y, const int* incy);                                   \
    template <class T>                                                                                       \
    void sbmv##sfx(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda, \
                   const T* x, const int* incx, const T* beta, T* y, const int* incy);                       \
    template <class T>                                                                                       \
    void hbmv##sfx(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda, \
                   const T* x, const int* incx, const T* beta, T* y, const int* incy);                       \
    template <class T>                                                                                       \
    void syr##sfx(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, T* a,         \
                  const int* lda);                                                                           \
    template <class T>                                                                                       \
    void her##sfx(const char* uplo, const int* n, const typename zintu::remove_complex<T>::type* alpha,      \
                  const T* x, const int* incx, T* a, const int* lda);                                        \
    template <class T>                                                                                       \
    void syr2##sfx(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,  \
                   const int* incy, T* a, const int* lda);                                                   \
    template <class T>                                                                                       \
    void her2##sfx(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,  \
                   const int* incy, T* a, const int* lda);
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
#define ZINTU_FORWARD_SYMMETRIC_VECTOR_TYPES(sfx, rsfx)                                                      \
    ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv##sfx, float, strmv##rsfx)                                           \
    ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv##sfx, double, dtrmv##rsfx)                                          \
    ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv##sfx, std::complex<float>, ctrmv##rsfx)                             \
    ZINTU_FORWARD_TRIANGULAR_VECTOR(trmv##sfx, std::complex<double>, ztrmv##rsfx)                            \
    ZINTU_FORWARD_TBMV(tbmv##sfx, float, stbmv##rsfx)                                                        \
    ZINTU_FORWARD_TBMV(tbmv##sfx, double, dtbmv##rsfx)                                                       \
    ZINTU_FORWARD_TBMV(tbmv##sfx, std::complex<float>, ctbmv##rsfx)                                          \
    ZINTU_FORWARD_TBMV(tbmv##sfx, std::complex<double>, ztbmv##rsfx)                                         \
    ZINTU_FORWARD_SYMV(symv##sfx, float, ssymv##rsfx)                                                        \
    ZINTU_FORWARD_SYMV(symv##sfx, double, dsymv##rsfx)                                                       \
    ZINTU_FORWARD_SYMV(symv##sfx, std::complex<float>, csymv##rsfx)                                          \
    ZINTU_FORWARD_SYMV(symv##sfx, std::complex<double>, zsymv##rsfx)                                         \
    ZINTU_FORWARD_SYMV(hemv##sfx, std::complex<float>, chemv##rsfx)                                          \
    ZINTU_FORWARD_SYMV(hemv##sfx, std::complex<double>, zhemv##rsfx)                                         \
    ZINTU_FORWARD_SBMV(sbmv##sfx, float, ssbmv##rsfx)                                                        \
    ZINTU_FORWARD_SBMV(sbmv##sfx, double, dsbmv##rsfx)                                                       \
    ZINTU_FORWARD_SBMV(sbmv##sfx, std::complex<float>, csbmv##rsfx)                                          \
    ZINTU_FORWARD_SBMV(sbmv##sfx, std::complex<double>, zsbmv##rsfx)                                         \
    ZINTU_FORWARD_SBMV(hbmv##sfx, std::complex<float>, chbmv##rsfx)                                          \
    ZINTU_FORWARD_SBMV(hbmv##sfx, std::complex<double>, zhbmv##rsfx)                                         \
    ZINTU_FORWARD_SYR(syr##sfx, float, float, ssyr##rsfx)                                                    \
    ZINTU_FORWARD_SYR(syr##sfx, double, double, dsyr##rsfx)                                                  \
    ZINTU_FORWARD_SYR(syr##sfx, std::complex<float>, std::complex<float>, csyr##rsfx)                        \
    ZINTU_FORWARD_SYR(syr##sfx, std::complex<double>, std::complex<double>, zsyr##rsfx)                      \
    ZINTU_FORWARD_SYR(her##sfx, std::complex<float>, float, cher##rsfx)                                      \
    ZINTU_FORWARD_SYR(her##sfx, std::complex<double>, double, zher##rsfx)                                    \
    ZINTU_FORWARD_SYR2(syr2##sfx, float, ssyr2##rsfx)                                                        \
    ZINTU_FORWARD_SYR2(syr2##sfx, double, dsyr2##rsfx)                                                       \
    ZINTU_FORWARD_SYR2(her2##sfx, std::complex<float>, cher2##rsfx)                                          \
    ZINTU_FORWARD_SYR2(her2##sfx, std::complex<double>, zher2##rsfx)

ZINTU_FORWARD_SYMMETRIC_VECTOR_FAMILIES()
ZINTU_FORWARD_SYMMETRIC_VECTOR_TYPES(, _)

template <class T>
void trsv(const char* uplo, const char* trans, const char* diag, const int* n, const T* a, const int* lda, T* x,
          const int* incx);
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, float, strsv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, double, dtrsv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, std::complex<float>, ctrsv_)
ZINTU_FORWARD_TRIANGULAR_VECTOR(trsv, std::complex<double>, ztrsv_)

// ---- Level 3: SYRK, HERK, SYR2K, and GEMMT (which has no twin) ------------------------------------

// herk takes real alpha and beta.
#define ZINTU_FORWARD_RANKK_FAMILIES(sfx)                                                                    \
    template <class T>                                                                                       \
    void syrk##sfx(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,          \
                   const T* a, const int* lda, const T* beta, T* c, const int* ldc);                         \
    template <class T>                                                                                       \
    void herk##sfx(const char* uplo, const char* trans, const int* n, const int* k,                          \
                   const typename zintu::remove_complex<T>::type* alpha, const T* a, const int* lda,         \
                   const typename zintu::remove_complex<T>::type* beta, T* c, const int* ldc);               \
    template <class T>                                                                                       \
    void syr2k##sfx(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,         \
                    const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,             \
                    const int* ldc);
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
#define ZINTU_FORWARD_RANKK_TYPES(sfx, rsfx)                                                                 \
    ZINTU_FORWARD_SYRK(syrk##sfx, float, float, ssyrk##rsfx)                                                 \
    ZINTU_FORWARD_SYRK(syrk##sfx, double, double, dsyrk##rsfx)                                               \
    ZINTU_FORWARD_SYRK(syrk##sfx, std::complex<float>, std::complex<float>, csyrk##rsfx)                     \
    ZINTU_FORWARD_SYRK(syrk##sfx, std::complex<double>, std::complex<double>, zsyrk##rsfx)                   \
    ZINTU_FORWARD_SYRK(herk##sfx, std::complex<float>, float, cherk##rsfx)                                   \
    ZINTU_FORWARD_SYRK(herk##sfx, std::complex<double>, double, zherk##rsfx)                                 \
    ZINTU_FORWARD_SYR2K(syr2k##sfx, float, ssyr2k##rsfx)                                                     \
    ZINTU_FORWARD_SYR2K(syr2k##sfx, double, dsyr2k##rsfx)                                                    \
    ZINTU_FORWARD_SYR2K(syr2k##sfx, std::complex<float>, csyr2k##rsfx)                                       \
    ZINTU_FORWARD_SYR2K(syr2k##sfx, std::complex<double>, zsyr2k##rsfx)

ZINTU_FORWARD_RANKK_FAMILIES()
ZINTU_FORWARD_RANKK_TYPES(, _)

// gemmt: C := alpha*op(A)*op(B) + beta*C on the uplo triangle of C only.
template <class T>
void gemmt(const char* uplo, const char* transa, const char* transb, const int* n, const int* k, const T* alpha,
           const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);
#define ZINTU_FORWARD_GEMMT(T, routine)                                                                      \
    template <>                                                                                              \
    inline void gemmt<T>(const char* uplo, const char* transa, const char* transb, const int* n,             \
                         const int* k, const T* alpha, const T* a, const int* lda, const T* b,               \
                         const int* ldb, const T* beta, T* c, const int* ldc) {                              \
        routine(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                            \
    }
ZINTU_FORWARD_GEMMT(float, sgemmt_)
ZINTU_FORWARD_GEMMT(double, dgemmt_)
ZINTU_FORWARD_GEMMT(std::complex<float>, cgemmt_)
ZINTU_FORWARD_GEMMT(std::complex<double>, zgemmt_)
#undef ZINTU_FORWARD_GEMMT

// ---- Remaining families (begin): half GEMM, CBLAS GEMV, direct GEMM, and the routines ----
// ---- OpenBLAS supplies (TRSV, TRMM, TRSM, HER2K) ------------------------------------------------
#include "zintu/direct_gemm.h"

template <>
inline void gemm<__fp16>(const char* transa, const char* transb, const int* m, const int* n, const int* k,
                         const __fp16* alpha, const __fp16* a, const int* lda, const __fp16* b, const int* ldb,
                         const __fp16* beta, __fp16* c, const int* ldc) {
    hgemm_(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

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

// TRSV, TRMM, TRSM and HER2K. The macros stay defined: ZINTU_FORWARD_OPENBLAS_FAMILIES(sfx) and
// ZINTU_FORWARD_OPENBLAS_TYPES(sfx, rsfx) also make the tests' reference twins of TRMM, TRSM
// and HER2K (TRSV has none).
#define ZINTU_FORWARD_TRIANGULAR_FAMILY(family)                                                      \
    template <class T>                                                                               \
    void family(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, \
                const int* n, const T* alpha, const T* a, const int* lda, T* b, const int* ldb);
#define ZINTU_FORWARD_HER2K_FAMILY(family)                                                           \
    template <class T>                                                                               \
    void family(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a, \
                const int* lda, const T* b, const int* ldb, const typename zintu::remove_complex<T>::type* beta, \
                T* c, const int* ldc);
#define ZINTU_FORWARD_OPENBLAS_FAMILIES(sfx)                                                         \
    ZINTU_FORWARD_TRIANGULAR_FAMILY(trmm##sfx)                                                       \
    ZINTU_FORWARD_TRIANGULAR_FAMILY(trsm##sfx)                                                       \
    ZINTU_FORWARD_HER2K_FAMILY(her2k##sfx)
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
#define ZINTU_FORWARD_OPENBLAS_TYPES(sfx, rsfx)                                                      \
    ZINTU_FORWARD_TRIANGULAR(trmm##sfx, float, strmm##rsfx)                                          \
    ZINTU_FORWARD_TRIANGULAR(trmm##sfx, double, dtrmm##rsfx)                                         \
    ZINTU_FORWARD_TRIANGULAR(trmm##sfx, std::complex<float>, ctrmm##rsfx)                            \
    ZINTU_FORWARD_TRIANGULAR(trmm##sfx, std::complex<double>, ztrmm##rsfx)                           \
    ZINTU_FORWARD_TRIANGULAR(trsm##sfx, float, strsm##rsfx)                                          \
    ZINTU_FORWARD_TRIANGULAR(trsm##sfx, double, dtrsm##rsfx)                                         \
    ZINTU_FORWARD_TRIANGULAR(trsm##sfx, std::complex<float>, ctrsm##rsfx)                            \
    ZINTU_FORWARD_TRIANGULAR(trsm##sfx, std::complex<double>, ztrsm##rsfx)                           \
    ZINTU_FORWARD_HER2K(her2k##sfx, std::complex<float>, cher2k##rsfx)                               \
    ZINTU_FORWARD_HER2K(her2k##sfx, std::complex<double>, zher2k##rsfx)

ZINTU_FORWARD_OPENBLAS_FAMILIES()
ZINTU_FORWARD_OPENBLAS_TYPES(, _)


// SYMM and HEMM. The macros stay defined for the tests' twins symm_reference and hemm_reference.
#define ZINTU_FORWARD_SYMM_FAMILIES(sfx)                                                             \
    template <class T>                                                                               \
    void symm##sfx(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,   \
                   const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,      \
                   const int* ldc);                                                                  \
    template <class T>                                                                               \
    void hemm##sfx(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,   \
                   const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,      \
                   const int* ldc);
#define ZINTU_FORWARD_SYMM(family, T, routine)                                                       \
    template <>                                                                                      \
    inline void family<T>(const char* side, const char* uplo, const int* m, const int* n, const T* alpha, \
                          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, \
                          const int* ldc) {                                                          \
        routine(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                              \
    }
#define ZINTU_FORWARD_SYMM_TYPES(sfx, rsfx)                                                          \
    ZINTU_FORWARD_SYMM(symm##sfx, float, ssymm##rsfx)                                                \
    ZINTU_FORWARD_SYMM(symm##sfx, double, dsymm##rsfx)                                               \
    ZINTU_FORWARD_SYMM(symm##sfx, std::complex<float>, csymm##rsfx)                                  \
    ZINTU_FORWARD_SYMM(symm##sfx, std::complex<double>, zsymm##rsfx)                                 \
    ZINTU_FORWARD_SYMM(hemm##sfx, std::complex<float>, chemm##rsfx)                                  \
    ZINTU_FORWARD_SYMM(hemm##sfx, std::complex<double>, zhemm##rsfx)

ZINTU_FORWARD_SYMM_FAMILIES()
ZINTU_FORWARD_SYMM_TYPES(, _)
// ---- Remaining families (end) -------------------------------------------------------------------
