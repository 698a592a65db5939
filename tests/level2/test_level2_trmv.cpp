// TRMV and TBMV: the square panel bit for bit against a scalar model of its traversals (both
// modes, both forms, every triangle and diagonal code, triangular, conjugated, symmetric and
// Hermitian views) and its kernel calls in the worked call sequences; argument errors in order
// with x untouched; every uplo, trans and diag with increments 1, 2 and -1 against the reference
// twins; the generic and tevane_m4 targets bit for bit; infinities of x kept; the tuning getters.
#include <climits>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "exact_arith.h"
#include "level1_check.h"
#include "reference_twins.h"
#include "level2/square_panel.h"
#include "triangular_options.h"
#include "tuning/trmv_tuning.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;
namespace cl = zintu::clag;
namespace ex = zintu_test::exact;

template <class T>
class Trmv : public ::testing::Test {};
using element_types = ::testing::Types<float, double, std::complex<float>, std::complex<double>>;
TYPED_TEST_SUITE(Trmv, element_types);

template <class T>
const char* routine_name(const char* family) {
    static std::string s;
    s = std::string(1, std::is_same_v<T, float>                  ? 'S'
                       : std::is_same_v<T, double>               ? 'D'
                       : std::is_same_v<T, std::complex<float>>  ? 'C'
                                                                 : 'Z') +
        family + " ";
    return s.c_str();
}

// ---- The square panel against its model -------------------------------------------------------

// Scalar kernels with a fixed order: DOT a running sum of products from zero, AXPBY
// y := beta*y + alpha*x. Every call is logged.
struct kernel_call {
    char kind;  // 'd' DOT, 'b' AXPBY
    long n;
    const void* a;
    long inca, incb;
    double beta;
};
std::vector<kernel_call>& call_log() {
    static std::vector<kernel_call> log;
    return log;
}

template <class T>
T dot_model(long n, const T* a, const T* b, long inca, long incb) {
    call_log().push_back({'d', n, a, inca, incb, 0});
    T s(0);
    for (long k = 0; k < n; ++k) s = ex::mul_acc(a[k * inca], b[k * incb], s);
    return s;
}
template <class T>
T dot_conj_model(long n, const T* a, const T* b, long inca, long incb) {
    call_log().push_back({'d', n, a, inca, incb, 0});
    T s(0);
    for (long k = 0; k < n; ++k) s = ex::mul_acc(ex::conj(a[k * inca]), b[k * incb], s);
    return s;
}
template <class T>
void axpby_model(long n, T alpha, const T* x, T beta, T* y, long incx, long incy) {
    call_log().push_back({'b', n, x, incx, incy, double(std::real(beta))});
    for (long k = 0; k < n; ++k) y[k * incy] = ex::beta_update(beta, y[k * incy], ex::mul(alpha, x[k * incx]));
}

// A whole n by n matrix stored with strides rs and cs (neither 1, so the rectangle runs the
// element loops), and views of it.
template <class T>
struct whole_matrix {
    long n, rs, cs;
    std::vector<T> data;
    whole_matrix(long n_, long rs_, long cs_, std::uint32_t seed)
        : n(n_), rs(rs_), cs(cs_), data(zintu_test::random_data<T>(std::size_t((n_ - 1) * (rs_ + cs_) + 1), seed)) {}
    const T& at(long i, long j) const { return data[std::size_t(i * rs + j * cs)]; }

    template <class V>
    V view(long r0, long c0, long rows, long cols) const {
        V v{};
        static_cast<cl::matrix_base<const T>&>(v) = cl::make_general_matrix<const T>(data.data(), n, n, rs, cs);
        return cl::sub_view(v, r0, c0, rows, cols);
    }
};

template <class T>
cl::general_matrix<cl::matrix_base<T>> vector_view(std::vector<T>& v, long first, long len, long inc, long total) {
    auto w = cl::make_general_matrix(v.data() + offset(total, inc, first), len, 1, inc, 0);
    w.origin = v.data() + offset(total, inc, 0);
    w.row_offset = first;
    w.total_rows = total;
    return w;
}

