// GERB, A := alpha*x*y^T + beta*A (the conjugated complex form: alpha*x*y^H + beta*A): six
// ordinary entry points over one template. Every column j gets s*x + beta*A(:, j), s = alpha*y_j,
// through the unit-stride AXPY (beta 1) or AXPBY kernel of the level-1 getters; a strided x is
// gathered once into a temporary so that all column updates run at unit stride. The temporary is
// taken before A is touched, so a failed allocation leaves A as it was. The GEMM chain's rank-1
// step (blas3_gerb) calls it through the typed forwarders gerb, gerbu and gerbc.
#include <algorithm>
#include <complex>
#include <cstring>

#include "argument_check.h"
#include "element_traits.h"
#include "level2/ger.h"
#include "level1/level1_routines.h"
#include "pod_vector.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"
#include "zintu_assert.h"


namespace zintu::gerb {

namespace {

template <class T>
void clear_columns(kernel_inttype m, kernel_inttype n, T* a, kernel_inttype lda) {
    for (kernel_inttype j = 0; j < n; ++j)
        std::memset(static_cast<void*>(a + j * lda), 0, static_cast<std::size_t>(m) * sizeof(T));
}

template <class T, bool Conj>
void gerb(const int* m_, const int* n_, const T* alpha_, const T* x, const int* incx_, const T* y, const int* incy_,
          const T* beta_, T* a, const int* lda_, const char* name) {
    axpy_kernel_t<T>* const axpy = zintu_axpy_get_kernel<T>(1, 1);
    axpby_kernel_t<T>* const axpby = zintu_axpby_get_kernel<T>(1, 1, false);
    const kernel_inttype m = blas1::widen(m_), n = blas1::widen(n_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    if (!zintu::ger::param_check(m, n, incx, incy, lda, 10, name)) return;
    if (m == 0 || n == 0) return;
    const T alpha = *alpha_, beta = *beta_;

    if (is_zero(alpha)) {
        if (is_zero(beta)) {
            clear_columns(m, n, a, lda);
        } else if (!is_one(beta)) {
            for (kernel_inttype j = 0; j < n; ++j)
                for (T *p = a + j * lda, *end = p + m; p != end; ++p) *p = blas1::mul(beta, *p);
        }
        return;
    }

    // Taken before A is cleared or scaled: a failure stops here with A untouched.
    pod_vector<T> gathered;
    if (incx != 1) gathered.resize(static_cast<std::uint64_t>(m));
    if (is_zero(beta)) clear_columns(m, n, a, lda);
    y = blas1::first_element(y, n, incy);
    if (incx != 1) {
        const int one = 1;
        copy<T>(m_, x, incx_, gathered.data(), &one);
        x = gathered.data();
    }
    const bool beta_one = is_one(beta);
    ZINTU_ASSERT(beta_one ? axpy != nullptr : axpby != nullptr);
    for (kernel_inttype j = 0; j < n; ++j) {
        T yj = y[j * incy];
        if constexpr (Conj) yj = std::conj(yj);
        const T s = blas1::mul(alpha, yj);
        if (beta_one) axpy(m, s, x, a + j * lda, 1, 1);
        else axpby(m, s, x, beta, a + j * lda, 1, 1);
    }
}

}  // namespace

}  // namespace zintu::gerb

#define ZINTU_GERB_ENTRY(name, T, conj, operation)                                                           \
    extern "C" void name(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
                         const int* incy, const T* beta, T* a, const int* lda) {                             \
        zintu::gerb::gerb<T, conj>(m, n, alpha, x, incx, y, incy, beta, a, lda,                              \
                                   zintu::routine_name::of<T>(operation).text);                              \
    }
ZINTU_GERB_ENTRY(sgerb_, float, false, "GERB ")
ZINTU_GERB_ENTRY(dgerb_, double, false, "GERB ")
ZINTU_GERB_ENTRY(cgerbu_, std::complex<float>, false, "GERBU")
ZINTU_GERB_ENTRY(zgerbu_, std::complex<double>, false, "GERBU")
ZINTU_GERB_ENTRY(cgerbc_, std::complex<float>, true, "GERBC")
ZINTU_GERB_ENTRY(zgerbc_, std::complex<double>, true, "GERBC")
#undef ZINTU_GERB_ENTRY
