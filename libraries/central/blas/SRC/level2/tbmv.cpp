// TBMV, x := op(A)*x for an n by n triangular band matrix A with k sub- ("L") or super-diagonals
// ("U") in band storage: the entry points, bound at start-up (the binding unit clag_tbmv_chooser)
// to a per-target instance of one front end.
//
// The front end copies x into a work copy w at the start of the thread's scratch buffer, describes
// op(A) by a band view (the array as stored for "N", its transpose for "T" and "C"), and adds
// w_j times the band segment of column j of op(A) into x for every j, one AXPBY call per column,
// so every read of x goes to the copy. With a non-unit diagonal x is cleared first; with a unit
// diagonal the old x is the diagonal's contribution and the segments leave the diagonal out.
#include <complex>

#include "argument_check.h"
#include "codes.h"
#include "element_traits.h"
#include "targets/targets.h"
#include "views/banded_matrix.h"
#include "level1/level1_routines.h"
#include "level2/square_panel.h"
#include "option_letters.h"
#include "level2/triangular_mv.h"
#include "views/structured_views.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

// y := beta*y + M*x for a triangular band view M: one AXPBY-kernel call with beta 1 per column of
// M over its band segment, conjugated when the kernel conjugates (the kernel was fetched for the
// view's band step and y's stride; for "C" the conjugating one). TBMV calls it with beta 1 on the
// old x or beta 0 on the cleared x: real types multiply by beta first (a signalling NaN comes out
// quiet), while for complex types both products leave y as it is, so they are not formed.
template <class T>
struct mv_banded {
    axpby_kernel_t<T>* kernel;

    template <class M, class X, class Y>
    void operator()(const M& a, const X& x, const Y& y, T beta) const {
        const kernel_inttype ys = y.row_stride, xs = x.row_stride, step = a.band_step;
        if constexpr (!is_complex_v<T>)
            for (kernel_inttype i = 0; i < y.rows; ++i) y.data[i * ys] = beta * y.data[i * ys];
        // A unit diagonal leaves the diagonal out of every column's band part.
        const bool unit = a.diagonal_code == unit_diagonal, lower = a.triangle == lower_triangle;
        a.for_each_band_column([&](kernel_inttype j, kernel_inttype first, kernel_inttype len) {
            if (unit) {
                if (lower) ++first;
                if (--len <= 0) return;
            }
            kernel(len, x.data[j * xs], a.address(first, j), T(1), y.data + first * ys, step, ys);
        });
    }
};

namespace {

bool tbmv_param_check(const char* uplo, const char* trans, const char* diag, const int* n, const int* k,
                      const void*, const int* lda, const void*, const int* incx, const char* name) {
    int info = triangular_option_error(uplo, trans, diag);
    if (info == 0) {
        if (*n < 0) info = 4;
        else if (*k < 0) info = 5;
        else if (blas1::widen(lda) < blas1::widen(k) + 1) info = 7;
        else if (*incx == 0) info = 9;
    }
    return info == 0 || argument_error(name, info);
}

template <class V, class T>
void tbmv_run(const V& view, const T* w, T* xs, kernel_inttype n, kernel_inttype incx, bool conj, T beta) {
    const auto input = make_general_matrix(const_cast<T*>(w), n, 1, 1, 0);
    auto output = make_general_matrix(xs, n, 1, incx, 0);
    const mv_banded<T> op{zintu_axpby_get_kernel<T>(view.band_step, incx, conj)};
    op(view, input, output, beta);
}

template <class T, class MS>
void tbmv(const char* uplo, const char* trans, const char* diag, const int* n_, const int* k_, const T* a,
          const int* lda_, T* x, const int* incx_) {
    static constexpr routine_name name = routine_name::of<T>("TBMV ");
    if (!tbmv_param_check(uplo, trans, diag, n_, k_, a, lda_, x, incx_, name.text)) return;
    const kernel_inttype n = blas1::widen(n_), k = blas1::widen(k_), lda = blas1::widen(lda_),
                         incx = blas1::widen(incx_);
    if (n == 0) return;

    T* const xs = blas1::first_element(x, n, incx);
    T* const w = take_work_copy<T>(xs, n, incx);

    const std::int32_t stored = triangle_code(uplo);
    const bool lower = stored == lower_triangle;
    const unsigned t = option_letter(trans);
    const std::int32_t unit = diagonal_code(diag);
    banded_matrix_base<const T> band = make_banded_matrix(a, n, lower ? k : 0, lower ? 0 : k, lda);
    if (t != 'N') band = band.transpose();
    const std::int32_t triangle = t == 'N' ? stored : mirrored_triangle(stored);

    // A unit diagonal adds onto the old x (beta 1: the diagonal's own contribution); otherwise x is
    // cleared and then multiplied by beta 0, so no old value survives.
    const T beta = unit == unit_diagonal ? T(1) : T(0);
    if (unit == non_unit_diagonal) blas1::clear_vector(xs, n, incx);
    if (t == 'C') {
        conj_triangular_matrix<banded_matrix_base<const T>> view{band, triangle, unit};
        tbmv_run(view, w, xs, n, incx, true, beta);
    } else {
        triangular_matrix<banded_matrix_base<const T>> view{band, triangle, unit};
        tbmv_run(view, w, xs, n, incx, false, beta);
    }
    return_memory(w);
}

}  // namespace

}  // namespace zintu::clag

// The entry points, each with its binding zintu_clag_<name>fptr to zintu::clag::tbmv of the decided target.
#define ZINTU_TBMV_ENTRY(name, T)                                                                                \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::tbmv, T)>> \
        zintu_clag_##name##fptr{};                                                                               \
    extern "C" void name(const char* uplo, const char* trans, const char* diag, const int* n,                    \
                         const int* k, const T* a, const int* lda, T* x, const int* incx, int, int, int) {       \
        zintu_clag_##name##fptr(uplo, trans, diag, n, k, a, lda, x, incx);                                       \
    }
ZINTU_TBMV_ENTRY(stbmv_, float)
ZINTU_TBMV_ENTRY(dtbmv_, double)
ZINTU_TBMV_ENTRY(ctbmv_, std::complex<float>)
ZINTU_TBMV_ENTRY(ztbmv_, std::complex<double>)
#undef ZINTU_TBMV_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_stbmv_fptr, zintu_clag_dtbmv_fptr,
                      zintu_clag_ctbmv_fptr, zintu_clag_ztbmv_fptr);