// Value of whole element (I, J) as the structured view reads it.
enum class kind { triangular, conj_triangular, symmetric, hermitian };
template <class T>
T whole_element(const whole_matrix<T>& a, kind k, int code, bool unit, long I, long J) {
    const bool inside = code == 1 ? I > J : I < J;
    auto cj = [](T v, bool c) {
        if constexpr (is_complex_v<T>) return c ? std::conj(v) : v;
        else return v;
    };
    if (k == kind::triangular || k == kind::conj_triangular) {
        if (I == J) return unit ? T(1) : cj(a.at(I, J), k == kind::conj_triangular);
        return inside ? cj(a.at(I, J), k == kind::conj_triangular) : T(0);
    }
    if (I == J) return k == kind::hermitian ? T(std::real(a.at(I, I))) : a.at(I, I);
    return inside ? a.at(I, J) : cj(a.at(J, I), k == kind::hermitian);
}

struct panel_case {
    std::uint8_t mode;
    kind k;
    int code;
    bool unit;
    bool dot_form;  // mode 2 only: dot form, else axpby form
    long n, first, count;  // whole order; the strip's first whole column (mode 2) or row (mode 0)
    long incx, incy;
    std::int64_t p3, p4;
};

// The model: output by output, in the order the panel's operations reach each output. A zero
// scale is not special in the diagonal block: the dot form multiplies the old output by it and the
// axpby form hands it to its first AXPBY call; only the element loops of the rectangle clear their
// outputs first.
template <class T>
std::vector<T> panel_model(const panel_case& c, const whole_matrix<T>& a, const std::vector<T>& xv,
                           std::vector<T> yv, T alpha, T beta) {
    const long n = c.n;
    const bool upper = c.code == 2;
    auto X = [&](long I) { return xv[std::size_t(offset(n, c.incx, I))]; };
    auto Y = [&](long J) -> T& { return yv[std::size_t(offset(n, c.incy, J))]; };
    auto E = [&](long I, long J) { return whole_element(a, c.k, c.code, c.unit, I, J); };
    auto S = [&](long I, long J) { return a.at(I, J); };  // as stored
    const T b0 = c.p3 == 0 && c.p4 == 0 ? beta : T(1);
    const T au = ex::scale(alpha, T(1));  // alpha times a unit diagonal
    const long G = c.first, h = c.count;
    // Element loops of the rectangle over whole rows [i0, i1) into output J.
    auto rectangle = [&](long J, long i0, long i1, T scale) {
        if (i1 <= i0) return;
        T t(0);
        for (long I = i0; I < i1; ++I) t = ex::mul_acc(E(I, J), X(I), t);
        if (ex::is_zero(scale)) Y(J) = T(0);
        Y(J) = ex::beta_update(scale, Y(J), ex::scale(alpha, t));
    };
    if (c.mode == 2) {
        const T rect_scale = c.p3 == 0 && c.p4 + 1 == 0 ? beta : T(1);
        for (long J = G; J < G + h; ++J) {
            if (c.dot_form) {
                const long lo = upper ? G : J + (c.unit ? 1 : 0), hi = upper ? J - (c.unit ? 1 : 0) : G + h - 1;
                T r(0);
                for (long I = lo; I <= hi; ++I)
                    r = ex::mul_acc(c.k == kind::conj_triangular ? ex::conj(S(I, J)) : S(I, J), X(I), r);
                if (c.unit) {
                    Y(J) = ex::beta_update(beta, Y(J), ex::scale(au, X(J)));
                    if (hi >= lo) Y(J) = ex::add_scaled(Y(J), alpha, r);
                } else {
                    Y(J) = ex::beta_update(beta, Y(J), ex::scale(alpha, r));
                }
            } else {
                T bb = b0;
                // Rows of the block covering J, in visiting order (increasing for code 2).
                const long first_row = upper ? G : G + h - 1, step = upper ? 1 : -1;
                for (long I = first_row; upper ? I <= J : I >= J; I += step) {
                    if (I == J && c.unit) Y(J) = ex::beta_update(bb, Y(J), ex::scale(au, X(J)));
                    else Y(J) = ex::beta_update(bb, Y(J), ex::mul(ex::scale(alpha, X(I)), S(I, J)));
                    bb = T(1);
                }
            }
            if (upper) rectangle(J, 0, G, rect_scale);
            else rectangle(J, G + h, n, rect_scale);
        }
    } else {
        // Mode 0, symmetric or Hermitian: block rows [G, G + h) at columns [G, G + h).
        const bool herm = c.k == kind::hermitian;
        for (long J = G; J < G + h; ++J) {
            T bb = b0;
            const long first_row = upper ? G : G + h - 1, step = upper ? 1 : -1;
            for (long I = first_row; upper ? I <= J : I >= J; I += step) {
                if (I == J && herm) {
                    const T u(std::real(S(J, J)));
                    Y(J) = ex::beta_update(bb, Y(J), ex::scale(ex::is_one(alpha) ? u : ex::mul(u, alpha), X(J)));
                } else {
                    Y(J) = ex::beta_update(bb, Y(J), ex::mul(ex::scale(alpha, X(I)), S(I, J)));
                }
                bb = T(1);
            }
            // The mirrored part of row J: its strict stored segment against x.
            const long lo = upper ? J + 1 : G, hi = upper ? G + h - 1 : J - 1;
            if (hi >= lo) {
                T r(0);
                for (long K = lo; K <= hi; ++K) r = ex::mul_acc(herm ? ex::conj(S(J, K)) : S(J, K), X(K), r);
                Y(J) = ex::add_scaled(Y(J), alpha, r);
            }
        }
        // Rectangle: columns beside the block, all strip rows.
        const long c0 = upper ? G + h : 0, c1 = upper ? n : G;
        for (long J = c0; J < c1; ++J) rectangle(J, G, G + h, b0);
    }
    return yv;
}

