// GER (GERU, GERC) and GERB (GERBU, GERBC), the rank-1 updates: argument errors, the zero
// shortcuts (skipped columns, alpha 0 and beta 0 / 1), every increment sign against the reference
// twins (GERB against a depth-1 reference product) within rounding, the matrix-multiply chain's
// depth-1 products through GERB, and a negative increment beyond 32 bits (GER and GEMV).
#include <cmath>
#include <complex>
#include <limits>

#include "level1_check.h"
#include "level1_models.h"
#include "far_apart_floats.h"
#include "level2_reports.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

// The GER twins are declared in reference_twins.h.

namespace {

using namespace zintu_test;

template <class T>
class Level2 : public ::testing::Test {};
TYPED_TEST_SUITE(Level2, element_types);

// The rank-1 routines of T through one signature: conj picks GERC / GERBC.
template <class T>
void call_ger(bool conj, int m, int n, T alpha, const T* x, int incx, const T* y, int incy, T* a, int lda) {
    // For real element types `conj` is ignored and GER is called; only complex types reach GERC.
    if constexpr (is_complex_v<T>) {
        if (conj) return gerc<T>(&m, &n, &alpha, x, &incx, y, &incy, a, &lda);
    }
    ger<T>(&m, &n, &alpha, x, &incx, y, &incy, a, &lda);
}
template <class T>
void call_ger_reference(bool conj, int m, int n, T alpha, const T* x, int incx, const T* y, int incy, T* a, int lda) {
    // The reference dispatch mirrors `call_ger`: real types always use the one GER twin, and
    // complex types pick GERC or GERU by `conj`.
    if constexpr (!is_complex_v<T>) ger_reference<T>(&m, &n, &alpha, x, &incx, y, &incy, a, &lda);
    else (conj ? gerc_reference<T> : geru_reference<T>)(&m, &n, &alpha, x, &incx, y, &incy, a, &lda);
}
template <class T>
void call_gerb(bool conj, int m, int n, T alpha, const T* x, int incx, const T* y, int incy, T beta, T* a, int lda) {
    // GERB takes `beta` before A, so its argument order differs from GER's from the ninth argument
    // on; the real path has a single GERB form, like GER.
    if constexpr (is_complex_v<T>) {
        if (conj) return gerbc<T>(&m, &n, &alpha, x, &incx, y, &incy, &beta, a, &lda);
        return gerbu<T>(&m, &n, &alpha, x, &incx, y, &incy, &beta, a, &lda);
    } else {
        gerb<T>(&m, &n, &alpha, x, &incx, y, &incy, &beta, a, &lda);
    }
}

// Real types run only the unconjugated form, so the conjugated name strings and twins for real
// types are never reached.
template <class T>
std::vector<bool> conj_forms() {
    if constexpr (is_complex_v<T>) return {false, true};
    else return {false};
}

// ---- Argument errors ----------------------------------------------------------------------------

struct bad_rank1 {
    // `ger_position` and `gerb_position` differ only where the bad argument is `lda`: GERB's extra
    // `beta` argument pushes A's leading dimension from position 9 to 10.
    int m, n, incx, incy, lda;
    int ger_position, gerb_position;
};
// The last row has m = n = 0 with `lda` 0: `lda` is still below one, so it is reported although no
// element would be touched.
const bad_rank1 bad_rank1_table[] = {
    {-1, 2, 1, 1, 2, 1, 1}, {2, -1, 1, 1, 2, 2, 2}, {2, 2, 0, 1, 2, 5, 5},
    {2, 2, 1, 0, 2, 7, 7},  {3, 2, 1, 1, 2, 9, 10}, {0, 0, 1, 1, 0, 9, 10},
};

// Each bad row must produce exactly one report from GER and one from GERB, and neither may write
// A, which keeps its fill of 2.
TYPED_TEST(Level2, RankOneArgumentErrors) {
    using T = TypeParam;
    for (bool conj : conj_forms<T>())
        for (const auto& b : bad_rank1_table) {
            std::vector<T> a(8, T(2)), x(4, T(1)), y(4, T(1));
            xerbla_reset();
            call_ger<T>(conj, b.m, b.n, T(1), x.data(), b.incx, y.data(), b.incy, a.data(), b.lda);
            // The expected names are padded to six characters.
            expect_one_report(conj ? pick<T>("", "", "CGERC ", "ZGERC ")
                                   : pick<T>("SGER  ", "DGER  ", "CGERU ", "ZGERU "),
                              b.ger_position);
            xerbla_reset();
            call_gerb<T>(conj, b.m, b.n, T(1), x.data(), b.incx, y.data(), b.incy, T(0), a.data(), b.lda);
            expect_one_report(conj ? pick<T>("", "", "CGERBC", "ZGERBC")
                                   : pick<T>("SGERB ", "DGERB ", "CGERBU", "ZGERBU"),
                              b.gerb_position);
            EXPECT_TRUE(bits_equal(a, std::vector<T>(8, T(2))));
        }
}

// ---- GER ----------------------------------------------------------------------------------------

// Column j of A gets s*x + A(:, j), s = alpha*y_j (GERC: conj(y_j)), unless y_j is zero.
TYPED_TEST(Level2, GerAgainstTheReference) {
    using T = TypeParam;
    std::uint32_t seed = 1;
    const T alpha = scalar<T>(-0.75, -1.25);
    for (bool conj : conj_forms<T>())
        for (int m : {1, 7, 33})
            for (int n : {1, 6, 19})
                for (auto [incx, incy] : {std::pair{1, 1}, std::pair{-1, 2}, std::pair{3, -2}}) {
                    // Two padding rows per column give `lda` = m + 2, so the comparison also
                    // covers rows the update must not touch.
                    const int lda = m + 2;
                    const auto x = zintu_test::random_data<T>(span(m, incx), seed++);
                    auto y = zintu_test::random_data<T>(span(n, incy), seed++);
                    auto a = zintu_test::random_data<T>(std::size_t(lda) * n, seed++);
                    // Storage element 0 of y is set to zero, so one column of A has a zero y
                    // element and is skipped by GER.
                    y[0] = T(0);  // one skipped column
                    auto want = a;
                    call_ger<T>(conj, m, n, alpha, x.data(), incx, y.data(), incy, a.data(), lda);
                    call_ger_reference<T>(conj, m, n, alpha, x.data(), incx, y.data(), incy, want.data(), lda);
                    EXPECT_TRUE(near(a.data(), want.data(), a.size(), gemm_tolerance<T>(2)))
                        << conj << " " << m << "x" << n << " incx " << incx << " incy " << incy;
                }
}

TYPED_TEST(Level2, GerSkipsZeroColumnsAndAlphaZero) {
    using T = TypeParam;
    using R = real_t<T>;
    // A starts as NaN and x holds an infinity. A column that is not skipped would get a freshly
    // computed NaN, whose bits `same_bits` need not match.
    const R nan = std::numeric_limits<R>::quiet_NaN(), inf = std::numeric_limits<R>::infinity();
    for (bool conj : conj_forms<T>()) {
        std::vector<T> a(12, T(nan)), x = {T(inf), T(1), T(2)}, y = {T(R(-0.0)), T(nan), T(1), T(0)};
        auto before = a;
        call_ger<T>(conj, 3, 4, T(2), x.data(), 1, y.data(), 1, a.data(), 3);
        for (int i = 0; i < 3; ++i) {
            // The -0 element counts as zero too, so the skip tests the value and not the bit
            // pattern.
            EXPECT_TRUE(same_bits(a[i], before[i]));          // y_0 = -0: untouched
            EXPECT_TRUE(same_bits(a[9 + i], before[9 + i]));  // y_3 = 0: untouched
        }
        std::vector<T> b = zintu_test::random_data<T>(12, 5);
        before = b;
        // With alpha 0, B must stay bit for bit unchanged, although x holds an infinity and y
        // holds a NaN.
        call_ger<T>(conj, 3, 4, T(0), x.data(), 1, y.data(), 1, b.data(), 3);
        EXPECT_TRUE(bits_equal(b, before));
    }
    if constexpr (is_complex_v<T>) {
        // y_j = i: GERU adds alpha*i*x, GERC alpha*(-i)*x.
        std::vector<T> x = {T(1, 0)}, y = {T(0, 1)}, a = {T(0)}, c = {T(0)};
        // With x = 1, y = i and alpha = 1 on a 1 by 1 zero matrix, GERU gives i and GERC gives
        // conj(i) = -i.
        call_ger<T>(false, 1, 1, T(1), x.data(), 1, y.data(), 1, a.data(), 1);
        call_ger<T>(true, 1, 1, T(1), x.data(), 1, y.data(), 1, c.data(), 1);
        EXPECT_EQ(a[0], T(0, 1));
        EXPECT_EQ(c[0], T(0, -1));
    }
}

// ---- GERB ---------------------------------------------------------------------------------------

// The beta 0 / 1 cases and the alpha 0 shortcuts, against gemm_reference with depth 1.
TYPED_TEST(Level2, GerbAgainstTheReference) {
    using T = TypeParam;
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    // The complex-only beta (1, 0.5) also exercises a beta with a nonzero imaginary part.
    std::vector<T> betas = {T(0), T(1), T(R(-0.5))};
    if constexpr (is_complex_v<T>) betas.push_back(T(1, R(0.5)));
    std::uint32_t seed = 50;
    for (bool conj : conj_forms<T>())
        for (T alpha : {T(R(1.5)), T(0)})
            for (T beta : betas)
                for (auto [incx, incy] : {std::pair{1, 1}, std::pair{-1, 3}, std::pair{2, -1}}) {
                    const int m = 21, n = 10, lda = 24;
                    const auto x = zintu_test::random_data<T>(span(m, incx), seed++);
                    const auto y = zintu_test::random_data<T>(span(n, incy), seed++);
                    auto a = zintu_test::random_data<T>(std::size_t(lda) * n, seed++);
                    // With beta 0 a NaN is planted in A, so the result holds only if beta 0
                    // overwrites A instead of scaling it.
                    if (beta == T(0)) a[5] = T(nan);
                    // The reference: C := alpha*X*Y^T + beta*C with X m by 1, Y^T 1 by n.
                    std::vector<T> xs(m), ys(n);
                    // The strided vectors are gathered into unit-stride copies, because the
                    // reference product takes them as an m by 1 and an n by 1 matrix.
                    for (int i = 0; i < m; ++i) xs[i] = x[offset(m, incx, i)];
                    for (int j = 0; j < n; ++j) ys[j] = y[offset(n, incy, j)];
                    auto want = a;
                    // Y is passed as an n by 1 matrix and used transposed, or conjugate-transposed
                    // for the conjugated form, giving the 1 by n factor of the rank-1 product.
                    gemm_reference<T>('N', conj ? 'C' : 'T', m, n, 1, alpha, xs.data(), m, ys.data(), n, beta,
                                      want.data(), lda);
                    call_gerb<T>(conj, m, n, alpha, x.data(), incx, y.data(), incy, beta, a.data(), lda);
                    // Rows m through `lda` - 1 are padding and must keep their exact bits.
                    for (int j = 0; j < n; ++j)  // rows m .. lda-1 keep their contents
                        for (int i = m; i < lda; ++i) EXPECT_TRUE(same_bits(a[i + j * lda], want[i + j * lda]));
                    EXPECT_TRUE(near(a.data(), want.data(), a.size(), gemm_tolerance<T>(2)))
                        << conj << " alpha " << alpha << " beta " << beta << " incx " << incx;
                }
}

TYPED_TEST(Level2, GerbZeroYStillUpdatesAndAlphaZeroBetaZeroClears) {
    using T = TypeParam;
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN(), inf = std::numeric_limits<R>::infinity();
    for (bool conj : conj_forms<T>()) {
        // Unlike GER, GERB does not skip a column whose y element is zero: a[0] = 1 + inf*0 must
        // come out NaN.
        std::vector<T> a(6, T(1)), x = {T(inf), T(1)}, y = {T(0), T(1), T(2)};
        call_gerb<T>(conj, 2, 3, T(1), x.data(), 1, y.data(), 1, T(1), a.data(), 2);
        EXPECT_TRUE(std::isnan(std::real(a[0])));  // inf * 0
        std::vector<T> b(6, T(nan));
        // With alpha 0 and beta 0 every element must be an exact +0, replacing the NaN fill; the
        // infinity in x is not multiplied in.
        call_gerb<T>(conj, 2, 3, T(0), x.data(), 1, y.data(), 1, T(0), b.data(), 2);
        for (const T& v : b) EXPECT_TRUE(same_bits(v, T(0)));
    }
}

// ---- The chain: depth-1 products go through GERB ------------------------------------------------

TYPED_TEST(Level2, ChainDepthOneProducts) {
    using T = TypeParam;
    const T alpha = scalar<T>(1.5, -1);
    std::uint32_t seed = 900;
    for (const T& beta : {T(0), T(1), T(real_t<T>(0.25))})
        for (auto [ta, tb] : {std::pair{'N', 'N'}, std::pair{'T', 'N'}, std::pair{'N', 'T'}, std::pair{'T', 'C'},
                              std::pair{'N', 'C'}})
            for (int pad : {0, 2}) {
                // Depth k = 1 is the case that routes the chain's product through GERB. Padding 0
                // and 2 is passed for all three leading dimensions.
                const auto r = gemm_with_reference<T>(ta, tb, 17, 23, 1, alpha, beta, pad, pad, pad, zintu_test::random_data<T>,
                                                      seed++, 3);
                EXPECT_TRUE(near(r.got.data(), r.want.data(), r.got.size(), gemm_tolerance<T>(1)))
                    << ta << tb << " beta " << beta << " pad " << pad;
            }
}

}  // namespace

