// SBMV and HBMV, y := alpha*A*x + beta*y with A an n by n symmetric (complex: complex-symmetric)
// or Hermitian band matrix of k diagonals on each side, one triangle passed in band storage:
// column j of A in column j of a, the diagonal in row k (uplo "U") or row 0 (uplo "L"): the entry
// points, their start-up bindings (the binding units clag_sbmv_chooser and clag_hbmv_chooser) and
// the front ends. The stored triangle is read through the band view (banded_matrix_base).
//
// After the beta pass, column j adds c*A(i, j), c = alpha*x_j, to y_i over its stored segment with
// one AXPY-kernel call and then the mirrored part, alpha times one DOT-kernel call over the same
// segment against x, to y_j. SBMV's AXPY covers the diagonal; HBMV applies the diagonal's real
// part on its own, conjugates in its DOT and handles a band of width one without kernel calls.
//
// Also here: csbmv_reference_ and zsbmv_reference_, the same complex-symmetric product written as
// plain reference-style loops with the plain complex product formula.
#include <algorithm>
#include <complex>

#include "argument_check.h"
#include "element_traits.h"
#include "level1/dot.h"
#include "level1/level1_routines.h"
#include "option_letters.h"
#include "targets/targets.h"
#include "tuning/tuning_family.h"
#include "level2/sym_level2.h"
#include "views/banded_matrix.h"

namespace zintu::clag {

namespace {

// Checks the arguments in reference order and reports the first failure under name; true when all
// are valid. k + 1 is formed in 64 bits.
bool band_param_check(const char* uplo, kernel_inttype n, kernel_inttype k, kernel_inttype lda, kernel_inttype incx,
                      kernel_inttype incy, const char* name) {
    int info = 0;
    if (!uplo_valid(uplo)) info = 1;
    else if (n < 0) info = 2;
    else if (k < 0) info = 3;
    else if (lda < k + 1) info = 6;
    else if (incx == 0) info = 8;
    else if (incy == 0) info = 11;
    return info == 0 || argument_error(name, info);
}

// The band product after the beta pass; Herm selects HBMV.
template <class T, bool Herm>
struct band_product {
    axpy_kernel_t<T>* axpy;
    dot_kernel_t<T>* dot;
    kernel_inttype n, k, incx, incy;
    bool lower;
    banded_matrix_base<const T> band;  // the stored triangle: k sub- (lower) or super-diagonals
    const T* x0;
    T* y0;

    // A(r, c) inside the stored band.
    const T* at(kernel_inttype r, kernel_inttype c) const { return band.address(r, c); }
    T& y(kernel_inttype i) const { return y0[i * incy]; }
    const T& x(kernel_inttype i) const { return x0[i * incx]; }