template <class T, class M, class D>
void run_panel(const panel_case& c, const whole_matrix<T>& a, std::vector<T>& xv, std::vector<T>& yv, T alpha,
               T beta, const D& diagonal) {
    M m = c.mode == 2 ? a.template view<M>(0, c.first, c.n, c.count) : a.template view<M>(c.first, 0, c.count, c.n);
    m.triangle = c.code;
    if constexpr (requires { m.diagonal_code; }) m.diagonal_code = c.unit ? 2 : 1;
    const auto x = c.mode == 2 ? vector_view(xv, 0, c.n, c.incx, c.n) : vector_view(xv, c.first, c.count, c.incx, c.n);
    const auto y = c.mode == 2 ? vector_view(yv, c.first, c.count, c.incy, c.n) : vector_view(yv, 0, c.n, c.incy, c.n);
    const cl::exp::symv_square_panel<D, cl::op_gemv> panel{c.mode, diagonal, {}};
    panel(m, x, y, cl::compute_position{0, 0, c.p3, c.p4, {0, 0}}, alpha, beta);
}

// The panel with the scalar kernels against the model, for beta 0, 1 and general, bit for bit;
// infinite_output puts an infinity into the old value of the strip's first output.
template <class T>
void check_panel(const panel_case& c, std::uint32_t seed, bool infinite_output = false) {
    using base = cl::matrix_base<const T>;
    const whole_matrix<T> a(c.n, 2, 2 * c.n + 1, seed);
    auto x = zintu_test::random_data<T>(span(c.n, c.incx), seed + 1);
    auto y = zintu_test::random_data<T>(span(c.n, c.incy), seed + 2);
    if (infinite_output) y[std::size_t(offset(c.n, c.incy, c.first))] = T(std::numeric_limits<real_t<T>>::infinity());
    T alpha = T(real_t<T>(0.75));
    if constexpr (is_complex_v<T>) alpha = T(real_t<T>(0.75), real_t<T>(-0.5));
    for (const T beta : {T(0), T(1), T(real_t<T>(-1.5))}) {
        auto got = y;
        const auto want = panel_model(c, a, x, y, alpha, beta);
        const cl::exp::dot_exec<T> dot{&dot_model<T>}, dotc{&dot_conj_model<T>};
        const cl::exp::axpby_exec<T> axpby{&axpby_model<T>};
        if (c.mode == 0) {
            const cl::exp::mv_reflect<cl::exp::axpby_exec<T>, cl::exp::dot_exec<T>> op{axpby,
                                                                                     c.k == kind::hermitian ? dotc : dot};
            if (c.k == kind::hermitian) run_panel<T, cl::hermitian_matrix<base>>(c, a, x, got, alpha, beta, op);
            else run_panel<T, cl::symmetric_matrix<base>>(c, a, x, got, alpha, beta, op);
        } else if (c.dot_form) {
            const cl::exp::trmv_vector_split<cl::exp::dot_exec<T>> op{c.k == kind::conj_triangular ? dotc : dot};
            if (c.k == kind::conj_triangular)
                run_panel<T, cl::conj_triangular_matrix<base>>(c, a, x, got, alpha, beta, op);
            else run_panel<T, cl::triangular_matrix<base>>(c, a, x, got, alpha, beta, op);
        } else {
            const cl::exp::mv_reflect<cl::exp::axpby_exec<T>, cl::no_op> op{axpby, {}};
            run_panel<T, cl::triangular_matrix<base>>(c, a, x, got, alpha, beta, op);
        }
        EXPECT_EQ(ex::differing(got, want), 0u) << "mode " << int(c.mode) << " kind " << int(c.k) << " code " << c.code
                                           << " unit " << c.unit << " dot " << c.dot_form << " first " << c.first
                                           << " beta " << beta << " p " << c.p3 << "," << c.p4;
    }
}

