// The reference twins: the netlib routines linked under the names name_reference_ (they check
// and compute exactly as the reference BLAS does). They live in the test-only archive
// libzintu_reference.a, not in the library. Hidden option lengths may be passed (as in zintu/blas.h).
//
// gemm_reference<T> (and its siblings) reach the twin of T's precision, as the typed forwarders of
// zintu/forwarders.h reach the library's routines.
#pragma once
#include "zintu/blas.h"
#include "zintu/forwarders.h"

extern "C" {

#define ZINTU_GEMM_REFERENCE_PROTOTYPE(name, T)                                                  \
    void name(const char* transa, const char* transb, const int* m, const int* n, const int* k,  \
              const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,            \
              const T* beta, T* c, const int* ldc                                                \
              ZINTU_OPTION_LENGTH(transa_len) ZINTU_OPTION_LENGTH(transb_len))
ZINTU_GEMM_REFERENCE_PROTOTYPE(sgemm_reference_, float);
ZINTU_GEMM_REFERENCE_PROTOTYPE(dgemm_reference_, double);
ZINTU_GEMM_REFERENCE_PROTOTYPE(cgemm_reference_, std::complex<float>);
ZINTU_GEMM_REFERENCE_PROTOTYPE(zgemm_reference_, std::complex<double>);
#undef ZINTU_GEMM_REFERENCE_PROTOTYPE

#define ZINTU_GEMV_REFERENCE_PROTOTYPE(name, T)                                                      \
    void name(const char* trans, const int* m, const int* n, const T* alpha, const T* a, const int* lda, \
              const T* x, const int* incx, const T* beta, T* y, const int* incy                      \
              ZINTU_OPTION_LENGTH(trans_len))
ZINTU_GEMV_REFERENCE_PROTOTYPE(sgemv_reference_, float);
ZINTU_GEMV_REFERENCE_PROTOTYPE(dgemv_reference_, double);
ZINTU_GEMV_REFERENCE_PROTOTYPE(cgemv_reference_, std::complex<float>);
ZINTU_GEMV_REFERENCE_PROTOTYPE(zgemv_reference_, std::complex<double>);
#undef ZINTU_GEMV_REFERENCE_PROTOTYPE

// ---- TRMV and TBMV twins ----
#define ZINTU_TRMV_REFERENCE_PROTOTYPE(name, T)                                                          \
    void name(const char* uplo, const char* trans, const char* diag, const int* n, const T* a, const int* lda, \
              T* x, const int* incx ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len)          \
              ZINTU_OPTION_LENGTH(diag_len))
ZINTU_TRMV_REFERENCE_PROTOTYPE(strmv_reference_, float);
ZINTU_TRMV_REFERENCE_PROTOTYPE(dtrmv_reference_, double);
ZINTU_TRMV_REFERENCE_PROTOTYPE(ctrmv_reference_, std::complex<float>);
ZINTU_TRMV_REFERENCE_PROTOTYPE(ztrmv_reference_, std::complex<double>);
#undef ZINTU_TRMV_REFERENCE_PROTOTYPE
#define ZINTU_TBMV_REFERENCE_PROTOTYPE(name, T)                                                          \
    void name(const char* uplo, const char* trans, const char* diag, const int* n, const int* k, const T* a, \
              const int* lda, T* x, const int* incx ZINTU_OPTION_LENGTH(uplo_len)                         \
              ZINTU_OPTION_LENGTH(trans_len) ZINTU_OPTION_LENGTH(diag_len))
