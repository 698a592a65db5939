// Sums of magnitudes: the unit-stride kernels bit for bit against a scalar model of their level
// cascade, the strided entry loop against its six partial sums, quick exits, special values and
// the reference BLAS within rounding.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "level1/asum.h"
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

// ---- Models, from the description of each kernel and of the entry loop -------------------------

// One level of a kernel's cascade over the real values v: `accumulators` accumulators of `lanes`
// lanes, all zero but lane 0 of A0, which continues the running sum s. A step takes
// 2 * accumulators * lanes values and adds |v_(2La+l)| + |v_(2La+L+l)| (the pair first; L lanes)
// to lane l of A_a; `repeat`: steps while a whole step remains, else at most one. After the last
// step the accumulators are added pairwise lane by lane, ((A0 + A1) + (A2 + A3)) + ((A4 + A5) +
// (A6 + A7)) or its smaller form, then the lanes pairwise, (l0 + l1) + (l2 + l3) or l0 + l1.
struct level {
    int accumulators;
    bool repeat;
};

template <class R>
std::vector<R> pairwise(std::vector<std::vector<R>> a) {
    while (a.size() > 1) {
        std::vector<std::vector<R>> next;
        for (std::size_t i = 0; i < a.size(); i += 2) {
            std::vector<R> sum(a[i].size());
            for (std::size_t l = 0; l < sum.size(); ++l) sum[l] = a[i][l] + a[i + 1][l];
            next.push_back(sum);
        }
        a = next;
    }
    return a[0];
}

template <class R>
void run_level(level lv, const std::vector<R>& v, std::size_t& next, R& s) {
    const std::size_t lanes = 16 / sizeof(R), step = 2 * lv.accumulators * lanes;
    if (v.size() - next < step) return;
    std::vector<std::vector<R>> A(lv.accumulators, std::vector<R>(lanes, R(0)));
    A[0][0] = s;
    do {
        for (int a = 0; a < lv.accumulators; ++a)
            for (std::size_t l = 0; l < lanes; ++l)
                A[a][l] = A[a][l] + (std::fabs(v[next + 2 * lanes * a + l]) +
                                     std::fabs(v[next + 2 * lanes * a + lanes + l]));
        next += step;
    } while (lv.repeat && v.size() - next >= step);
    const std::vector<R> lane = pairwise(A);
    s = lanes == 4 ? (lane[0] + lane[1]) + (lane[2] + lane[3]) : lane[0] + lane[1];
}

// The kernel of T on n elements: its levels over the real values, then its closing steps.
//   sasum_kernel:  64 (repeated), 32, 16, 8 singles; a step of 4: lane 0 = s + (|x0| + |x1|),
//                  lane 1 = |x2| + |x3|, s = lane 0 + lane 1; then s = s + |x| for each left
//   dasum_kernel:  32 (repeated), 4 (repeated) doubles; then s = s + |x| for each left
//   scasum_kernel: 64, 32, 16, 8 reals as sasum_kernel; then s = s + term for each element left
//   dzasum_kernel: 32 (repeated), 8 (two accumulators, repeated) reals; then s = s + term
template <class T>
real_t<T> model_kernel(const std::vector<T>& x) {
    using R = real_t<T>;
    const std::vector<R> v = zintu_test::reals_of(x.data(), x.size());
    const bool single = std::is_same_v<R, float>;
    const std::vector<level> levels =
        single ? std::vector<level>{{8, true}, {4, false}, {2, false}, {1, false}}
               : std::vector<level>{{8, true}, {is_complex_v<T> ? 2 : 1, true}};
    std::size_t next = 0;
    R s = 0;
    for (const level lv : levels) run_level(lv, v, next, s);
    if (single && !is_complex_v<T> && v.size() - next >= 4) {
        const R lane0 = s + (std::fabs(v[next]) + std::fabs(v[next + 1]));
        const R lane1 = std::fabs(v[next + 2]) + std::fabs(v[next + 3]);
        s = lane0 + lane1;
        next += 4;
    }
    for (std::size_t e = next / (is_complex_v<T> ? 2 : 1); e < x.size(); ++e) s = s + abs1(x[e]);
    return s;
}