TYPED_TEST(Trmv, SquarePanelMatchesTheModel) {
    using T = TypeParam;
    std::uint32_t seed = 10;
    const long n = 11;
    // Mode 2: strips at the top, inside and at the bottom, both forms, every code.
    for (const bool dot_form : {true, false})
        for (const kind k : {kind::triangular, kind::conj_triangular})
            for (const int code : {1, 2})
                for (const bool unit : {false, true})
                    for (const auto& [first, count] : {std::pair{0L, 4L}, std::pair{4L, 3L}, std::pair{7L, 4L}})
                        for (const auto& [incx, incy] : {std::pair{1L, 1L}, std::pair{-2L, 3L}})
                            for (const auto& [p3, p4] : {std::pair{0L, 0L}, std::pair{0L, -1L}, std::pair{5L, 0L}}) {
                                if (k == kind::conj_triangular && !dot_form) continue;
                                check_panel<T>({2, k, code, unit, dot_form, n, first, count, incx, incy, p3, p4},
                                               seed++);
                            }
    // Mode 0: symmetric and Hermitian strips.
    for (const kind k : {kind::symmetric, kind::hermitian})
        for (const int code : {1, 2})
            for (const auto& [first, count] : {std::pair{0L, 4L}, std::pair{4L, 3L}, std::pair{7L, 4L}})
                for (const auto& [incx, incy] : {std::pair{1L, 1L}, std::pair{2L, -1L}})
                    for (const auto& [p3, p4] : {std::pair{0L, 0L}, std::pair{3L, 0L}}) {
                        if (k == kind::hermitian && !is_complex_v<T>) continue;
                        check_panel<T>({0, k, code, false, false, n, first, count, incx, incy, p3, p4}, seed++);
                    }
}

// A zero scale is not special in the diagonal block: the dot form multiplies the old output by it
// and the axpby form hands it to its first AXPBY call, so an infinite old output becomes NaN (TRMV
// clears x before its panels, so there the zero multiplies zeros).
TYPED_TEST(Trmv, SquarePanelMultipliesTheOldOutputByAZeroScale) {
    std::uint32_t seed = 900;
    for (const bool dot_form : {true, false})
        for (const int code : {1, 2})
            for (const bool unit : {false, true})
                check_panel<TypeParam>({2, kind::triangular, code, unit, dot_form, 11, 4, 3, 1, -2, 0, 0}, seed++,
                                       true);
    for (const int code : {1, 2})
        check_panel<TypeParam>({0, kind::symmetric, code, false, false, 11, 4, 3, 2, 1, 0, 0}, seed++, true);
}

TEST(TrmvPanel, OtherModesDoNothing) {
    const whole_matrix<double> a(5, 2, 11, 3);
    auto x = zintu_test::random_data<double>(5, 4), y = zintu_test::random_data<double>(5, 5);
    const auto before = y;
    call_log().clear();
    for (const std::uint8_t mode : {1, 3}) {
        const cl::exp::trmv_vector_split<cl::exp::dot_exec<double>> op{{&dot_model<double>}};
        run_panel<double, cl::triangular_matrix<cl::matrix_base<const double>>>(
            {mode, kind::triangular, 1, false, true, 5, 0, 5, 1, 1, 0, 0}, a, x, y, 1.0, 0.0, op);
    }
    EXPECT_TRUE(call_log().empty());
    EXPECT_TRUE(bits_equal(y, before));
}

