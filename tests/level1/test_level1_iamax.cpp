// Index of the largest magnitude: the unit-stride kernel and the strided fallback against scalar
// models of their rules (block maxima with NaN, the final scan, the tail), ties, NaN on both
// paths, quick exits, and the reference BLAS on data without NaN.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "guarded_buffer.h"
#include "reference.h"
#include "reference_twins.h"
#include "zintu/blas.h"

namespace {

using zintu_test::abs1;
using zintu_test::is_complex_v;
using zintu_test::real_t;
using i64 = std::int64_t;
using cf = std::complex<float>;
using cd = std::complex<double>;

template <class T>
i64 model_fallback(i64 n, const T* x, i64 inc) {
    // n <= 0 or inc <= 0 gives 0. The strict < keeps the earliest of tied maxima. A NaN never
    // compares greater, so it is skipped, and when no element beats 0 the index stays 1.
    if (n <= 0 || inc <= 0) return 0;
    real_t<T> best = 0;
    i64 index = 1;
    for (i64 i = 1; i <= n; ++i)
        if (best < abs1(x[(i - 1) * inc])) best = abs1(x[(i - 1) * inc]), index = i;
    return index;
}

template <class T>
i64 model_kernel(i64 n, const T* x) {
    using R = real_t<T>;
    // B elements per block (64 for float, 32 for double and complex float, 16 for complex double).
    // Element 0 seeds best, and the blocks start at element 1.
    const i64 B = 256 / sizeof(T);
    if (n <= 0) return 0;
    R best = abs1(x[0]);
    i64 index = 1;
    const i64 blocks = (n - 1) / B;
    for (i64 b = 0; b < blocks; ++b) {
        R M = abs1(x[1 + b * B]);
        for (i64 j = 1; j < B; ++j) {
            const R m = abs1(x[1 + b * B + j]);
            // A block maximum is NaN as soon as any member is NaN.
            M = std::isnan(M) || std::isnan(m) ? std::numeric_limits<R>::quiet_NaN() : std::max(M, m);
        }
        // !(best >= M) takes the block when M is larger or when either side is NaN. The index
        // points at the block's first position, 2 + b·B.
        if (!(best >= M)) best = M, index = 2 + b * B;
    }
    if (blocks > 0) {
        i64 off = 0;
        while (off < B - 1 && !(abs1(x[index - 1 + off]) == best)) ++off;
        index += off;
    }
    // Elements after the last full block are taken one at a time by the same rule, so a NaN can be
    // replaced by a later value.
    for (i64 i = 2 + blocks * B; i <= n; ++i)
        if (!(best >= abs1(x[i - 1]))) best = abs1(x[i - 1]), index = i;
    return index;
}

template <class T>
int iamax_of(int n, const T* x, int inc) {
    return iamax<T>(&n, x, &inc);
}

// Small integers, so that ties are common; NaN at the given positions.
template <class T>
std::vector<T> values(std::size_t count, std::uint32_t seed, std::vector<std::size_t> nans = {}) {
    auto v = zintu_test::integer_data<T>(count, seed, 9);
    for (auto i : nans)
        if (i < count) v[i] = T(std::numeric_limits<real_t<T>>::quiet_NaN());
    return v;
}

template <class T>
class IamaxTest : public ::testing::Test {};
using IamaxTypes = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(IamaxTest, IamaxTypes);

TYPED_TEST(IamaxTest, KernelMatchesItsModel) {
    using T = TypeParam;
    const int B = 256 / sizeof(T);
    for (int n : {1, 2, 3, B, B + 1, B + 2, B + 5, 2 * B + 1, 2 * B + 3, 3 * B + 7}) {
        for (const auto& nans : std::vector<std::vector<std::size_t>>{
                 {}, {0}, {2}, {std::size_t(B)}, {std::size_t(B + 3)}, {std::size_t(n - 1)}, {1, std::size_t(2 * B + 2)}}) {
            const auto src = values<T>(n, 7 + n, nans);
            zintu_test::guarded_buffer<T> x(n);
            for (int i = 0; i < n; ++i) x[i] = src[i];
            EXPECT_EQ(iamax_of(n, x.data(), 1), model_kernel<T>(n, x.data())) << "n " << n << " nans " << nans.size();
        }
    }
}

TYPED_TEST(IamaxTest, FallbackMatchesItsModel) {
    using T = TypeParam;
    for (int inc : {2, 3})
        for (int n : {1, 2, 5, 40, 70})
            for (const auto& nans : std::vector<std::vector<std::size_t>>{{}, {0}, {4}}) {
                const auto x = values<T>(std::size_t(n) * inc, 3 + n, nans);
                EXPECT_EQ(iamax_of(n, x.data(), inc), model_fallback<T>(n, x.data(), inc)) << "n " << n;
            }
}

TYPED_TEST(IamaxTest, QuickExitsAndReference) {
    using T = TypeParam;
    // Zero or negative increments and nonpositive n return 0 before reading, hence nullptr.
    for (int inc : {0, -1}) EXPECT_EQ(iamax_of<T>(5, nullptr, inc), 0);
    for (int n : {0, -1}) EXPECT_EQ(iamax_of<T>(n, nullptr, 1), 0);
    for (int inc : {1, 2})
        for (int n : {1, 7, 100, 300}) {
            const auto x = values<T>(std::size_t(n) * inc, 50 + n);
            // The reference comparison uses data without NaN, where both paths must agree on the
            // earliest maximum.
            EXPECT_EQ(iamax_of(n, x.data(), inc), iamax_reference<T>(&n, x.data(), &inc)) << "n " << n;
        }
    const std::vector<T> zeros(40, T(0));
    // When all elements are zero, nothing beats the seed, so the index is 1 on both paths.
    EXPECT_EQ(iamax_of(40, zeros.data(), 1), 1);
    EXPECT_EQ(iamax_of(20, zeros.data(), 2), 1);
}

TEST(Iamax, TiesGoToTheEarliest) {
    const float x[3] = {1, -3, 3};
    // |-3| ties with 3, and the earlier position, 2, wins.
    EXPECT_EQ(iamax_of(3, x, 1), 2);
    const float spread[5] = {1, 0, -3, 0, 3};
    EXPECT_EQ(iamax_of(3, spread, 2), 2);
    const cf z[2] = {{3, 4}, {-5, 1}};
    // The expected 1 holds for |re| + |im| (7 against 6), not for the modulus (5 against about
    // 5.10).
    EXPECT_EQ(iamax_of(2, z, 1), 1);
}

TEST(Iamax, WinningBlockIsScanned) {
    std::vector<float> s(129, 1.0f);
    s[69] = s[99] = 7.0f;  // positions 70 and 100, both in the second block (66 .. 129)
    // With B = 64, two blocks cover positions 2..65 and 66..129. The second wins at 66, and the
    // scan moves 4 places to 70.
    EXPECT_EQ(iamax_of(129, s.data(), 1), 70);
    std::vector<double> d(33, 1.0);
    d[32] = 2.0;  // only the last element of the one block
    EXPECT_EQ(iamax_of(33, d.data(), 1), 33);
}

TEST(Iamax, NaNOnEitherPath) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double a[3] = {nan, 0, 2};
    EXPECT_EQ(iamax_of(2, a, 2), 2);  // the fallback skips the NaN
    const double b[3] = {2, nan, 1};
    // n = 3 is shorter than one double block, so only the tail loop runs.
    EXPECT_EQ(iamax_of(3, b, 1), 3);  // the NaN replaces 2, then 1 replaces the NaN
    const double one[1] = {nan};
    EXPECT_EQ(iamax_of(1, one, 1), 1);
}

}  // namespace
