// The exported level-3 entry points of the matrix-multiply family, hgemm_ .. zgemm3m_, and their
// bindings (the binding group clag_gemm_chooser). Each jumps through a binding
// that its first call, or the start-up initialiser of this unit, sets once to the front end of the
// decided target. Either way the scalable-vector kernel records are initialised before the first
// binding is made: a client's global constructor may call an entry point before this unit's
// initialisers have run.
#include <complex>

#include "level3/gemm/gemm_frontend.h"
#include "infrastructure/ifunc_bind.h"
#include "tuning/sve_kernel_specs.h"
#include "zintu/blas.h"

namespace {

using namespace zintu::clag;
using spec::braxen_machine_spec;
using spec::generic_aarch64_machine_spec;
using spec::tevane_m4_machine_spec;

template <class T>
gemm_front_end_t<T>* bind_gemm() {
    spec::initialise_sve_kernel_specs();
    return zintu::bind::three_way(&gemm<true, int, T, T, T, generic_aarch64_machine_spec>,
                                  &gemm<true, int, T, T, T, tevane_m4_machine_spec>,
                                  &gemm<true, int, T, T, T, braxen_machine_spec>);
}

template <class T>
gemm_front_end_t<T>* bind_gemm3m() {
    spec::initialise_sve_kernel_specs();
    return zintu::bind::three_way(&gemm3m<true, int, T, T, T, generic_aarch64_machine_spec>,
                                  &gemm3m<true, int, T, T, T, tevane_m4_machine_spec>,
                                  &gemm3m<true, int, T, T, T, braxen_machine_spec>);
}

// Start-up, in this order: the scalable-vector kernel records, then one pointer per entry point.
[[maybe_unused]] const bool sve_kernel_specs_ready = (spec::initialise_sve_kernel_specs(), true);

constexpr zintu::bind::binding<&bind_gemm<__fp16>> zintu_clag_hgemm_fptr{};
constexpr zintu::bind::binding<&bind_gemm<double>> zintu_clag_dgemm_fptr{};
constexpr zintu::bind::binding<&bind_gemm<float>> zintu_clag_sgemm_fptr{};
constexpr zintu::bind::binding<&bind_gemm<std::complex<float>>> zintu_clag_cgemm_fptr{};
constexpr zintu::bind::binding<&bind_gemm<std::complex<double>>> zintu_clag_zgemm_fptr{};
constexpr zintu::bind::binding<&bind_gemm3m<std::complex<float>>> zintu_clag_cgemm3m_fptr{};
constexpr zintu::bind::binding<&bind_gemm3m<std::complex<double>>> zintu_clag_zgemm3m_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_clag_hgemm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dgemm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_sgemm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_cgemm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zgemm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_cgemm3m_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zgemm3m_fptr);

}  // namespace

#define ZINTU_GEMM_ENTRY(name, T)                                                                                \
    void name(const char* transa, const char* transb, const int* m, const int* n, const int* k, const T* alpha,   \
              const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc, int,   \
              int) {                                                                                             \
        zintu_clag_##name##fptr(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                    \
    }

extern "C" {
ZINTU_GEMM_ENTRY(hgemm_, __fp16)
ZINTU_GEMM_ENTRY(dgemm_, double)
ZINTU_GEMM_ENTRY(sgemm_, float)
ZINTU_GEMM_ENTRY(cgemm_, std::complex<float>)
ZINTU_GEMM_ENTRY(zgemm_, std::complex<double>)
ZINTU_GEMM_ENTRY(cgemm3m_, std::complex<float>)
ZINTU_GEMM_ENTRY(zgemm3m_, std::complex<double>)
}