// The call sequences of a strip at G = 3 of 3 columns, n = 7, lda = 9 (unit strides), as TRMV
// hands it: trans "T" with uplo "U" (dot form), trans "N" with uplo "U" (axpby form).
TEST(TrmvPanel, WorkedCallSequences) {
    const long n = 7, lda = 9, G = 3;
    std::vector<double> A(std::size_t(lda * n));
    for (std::size_t i = 0; i < A.size(); ++i) A[i] = 0.25 * double(i % 7) - 0.5;
    std::vector<double> w = zintu_test::random_data<double>(n, 8), x(n, 0.0);
    auto at = [&](long i, long j) -> const void* { return A.data() + i + j * lda; };
    using view = cl::triangular_matrix<cl::matrix_base<const double>>;
    auto make = [&](long rs, long cs, int code) {
        view v{};
        v.origin = A.data();
        v.data = A.data() + G * cs;
        v.rows = n;
        v.cols = 3;
        v.row_stride = rs;
        v.col_stride = cs;
        v.col_offset = G;
        v.total_rows = v.total_cols = n;
        v.triangle = code;
        v.diagonal_code = 1;
        return v;
    };
    const auto in = vector_view(w, 0, n, 1, n);
    const auto out = vector_view(x, G, 3, 1, n);
    const cl::compute_position pos{G, 0, 0, 0, {0, 1}};

    call_log().clear();
    const cl::exp::symv_square_panel<cl::exp::trmv_vector_split<cl::exp::dot_exec<double>>, cl::op_gemv> dot_panel{
        2, {{&dot_model<double>}}, {}};
    dot_panel(make(1, lda, 2), in, out, pos, 1.0, 0.0);
    ASSERT_EQ(call_log().size(), 3u);
    for (long j = 0; j < 3; ++j) {
        EXPECT_EQ(call_log()[j].kind, 'd');
        EXPECT_EQ(call_log()[j].n, j + 1);
        EXPECT_EQ(call_log()[j].a, at(3, 3 + j));
    }
    // x(3..5) = A(0..5, 3..5)^T w(0..5) over the upper triangle: the block by DOT, rows 0..2 by GEMV.
    for (long j = 0; j < 3; ++j) {
        double want = 0;
        for (long i = 0; i <= G + j; ++i) want += A[std::size_t(i + (G + j) * lda)] * w[std::size_t(i)];
        EXPECT_NEAR(x[std::size_t(G + j)], want, 1e-14);
    }

    call_log().clear();
    const cl::exp::symv_square_panel<cl::exp::mv_reflect<cl::exp::axpby_exec<double>, cl::no_op>, cl::op_gemv>
        axpby_panel{2, {{&axpby_model<double>}, {}}, {}};
    axpby_panel(make(lda, 1, 1), in, out, pos, 1.0, 0.0);
    ASSERT_EQ(call_log().size(), 3u);
    for (long r = 0; r < 3; ++r) {
        EXPECT_EQ(call_log()[r].kind, 'b');
        EXPECT_EQ(call_log()[r].n, 3 - r);
        EXPECT_EQ(call_log()[r].a, at(3, 5 - r));
        EXPECT_EQ(call_log()[r].beta, r == 0 ? 0.0 : 1.0);  // the first call takes the zero first-write scale
    }
    for (long i = 0; i < 3; ++i) {
        double want = 0;
        for (long j = G + i; j < n; ++j) want += A[std::size_t(G + i + j * lda)] * w[std::size_t(j)];
        EXPECT_NEAR(x[std::size_t(G + i)], want, 1e-14);
    }
}

// ---- TRMV and TBMV against the reference twins -----------------------------------------------

template <class T>
void twin_trmv(char uplo, char trans, char diag, int n, const T* a, int lda, T* x, int incx) {
    if constexpr (std::is_same_v<T, float>) strmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, double>) dtrmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        ctrmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
    else ztrmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
}
template <class T>
void call_trmv(char uplo, char trans, char diag, int n, const T* a, int lda, T* x, int incx) {
    trmv<T>(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
}
template <class T>
void twin_tbmv(char uplo, char trans, char diag, int n, int k, const T* a, int lda, T* x, int incx) {
    if constexpr (std::is_same_v<T, float>) stbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, double>) dtbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        ctbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else ztbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
}
template <class T>
void call_tbmv(char uplo, char trans, char diag, int n, int k, const T* a, int lda, T* x, int incx) {
    if constexpr (std::is_same_v<T, float>) stbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, double>) dtbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, std::complex<float>>) ctbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else ztbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
}

