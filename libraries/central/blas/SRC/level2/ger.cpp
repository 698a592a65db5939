// GER, GERU and GERC, A := alpha*x*y^T + A (GERC: alpha*x*y^H + A): the entry points, bound at
// start-up (unit clag_ger_chooser) to a per-target instance of one template. Each column j with a
// nonzero y_j receives s*x, s = alpha*y_j (conjugated y_j for GERC), through the AXPY kernel of
// the level-1 getters. Columns are visited in blocks of a per-target size, in plain ascending
// order, so the block size never changes a result.
#include <algorithm>
#include <complex>

#include "argument_check.h"
#include "element_traits.h"
#include "level3/frame/clag_spec.h"
#include "level2/ger.h"
#include "level1/level1_routines.h"
#include "tuning/sve_kernel_specs.h"
#include "zintu/blas.h"
#include "zintu/machine.h"

using zintu::blas1::per_type;

namespace zintu::clag {

namespace {

// Columns per block: 0.9 of the level-1 bound (read on every call) on the generic target, fixed
// counts on the others.
template <class T, class MS>
kernel_inttype ger_chunk() {
    if constexpr (std::is_same_v<MS, spec::tevane_m4_machine_spec>) return per_type<T>(14745, 7372, 7372, 3686);
    else if constexpr (std::is_same_v<MS, spec::braxen_machine_spec>) return per_type<T>(7372, 3686, 3686, 1843);
    else return static_cast<kernel_inttype>(0.9 * static_cast<double>(zintu_get_system_l1_max_elements<T>()));
}

template <class T, class MS>
axpy_kernel_t<T>* ger_kernel(kernel_inttype incx) {
    if constexpr (std::is_same_v<MS, spec::braxen_machine_spec>) return zintu_axpy_get_kernel_braxen<T>(incx, 1);
    else return zintu_axpy_get_kernel<T>(incx, 1);
}

template <class T, class MS, bool Conj>
void ger_impl(const int* m_, const int* n_, const T* alpha_, const T* x, const int* incx_, const T* y,
              const int* incy_, T* a, const int* lda_, const char* name) {
    const kernel_inttype m = blas1::widen(m_), n = blas1::widen(n_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    if (!zintu::ger::param_check(m, n, incx, incy, lda, 9, name)) return;
    if (m == 0 || n == 0) return;
    x = blas1::first_element(x, m, incx);
    y = blas1::first_element(y, n, incy);
    const kernel_inttype chunk = ger_chunk<T, MS>();
    axpy_kernel_t<T>* const kernel = ger_kernel<T, MS>(incx);
    const T alpha = *alpha_;
    if (is_zero(alpha)) return;
    for (kernel_inttype j0 = 0; j0 < n; j0 += chunk) {
        const kernel_inttype j1 = std::min(n, j0 + chunk);
        for (kernel_inttype j = j0; j < j1; ++j) {
            T yj = y[j * incy];
            if (is_zero(yj)) continue;
            if constexpr (Conj) yj = std::conj(yj);
            kernel(m, blas1::mul(alpha, yj), x, a + j * lda, incx, 1);
        }
    }
}

}  // namespace

template <class T, class MS>
void ger(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy, T* a,
         const int* lda) {
    static constexpr routine_name name = routine_name::of<T>(is_complex_v<T> ? "GERU " : "GER  ");
    ger_impl<T, MS, false>(m, n, alpha, x, incx, y, incy, a, lda, name.text);
}

template <class T, class MS>
void ger_conj(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
              const int* incy, T* a, const int* lda) {
    static constexpr routine_name name = routine_name::of<T>("GERC ");
    ger_impl<T, MS, true>(m, n, alpha, x, incx, y, incy, a, lda, name.text);
}

}  // namespace zintu::clag

namespace {

using namespace zintu::clag::spec;
using zintu::clag::ger;
using zintu::clag::ger_conj;

template <class T>
constexpr auto choose_ger = &zintu::blas1::choose_three_way<&ger<T, generic_aarch64_machine_spec>,
                                                            &ger<T, tevane_m4_machine_spec>,
                                                            &ger<T, braxen_machine_spec>>;
template <class T>
constexpr auto choose_ger_conj = &zintu::blas1::choose_three_way<&ger_conj<T, generic_aarch64_machine_spec>,
                                                                 &ger_conj<T, tevane_m4_machine_spec>,
                                                                 &ger_conj<T, braxen_machine_spec>>;

// Start-up, in this order: the scalable-vector kernel records, then s, d, cu, zu, cc, zc.
[[maybe_unused]] const bool sve_kernel_specs_ready = (initialise_sve_kernel_specs(), true);
constexpr zintu::bind::binding<choose_ger<float>> zintu_clag_sger_fptr{};
constexpr zintu::bind::binding<choose_ger<double>> zintu_clag_dger_fptr{};
constexpr zintu::bind::binding<choose_ger<std::complex<float>>> zintu_clag_cgeru_fptr{};
constexpr zintu::bind::binding<choose_ger<std::complex<double>>> zintu_clag_zgeru_fptr{};
constexpr zintu::bind::binding<choose_ger_conj<std::complex<float>>> zintu_clag_cgerc_fptr{};
constexpr zintu::bind::binding<choose_ger_conj<std::complex<double>>> zintu_clag_zgerc_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_clag_sger_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dger_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_cgeru_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zgeru_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_cgerc_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_zgerc_fptr);

}  // namespace

#define ZINTU_GER_ENTRY(name, T, pointer)                                                                   \
    extern "C" void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
                         const int* incy, T* a, const int* lda) {                                          \
        pointer(m, n, alpha, x, incx, y, incy, a, lda);                                                     \
    }
ZINTU_GER_ENTRY(sger_, float, zintu_clag_sger_fptr)
ZINTU_GER_ENTRY(dger_, double, zintu_clag_dger_fptr)
ZINTU_GER_ENTRY(cgeru_, std::complex<float>, zintu_clag_cgeru_fptr)
ZINTU_GER_ENTRY(zgeru_, std::complex<double>, zintu_clag_zgeru_fptr)
ZINTU_GER_ENTRY(cgerc_, std::complex<float>, zintu_clag_cgerc_fptr)
ZINTU_GER_ENTRY(zgerc_, std::complex<double>, zintu_clag_zgerc_fptr)
#undef ZINTU_GER_ENTRY
