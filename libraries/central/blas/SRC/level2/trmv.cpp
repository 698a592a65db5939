// TRMV, x := op(A)*x for an n by n triangular A: the entry points, bound at start-up (the binding
// unit clag_trmv_chooser) to a per-target instance of one front end.
//
// The front end copies x into a work copy w at the start of the thread's scratch buffer and then
// computes op(A)*w in row panels of 500 rows with the square panel (column-strip mode). Each panel
// overwrites its own rows of x and reads only w and A, so nothing is copied back. The panel sees
// a view W whose transpose is op(A): for "N" the stored array read transposed (row stride lda),
// which moves the stored triangle to the other side; for "T" and "C" the array as stored (read
// conjugated for "C"). A view with row stride 1 takes the dot form (one DOT per output element);
// "N" takes the axpby form (column updates along contiguous columns of A). The level-1 kernels are
// fetched for the view's column stride and x's increment, so "T" and "C" with lda > 1 run the
// strided DOT kernel.
#include <cmath>
#include <complex>

#include "argument_check.h"
#include "codes.h"
#include "element_traits.h"
#include "level1/level1_routines.h"
#include "level2/square_panel.h"
#include "targets/targets.h"
#include "tuning/trmv_tuning.h"
#include "tuning/tuning_family.h"
#include "level2/triangular_mv.h"
#include "option_letters.h"
#include "views/structured_views.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

namespace {

using spec::trmv_panel_height;

template <class T>
bool trmv_param_check(const char* uplo, const char* trans, const char* diag, const int* n, const T*, const int* lda,
                      const T*, const int* incx, const char* name) {
    int info = triangular_option_error(uplo, trans, diag);
    if (info == 0) {
        if (*n < 0) info = 4;
        else if (*lda < std::max(1, *n)) info = 6;
        else if (*incx == 0) info = 8;
    }
    return info == 0 || argument_error(name, info);
}

// Once the work copy holds x: sets to +0 the elements of x (n logical ones from xs, increment incx)
// with an infinite part, so that the panels' zero beta meeting the old value gives 0, not
// 0*inf = NaN, and the element's output is its own product. Every other old value (finite, a
// signed zero, NaN) stays for the zero beta to multiply, which keeps its sign of zero.
template <class T>
void clear_infinite_elements(T* xs, kernel_inttype n, kernel_inttype incx) {
    for (kernel_inttype i = 0; i < n; ++i) {
        T& e = xs[i * incx];
        bool infinite;
        if constexpr (is_complex_v<T>) infinite = std::isinf(e.real()) || std::isinf(e.imag());
        else infinite = std::isinf(e);
        if (infinite) e = T(0);
    }
}

// Runs the panels over the view type V (whole matrix W, n by n) with the diagonal operation D.
template <class V, class D, class T>
void run_panels(const D& diagonal, const T* a, kernel_inttype n, kernel_inttype rs, kernel_inttype cs,
                std::int32_t triangle, std::int32_t unit, T* w, T* xs, kernel_inttype incx) {
    const exp::symv_square_panel<D, op_gemv> panel{panel_column_strip, diagonal, op_gemv{}};
    V whole = make_whole_view<V>(a, n, n, rs, cs);
    whole.triangle = triangle;
    whole.diagonal_code = unit;
    const auto input = make_general_matrix(w, n, 1, 1, 0), result = make_general_matrix(xs, n, 1, incx, 0);
    for (kernel_inttype g = 0; g < n; g += trmv_panel_height) {
        const kernel_inttype h = std::min(trmv_panel_height, n - g);
        panel(sub_view(whole, 0, g, n, h), input, sub_view(result, g, 0, h, 1),
              compute_position{g, 0, 0, 0, {0, 1}}, T(1), T(0));
    }
}

template <class T, class MS>
void trmv(const char* uplo, const char* trans, const char* diag, const int* n_, const T* a, const int* lda_, T* x,
          const int* incx_) {
    static constexpr routine_name name = routine_name::of<T>("TRMV ");
    if (!trmv_param_check<T>(uplo, trans, diag, n_, a, lda_, x, incx_, name.text)) return;
    const kernel_inttype n = blas1::widen(n_), lda = blas1::widen(lda_), incx = blas1::widen(incx_);
    if (n == 0) return;

    T* const xs = blas1::first_element(x, n, incx);
    T* const w = take_work_copy<T>(xs, n, incx);

    const unsigned t = option_letter(trans);
    std::int32_t triangle = triangle_code(uplo);
    const bool none = t == 'N', conj = t == 'C';
    const kernel_inttype rs = none ? lda : 1, cs = none ? 1 : lda;
    if (none) triangle = mirrored_triangle(triangle);
    const std::int32_t unit = diagonal_code(diag);

    // The thread-count hook is asked; the build is single-threaded, so its answer decides nothing.
    (void)get_trmv_num_threads<T>(n, 1);

    // Both kernels for the view's column stride and x's increment; only the chosen form's is used.
    dot_kernel_t<T>* const dot_kernel = zintu_dot_get_kernel<T>(cs, incx, conj);
    axpby_kernel_t<T>* const axpby_kernel = zintu_axpby_get_kernel<T>(cs, incx, conj);

    // Every old value of x lives in w now; x keeps them for the panels' zero beta, all but the
    // infinite ones.
    clear_infinite_elements(xs, n, incx);
    if (rs == 1) {
        // Dot form: every DOT walks a column of the view (stride 1) against w (stride 1).
        const exp::trmv_vector_split<exp::dot_exec<T>> dot{{dot_kernel}};
        if (conj)
            run_panels<conj_triangular_matrix<matrix_base<const T>>>(dot, a, n, rs, cs, triangle, unit, w, xs, incx);
        else run_panels<triangular_matrix<matrix_base<const T>>>(dot, a, n, rs, cs, triangle, unit, w, xs, incx);
    } else {
        // Axpby form: rows of the view are columns of A (stride 1), added into x (stride incx).
        const exp::mv_reflect<exp::axpby_exec<T>, no_op> axpby{{axpby_kernel}, {}};
        run_panels<triangular_matrix<matrix_base<const T>>>(axpby, a, n, rs, cs, triangle, unit, w, xs, incx);
    }
    return_memory(w);
}

}  // namespace

}  // namespace zintu::clag

// The entry points, each with its binding zintu_clag_<name>fptr to zintu::clag::trmv of the decided target.
#define ZINTU_TRMV_ENTRY(name, T)                                                                                \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::trmv, T)>> \
        zintu_clag_##name##fptr{};                                                                               \
    extern "C" void name(const char* uplo, const char* trans, const char* diag, const int* n,                    \
                         const T* a, const int* lda, T* x, const int* incx, int, int, int) {                     \
        zintu_clag_##name##fptr(uplo, trans, diag, n, a, lda, x, incx);                                          \
    }
ZINTU_TRMV_ENTRY(strmv_, float)
ZINTU_TRMV_ENTRY(dtrmv_, double)
ZINTU_TRMV_ENTRY(ctrmv_, std::complex<float>)
ZINTU_TRMV_ENTRY(ztrmv_, std::complex<double>)
#undef ZINTU_TRMV_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_strmv_fptr, zintu_clag_dtrmv_fptr,
                      zintu_clag_ctrmv_fptr, zintu_clag_ztrmv_fptr);
