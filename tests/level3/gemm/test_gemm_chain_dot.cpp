// The chain's dot step: 1 by 1 products through the GEMM entry points, for every type and pair of
// transposition codes, against the reference GEMM within rounding and bit for bit against the
// step's own order (beta first, then the dot product of op(B)'s column with op(A)'s row, or with
// the conjugated operand first, then one fused or complex multiply-add with alpha).
#include <cmath>
#include <complex>
#include <vector>

#include <gtest/gtest.h>

#include "complex_product.h"
#include "reference.h"
#include "zintu/blas.h"

namespace {

using zintu_test::is_complex_v;
using cf = std::complex<float>;
using cd = std::complex<double>;

template <class T>
class ChainDotTest : public ::testing::Test {};
using ChainDotTypes = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(ChainDotTest, ChainDotTypes);

// op(A) is 1 by k: "N" stores it as a row (increment lda), "T"/"C" as a column (increment 1);
// op(B) is k by 1: "N" a column (increment 1), "T"/"C" a row (increment ldb).
template <class T>
T expected(char ta, char tb, int k, T alpha, const T* a, int inca, const T* b, int incb, T beta, T c) {
    if constexpr (is_complex_v<T>) {
        c = beta == T(0) ? T(0) : zintu::complex_product(c, beta);
        T d;
        if (ta == 'C') d = dotc<T>(&k, a, &inca, b, &incb);
        else if (tb == 'C') d = dotc<T>(&k, b, &incb, a, &inca);
        else d = dotu<T>(&k, b, &incb, a, &inca);
        const T ad = zintu::complex_product(alpha, d);
        return T(c.real() + ad.real(), c.imag() + ad.imag());
    } else {
        c = beta == T(0) ? T(0) : c * beta;
        return std::fma(alpha, dotu<T>(&k, b, &incb, a, &inca), c);
    }
}

TYPED_TEST(ChainDotTest, OneByOneProducts) {
    using T = TypeParam;
    const char codes[] = {'N', 'T', 'C'};
    T alpha(0.75), betas[3] = {T(0), T(1), T(-0.5)};
    if constexpr (is_complex_v<T>) alpha = T(0.75, -0.5), betas[2] = T(-0.5, 0.125);
    for (char ta : codes)
        for (char tb : codes) {
            for (int k : {1, 7, 50, 131, 1000})
                for (T beta : betas) {
                    const int lda = ta == 'N' ? 3 : k, ldb = tb == 'N' ? k : 2;
                    const auto a = zintu_test::random_data<T>(std::size_t(lda) * (ta == 'N' ? k : 1), 7 + k);
                    const auto b = zintu_test::random_data<T>(std::size_t(ldb) * (tb == 'N' ? 1 : k), 11 + k);
                    T c = zintu_test::random_data<T>(1, 13 + k)[0];
                    T c_ref = c;
                    const int one = 1;
                    ::gemm<T>(&ta, &tb, &one, &one, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, &c, &one);
                    zintu_test::gemm_reference<T>(ta, tb, 1, 1, k, alpha, a.data(), lda, b.data(), ldb, beta,
                                                  &c_ref, 1);
                    EXPECT_TRUE(zintu_test::near(&c, &c_ref, 1, zintu_test::gemm_tolerance<T>(k)))
                        << ta << tb << " k " << k;
                    // Real C, C goes on to a later strategy; small k may have a fixed-size kernel.
                    if ((ta == 'C' && tb == 'C') || k < 50) continue;
                    T c0 = zintu_test::random_data<T>(1, 13 + k)[0];
                    const T want = expected<T>(ta, tb, k, alpha, a.data(), ta == 'N' ? lda : 1, b.data(),
                                               tb == 'N' ? 1 : ldb, beta, c0);
                    EXPECT_TRUE(zintu_test::bits_equal(&c, &want, 1)) << ta << tb << " k " << k;
                }
        }
}

// beta = 0 sets c00 without reading it: a NaN there does not survive.
TYPED_TEST(ChainDotTest, ZeroBetaDropsTheOldValue) {
    using T = TypeParam;
    const int k = 9, one = 1;
    const auto a = zintu_test::random_data<T>(k, 3), b = zintu_test::random_data<T>(k, 4);
    T c = T(std::nan(""));
    const T alpha(1), beta(0);
    const char n = 'N', t = 'T';
    ::gemm<T>(&t, &n, &one, &one, &k, &alpha, a.data(), &k, b.data(), &k, &beta, &c, &one);
    T want = T(std::nan(""));
    zintu_test::gemm_reference<T>('T', 'N', 1, 1, k, alpha, a.data(), k, b.data(), k, beta, &want, 1);
    EXPECT_TRUE(zintu_test::near(&c, &want, 1, zintu_test::gemm_tolerance<T>(k)));
}

}  // namespace
