// GBMV bit for bit against a scalar model of its algorithm (the same AXPBY kernel calls, each
// kernel fetched from the public getter, and the same scalar steps with the same fused operations,
// tests/support/exact_arith.h) over every transposition, band shapes, increments 1, 2 and -1 and
// alpha and beta 0, 1 and general; and, for TRMV, TBMV, SYMV, HEMV, SBMV, HBMV and GBMV, the rows
// where y holds (inf, 0) and beta is one. The program runs once on the decided target and once
// forced to tevane_m4 (tests/CMakeLists.txt; what the models keep from the library's own choices:
// level2_exact.h).
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "level2_exact.h"

namespace {

using namespace zintu_test;
using namespace zintu_test::level2_exact;
namespace ex = zintu_test::exact;

TYPED_TEST_SUITE(Level2Exact, element_types);

// ---- GBMV --------------------------------------------------------------------------------------
// alpha 0 with beta 1 returns; y cleared for beta 0, then y := beta*y; for alpha 0 nothing more;
// otherwise one AXPBY call with beta 1 per band column ("N") or band row ("T", "C", walked at
// stride lda - 1), scaled by alpha*x_j.

template <class T>
void gbmv_model(char trans, long m, long n, long kl, long ku, T alpha, const T* a, long lda, const std::vector<T>& xv,
                long incx, T beta, std::vector<T>& yv, long incy) {
    if (m == 0 || n == 0) return;
    const char t = char(trans & 0xDF);
    const bool none = t == 'N';
    const long lenx = none ? n : m, leny = none ? m : n;
    const T* const x = first(xv, lenx, incx);
    T* const y = first(yv, leny, incy);
    axpby_kernel_t<T>* const kernel = none ? zintu_axpby_get_kernel<T>(1, incy, false)
                                           : zintu_axpby_get_kernel<T>(lda - 1, incy, t == 'C');
    if (ex::is_zero(alpha) && ex::is_one(beta)) return;
    if (ex::is_zero(beta))
        for (long i = 0; i < leny; ++i) y[i * incy] = T(0);
    for (long i = 0; i < leny; ++i) y[i * incy] = ex::scale(beta, y[i * incy]);
    if (ex::is_zero(alpha)) return;
    const T one(1);
    if (none) {
        for (long j = 0; j <= std::min(n - 1, m + ku - 1); ++j) {
            const long i0 = std::max(0L, j - ku), i1 = std::min(m - 1, j + kl);
            if (i1 >= i0)
                kernel(i1 - i0 + 1, ex::scale(alpha, x[j * incx]), a + (ku + i0 - j) + j * lda, one, y + i0 * incy, 1,
                       incy);
        }
    } else {
        for (long i = 0; i <= std::min(m - 1, n + kl - 1); ++i) {
            const long j0 = std::max(0L, i - kl), j1 = std::min(n - 1, i + ku);
            if (j1 >= j0)
                kernel(j1 - j0 + 1, ex::scale(alpha, x[i * incx]), a + (ku + i - j0) + j0 * lda, one, y + j0 * incy,
                       lda - 1, incy);
        }
    }
}

const struct gbmv_case {
    int m, n, kl, ku, lda, incx, incy;
} gbmv_cases[] = {{1, 1, 0, 0, 1, 1, 1},   {9, 7, 2, 1, 4, 1, -1},   {7, 12, 0, 3, 5, 2, 1},
                  {20, 15, 3, 2, 6, -1, 2}, {12, 30, 5, 0, 7, 1, 1}, {40, 40, 1, 1, 3, 1, 1}};

TYPED_TEST(Level2Exact, GbmvFollowsItsBand) {
    using T = TypeParam;
    std::uint32_t seed = 700;
    for (const gbmv_case& c : gbmv_cases)
        for (const char trans : {'N', 'T', 'C'})
            for (const scalars s : every_scalars) {
                const auto [alpha, beta] = alpha_beta<T>(s);
                const bool none = trans == 'N';
                const long lenx = none ? c.n : c.m, leny = none ? c.m : c.n;
                const auto a = zintu_test::random_data<T>(std::size_t(c.lda) * std::size_t(c.n), seed++);
                const auto x = zintu_test::random_data<T>(span(lenx, c.incx), seed++);
                const auto y = zintu_test::random_data<T>(span(leny, c.incy), seed++);
                auto got = y, want = y;
                ::gbmv<T>(&trans, &c.m, &c.n, &c.kl, &c.ku, &alpha, a.data(), &c.lda, x.data(), &c.incx, &beta,
                          got.data(), &c.incy);
                gbmv_model(trans, c.m, c.n, c.kl, c.ku, alpha, a.data(), c.lda, x, c.incx, beta, want, c.incy);
                expect_same_bits(got, want,
                                 typed_name<T>("gbmv", "_") + " \"" + trans + "\" m " + std::to_string(c.m) + " n " +
                                     std::to_string(c.n) + " kl " + std::to_string(c.kl) + " ku " +
                                     std::to_string(c.ku) + " incx " + std::to_string(c.incx) + " incy " +
                                     std::to_string(c.incy) + ", " + describe(s));
            }
}

// ---- An infinity in y with beta one --------------------------------------------------------------
// y_0 = (inf, 0) comes back as (inf, 0) wherever beta is one: the beta passes with alpha 0, GBMV
// with alpha 0 (y untouched) and with alpha 1 on a diagonal of ones and x = 0, and TRMV and TBMV
// with a unit diagonal and nothing else in the row.

// Element 0 is (inf, +0); the others are as before (not checked when before is empty).
template <class T>
void expect_infinity_kept(const std::vector<T>& y, const std::vector<T>& before, const std::string& what) {
    using R = real_t<T>;
    const T want(std::numeric_limits<R>::infinity(), R(0));
    EXPECT_EQ(std::memcmp(&y[0], &want, sizeof(T)), 0) << what << ": " << y[0];
    for (std::size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(std::memcmp(&y[i], &before[i], sizeof(T)), 0) << what << ": element " << i << " " << y[i];
}

TYPED_TEST(Level2Exact, InfinityRowsWithBetaOne) {
    using T = TypeParam;
    using R = real_t<T>;
    if constexpr (is_complex_v<T>) {
        const int n = 4, one = 1, zero_k = 0;
        const T alpha0(0), alpha1(1), beta1(1);
        std::vector<T> y0 = zintu_test::random_data<T>(std::size_t(n), 1);
        y0[0] = T(std::numeric_limits<R>::infinity(), R(0));
        const auto a = zintu_test::random_data<T>(std::size_t(n * n), 2), x = zintu_test::random_data<T>(std::size_t(n), 3);
        const std::vector<T> ones(std::size_t(n), T(1)), zeros(std::size_t(n * n), T(0));
        for (const char uplo : {'U', 'L'}) {
            auto y = y0;
            ::symv<T>(&uplo, &n, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, typed_name<T>("symv", "_") + " alpha 0");
            y = y0;
            ::hemv<T>(&uplo, &n, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, typed_name<T>("hemv", "_") + " alpha 0");
            y = y0;
            ::sbmv<T>(&uplo, &n, &one, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, typed_name<T>("sbmv", "_") + " alpha 0");
            y = y0;
            ::hbmv<T>(&uplo, &n, &one, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, typed_name<T>("hbmv", "_") + " alpha 0");
            for (const char trans : {'N', 'T', 'C'}) {
                // x_0 = (inf, 0) and A zero off its unit diagonal: output 0 is x_0 plus zeros (the
                // other outputs may meet 0*inf).
                y = y0;
                ::trmv<T>(&uplo, &trans, "U", &n, zeros.data(), &n, y.data(), &one);
                expect_infinity_kept(y, {}, typed_name<T>("trmv", "_") + " unit diagonal " + uplo + trans);
                y = y0;
                ::tbmv<T>(&uplo, &trans, "U", &n, &one, zeros.data(), &n, y.data(), &one);
                expect_infinity_kept(y, {}, typed_name<T>("tbmv", "_") + " unit diagonal " + uplo + trans);
            }
        }
        for (const char trans : {'N', 'T', 'C'}) {
            auto y = y0;
            ::gbmv<T>(&trans, &n, &n, &zero_k, &zero_k, &alpha0, a.data(), &one, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, typed_name<T>("gbmv", "_") + " alpha 0 " + trans);
            // alpha 1, A = I, x = 0: y_i := 0*1 + y_i.
            y = {y0[0], T(0), T(0), T(0)};
            const std::vector<T> xz(std::size_t(n), T(0));
            ::gbmv<T>(&trans, &n, &n, &zero_k, &zero_k, &alpha1, ones.data(), &one, xz.data(), &one, &beta1, y.data(),
                      &one);
            expect_infinity_kept(y, {y0[0], T(0), T(0), T(0)}, typed_name<T>("gbmv", "_") + " alpha 1 " + trans);
        }
    }
}

// The program's second run asks for tevane_m4; the decided target must be the one asked for.
TEST(Level2ExactTarget, RunsOnTheRequestedTarget) { expect_forced_target(); }

}  // namespace