// The entry loop over n elements at increment inc: h = n mod 6 terms into p0 one by one; for
// n <= 5 that is the sum; otherwise six partial sums over the groups of six that follow, added
// ((((p0 + p1) + p2) + p3) + p4) + p5.
template <class T>
real_t<T> model_loop(i64 n, const T* x, i64 inc) {
    using R = real_t<T>;
    std::vector<R> t(n);
    for (i64 i = 0; i < n; ++i) t[i] = abs1(x[i * inc]);
    const i64 h = n % 6;
    R p[6] = {};
    for (i64 i = 0; i < h; ++i) p[0] = p[0] + t[i];
    if (n <= 5) return p[0];
    for (i64 group = h; group < n; group += 6)
        for (int j = 0; j < 6; ++j) p[j] = p[j] + t[group + j];
    return ((((p[0] + p[1]) + p[2]) + p[3]) + p[4]) + p[5];
}

template <class T>
real_t<T> asum_of(int n, const T* x, int inc) {
    return asum<T>(&n, x, &inc);
}

template <class T>
class AsumTest : public ::testing::Test {};
using AsumTypes = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(AsumTest, AsumTypes);

TYPED_TEST(AsumTest, UnitStrideKernelMatchesItsModel) {
    using T = TypeParam;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 17, 20, 24, 28, 31, 32, 33, 36, 47, 48, 56, 63, 64,
                  65, 68, 96, 100, 127, 128, 129, 131, 200}) {
        const auto src = zintu_test::random_data<T>(n, 90 + n);
        zintu_test::guarded_buffer<T> x(n);
        for (int i = 0; i < n; ++i) x[i] = src[i];
        const auto got = asum_of(n, x.data(), 1), want = model_kernel<T>(src);
        EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n;
    }
}

TYPED_TEST(AsumTest, StridedLoopMatchesItsModel) {
    using T = TypeParam;
    for (int inc : {2, 3})
        for (int n : {1, 3, 5, 6, 7, 12, 13, 41}) {
            const auto x = zintu_test::random_data<T>(std::size_t(n) * inc, 30 + n);
            const auto got = asum_of(n, x.data(), inc), want = model_loop<T>(n, x.data(), inc);
            EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n << " inc " << inc;
        }
}

TYPED_TEST(AsumTest, QuickExitsReadNothing) {
    using T = TypeParam;
    using R = real_t<T>;
    EXPECT_EQ(asum_of<T>(0, nullptr, 1), R(0));
    EXPECT_EQ(asum_of<T>(-1, nullptr, 1), R(0));
    EXPECT_EQ(asum_of<T>(4, nullptr, 0), R(0));
    EXPECT_EQ(asum_of<T>(4, nullptr, -2), R(0));
}

TYPED_TEST(AsumTest, NaNAndInfinityPropagate) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int inc : {1, 2})
        for (int n : {2, 9, 70}) {
            std::vector<T> x(std::size_t(n) * inc, T(1));
            x[std::size_t(n - 1) * inc] = T(-std::numeric_limits<R>::infinity());
            EXPECT_EQ(asum_of(n, x.data(), inc), std::numeric_limits<R>::infinity());
            x[0] = T(std::numeric_limits<R>::quiet_NaN());
            EXPECT_TRUE(std::isnan(asum_of(n, x.data(), inc)));
        }
}

TYPED_TEST(AsumTest, AgreesWithReferenceWithinRounding) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int inc : {1, 2})
        for (int n : {1, 7, 100, 333}) {
            const auto x = zintu_test::random_data<T>(std::size_t(n) * inc, 5 + n);
            const R got = asum_of(n, x.data(), inc), want = asum_reference<T>(&n, x.data(), &inc);
            EXPECT_NEAR(got, want, want * n * std::numeric_limits<R>::epsilon()) << "n " << n << " inc " << inc;
        }
}

TEST(Asum, SumsPartsNotModuli) {
    const float x[3] = {1, -2, 3};
    EXPECT_EQ(asum_of(3, x, 1), 6.0f);
    const float spread[5] = {1, 0, -2, 0, 3};
    EXPECT_EQ(asum_of(3, spread, 2), 6.0f);
    const cf z(3, -4);
    EXPECT_EQ(asum_of(1, &z, 1), 7.0f);
}

TEST(Asum, KernelSelection) {
    EXPECT_EQ(zintu_asum_get_kernel<float>(1), &sasum_kernel);
    EXPECT_EQ(zintu_asum_get_kernel<cd>(1), &dzasum_kernel);
    EXPECT_EQ(zintu_asum_get_kernel<double>(2), nullptr);
    EXPECT_EQ(zintu_asum_get_kernel<cf>(-1), nullptr);
    EXPECT_EQ(zintu_asum_get_kernel_braxen<cf>(1), &scasum_kernel);
    EXPECT_EQ(zintu_dzasum_get_num_threads(100, 1), 1);
}

}  // namespace
