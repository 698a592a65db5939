// SYMV and HEMV, y := alpha*A*x + beta*y with A n by n symmetric (complex: complex-symmetric,
// nothing conjugated) or Hermitian, one triangle stored: the entry points, their start-up
// bindings (the binding unit clag_symv_chooser, for all six) and the front ends.
//
// The front end applies beta to y once, then hands the stored matrix, seen transposed (view row i
// is stored column i), to the square panel in strips of 100 rows (SYMV) or 50 rows (HEMV). A
// panel's diagonal block goes row by row through the AXPBY kernel (as stored) and the DOT kernel
// (mirrored; conjugating for HEMV); the rectangle beside it goes through the resident stage
// (panel_stages.h), which cuts it into column blocks of about a byte budget (102400 bytes for SYMV,
// 204800 for HEMV) and sends each block to GEMV twice while it is in cache: as stored ("N") and
// mirrored ("T"; "C" for HEMV).
#include <algorithm>
#include <complex>
#include <cstdint>

#include "argument_check.h"
#include "codes.h"
#include "level2/panel_stages.h"
#include "level2/square_panel.h"
#include "option_letters.h"
#include "level2/sym_level2.h"
#include "targets/targets.h"
#include "tuning/sym_tuning.h"
#include "tuning/tuning_family.h"

namespace zintu::clag {

// The rectangle stage of the row panels.
using resident_rectangle = auto_resident<which_dimension::rows, sequence<op_gemv, reflect_and_transpose<op_gemv>>>;

namespace {

template <class T>
using symv_panel = exp::symv_square_panel<exp::mv_reflect<exp::axpby_exec<T>, exp::dot_exec<T>>, resident_rectangle>;

// The steps after the checks and kernel requests: the beta pass and the row panels.
template <class T, class View>
void symv_impl(const symv_panel<T>& panel, std::int64_t height, const View& a, const general_view<const T>& x,
               const general_view<T>& y, T alpha, T beta) {
    const std::int64_t n = a.rows;
    if (n == 0) return;
    sym::beta_pass(n, beta, y.data, y.row_stride,
                   view_kind<View>::hermitian ? sym::after_zero::multiply : sym::after_zero::keep);
    if (is_zero(alpha)) return;
    for (std::int64_t v = 0; v < n; v += height) {
        const std::int64_t h = std::min(height, n - v);
        compute_position p{};
        p.depth = v;
        panel(sub_view(a, v, 0, h, n), sub_view(x, v, 0, h, 1), y, p, alpha, T(1));
    }
}

template <class T, bool Herm>
void symv_front_end(const char* uplo, const int* n_, const T* alpha, const T* a, const int* lda_, const T* x,
                    const int* incx_, const T* beta, T* y, const int* incy_) {
    const std::int64_t n = blas1::widen(n_), lda = blas1::widen(lda_);
    const std::int64_t incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    static constexpr routine_name name = routine_name::of<T>(Herm ? "HEMV " : "SYMV ");
    int info = 0;
    if (!uplo_valid(uplo)) info = 1;
    else if (n < 0) info = 2;
    else if (lda < std::max<std::int64_t>(1, n)) info = 5;
    else if (incx == 0) info = 7;
    else if (incy == 0) info = 10;
    if (info != 0) {
        argument_error(name.text, info);
        return;
    }
    // The stored array seen transposed: view (i, j) is A(j, i); uplo "L" is the view's upper triangle.
    const std::int32_t code = mirrored_triangle(triangle_code(uplo));
    const general_view<const T> xv = make_general_matrix(blas1::first_element(x, n, incx), n, 1, incx, 1);
    const general_view<T> yv = make_general_matrix(blas1::first_element(y, n, incy), n, 1, incy, 1);

    symv_panel<T> panel{};
    panel.mode = panel_row_strip;
    std::int64_t height;
    if constexpr (Herm) {
        panel.diagonal.mirror.kernel = zintu_dot_get_kernel<T>(incx, incy, true);
        panel.diagonal.axpby.kernel = zintu_axpby_get_kernel<T>(incx, incy, false);
        panel.rectangle.budget = spec::hemv_resident_budget;
        height = spec::hemv_panel_height;
    } else {
        const std::int64_t t = get_symv_thread_num<T>(n, 1);
        panel.diagonal.mirror.kernel = get_symv_dot_kernel<T>(n, t, incx, incy);
        panel.diagonal.axpby.kernel = get_symv_axpby_kernel<T>(n, t, incx, incy);
        panel.rectangle.budget = spec::symv_resident_budget;
        height = spec::symv_panel_height;
    }
    // HEMV returns for n = 0 once it has its kernels, before alpha and beta are read; SYMV hands
    // their values to the driver, which then returns.
    if constexpr (Herm)
        if (n == 0) return;
    using base = matrix_base<const T>;
    if constexpr (Herm) {
        hermitian_matrix<base> av{make_general_matrix(a, n, n, lda, 1), code};
        symv_impl<T>(panel, height, av, xv, yv, *alpha, *beta);
    } else {
        symmetric_matrix<base> av{make_general_matrix(a, n, n, lda, 1), code};
        symv_impl<T>(panel, height, av, xv, yv, *alpha, *beta);
    }
}

}  // namespace

template <class T, class MS>
void symv(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x, const int* incx,
          const T* beta, T* y, const int* incy) {
    symv_front_end<T, false>(uplo, n, alpha, a, lda, x, incx, beta, y, incy);
}
template <class T, class MS>
void hemv(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x, const int* incx,
          const T* beta, T* y, const int* incy) {
    symv_front_end<T, true>(uplo, n, alpha, a, lda, x, incx, beta, y, incy);
}

}  // namespace zintu::clag

// Each entry point with its binding zintu_clag_<name>fptr to zintu::clag::<routine> of the decided
// target.
#define ZINTU_SYMV_ENTRY(name, T, routine)                                                                          \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::routine, T)>> \
        zintu_clag_##name##fptr{};                                                                                  \
    extern "C" void name(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda,                \
                         const T* x, const int* incx, const T* beta, T* y, const int* incy, int) {                  \
        zintu_clag_##name##fptr(uplo, n, alpha, a, lda, x, incx, beta, y, incy);                                    \
    }
ZINTU_SYMV_ENTRY(ssymv_, float, symv)
ZINTU_SYMV_ENTRY(dsymv_, double, symv)
ZINTU_SYMV_ENTRY(csymv_, std::complex<float>, symv)
ZINTU_SYMV_ENTRY(zsymv_, std::complex<double>, symv)
ZINTU_SYMV_ENTRY(chemv_, std::complex<float>, hemv)
ZINTU_SYMV_ENTRY(zhemv_, std::complex<double>, hemv)
#undef ZINTU_SYMV_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z, the Hermitian c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_ssymv_fptr, zintu_clag_dsymv_fptr,
                      zintu_clag_csymv_fptr, zintu_clag_zsymv_fptr, zintu_clag_chemv_fptr, zintu_clag_zhemv_fptr);
