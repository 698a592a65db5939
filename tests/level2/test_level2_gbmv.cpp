// GBMV: argument errors in order with y untouched, and every transposition, band shape, beta and
// increment sign against the reference twin within rounding.
#include <complex>
#include <limits>

#include "level1_check.h"
#include "level1_models.h"
#include "level2_reports.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

// The GBMV twins are declared in reference_twins.h.

namespace {

using namespace zintu_test;

// Typed fixture with no state of its own; TYPED_TEST_SUITE runs every test below once for each
// type in element_types.
template <class T>
class Level2 : public ::testing::Test {};
TYPED_TEST_SUITE(Level2, element_types);

// ---- Argument errors ----------------------------------------------------------------------------

TYPED_TEST(Level2, BandArgumentErrors) {
    using T = TypeParam;
    // Each row breaks exactly one argument, and position is the argument number the single report
    // must name: trans 1, m 2, n 3, kl 4, ku 5, lda 8, incx 10, incy 13.
    struct bad {
        char trans;
        int m, n, kl, ku, lda, incx, incy, position;
    } table[] = {
        {'X', 2, 2, 0, 0, 1, 1, 1, 1}, {'N', -1, 2, 0, 0, 1, 1, 1, 2}, {'t', 2, -1, 0, 0, 1, 1, 1, 3},
        {'c', 2, 2, -1, 0, 1, 1, 1, 4}, {'N', 2, 2, 0, -1, 1, 1, 1, 5}, {'N', 0, 0, 1, 1, 2, 1, 1, 8},
        {'T', 2, 2, 1, 0, 2, 0, 1, 10}, {'C', 2, 2, 0, 0, 1, 1, 0, 13},
    };
    // Row {'N', 0, 0, 1, 1, 2} still fails at lda, because 2 is below kl + ku + 1 = 3 even with an
    // empty matrix.
    for (const bad& b : table) {
        // y starts as all 3s, so any write by the failing call shows up in the bit comparison
        // below.
        std::vector<T> a(8, T(1)), x(4, T(1)), y(4, T(3));
        const T alpha(1), beta(0);
        // Captured reports are cleared before each call so expect_one_report sees only this call's
        // report.
        xerbla_reset();
        gbmv<T>(&b.trans, &b.m, &b.n, &b.kl, &b.ku, &alpha, a.data(), &b.lda, x.data(), &b.incx, &beta, y.data(),
                &b.incy);
        expect_one_report(pick<T>("SGBMV ", "DGBMV ", "CGBMV ", "ZGBMV "), b.position);
        EXPECT_TRUE(bits_equal(y, std::vector<T>(4, T(3))));
    }
}

// ---- Against the reference ----------------------------------------------------------------------

TYPED_TEST(Level2, GbmvAgainstTheReference) {
    using T = TypeParam;
    using R = real_t<T>;
    const T alpha = scalar<T>(0.5, 1.5);
    std::vector<T> betas = {T(0), T(1), T(R(-0.75))};
    std::uint32_t seed = 700;
    struct band {
        int m, n, kl, ku, lda;
    } bands[] = {{9, 7, 2, 1, 4}, {5, 12, 0, 3, 5}, {12, 4, 3, 0, 4}, {6, 6, 0, 0, 1}, {8, 8, 7, 7, 16}};
    for (const band& b : bands)
        for (char trans : {'N', 't', 'C'})
            for (const T& beta : betas)
                for (auto [incx, incy] : {std::pair{1, 1}, std::pair{-2, 1}, std::pair{1, -1}}) {
                    const bool none = trans == 'N';
                    // For 'N' x has n elements and y has m; a transposed request swaps the two
                    // lengths.
                    const int len_x = none ? b.n : b.m, len_y = none ? b.m : b.n;
                    const auto a = zintu_test::random_data<T>(std::size_t(b.lda) * b.n, seed++);
                    const auto x = zintu_test::random_data<T>(span(len_x, incx), seed++);
                    auto y = zintu_test::random_data<T>(span(len_y, incy), seed++);
                    // With beta 0, a beta that multiplied y instead of overwriting it would leave
                    // a NaN in y[0].
                    if (beta == T(0)) y[0] = T(std::numeric_limits<R>::quiet_NaN());
                    auto want = y;
                    gbmv<T>(&trans, &b.m, &b.n, &b.kl, &b.ku, &alpha, a.data(), &b.lda, x.data(), &incx, &beta,
                            y.data(), &incy);
                    // Clearing bit 0x20 turns 't' into 'T', so the reference gets upper case while
                    // the library is handed the lower-case letter.
                    const char up = static_cast<char>(trans & ~0x20);
                    gbmv_reference<T>(&up, &b.m, &b.n, &b.kl, &b.ku, &alpha, a.data(), &b.lda, x.data(), &incx, &beta,
                                      want.data(), &incy);
                    // The tolerance grows with kl + ku + 1, the most band entries summed into one
                    // output.
                    EXPECT_TRUE(near(y.data(), want.data(), y.size(), gemm_tolerance<T>(b.kl + b.ku + 1)))
                        << trans << " " << b.m << "x" << b.n << " kl " << b.kl << " ku " << b.ku << " beta " << beta
                        << " incx " << incx << " incy " << incy;
                }
}
}  // namespace
