// The binding unit clag_syrk_chooser: the exported entry points and bindings of all four rank-k
// families, SYRK, SYR2K, HERK and the triangular multiply GEMMT, and the instances of their front
// ends (rankk_frontend.h). Each entry jumps through a binding set once, at start-up or on its
// first call, to the front end of the decided target; the scalable-vector kernel records are
// initialised first.
#include <complex>

#include "infrastructure/ifunc_bind.h"
#include "level3/rankk/rankk_frontend.h"
#include "tuning/sve_kernel_specs.h"
#include "zintu/blas.h"

namespace {

using namespace zintu::clag;
using spec::braxen_machine_spec;
using spec::generic_aarch64_machine_spec;
using spec::tevane_m4_machine_spec;
using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

// The instance of front end F for the decided target.
#define ZINTU_RANKK_CHOOSER(front, T)                                                                          \
    front##_front_end_t<T>* choose_##front##_##T() {                                                        \
        spec::initialise_sve_kernel_specs();                                                                 \
        return zintu::bind::three_way(&front<T, generic_aarch64_machine_spec>, &front<T, tevane_m4_machine_spec>, \
                                      &front<T, braxen_machine_spec>);                                        \
    }
ZINTU_RANKK_CHOOSER(syrk, float)
ZINTU_RANKK_CHOOSER(syrk, double)
ZINTU_RANKK_CHOOSER(syrk, cfloat)
ZINTU_RANKK_CHOOSER(syrk, cdouble)
ZINTU_RANKK_CHOOSER(syr2k, float)
ZINTU_RANKK_CHOOSER(syr2k, double)
ZINTU_RANKK_CHOOSER(syr2k, cfloat)
ZINTU_RANKK_CHOOSER(syr2k, cdouble)
ZINTU_RANKK_CHOOSER(herk, cfloat)
ZINTU_RANKK_CHOOSER(herk, cdouble)
ZINTU_RANKK_CHOOSER(gemmt, float)
ZINTU_RANKK_CHOOSER(gemmt, double)
ZINTU_RANKK_CHOOSER(gemmt, cfloat)
ZINTU_RANKK_CHOOSER(gemmt, cdouble)
#undef ZINTU_RANKK_CHOOSER

// Start-up, in this order: the scalable-vector kernel records, then one pointer per entry point.
[[maybe_unused]] const bool sve_kernel_specs_ready = (spec::initialise_sve_kernel_specs(), true);

constexpr zintu::bind::binding<&choose_syrk_float> zintu_clag_ssyrk_fptr{};
constexpr zintu::bind::binding<&choose_syrk_double> zintu_clag_dsyrk_fptr{};
constexpr zintu::bind::binding<&choose_syrk_cfloat> zintu_clag_csyrk_fptr{};
constexpr zintu::bind::binding<&choose_syrk_cdouble> zintu_clag_zsyrk_fptr{};
constexpr zintu::bind::binding<&choose_syr2k_float> zintu_clag_ssyr2k_fptr{};
constexpr zintu::bind::binding<&choose_syr2k_double> zintu_clag_dsyr2k_fptr{};
constexpr zintu::bind::binding<&choose_syr2k_cfloat> zintu_clag_csyr2k_fptr{};
constexpr zintu::bind::binding<&choose_syr2k_cdouble> zintu_clag_zsyr2k_fptr{};
constexpr zintu::bind::binding<&choose_herk_cfloat> zintu_clag_cherk_fptr{};
constexpr zintu::bind::binding<&choose_herk_cdouble> zintu_clag_zherk_fptr{};
constexpr zintu::bind::binding<&choose_gemmt_float> zintu_clag_sgemmt_fptr{};
constexpr zintu::bind::binding<&choose_gemmt_double> zintu_clag_dgemmt_fptr{};
constexpr zintu::bind::binding<&choose_gemmt_cfloat> zintu_clag_cgemmt_fptr{};
constexpr zintu::bind::binding<&choose_gemmt_cdouble> zintu_clag_zgemmt_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_clag_ssyrk_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dsyrk_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_csyrk_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zsyrk_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_ssyr2k_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dsyr2k_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_csyr2k_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zsyr2k_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_cherk_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zherk_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_sgemmt_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dgemmt_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_cgemmt_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zgemmt_fptr);

}  // namespace

#define ZINTU_SYRK_ENTRY(name, T)                                                                                 \
    void name(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a,        \
              const int* lda, const T* beta, T* c, const int* ldc, int, int) {                                   \
        zintu_clag_##name##fptr(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                                  \
    }
#define ZINTU_SYR2K_ENTRY(name, T)                                                                                \
    void name(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a,        \
              const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc, int, int) {       \
        zintu_clag_##name##fptr(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                          \
    }
#define ZINTU_HERK_ENTRY(name, T, R)                                                                              \
    void name(const char* uplo, const char* trans, const int* n, const int* k, const R* alpha, const T* a,        \
              const int* lda, const R* beta, T* c, const int* ldc, int, int) {                                   \
        zintu_clag_##name##fptr(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                                  \
    }
#define ZINTU_GEMMT_ENTRY(name, T)                                                                                \
    void name(const char* uplo, const char* transa, const char* transb, const int* n, const int* k,               \
              const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,        \
              const int* ldc, int, int, int) {                                                                   \
        zintu_clag_##name##fptr(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                 \
    }

extern "C" {
ZINTU_SYRK_ENTRY(ssyrk_, float)
ZINTU_SYRK_ENTRY(dsyrk_, double)
ZINTU_SYRK_ENTRY(csyrk_, cfloat)
ZINTU_SYRK_ENTRY(zsyrk_, cdouble)
ZINTU_SYR2K_ENTRY(ssyr2k_, float)
ZINTU_SYR2K_ENTRY(dsyr2k_, double)
ZINTU_SYR2K_ENTRY(csyr2k_, cfloat)
ZINTU_SYR2K_ENTRY(zsyr2k_, cdouble)
ZINTU_HERK_ENTRY(cherk_, cfloat, float)
ZINTU_HERK_ENTRY(zherk_, cdouble, double)
ZINTU_GEMMT_ENTRY(sgemmt_, float)
ZINTU_GEMMT_ENTRY(dgemmt_, double)
ZINTU_GEMMT_ENTRY(cgemmt_, cfloat)
ZINTU_GEMMT_ENTRY(zgemmt_, cdouble)
}
