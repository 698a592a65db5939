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
// ---- Remaining twins (end) --------------------------------------------------------------------
