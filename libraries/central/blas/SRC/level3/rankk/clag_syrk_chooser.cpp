// The binding unit clag_syrk_chooser: the exported entry points and bindings of all four rank-k
// families, SYRK, SYR2K, HERK and the triangular multiply GEMMT, and the instances of their front
// ends (rankk_frontend.h). Each entry jumps through a binding set once, at start-up or on its
// first call, to the front end of the decided target; the scalable-vector kernel records are
// initialised first.
#include <complex>

#include "infrastructure/ifunc_bind.h"
#include "level3/rankk/rankk_frontend.h"
#include "targets/targets.h"
#include "zintu/blas.h"

using zintu::clag::spec::initialise_sve_kernel_specs;
using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

// Each entry point with its binding zintu_clag_<name>fptr, which initialises the scalable-vector
// kernel records and then chooses the instance of front end front<T, MS> for the decided target.
#define ZINTU_RANKK_BINDING(name, front, T)                                                                   \
    constexpr zintu::bind::binding<&zintu::bind::after<                                                       \
        &initialise_sve_kernel_specs, &zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::front, T)>>>   \
        zintu_clag_##name##fptr{};
#define ZINTU_SYRK_ENTRY(name, front, T, S)                                                                   \
    ZINTU_RANKK_BINDING(name, front, T)                                                                       \
    extern "C" void name(const char* uplo, const char* trans, const int* n, const int* k, const S* alpha,     \
                         const T* a, const int* lda, const S* beta, T* c, const int* ldc, int, int) {         \
        zintu_clag_##name##fptr(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                              \
    }
#define ZINTU_SYR2K_ENTRY(name, T)                                                                            \
    ZINTU_RANKK_BINDING(name, syr2k, T)                                                                       \
    extern "C" void name(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,     \
                         const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,         \
                         const int* ldc, int, int) {                                                          \
        zintu_clag_##name##fptr(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                      \
    }
#define ZINTU_GEMMT_ENTRY(name, T)                                                                              \
    ZINTU_RANKK_BINDING(name, gemmt, T)                                                                         \
    extern "C" void name(const char* uplo, const char* transa, const char* transb, const int* n, const int* k,  \
                         const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta, \
                         T* c, const int* ldc, int, int, int) {                                                 \
        zintu_clag_##name##fptr(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);               \
    }
ZINTU_SYRK_ENTRY(ssyrk_, syrk, float, float)
ZINTU_SYRK_ENTRY(dsyrk_, syrk, double, double)
ZINTU_SYRK_ENTRY(csyrk_, syrk, cfloat, cfloat)
ZINTU_SYRK_ENTRY(zsyrk_, syrk, cdouble, cdouble)
ZINTU_SYR2K_ENTRY(ssyr2k_, float)
ZINTU_SYR2K_ENTRY(dsyr2k_, double)
ZINTU_SYR2K_ENTRY(csyr2k_, cfloat)
ZINTU_SYR2K_ENTRY(zsyr2k_, cdouble)
ZINTU_SYRK_ENTRY(cherk_, herk, cfloat, float)
ZINTU_SYRK_ENTRY(zherk_, herk, cdouble, double)
ZINTU_GEMMT_ENTRY(sgemmt_, float)
ZINTU_GEMMT_ENTRY(dgemmt_, double)
ZINTU_GEMMT_ENTRY(cgemmt_, cfloat)
ZINTU_GEMMT_ENTRY(zgemmt_, cdouble)
#undef ZINTU_RANKK_BINDING
#undef ZINTU_SYRK_ENTRY
#undef ZINTU_SYR2K_ENTRY
#undef ZINTU_GEMMT_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then the fourteen pointers in
// the order of the entry points above.
ZINTU_BIND_AT_STARTUP(&initialise_sve_kernel_specs, zintu_clag_ssyrk_fptr, zintu_clag_dsyrk_fptr, zintu_clag_csyrk_fptr,
                      zintu_clag_zsyrk_fptr, zintu_clag_ssyr2k_fptr, zintu_clag_dsyr2k_fptr, zintu_clag_csyr2k_fptr,
                      zintu_clag_zsyr2k_fptr, zintu_clag_cherk_fptr, zintu_clag_zherk_fptr, zintu_clag_sgemmt_fptr,
                      zintu_clag_dgemmt_fptr, zintu_clag_cgemmt_fptr, zintu_clag_zgemmt_fptr);
