// The exported SYMM and HEMM entry points. Each jumps through a binding that its first call, or
// the start-up initialiser of this unit, sets once to the front end of the decided target.
#include <complex>

#include "infrastructure/ifunc_bind.h"
#include "level3/symm/symm_frontend.h"
#include "zintu/blas.h"

namespace {

using namespace zintu::clag;
using spec::braxen_machine_spec;
using spec::generic_aarch64_machine_spec;
using spec::tevane_m4_machine_spec;

// Returns the SYMM front end of element type T, chosen from three instances that differ only in
// the machine-spec tag, given in the order generic, tevane_m4, braxen.
template <class T>
symm_front_end_t<T>* bind_symm() {
    return zintu::bind::three_way(&symm<true, int, T, T, T, generic_aarch64_machine_spec>,
                                  &symm<true, int, T, T, T, tevane_m4_machine_spec>,
                                  &symm<true, int, T, T, T, braxen_machine_spec>);
}

// The HEMM counterpart. It is bound only for the two complex types, the only ones for which hemm
// instances are made.
template <class T>
symm_front_end_t<T>* bind_hemm() {
    return zintu::bind::three_way(&hemm<true, int, T, T, T, generic_aarch64_machine_spec>,
                                  &hemm<true, int, T, T, T, tevane_m4_machine_spec>,
                                  &hemm<true, int, T, T, T, braxen_machine_spec>);
}

// Each name must be zintu_clag_, then the entry name, then fptr, because ZINTU_SYMM_ENTRY pastes
// it that way: ssymm_ gives zintu_clag_ssymm_fptr.
constexpr zintu::bind::binding<&bind_symm<float>> zintu_clag_ssymm_fptr{};
constexpr zintu::bind::binding<&bind_symm<double>> zintu_clag_dsymm_fptr{};
constexpr zintu::bind::binding<&bind_symm<std::complex<float>>> zintu_clag_csymm_fptr{};
constexpr zintu::bind::binding<&bind_symm<std::complex<double>>> zintu_clag_zsymm_fptr{};
constexpr zintu::bind::binding<&bind_hemm<std::complex<float>>> zintu_clag_chemm_fptr{};
constexpr zintu::bind::binding<&bind_hemm<std::complex<double>>> zintu_clag_zhemm_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_clag_ssymm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dsymm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_csymm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zsymm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_chemm_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zhemm_fptr);

}  // namespace

// The two trailing unnamed int parameters are accepted and dropped. Every other argument is passed
// on by address, unchanged, so all checking happens in the bound front end.
#define ZINTU_SYMM_ENTRY(name, T)                                                                               \
    void name(const char* side, const char* uplo, const int* m, const int* n, const T* alpha, const T* a,       \
              const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc, int, int) {      \
        zintu_clag_##name##fptr(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                         \
    }

extern "C" {
// chemm_ and zhemm_ use the same macro yet reach HEMM, because the binding is picked by name, not
// by element type.
ZINTU_SYMM_ENTRY(ssymm_, float)
ZINTU_SYMM_ENTRY(dsymm_, double)
ZINTU_SYMM_ENTRY(csymm_, std::complex<float>)
ZINTU_SYMM_ENTRY(zsymm_, std::complex<double>)
ZINTU_SYMM_ENTRY(chemm_, std::complex<float>)
ZINTU_SYMM_ENTRY(zhemm_, std::complex<double>)
}
