// The reference twins: the netlib routines linked under the names name_reference_ (they check
// and compute exactly as the reference BLAS does). They live in the test-only archive
// libzintu_reference.a, not in the library. They are declared with the prototype macros of
// zintu/blas.h, so each has exactly the parameters of the library routine it stands beside.
//
// gemm_reference<T> (and its siblings) reach the twin of T's precision, as the typed forwarders of
// zintu/forwarders.h reach the library's routines.
#pragma once
#include "zintu/blas.h"
#include "zintu/forwarders.h"

extern "C" {

ZINTU_GEMM_PROTOTYPE(sgemm_reference_, float);
ZINTU_GEMM_PROTOTYPE(dgemm_reference_, double);
ZINTU_GEMM_PROTOTYPE(cgemm_reference_, std::complex<float>);
ZINTU_GEMM_PROTOTYPE(zgemm_reference_, std::complex<double>);

ZINTU_GEMV_PROTOTYPE(sgemv_reference_, float);
ZINTU_GEMV_PROTOTYPE(dgemv_reference_, double);
ZINTU_GEMV_PROTOTYPE(cgemv_reference_, std::complex<float>);
ZINTU_GEMV_PROTOTYPE(zgemv_reference_, std::complex<double>);

// ---- TRMV and TBMV twins ----
ZINTU_TRMV_PROTOTYPE(strmv_reference_, float);
ZINTU_TRMV_PROTOTYPE(dtrmv_reference_, double);
ZINTU_TRMV_PROTOTYPE(ctrmv_reference_, std::complex<float>);
ZINTU_TRMV_PROTOTYPE(ztrmv_reference_, std::complex<double>);
ZINTU_TBMV_PROTOTYPE(stbmv_reference_, float);
ZINTU_TBMV_PROTOTYPE(dtbmv_reference_, double);
ZINTU_TBMV_PROTOTYPE(ctbmv_reference_, std::complex<float>);
ZINTU_TBMV_PROTOTYPE(ztbmv_reference_, std::complex<double>);
// ---- End of TRMV and TBMV twins ----
// --- SYMM and HEMM twins ---
ZINTU_SYMM_PROTOTYPE(ssymm_reference_, float);
ZINTU_SYMM_PROTOTYPE(dsymm_reference_, double);
ZINTU_SYMM_PROTOTYPE(csymm_reference_, std::complex<float>);
ZINTU_SYMM_PROTOTYPE(zsymm_reference_, std::complex<double>);
ZINTU_SYMM_PROTOTYPE(chemm_reference_, std::complex<float>);
ZINTU_SYMM_PROTOTYPE(zhemm_reference_, std::complex<double>);
// --- end SYMM and HEMM twins ---

// ---- SYMV, HEMV, SBMV, HBMV, SYR, HER, SYR2, HER2 twins (csbmv_reference_ and zsbmv_reference_ are the
// library's own, declared in zintu/blas.h) ----
ZINTU_SYMV_PROTOTYPE(ssymv_reference_, float);
ZINTU_SYMV_PROTOTYPE(dsymv_reference_, double);
ZINTU_SYMV_PROTOTYPE(csymv_reference_, std::complex<float>);
ZINTU_SYMV_PROTOTYPE(zsymv_reference_, std::complex<double>);
ZINTU_SYMV_PROTOTYPE(chemv_reference_, std::complex<float>);
ZINTU_SYMV_PROTOTYPE(zhemv_reference_, std::complex<double>);
ZINTU_SBMV_PROTOTYPE(ssbmv_reference_, float);
ZINTU_SBMV_PROTOTYPE(dsbmv_reference_, double);
ZINTU_SBMV_PROTOTYPE(chbmv_reference_, std::complex<float>);
ZINTU_SBMV_PROTOTYPE(zhbmv_reference_, std::complex<double>);
ZINTU_SYR_PROTOTYPE(ssyr_reference_, float, float);
ZINTU_SYR_PROTOTYPE(dsyr_reference_, double, double);
ZINTU_SYR_PROTOTYPE(csyr_reference_, std::complex<float>, std::complex<float>);
ZINTU_SYR_PROTOTYPE(zsyr_reference_, std::complex<double>, std::complex<double>);
ZINTU_SYR_PROTOTYPE(cher_reference_, std::complex<float>, float);
ZINTU_SYR_PROTOTYPE(zher_reference_, std::complex<double>, double);
ZINTU_SYR2_PROTOTYPE(ssyr2_reference_, float);
ZINTU_SYR2_PROTOTYPE(dsyr2_reference_, double);
ZINTU_SYR2_PROTOTYPE(cher2_reference_, std::complex<float>);
ZINTU_SYR2_PROTOTYPE(zher2_reference_, std::complex<double>);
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
ZINTU_SYRK_PROTOTYPE(ssyrk_reference_, float, float);
ZINTU_SYRK_PROTOTYPE(dsyrk_reference_, double, double);
ZINTU_SYRK_PROTOTYPE(csyrk_reference_, std::complex<float>, std::complex<float>);
ZINTU_SYRK_PROTOTYPE(zsyrk_reference_, std::complex<double>, std::complex<double>);
ZINTU_SYRK_PROTOTYPE(cherk_reference_, std::complex<float>, float);
ZINTU_SYRK_PROTOTYPE(zherk_reference_, std::complex<double>, double);
ZINTU_SYR2K_PROTOTYPE(ssyr2k_reference_, float);
ZINTU_SYR2K_PROTOTYPE(dsyr2k_reference_, double);
ZINTU_SYR2K_PROTOTYPE(csyr2k_reference_, std::complex<float>);
ZINTU_SYR2K_PROTOTYPE(zsyr2k_reference_, std::complex<double>);
}
// ---- end of rank-k update twins -----------------------------------------------------------------
// ---- Remaining twins (begin): GEMV, GBMV, GER/GERU/GERC, and TRMM, TRSM, HER2K ---------------
extern "C" {
ZINTU_GBMV_PROTOTYPE(sgbmv_reference_, float);
ZINTU_GBMV_PROTOTYPE(dgbmv_reference_, double);
ZINTU_GBMV_PROTOTYPE(cgbmv_reference_, std::complex<float>);
ZINTU_GBMV_PROTOTYPE(zgbmv_reference_, std::complex<double>);

ZINTU_GER_PROTOTYPE(sger_reference_, float);
ZINTU_GER_PROTOTYPE(dger_reference_, double);
ZINTU_GER_PROTOTYPE(cgeru_reference_, std::complex<float>);
ZINTU_GER_PROTOTYPE(zgeru_reference_, std::complex<double>);
ZINTU_GER_PROTOTYPE(cgerc_reference_, std::complex<float>);
ZINTU_GER_PROTOTYPE(zgerc_reference_, std::complex<double>);

ZINTU_TRSM_PROTOTYPE(strmm_reference_, float);
ZINTU_TRSM_PROTOTYPE(dtrmm_reference_, double);
ZINTU_TRSM_PROTOTYPE(ctrmm_reference_, std::complex<float>);
ZINTU_TRSM_PROTOTYPE(ztrmm_reference_, std::complex<double>);
ZINTU_TRSM_PROTOTYPE(strsm_reference_, float);
ZINTU_TRSM_PROTOTYPE(dtrsm_reference_, double);
ZINTU_TRSM_PROTOTYPE(ctrsm_reference_, std::complex<float>);
ZINTU_TRSM_PROTOTYPE(ztrsm_reference_, std::complex<double>);

ZINTU_HER2K_PROTOTYPE(cher2k_reference_, std::complex<float>, float);
ZINTU_HER2K_PROTOTYPE(zher2k_reference_, std::complex<double>, double);

// The reference triangular vector solves: the library has no twin family for TRSV (OpenBLAS's
// routines are the library's), the tests compare against these directly.
ZINTU_TRSV_PROTOTYPE(strsv_reference_, float);
ZINTU_TRSV_PROTOTYPE(dtrsv_reference_, double);
ZINTU_TRSV_PROTOTYPE(ctrsv_reference_, std::complex<float>);
ZINTU_TRSV_PROTOTYPE(ztrsv_reference_, std::complex<double>);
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
