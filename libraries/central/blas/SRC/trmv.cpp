// TRMV, x := op(A)*x for an n by n triangular A: the entry points, bound at start-up (unit
// clag_trmv_chooser) to a per-target instance of one front end.
//
// The front end copies x into a work copy w at the start of the thread's scratch buffer and then
// computes op(A)*w in row panels of 500 rows with the square panel (column-strip mode). Each panel
// overwrites its own rows of x and reads only w and A, so nothing is copied back. The panel sees
// a view W whose transpose is op(A): for "N" the stored array read transposed (row stride lda),
// which moves the stored triangle to the other side; for "T" and "C" the array as stored (read
// conjugated for "C"). A view with row stride 1 takes the dot form (one DOT per output element);
// "N" takes the axpby form (column updates along contiguous columns of A).
#include <complex>

#include "level1_routines.h"
#include "scratch_memory.h"
#include "square_panel.h"
#include "sve_kernel_specs.h"
#include "trmv_tuning.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

using zintu::blas1::per_type;

namespace zintu::clag {

namespace {

constexpr kernel_inttype trmv_panel_height = 500;

template <class T>
bool trmv_param_check(const char* uplo, const char* trans, const char* diag, const int* n, const T*, const int* lda,
                      const T*, const int* incx, const char* name) {
    int info = 0;
    if (!lsame_(uplo, "U") && !lsame_(uplo, "L")) info = 1;
    else if (!lsame_(trans, "N") && !lsame_(trans, "T") && !lsame_(trans, "C")) info = 2;
    else if (!lsame_(diag, "U") && !lsame_(diag, "N")) info = 3;
    else if (*n < 0) info = 4;
    else if (*lda < std::max(1, *n)) info = 6;
    else if (*incx == 0) info = 8;
    if (info == 0) return true;
    xerbla_(name, &info, 6);
    return false;
}

// Runs the panels over the view type V with the diagonal operation D.
template <class V, class D, class T>
void run_panels(const D& diagonal, const T* a, kernel_inttype n, kernel_inttype rs, kernel_inttype cs,
                std::int32_t triangle, std::int32_t unit, T* w, T* xs, kernel_inttype incx) {
    const exp::symv_square_panel<D, op_gemv> panel{2, diagonal, op_gemv{}};
    general_matrix<matrix_base<T>> input = make_general_matrix(w, n, 1, 1, 0);
    for (kernel_inttype g = 0; g < n; g += trmv_panel_height) {
        const kernel_inttype h = std::min(trmv_panel_height, n - g);
        V view;
        view.data = a + g * cs;
        view.origin = a;
        view.rows = n;
        view.cols = h;
        view.row_stride = rs;
        view.col_stride = cs;
        view.row_offset = 0;
        view.col_offset = g;
        view.total_rows = n;
        view.total_cols = n;
        view.triangle_code = triangle;
        view.diagonal_code = unit;
        general_matrix<matrix_base<T>> output;
        output.data = xs + g * incx;
        output.origin = xs;
        output.rows = h;
        output.cols = 1;
        output.row_stride = incx;
        output.col_stride = 0;
        output.row_offset = g;
        output.col_offset = 0;
        output.total_rows = n;
        output.total_cols = 1;
        panel(view, input, output, compute_position{g, 0, 0, 0, {0, 1}}, T(1), T(0));
    }
}

template <class T, class MS>
void trmv(const char* uplo, const char* trans, const char* diag, const int* n_, const T* a, const int* lda_, T* x,
          const int* incx_) {
    if (!trmv_param_check<T>(uplo, trans, diag, n_, a, lda_, x, incx_,
                             per_type<T>("STRMV ", "DTRMV ", "CTRMV ", "ZTRMV ")))
        return;
    const kernel_inttype n = blas1::widen(n_), lda = blas1::widen(lda_), incx = blas1::widen(incx_);
    if (n == 0) return;

    // The work copy; a failed allocation is the scratch buffer's fatal assertion, before x is read.
    T* const w = get_memory<T>(static_cast<std::uint64_t>(n));
    T* const xs = blas1::first_element(x, n, incx);

    const unsigned t = static_cast<unsigned char>(*trans) & 0xDFu;
    std::int32_t triangle = (static_cast<unsigned char>(*uplo) & 0xDFu) == 'L' ? 1 : 2;
    const bool none = t == 'N', conj = t == 'C';
    const kernel_inttype rs = none ? lda : 1, cs = none ? 1 : lda;
    if (none) triangle = 3 - triangle;
    const std::int32_t unit = (static_cast<unsigned char>(*diag) & 0xDFu) == 'U' ? 2 : 1;

    const std::int64_t threads = get_trmv_num_threads<T>(n, 1);
    (void)std::max<std::int64_t>(1, std::min<std::int64_t>(threads, n / 2));

    if constexpr (!blas1::is_complex_v<T>) {
        if (incx == 1) ::gecpy<T>(n, 1, xs, 0, w, 0);
        else
            for (kernel_inttype i = 0; i < n; ++i) w[i] = xs[i * incx];
    } else {
        for (kernel_inttype i = 0; i < n; ++i) w[i] = xs[i * incx];
    }

    if (rs == 1) {
        // Dot form: every DOT walks a column of the view (stride 1) against w (stride 1).
        const exp::trmv_vector_split<exp::dot_exec<T>> dot{{zintu_dot_get_kernel<T>(1, 1, conj)}};
        if (conj)
            run_panels<conj_triangular_matrix<matrix_base<const T>>>(dot, a, n, rs, cs, triangle, unit, w, xs, incx);
        else run_panels<triangular_matrix<matrix_base<const T>>>(dot, a, n, rs, cs, triangle, unit, w, xs, incx);
    } else {
        // Axpby form: rows of the view are columns of A (stride 1), added into x (stride incx).
        const exp::mv_reflect<exp::axpby_exec<T>, no_op> axpby{
            {zintu_axpby_get_kernel<T>(1, incx, false), zintu_axpy_get_kernel<T>(1, incx)}, {}};
        run_panels<triangular_matrix<matrix_base<const T>>>(axpby, a, n, rs, cs, triangle, unit, w, xs, incx);
    }
    return_memory(w);
}

}  // namespace

}  // namespace zintu::clag