TYPED_TEST(Trmv, TrmvAgreesWithTheTwin) {
    using T = TypeParam;
    std::uint32_t seed = 300;
    for (const option_case& o : every_option())
        for (const int incx : {1, 2, -1})
            for (const auto& [n, pad] : {std::pair{1, 0}, std::pair{9, 3}, std::pair{40, 1}}) {
                const int lda = n + pad;
                const auto a = zintu_test::random_data<T>(std::size_t(lda) * std::size_t(n), seed++);
                auto x = zintu_test::random_data<T>(span(n, incx), seed++);
                auto want = x;
                call_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, x.data(), incx);
                twin_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, want.data(), incx);
                EXPECT_TRUE(near(x.data(), want.data(), x.size(), gemm_tolerance<T>(n)))
                    << o.uplo << o.trans << o.diag << " n " << n << " incx " << incx;
            }
}

// More than one panel of 500 rows: the rectangles beside the diagonal blocks go to GEMV.
TYPED_TEST(Trmv, TrmvPanelsOfFiveHundredRows) {
    using T = TypeParam;
    const int n = 503, lda = 505;
    const auto a = zintu_test::random_data<T>(std::size_t(lda) * n, 7);
    std::uint32_t seed = 20;
    for (const option_case& o : {option_case{'L', 'N', 'N'}, option_case{'U', 'T', 'U'}, option_case{'U', 'C', 'N'},
                                 option_case{'L', 'C', 'U'}}) {
        auto x = zintu_test::random_data<T>(std::size_t(2 * n), seed++);
        auto want = x;
        call_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, x.data(), -2);
        twin_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, want.data(), -2);
        EXPECT_TRUE(near(x.data(), want.data(), x.size(), gemm_tolerance<T>(n))) << o.uplo << o.trans << o.diag;
    }
}

TYPED_TEST(Trmv, TbmvAgreesWithTheTwin) {
    using T = TypeParam;
    std::uint32_t seed = 500;
    for (const option_case& o : every_option())
        for (const int incx : {1, 2, -1})
            for (const auto& [n, k, pad] : {std::tuple{1, 0, 0}, std::tuple{9, 0, 2}, std::tuple{12, 3, 1},
                                            std::tuple{7, 9, 0}, std::tuple{30, 5, 0}}) {
                const int lda = k + 1 + pad;
                const auto a = zintu_test::random_data<T>(std::size_t(lda) * std::size_t(n), seed++);
                auto x = zintu_test::random_data<T>(span(n, incx), seed++);
                auto want = x;
                call_tbmv(o.uplo, o.trans, o.diag, n, k, a.data(), lda, x.data(), incx);
                twin_tbmv(o.uplo, o.trans, o.diag, n, k, a.data(), lda, want.data(), incx);
                EXPECT_TRUE(near(x.data(), want.data(), x.size(), gemm_tolerance<T>(k + 1)))
                    << o.uplo << o.trans << o.diag << " n " << n << " k " << k << " incx " << incx;
            }
}

// ---- Argument errors --------------------------------------------------------------------------

struct bad_call {
    char uplo, trans, diag;
    int n, k, lda, incx;
    int position;
};

