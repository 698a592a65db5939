// The square panel of TRMV (and of the symmetric and Hermitian products) bit for bit against a
// scalar model of its traversals: both modes, both forms, every triangle and diagonal code,
// triangular, conjugated, symmetric and Hermitian views, a zero scale, and its kernel calls in the
// worked call sequences of TRMV.
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "exact_arith.h"
#include "level1_check.h"
#include "level2/square_panel.h"

namespace {

using namespace zintu_test;
namespace cl = zintu::clag;
namespace ex = zintu_test::exact;

template <class T>
class Trmv : public ::testing::Test {};
TYPED_TEST_SUITE(Trmv, element_types);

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
// clears the infinite elements of x before its panels, so there the zero never meets one).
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

}  // namespace
