// The binding unit clag_gemm_chooser: the thirteen exported level-3 entry points of the matrix-
// multiply families GEMM (gemm/) and SYMM (symm/), hgemm_, ?gemm_, ?gemm3m_, ?symm_ and ?hemm_,
// and their binding group; it sits above both families. Each entry point jumps through a binding
// that its first call, or the group's start-up initialiser, sets once to the front end of the
// decided target (GEMM: gemm_frontend.h; SYMM and HEMM: symm_frontend.h). Either way the
// scalable-vector kernel records are initialised before the first GEMM binding is made: a
// client's global constructor may call an entry point before this unit's initialiser has run.
#include <complex>

#include "infrastructure/ifunc_bind.h"
#include "level3/gemm/gemm_frontend.h"
#include "level3/symm/symm_frontend.h"
#include "targets/targets.h"
#include "zintu/blas.h"

using zintu::clag::spec::initialise_sve_kernel_specs;

// Each entry point with its binding zintu_clag_<name>fptr; the GEMM bindings initialise the
// scalable-vector kernel records before they choose.
#define ZINTU_GEMM_ENTRY(name, T, front)                                                                             \
    constexpr zintu::bind::binding<&zintu::bind::after<                                                              \
        &initialise_sve_kernel_specs,                                                                                \
        &zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::front, true, int, T, T, T)>>>                       \
        zintu_clag_##name##fptr{};                                                                                   \
    extern "C" void name(const char* transa, const char* transb, const int* m, const int* n, const int* k,           \
                         const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta,      \
                         T* c, const int* ldc, int, int) {                                                           \
        zintu_clag_##name##fptr(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                       \
    }
#define ZINTU_SYMM_ENTRY(name, T, front)                                                                             \
    constexpr zintu::bind::binding<                                                                                  \
        &zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::front, true, int, T, T, T)>>                        \
        zintu_clag_##name##fptr{};                                                                                   \
    extern "C" void name(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,             \
                         const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,                \
                         const int* ldc, int, int) {                                                                 \
        zintu_clag_##name##fptr(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                              \
    }
ZINTU_GEMM_ENTRY(hgemm_, __fp16, gemm)
ZINTU_GEMM_ENTRY(dgemm_, double, gemm)
ZINTU_GEMM_ENTRY(sgemm_, float, gemm)
ZINTU_GEMM_ENTRY(cgemm_, std::complex<float>, gemm)
ZINTU_GEMM_ENTRY(zgemm_, std::complex<double>, gemm)
ZINTU_GEMM_ENTRY(cgemm3m_, std::complex<float>, gemm3m)
ZINTU_GEMM_ENTRY(zgemm3m_, std::complex<double>, gemm3m)
ZINTU_SYMM_ENTRY(ssymm_, float, symm)
ZINTU_SYMM_ENTRY(dsymm_, double, symm)
ZINTU_SYMM_ENTRY(csymm_, std::complex<float>, symm)
ZINTU_SYMM_ENTRY(zsymm_, std::complex<double>, symm)
ZINTU_SYMM_ENTRY(chemm_, std::complex<float>, hemm)
ZINTU_SYMM_ENTRY(zhemm_, std::complex<double>, hemm)
#undef ZINTU_GEMM_ENTRY
#undef ZINTU_SYMM_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then the thirteen pointers in
// the order of the entry points above.
ZINTU_BIND_AT_STARTUP(&initialise_sve_kernel_specs, zintu_clag_hgemm_fptr, zintu_clag_dgemm_fptr, zintu_clag_sgemm_fptr,
                      zintu_clag_cgemm_fptr, zintu_clag_zgemm_fptr, zintu_clag_cgemm3m_fptr, zintu_clag_zgemm3m_fptr,
                      zintu_clag_ssymm_fptr, zintu_clag_dsymm_fptr, zintu_clag_csymm_fptr, zintu_clag_zsymm_fptr,
                      zintu_clag_chemm_fptr, zintu_clag_zhemm_fptr);