TYPED_TEST(Trmv, ArgumentErrorsLeaveXUntouched) {
    using T = TypeParam;
    const bad_call trmv_table[] = {
        {'X', 'Q', 'Q', -1, 0, 0, 0, 1}, {'U', 'X', 'N', 2, 0, 2, 1, 2}, {'l', 'n', 'X', 2, 0, 2, 1, 3},
        {'U', 'N', 'N', -1, 0, 1, 1, 4}, {'U', 'T', 'U', 0, 0, 0, 1, 6}, {'L', 'C', 'N', 3, 0, 2, 1, 6},
        {'U', 'N', 'N', 0, 0, 1, 0, 8},  {'L', 'T', 'U', 2, 0, 2, 0, 8},
    };
    const bad_call tbmv_table[] = {
        {'X', 'Q', 'Q', -1, -1, 0, 0, 1}, {'U', 'X', 'N', 2, 0, 1, 1, 2}, {'l', 'n', 'X', 2, 0, 1, 1, 3},
        {'U', 'N', 'N', -1, 0, 1, 1, 4},  {'L', 'T', 'U', 2, -1, 1, 1, 5}, {'U', 'C', 'N', 2, 2, 2, 1, 7},
        {'L', 'N', 'N', 0, 0, 0, 1, 7},   {'U', 'N', 'U', 2, 1, 2, 0, 9},
        // k + 1 formed in 64 bits: lda = k = INT_MAX is rejected.
        {'U', 'N', 'N', 2, INT_MAX, INT_MAX, 1, 7},
    };
    for (const bool band : {false, true})
        for (const bad_call& b : band ? std::vector<bad_call>(std::begin(tbmv_table), std::end(tbmv_table))
                                      : std::vector<bad_call>(std::begin(trmv_table), std::end(trmv_table))) {
            const auto a = zintu_test::random_data<T>(16, 1);
            auto x = zintu_test::random_data<T>(8, 2);
            const auto before = x;
            xerbla_reset();
            if (band) call_tbmv(b.uplo, b.trans, b.diag, b.n, b.k, a.data(), b.lda, x.data(), b.incx);
            else call_trmv(b.uplo, b.trans, b.diag, b.n, a.data(), b.lda, x.data(), b.incx);
            ASSERT_EQ(xerbla_calls().size(), 1u) << band << " " << b.position;
            EXPECT_EQ(xerbla_calls()[0].name, routine_name<T>(band ? "TBMV" : "TRMV"));
            EXPECT_EQ(xerbla_calls()[0].info, b.position) << band;
            EXPECT_EQ(xerbla_calls()[0].length, 6u);
            EXPECT_TRUE(bits_equal(x, before)) << band << " " << b.position;
        }
    // n = 0 with valid arguments: nothing is read or written.
    auto x = zintu_test::random_data<T>(4, 3);
    const auto before = x;
    xerbla_reset();
    call_trmv<T>('U', 'N', 'N', 0, nullptr, 1, x.data(), 1);
    call_tbmv<T>('L', 'T', 'U', 0, 2, nullptr, 3, x.data(), -1);
    EXPECT_TRUE(xerbla_calls().empty());
    EXPECT_TRUE(bits_equal(x, before));
}

// ---- Infinities and the unread parts of A -----------------------------------------------------

// An infinite element of x is not multiplied by zero (the first write) or by one (complex unit
// diagonal): every output is classified (finite, infinite, NaN) as the twin's, and the stored
// values that the options leave unread (the other triangle, a unit diagonal) hold NaN.
TYPED_TEST(Trmv, InfinitiesOfXAndUnreadElements) {
    using T = TypeParam;
    using R = real_t<T>;
    const R inf = std::numeric_limits<R>::infinity(), nan = std::numeric_limits<R>::quiet_NaN();
    auto classify = [](const std::vector<T>& v) {
        std::string s;
        for (const T& e : v) {
            for (R part : {std::real(e), std::imag(e)}) s += std::isnan(part) ? 'n' : std::isinf(part) ? 'i' : 'f';
        }
        return s;
    };
    const int n = 6;
    for (const option_case& o : every_option())
        for (const int incx : {1, -2}) {
            // Positive real A in the referenced part; NaN everywhere the options do not read.
            const bool lower = (o.uplo & 0xDF) == 'L', unit = (o.diag & 0xDF) == 'U';
            std::vector<T> a(std::size_t(n * n));
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const bool read = (lower ? i > j : i < j) || (i == j && !unit);
                    a[std::size_t(i + j * n)] = read ? T(R(0.5) + R(i + j) / 8) : T(nan);
                }
            auto x = zintu_test::random_data<T>(span(n, incx), 9);
            for (T& e : x) e = T(std::abs(std::real(e)) + R(0.25));
            x[std::size_t(offset(n, incx, 2))] = T(inf);
            auto want = x;
            call_trmv(o.uplo, o.trans, o.diag, n, a.data(), n, x.data(), incx);
            twin_trmv(o.uplo, o.trans, o.diag, n, a.data(), n, want.data(), incx);
            EXPECT_EQ(classify(x), classify(want)) << "TRMV " << o.uplo << o.trans << o.diag << " incx " << incx;

            // The same matrix in band storage with k = n - 1.
            const int k = n - 1, lda = k + 1;
            std::vector<T> band(std::size_t(lda * n), T(nan));
            for (int j = 0; j < n; ++j)
                for (int i = std::max(0, lower ? j : j - k); i <= std::min(n - 1, lower ? j + k : j); ++i)
                    band[std::size_t((lower ? i - j : k + i - j) + j * lda)] = a[std::size_t(i + j * n)];
            x = zintu_test::random_data<T>(span(n, incx), 9);
            for (T& e : x) e = T(std::abs(std::real(e)) + R(0.25));
            x[std::size_t(offset(n, incx, 2))] = T(inf);
            want = x;
            call_tbmv(o.uplo, o.trans, o.diag, n, k, band.data(), lda, x.data(), incx);
            twin_tbmv(o.uplo, o.trans, o.diag, n, k, band.data(), lda, want.data(), incx);
            EXPECT_EQ(classify(x), classify(want)) << "TBMV " << o.uplo << o.trans << o.diag << " incx " << incx;
        }
}