ZINTU_TBMV_REFERENCE_PROTOTYPE(stbmv_reference_, float);
ZINTU_TBMV_REFERENCE_PROTOTYPE(dtbmv_reference_, double);
ZINTU_TBMV_REFERENCE_PROTOTYPE(ctbmv_reference_, std::complex<float>);
ZINTU_TBMV_REFERENCE_PROTOTYPE(ztbmv_reference_, std::complex<double>);
#undef ZINTU_TBMV_REFERENCE_PROTOTYPE
// ---- End of TRMV and TBMV twins ----
// --- SYMM and HEMM twins ---
#define ZINTU_SYMM_REFERENCE_PROTOTYPE(name, T)                                                      \
    void name(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,        \
              const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,           \
              const int* ldc ZINTU_OPTION_LENGTH(side_len) ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYMM_REFERENCE_PROTOTYPE(ssymm_reference_, float);
ZINTU_SYMM_REFERENCE_PROTOTYPE(dsymm_reference_, double);
ZINTU_SYMM_REFERENCE_PROTOTYPE(csymm_reference_, std::complex<float>);
ZINTU_SYMM_REFERENCE_PROTOTYPE(zsymm_reference_, std::complex<double>);
ZINTU_SYMM_REFERENCE_PROTOTYPE(chemm_reference_, std::complex<float>);
ZINTU_SYMM_REFERENCE_PROTOTYPE(zhemm_reference_, std::complex<double>);
#undef ZINTU_SYMM_REFERENCE_PROTOTYPE
// --- end SYMM and HEMM twins ---

// ---- SYMV, HEMV, SBMV, HBMV, SYR, HER, SYR2, HER2 twins (csbmv_reference_ and zsbmv_reference_ are the
// library's own, declared in zintu/blas.h) ----
#define ZINTU_SYMV_REFERENCE_PROTOTYPE(name, T)                                                          \
    void name(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,   \
              const int* incx, const T* beta, T* y, const int* incy ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYMV_REFERENCE_PROTOTYPE(ssymv_reference_, float);
ZINTU_SYMV_REFERENCE_PROTOTYPE(dsymv_reference_, double);
ZINTU_SYMV_REFERENCE_PROTOTYPE(csymv_reference_, std::complex<float>);
ZINTU_SYMV_REFERENCE_PROTOTYPE(zsymv_reference_, std::complex<double>);
ZINTU_SYMV_REFERENCE_PROTOTYPE(chemv_reference_, std::complex<float>);
ZINTU_SYMV_REFERENCE_PROTOTYPE(zhemv_reference_, std::complex<double>);
#undef ZINTU_SYMV_REFERENCE_PROTOTYPE
#define ZINTU_SBMV_REFERENCE_PROTOTYPE(name, T)                                                          \
    void name(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda, \
              const T* x, const int* incx, const T* beta, T* y, const int* incy ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SBMV_REFERENCE_PROTOTYPE(ssbmv_reference_, float);
ZINTU_SBMV_REFERENCE_PROTOTYPE(dsbmv_reference_, double);
ZINTU_SBMV_REFERENCE_PROTOTYPE(chbmv_reference_, std::complex<float>);
ZINTU_SBMV_REFERENCE_PROTOTYPE(zhbmv_reference_, std::complex<double>);
#undef ZINTU_SBMV_REFERENCE_PROTOTYPE
#define ZINTU_SYR_REFERENCE_PROTOTYPE(name, T, S)                                                        \
    void name(const char* uplo, const int* n, const S* alpha, const T* x, const int* incx, T* a,        \
              const int* lda ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYR_REFERENCE_PROTOTYPE(ssyr_reference_, float, float);
ZINTU_SYR_REFERENCE_PROTOTYPE(dsyr_reference_, double, double);
ZINTU_SYR_REFERENCE_PROTOTYPE(csyr_reference_, std::complex<float>, std::complex<float>);
ZINTU_SYR_REFERENCE_PROTOTYPE(zsyr_reference_, std::complex<double>, std::complex<double>);
ZINTU_SYR_REFERENCE_PROTOTYPE(cher_reference_, std::complex<float>, float);
ZINTU_SYR_REFERENCE_PROTOTYPE(zher_reference_, std::complex<double>, double);
#undef ZINTU_SYR_REFERENCE_PROTOTYPE
#define ZINTU_SYR2_REFERENCE_PROTOTYPE(name, T)                                                          \
    void name(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,  \
              const int* incy, T* a, const int* lda ZINTU_OPTION_LENGTH(uplo_len))
ZINTU_SYR2_REFERENCE_PROTOTYPE(ssyr2_reference_, float);
ZINTU_SYR2_REFERENCE_PROTOTYPE(dsyr2_reference_, double);
ZINTU_SYR2_REFERENCE_PROTOTYPE(cher2_reference_, std::complex<float>);
ZINTU_SYR2_REFERENCE_PROTOTYPE(zher2_reference_, std::complex<double>);
#undef ZINTU_SYR2_REFERENCE_PROTOTYPE
// ---- End of SYMV ... HER2 twins ----

}

template <class T>
void gemm_reference(const char* transa, const char* transb, const int* m, const int* n, const int* k,
                    const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta,
                    T* c, const int* ldc);
#define ZINTU_FORWARD_GEMM_REFERENCE(T, routine)                                                       \
    template <>                                                                                      \
    inline void gemm_reference<T>(const char* transa, const char* transb, const int* m, const int* n, \
                                  const int* k, const T* alpha, const T* a, const int* lda,          \
                                  const T* b, const int* ldb, const T* beta, T* c, const int* ldc) { \
        routine(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                       \
    }
ZINTU_FORWARD_GEMM_REFERENCE(__fp16, hgemm_reference_)  // the library's own (zintu/blas.h)
ZINTU_FORWARD_GEMM_REFERENCE(float, sgemm_reference_)
ZINTU_FORWARD_GEMM_REFERENCE(double, dgemm_reference_)
ZINTU_FORWARD_GEMM_REFERENCE(std::complex<float>, cgemm_reference_)
ZINTU_FORWARD_GEMM_REFERENCE(std::complex<double>, zgemm_reference_)
#undef ZINTU_FORWARD_GEMM_REFERENCE

// ---- Rank-k update twins ------------------------------------------------------------------------
extern "C" {
#define ZINTU_SYRK_REFERENCE_PROTOTYPE(name, T, S)                                                       \
    void name(const char* uplo, const char* trans, const int* n, const int* k, const S* alpha, const T* a, \
              const int* lda, const S* beta, T* c, const int* ldc                                         \
              ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len))
ZINTU_SYRK_REFERENCE_PROTOTYPE(ssyrk_reference_, float, float);
ZINTU_SYRK_REFERENCE_PROTOTYPE(dsyrk_reference_, double, double);
ZINTU_SYRK_REFERENCE_PROTOTYPE(csyrk_reference_, std::complex<float>, std::complex<float>);
ZINTU_SYRK_REFERENCE_PROTOTYPE(zsyrk_reference_, std::complex<double>, std::complex<double>);
ZINTU_SYRK_REFERENCE_PROTOTYPE(cherk_reference_, std::complex<float>, float);
ZINTU_SYRK_REFERENCE_PROTOTYPE(zherk_reference_, std::complex<double>, double);
#undef ZINTU_SYRK_REFERENCE_PROTOTYPE
#define ZINTU_SYR2K_REFERENCE_PROTOTYPE(name, T)                                                         \
    void name(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a, \
              const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc             \
              ZINTU_OPTION_LENGTH(uplo_len) ZINTU_OPTION_LENGTH(trans_len))
ZINTU_SYR2K_REFERENCE_PROTOTYPE(ssyr2k_reference_, float);
ZINTU_SYR2K_REFERENCE_PROTOTYPE(dsyr2k_reference_, double);
ZINTU_SYR2K_REFERENCE_PROTOTYPE(csyr2k_reference_, std::complex<float>);
ZINTU_SYR2K_REFERENCE_PROTOTYPE(zsyr2k_reference_, std::complex<double>);
#undef ZINTU_SYR2K_REFERENCE_PROTOTYPE
}
// ---- end of rank-k update twins -----------------------------------------------------------------
// ---- Remaining twins (begin): GEMV, GBMV, GER/GERU/GERC, and TRMM, TRSM, HER2K ---------------
extern "C" {
#define ZINTU_GBMV_REFERENCE_PROTOTYPE(name, T)                                                          \
    void name(const char* trans, const int* m, const int* n, const int* kl, const int* ku, const T* alpha, \
              const T* a, const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy \
              ZINTU_OPTION_LENGTH(trans_len))
ZINTU_GBMV_REFERENCE_PROTOTYPE(sgbmv_reference_, float);
ZINTU_GBMV_REFERENCE_PROTOTYPE(dgbmv_reference_, double);
ZINTU_GBMV_REFERENCE_PROTOTYPE(cgbmv_reference_, std::complex<float>);
ZINTU_GBMV_REFERENCE_PROTOTYPE(zgbmv_reference_, std::complex<double>);
#undef ZINTU_GBMV_REFERENCE_PROTOTYPE

#define ZINTU_GER_REFERENCE_PROTOTYPE(name, T)                                                     \
    void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
              const int* incy, T* a, const int* lda)
ZINTU_GER_REFERENCE_PROTOTYPE(sger_reference_, float);
ZINTU_GER_REFERENCE_PROTOTYPE(dger_reference_, double);
ZINTU_GER_REFERENCE_PROTOTYPE(cgeru_reference_, std::complex<float>);
ZINTU_GER_REFERENCE_PROTOTYPE(zgeru_reference_, std::complex<double>);
ZINTU_GER_REFERENCE_PROTOTYPE(cgerc_reference_, std::complex<float>);
ZINTU_GER_REFERENCE_PROTOTYPE(zgerc_reference_, std::complex<double>);
#undef ZINTU_GER_REFERENCE_PROTOTYPE

#define ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(name, T)                                                    \
    void name(const char* side, const char* uplo, const char* transa, const char* diag, const int* m,    \
              const int* n, const T* alpha, const T* a, const int* lda, T* b, const int* ldb)
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(strmm_reference_, float);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(dtrmm_reference_, double);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(ctrmm_reference_, std::complex<float>);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(ztrmm_reference_, std::complex<double>);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(strsm_reference_, float);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(dtrsm_reference_, double);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(ctrsm_reference_, std::complex<float>);
ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE(ztrsm_reference_, std::complex<double>);
#undef ZINTU_TRIANGULAR_REFERENCE_PROTOTYPE

#define ZINTU_HER2K_REFERENCE_PROTOTYPE(name, T, R)                                                       \
    void name(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a, \
              const int* lda, const T* b, const int* ldb, const R* beta, T* c, const int* ldc)
ZINTU_HER2K_REFERENCE_PROTOTYPE(cher2k_reference_, std::complex<float>, float);
ZINTU_HER2K_REFERENCE_PROTOTYPE(zher2k_reference_, std::complex<double>, double);
#undef ZINTU_HER2K_REFERENCE_PROTOTYPE

// The reference triangular vector solves: the library has no twin family for TRSV (OpenBLAS's
// routines are the library's), the tests compare against these directly.
#define ZINTU_TRSV_REFERENCE_PROTOTYPE(name, T)                                                        \
    void name(const char* uplo, const char* trans, const char* diag, const int* n, const T* a,         \
              const int* lda, T* x, const int* incx)
ZINTU_TRSV_REFERENCE_PROTOTYPE(strsv_reference_, float);
ZINTU_TRSV_REFERENCE_PROTOTYPE(dtrsv_reference_, double);
ZINTU_TRSV_REFERENCE_PROTOTYPE(ctrsv_reference_, std::complex<float>);
ZINTU_TRSV_REFERENCE_PROTOTYPE(ztrsv_reference_, std::complex<double>);
#undef ZINTU_TRSV_REFERENCE_PROTOTYPE
}

ZINTU_FORWARD_LEVEL2_FAMILIES(_reference)
ZINTU_FORWARD_LEVEL2_TYPES(_reference, _reference_)
ZINTU_FORWARD_OPENBLAS_FAMILIES(_reference)
ZINTU_FORWARD_OPENBLAS_TYPES(_reference, _reference_)
ZINTU_FORWARD_SYMM_FAMILIES(_reference)
ZINTU_FORWARD_SYMM_TYPES(_reference, _reference_)
ZINTU_FORWARD_SYMMETRIC_VECTOR_FAMILIES(_reference)
ZINTU_FORWARD_SYMMETRIC_VECTOR_TYPES(_reference, _reference_)
ZINTU_FORWARD_RANKK_FAMILIES(_reference)
ZINTU_FORWARD_RANKK_TYPES(_reference, _reference_)
// ---- Remaining twins (end) --------------------------------------------------------------------
