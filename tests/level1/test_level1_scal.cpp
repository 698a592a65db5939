// SCAL: the six entry points bit for bit against a scalar model (rounded products at nonzero
// increments, the recovering product n times at increment 0), the alpha = 1 exit, the guard
// pages, and the reference BLAS for positive increments.
#include <cmath>
#include <complex>
#include <limits>

#include "level1_check.h"
#include "level1_models.h"
#include "zintu/forwarders.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu_test;

template <class S>
std::vector<S> alphas() {
    using R = real_t<S>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    // Besides general values, the lists hold zero, NaN, and complex values equal to 1 in the real
    // part but with a -0 or NaN imaginary part. The model decides each result.
    if constexpr (is_complex_v<S>)
        return {S(R(0.75), R(-1.25)), S(1, 0), S(1, -0.0f), S(1, nan), S(0, 0), S(nan, 0), S(R(1.5), 0)};
    else return {R(0.75), R(1), R(0), R(-0.0), nan};
}

template <class P>
class Level1Scal : public ::testing::Test {};
using scal_pairs = ::testing::Types<std::pair<float, float>, std::pair<double, double>,
                                    std::pair<std::complex<float>, float>,
                                    std::pair<std::complex<float>, std::complex<float>>,
                                    std::pair<std::complex<double>, double>,
                                    std::pair<std::complex<double>, std::complex<double>>>;
TYPED_TEST_SUITE(Level1Scal, scal_pairs);

// Every size around the kernels' block, increments 1, 2, -1, -3 and 0, and every alpha; x holds
// an infinity and a NaN, which only alpha = 1 leaves as they are.
TYPED_TEST(Level1Scal, EntryMatchesTheModel) {
    using T = typename TypeParam::first_type;
    using S = typename TypeParam::second_type;
    using R = real_t<T>;
    // The sizes straddle one 64-byte block of elements and include a multiple plus a remainder.
    const long b = 64 / static_cast<long>(sizeof(T));
    expect_forced_target();
    for (long n : {0L, 1L, b - 1, b, b + 1, 5 * b + 3})
        for (int incx : {1, 2, -1, -3, 0})
            for (const S alpha : alphas<S>()) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " incx " << incx << " alpha " << alpha);
                guarded_vector<T> x(n, incx, 7);
                if (n > 2) {
                    x.data()[0] = T(std::numeric_limits<R>::infinity());
                    x.data()[offset(n, incx, n - 1)] = T(std::numeric_limits<R>::quiet_NaN());
                }
                // The expected values are modelled from a copy taken before the call changes x.
                auto want = x.values();
                model::scal(n, alpha, want, incx);
                // The loop counts in long, but the entry point takes an int by address.
                const int ni = int(n);
                ::scal<T, S>(&ni, &alpha, x.data(), &incx);
                EXPECT_TRUE(bits_equal(x.values(), want));
            }
}

TYPED_TEST(Level1Scal, NothingTouchedForEmptyVectors) {
    using T = typename TypeParam::first_type;
    using S = typename TypeParam::second_type;
    // A zero-length guarded buffer has no expectation to check: the test passes if no call touches
    // it for zero or negative n at any increment.
    guarded_buffer<T> none(0);
    const S alpha = S(2);
    for (const int n : {0, -1, -1000})
        for (int incx : {1, 2, -1, 0}) ::scal<T, S>(&n, &alpha, none.data(), &incx);
}

TYPED_TEST(Level1Scal, AgreesWithReferenceForPositiveIncrements) {
    using T = typename TypeParam::first_type;
    using S = typename TypeParam::second_type;
    using R = real_t<T>;
    // This picks the first, general alpha, which avoids the special values.
    const S alpha = alphas<S>()[0];
    for (long n : {1L, 17L, 100L})
        for (int incx : {1, 3}) {
            guarded_vector<T> x(n, incx, 8);
            auto want = x.values();
            std::vector<double> scale(want.size());
            // The tolerance per element is 2|alpha||x_i| times 2 eps, relative to each product's
            // size.
            for (std::size_t i = 0; i < scale.size(); ++i) scale[i] = 2 * std::abs(alpha) * std::abs(want[i]);
            const int ni = int(n);
            ::scal_reference<T, S>(&ni, &alpha, want.data(), &incx);
            ::scal<T, S>(&ni, &alpha, x.data(), &incx);
            EXPECT_TRUE(near_all(x.values(), want, scale, 2 * std::numeric_limits<R>::epsilon()));
        }
}

// The unit-stride kernel uses the plain formula; increment 0 recovers infinities.
TEST(Level1ScalComplex, InfiniteAlphaRecoveredOnlyAtIncrementZero) {
    using T = std::complex<float>;
    const float inf = std::numeric_limits<float>::infinity();
    // For alpha = inf + inf·i and x = 1, the plain formula gives inf·1 - inf·0 = NaN in both
    // parts.
    const T alpha(inf, inf);
    const int n = 1, one = 1, zero = 0;
    T x(1, 0);
    cscal_(&n, &alpha, &x, &one);
    EXPECT_TRUE(std::isnan(x.real()) && std::isnan(x.imag()));
    x = T(1, 0);
    // At increment 0 with n = 1, the single product is recomputed and recovers (inf, inf).
    cscal_(&n, &alpha, &x, &zero);
    EXPECT_EQ(x, T(inf, inf));
}

TEST(Level1ScalTargets, SameResultsOnForcedTargets) {
    expect_passes_on_forced_targets("test_level1_scal", "Level1Scal/*.EntryMatchesTheModel");
}

}  // namespace