// Complex unit diagonal: with nothing else in its row, (inf, 0) comes back as (inf, 0).
TEST(TrmvFaults, ComplexUnitDiagonalKeepsAnInfinity) {
    using T = std::complex<double>;
    const double inf = std::numeric_limits<double>::infinity();
    const int n = 3, k = 1;
    for (const char uplo : {'U', 'L'})
        for (const char trans : {'N', 'T', 'C'}) {
            const std::vector<T> a(std::size_t(n * n), T(0)), band(std::size_t((k + 1) * n), T(0));
            std::vector<T> x{T(1, 2), T(inf, 0), T(-1, 0.5)};
            auto y = x;
            call_trmv(uplo, trans, 'U', n, a.data(), n, x.data(), 1);
            call_tbmv(uplo, trans, 'U', n, k, band.data(), k + 1, y.data(), 1);
            for (const auto& v : {x, y}) {
                EXPECT_EQ(v[1].real(), inf) << uplo << trans;
                EXPECT_EQ(v[1].imag(), 0.0) << uplo << trans;
            }
        }
}

// ---- Targets and tuning ------------------------------------------------------------------------

// The probe hashes the bits of a table of TRMV and TBMV calls: the same on both targets.
TEST(TrmvTargets, GenericAndTevaneAgree) {
    std::string hashes[2];
    int i = 0;
    for (const char* target : {"ZINTU_GENERIC", "ZINTU_TEVANE_M4"}) {
        const auto r = run_process({test_program("trmv_target_probe")},
                                   {{"ZINTU_TARGET", std::string(target)}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
        ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
        ASSERT_EQ(r.out.rfind("hash ", 0), 0u) << r.out;
        hashes[i++] = r.out;
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(TrmvTuning, ThreadCountBands) {
    using zintu::get_trmv_num_threads_braxen;
    using zintu::get_trmv_num_threads_generic;
    using zintu::get_trmv_num_threads_tevane_m4;
    EXPECT_EQ(get_trmv_num_threads_generic<float>(100, 64), 1);
    EXPECT_EQ(get_trmv_num_threads_generic<float>(101, 64), 6);
    EXPECT_EQ(get_trmv_num_threads_generic<float>(2550, 64), 24);
    EXPECT_EQ(get_trmv_num_threads_generic<float>(2551, 64), 32);
    EXPECT_EQ(get_trmv_num_threads_generic<double>(16005, 64), 12);
    EXPECT_EQ(get_trmv_num_threads_generic<double>(16006, 64), 64);
    EXPECT_EQ(get_trmv_num_threads_generic<std::complex<double>>(-5, 0), 0);
    EXPECT_EQ(get_trmv_num_threads_braxen<std::complex<double>>(870, 100), 100);
    EXPECT_EQ(get_trmv_num_threads_braxen<std::complex<double>>(869, 100), 28);
    EXPECT_EQ(get_trmv_num_threads_braxen<float>(5, 0), 1);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(500, 8), 8);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(500, 64), 16);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(1500, 64), 32);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(2000, 64), 64);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<std::complex<float>>(99, 0), 1);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<std::complex<float>>(100, 0), 0);
    for (const long n : {-3L, 0L, 50L, 700L, 5000L, 20000L}) {
        EXPECT_EQ(zintu::get_trmv_num_threads<float>(n, 1), 1) << n;
        EXPECT_EQ(zintu::get_trmv_num_threads<std::complex<double>>(n, 1), 1) << n;
    }
    EXPECT_EQ(zintu::get_trmv_small_problem_size<double>(), 100);
    EXPECT_EQ(zintu::get_trmv_simple_reduction_problem_size<std::complex<float>>(), 100);
}

}  // namespace