namespace {

using namespace zintu::clag::spec;
using zintu::clag::trmv;

template <class T>
constexpr auto choose_trmv = &zintu::blas1::choose_three_way<&trmv<T, generic_aarch64_machine_spec>,
                                                             &trmv<T, tevane_m4_machine_spec>,
                                                             &trmv<T, braxen_machine_spec>>;

// Start-up, in this order: the scalable-vector kernel records, then s, d, c, z.
[[maybe_unused]] const bool sve_kernel_specs_ready = (initialise_sve_kernel_specs(), true);
constexpr zintu::bind::binding<choose_trmv<float>> zintu_clag_strmv_fptr{};
constexpr zintu::bind::binding<choose_trmv<double>> zintu_clag_dtrmv_fptr{};
constexpr zintu::bind::binding<choose_trmv<std::complex<float>>> zintu_clag_ctrmv_fptr{};
constexpr zintu::bind::binding<choose_trmv<std::complex<double>>> zintu_clag_ztrmv_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_clag_strmv_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_dtrmv_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_ctrmv_fptr);
ZINTU_BIND_AT_STARTUP(zintu_clag_ztrmv_fptr);

}  // namespace

#define ZINTU_TRMV_ENTRY(p, T)                                                                              \
    extern "C" void p##trmv_(const char* uplo, const char* trans, const char* diag, const int* n,          \
                             const T* a, const int* lda, T* x, const int* incx, int, int, int) {            \
        zintu_clag_##p##trmv_fptr(uplo, trans, diag, n, a, lda, x, incx);                                   \
    }
ZINTU_LEVEL1_TYPES(ZINTU_TRMV_ENTRY)
#undef ZINTU_TRMV_ENTRY