namespace {

TEST(Level2Offsets, NegativeIncrementStartsBeyondThirtyTwoBits) {
    zintu_test::far_apart_floats x;
    if (!x.data()) GTEST_SKIP() << "no 8 GiB of address space";
    x[0] = 1, x[1] = 2, x[2] = 4;  // logical elements 2, 1, 0
    // With increment -`step` the three elements start 2*`step` floats from the base, an offset
    // that does not fit in 32 bits.
    const int m = 3, n = 1, inc = -static_cast<int>(zintu_test::far_apart_floats::step), one = 1, lda = 3;
    const float alpha = 1, y = 1;
    std::vector<float> a(3, 0.0f);
    // With n = 1 and y = 1, column 0 of A receives x in logical order: logical 0 is storage x[2] =
    // 4, giving {4, 2, 1}.
    ger<float>(&m, &n, &alpha, x.data(), &inc, &y, &one, a.data(), &lda);
    EXPECT_EQ(a, (std::vector<float>{4, 2, 1}));
    // GEMV's loops ("T", x walked from the high end): y = x_0*1 + x_1*2 + x_2*3.
    const std::vector<float> col = {1, 2, 3};
    const float beta = 0;
    float out = -1;
    // Transposed with n = 1, `out` is col·x = 1*4 + 2*2 + 3*1 = 11. Beta 0 replaces the initial
    // -1.
    gemv<float>("T", &m, &n, &alpha, col.data(), &lda, x.data(), &inc, &beta, &out, &one);
    EXPECT_EQ(out, 4.0f * 1 + 2.0f * 2 + 1.0f * 3);
}

}  // namespace
