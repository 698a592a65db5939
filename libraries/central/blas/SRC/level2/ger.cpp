// GER, GERU and GERC, A := alpha*x*y^T + A (GERC: alpha*x*y^H + A): the entry points, bound at
// start-up (unit clag_ger_chooser) to a per-target instance of one template. Each column j with a
// nonzero y_j receives s*x, s = alpha*y_j (conjugated y_j for GERC), through the AXPY kernel of
// the level-1 getters. Columns are visited in blocks of a per-target size, in plain ascending
// order, so the block size never changes a result. The block size and the getter are the target's
// (tuning family).
#include <algorithm>
#include <complex>

#include "argument_check.h"
#include "element_traits.h"
#include "level2/ger.h"
#include "level1/level1_routines.h"
#include "targets/targets.h"
#include "tuning/tuning_family.h"
#include "zintu/blas.h"
#include "zintu/machine.h"

using zintu::blas1::per_type;

namespace zintu::clag {

namespace {

template <class T, class MS, bool Conj>
void ger_impl(const int* m_, const int* n_, const T* alpha_, const T* x, const int* incx_, const T* y,
              const int* incy_, T* a, const int* lda_, const char* name) {
    const kernel_inttype m = blas1::widen(m_), n = blas1::widen(n_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    if (!zintu::ger::param_check(m, n, incx, incy, lda, 9, name)) return;
    if (m == 0 || n == 0) return;
    x = blas1::first_element(x, m, incx);
    y = blas1::first_element(y, n, incy);
    const kernel_inttype chunk = spec::ger_columns<T, MS>();
    axpy_kernel_t<T>* const kernel = spec::tuning_table<MS>::template level2_axpy_getter<T>(incx, 1);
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

// Each entry point with its binding zintu_clag_<name>fptr to zintu::clag::<routine> of the decided
// target.
#define ZINTU_GER_ENTRY(name, T, routine)                                                                           \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::routine, T)>> \
        zintu_clag_##name##fptr{};                                                                                  \
    extern "C" void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,       \
                         const int* incy, T* a, const int* lda) {                                                   \
        zintu_clag_##name##fptr(m, n, alpha, x, incx, y, incy, a, lda);                                             \
    }
ZINTU_GER_ENTRY(sger_, float, ger)
ZINTU_GER_ENTRY(dger_, double, ger)
ZINTU_GER_ENTRY(cgeru_, std::complex<float>, ger)
ZINTU_GER_ENTRY(zgeru_, std::complex<double>, ger)
ZINTU_GER_ENTRY(cgerc_, std::complex<float>, ger_conj)
ZINTU_GER_ENTRY(zgerc_, std::complex<double>, ger_conj)
#undef ZINTU_GER_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, cu, zu, cc, zc.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_sger_fptr, zintu_clag_dger_fptr,
                      zintu_clag_cgeru_fptr, zintu_clag_zgeru_fptr, zintu_clag_cgerc_fptr, zintu_clag_zgerc_fptr);