    void operator()(const T& alpha) const {
        for (kernel_inttype j = 0; j < n; ++j) {
            const T c = scalar_product(alpha, x(j));
            // The off-diagonal stored segment of column j: rows s .. s + p - 1.
            const kernel_inttype s = lower ? j + 1 : std::max<kernel_inttype>(0, j - k);
            const kernel_inttype p = lower ? std::min(k, n - 1 - j) : j - s;
            if constexpr (!Herm) {
                axpy(p + 1, c, at(lower ? j : s, j), &y(lower ? j : s), 1, incy);
                if (p > 0) y(j) = accumulate(y(j), alpha, dot(p, at(s, j), &x(s), 1, incx));
            } else if (k == 1) {
                if (p == 1) y(s) = blas1::add(y(s), complex_product(c, *at(s, j)));
                y(j) = blas1::add(y(j), complex_product(c, sym::real_part(*at(j, j))));
                if (p == 1) y(j) = blas1::add(y(j), complex_product(std::conj(*at(s, j)), scalar_product(alpha, x(s))));
            } else {
                axpy(p, c, at(s, j), &y(s), 1, incy);
                y(j) = blas1::add(y(j), complex_product(c, sym::real_part(*at(j, j))));
                if (p > 0) y(j) = accumulate(y(j), alpha, dot(p, at(s, j), &x(s), 1, incx));
            }
        }
    }
};

template <class T, bool Herm, class MS>
void band_front_end(const char* uplo, const int* n_, const int* k_, const T* alpha_, const T* a, const int* lda_,
                    const T* x, const int* incx_, const T* beta_, T* y, const int* incy_) {
    const kernel_inttype n = blas1::widen(n_), k = blas1::widen(k_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    static constexpr routine_name name = routine_name::of<T>(Herm ? "HBMV " : "SBMV ");
    if (!band_param_check(uplo, n, k, lda, incx, incy, name.text)) return;
    band_product<T, Herm> op{};
    op.n = n;
    op.k = k;
    op.incx = incx;
    op.incy = incy;
    op.lower = triangle_code(uplo) == lower_triangle;
    op.band = make_banded_matrix(a, n, op.lower ? k : 0, op.lower ? 0 : k, lda);
    op.x0 = blas1::first_element(x, n, incx);
    op.y0 = blas1::first_element(y, n, incy);
    if constexpr (Herm) {  // the bound getters on every target
        op.axpy = zintu_axpy_get_kernel<T>(1, 0);
        op.dot = zintu_dot_get_kernel<T>(incx, 1, true);
    } else {  // the target's getters (tuning family)
        op.axpy = spec::tuning_table<MS>::template level2_axpy_getter<T>(1, 0);
        op.dot = spec::tuning_table<MS>::template level2_dot_getter<T>(incx, 1, false);
    }
    const T alpha = *alpha_, beta = *beta_;
    sym::beta_pass(n, beta, op.y0, incy, sym::after_zero::multiply);
    if (is_zero(alpha)) return;
    op(alpha);
}

// The plain complex product formula: re = ac - bd, im = ad + bc, each product rounded.
template <class R>
std::complex<R> plain_product(std::complex<R> p, std::complex<R> q) {
    return {p.real() * q.real() - p.imag() * q.imag(), p.real() * q.imag() + p.imag() * q.real()};
}

// The reference-style complex-symmetric band product.
template <class R>
void sbmv_reference(const char* uplo, const int* n_, const int* k_, const std::complex<R>* alpha_,
                    const std::complex<R>* a, const int* lda_, const std::complex<R>* x, const int* incx_,
                    const std::complex<R>* beta_, std::complex<R>* y, const int* incy_) {
    using T = std::complex<R>;
    const kernel_inttype n = blas1::widen(n_), k = blas1::widen(k_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    static constexpr routine_name name = routine_name::of<T>("SBMV ");
    if (!band_param_check(uplo, n, k, lda, incx, incy, name.text)) return;
    const T alpha = *alpha_, beta = *beta_;
    if (n == 0 || (is_zero(alpha) && is_one(beta))) return;
    const T* x0 = blas1::first_element(x, n, incx);
    T* y0 = blas1::first_element(y, n, incy);
    auto X = [&](kernel_inttype i) { return x0[i * incx]; };
    auto Y = [&](kernel_inttype i) -> T& { return y0[i * incy]; };
    auto add = [](T p, T q) { return T(p.real() + q.real(), p.imag() + q.imag()); };
    if (!is_one(beta))
        for (kernel_inttype i = 0; i < n; ++i) Y(i) = is_zero(beta) ? T(0) : plain_product(beta, Y(i));
    if (is_zero(alpha)) return;
    const bool lower = triangle_code(uplo) == lower_triangle;
    for (kernel_inttype j = 0; j < n; ++j) {
        const T temp1 = plain_product(alpha, X(j));
        T temp2(0);
        const T* col = a + j * lda;
        if (!lower) {
            for (kernel_inttype i = std::max<kernel_inttype>(0, j - k); i < j; ++i) {
                const T aij = col[k + i - j];
                Y(i) = add(Y(i), plain_product(temp1, aij));
                temp2 = add(temp2, plain_product(aij, X(i)));
            }
            Y(j) = add(add(Y(j), plain_product(temp1, col[k])), plain_product(alpha, temp2));
        } else {
            Y(j) = add(Y(j), plain_product(temp1, col[0]));
            for (kernel_inttype i = j + 1; i <= std::min(n - 1, j + k); ++i) {
                const T aij = col[i - j];
                Y(i) = add(Y(i), plain_product(temp1, aij));
                temp2 = add(temp2, plain_product(aij, X(i)));
            }
            Y(j) = add(Y(j), plain_product(alpha, temp2));
        }
    }
}

}  // namespace

template <class T, class MS>
void sbmv(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda, const T* x,
          const int* incx, const T* beta, T* y, const int* incy) {
    band_front_end<T, false, MS>(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy);
}
template <class T, class MS>
void hbmv(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda, const T* x,
          const int* incx, const T* beta, T* y, const int* incy) {
    band_front_end<T, true, MS>(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy);
}

}  // namespace zintu::clag

// The entry points; the bound ones jump through their binding zintu_clag_<name>fptr to
// zintu::clag::<routine> of the decided target, the reference forms call the plain loops directly.
#define ZINTU_BAND_ENTRY(name, T, target)                                                                     \
    extern "C" void name(const char* uplo, const int* n, const int* k, const T* alpha, const T* a,            \
                         const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy,   \
                         int) {                                                                               \
        target(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy);                                            \
    }
#define ZINTU_BOUND_BAND_ENTRY(name, T, routine)                                                                    \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::routine, T)>> \
        zintu_clag_##name##fptr{};                                                                                  \
    ZINTU_BAND_ENTRY(name, T, zintu_clag_##name##fptr)
ZINTU_BOUND_BAND_ENTRY(ssbmv_, float, sbmv)
ZINTU_BOUND_BAND_ENTRY(dsbmv_, double, sbmv)
ZINTU_BOUND_BAND_ENTRY(csbmv_, std::complex<float>, sbmv)
ZINTU_BOUND_BAND_ENTRY(zsbmv_, std::complex<double>, sbmv)
ZINTU_BOUND_BAND_ENTRY(chbmv_, std::complex<float>, hbmv)
ZINTU_BOUND_BAND_ENTRY(zhbmv_, std::complex<double>, hbmv)
ZINTU_BAND_ENTRY(csbmv_reference_, std::complex<float>, zintu::clag::sbmv_reference<float>)
ZINTU_BAND_ENTRY(zsbmv_reference_, std::complex<double>, zintu::clag::sbmv_reference<double>)
#undef ZINTU_BOUND_BAND_ENTRY
#undef ZINTU_BAND_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z, the Hermitian c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_ssbmv_fptr, zintu_clag_dsbmv_fptr,
                      zintu_clag_csbmv_fptr, zintu_clag_zsbmv_fptr, zintu_clag_chbmv_fptr, zintu_clag_zhbmv_fptr);
