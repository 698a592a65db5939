// Sums of magnitudes: the unit-stride kernels bit for bit against a scalar model of their level
// cascade, the strided entry loop against its six partial sums, quick exits, special values and
// the reference BLAS within rounding.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "asum.h"
#include "guarded_buffer.h"
#include "level1_reference_twins.h"
#include "reference.h"
#include "zintu/blas.h"

namespace {

using zintu_test::is_complex_v;
using zintu_test::real_t;
using i64 = std::int64_t;
using cf = std::complex<float>;
using cd = std::complex<double>;

// One level of the cascade over reals r: accumulators of `lanes` lanes, `accs` of them, each
// receiving |v_2a| + |v_2a+1| per step; the first starts from s in lane 0; then the pairwise tree
// over accumulators and lanes.
template <class R>
void model_level(const R*& r, i64& count, R& s, int accs, int lanes, bool repeat) {
    // One step consumes 2 * accs * lanes reals, because each lane of each accumulator takes two
    // values. The float first level takes 2 * 8 * 4 = 64 reals per step.
    const i64 step = 2 * accs * lanes;
    // With fewer than one step left, the level is skipped, leaving r, count and s unchanged.
    if (count < step) return;
    std::vector<R> a(accs * lanes, R(0));
    // The sum carried from earlier levels enters only lane 0 of accumulator 0, fixing where it
    // joins the addition order.
    a[0] = s;
    // A do-while runs at least one step. With repeat false, the level runs exactly once even when
    // more steps would fit.
    do {
        for (int i = 0; i < accs; ++i)
            for (int l = 0; l < lanes; ++l)
                a[i * lanes + l] = a[i * lanes + l] +
                                   (std::fabs(r[(2 * i) * lanes + l]) + std::fabs(r[(2 * i + 1) * lanes + l]));
        r += step;
        count -= step;
    } while (repeat && count >= step);
    // Halving tree: 8 accumulators fold into 4, then 2, then 1, each lane separately, so
    // accumulator 0 ends with everything.
    for (int width = accs; width > 1; width /= 2)  // pairwise over accumulators
        for (int i = 0; i < width / 2; ++i)
            for (int l = 0; l < lanes; ++l) a[i * lanes + l] = a[(2 * i) * lanes + l] + a[(2 * i + 1) * lanes + l];
    s = lanes == 4 ? (a[0] + a[1]) + (a[2] + a[3]) : a[0] + a[1];
}

// Complex input is read as 2n interleaved reals. For float n = 100: the repeating 64 level leaves
// 36, the 32 level leaves 4, the 16 and 8 levels are skipped, the real-only 4 step leaves 0. For
// double, the second level repeats in steps of 8 reals (complex) or 4 (real).
template <class T>
real_t<T> model_kernel(i64 n, const T* x) {
    using R = real_t<T>;
    constexpr bool complex = is_complex_v<T>;
    const R* r = reinterpret_cast<const R*>(x);
    i64 count = complex ? 2 * n : n;
    R s = 0;
    if constexpr (sizeof(R) == 4) {
        model_level(r, count, s, 8, 4, true);
        model_level(r, count, s, 4, 4, false);
        model_level(r, count, s, 2, 4, false);
        model_level(r, count, s, 1, 4, false);
        if (!complex && count >= 4) {
            s = (s + (std::fabs(r[0]) + std::fabs(r[1]))) + (std::fabs(r[2]) + std::fabs(r[3]));
            r += 4, count -= 4;
        }
    } else {
        model_level(r, count, s, 8, 2, true);
        model_level(r, count, s, complex ? 2 : 1, 2, true);
    }
    // The complex tail adds each element's parts together before joining s; the real tail adds one
    // value at a time.
    if (complex)
        for (; count > 0; count -= 2, r += 2) s = s + (std::fabs(r[0]) + std::fabs(r[1]));
    else
        for (; count > 0; --count, ++r) s = s + std::fabs(*r);
    return s;
}

template <class T>
real_t<T> term(T v) {
    if constexpr (is_complex_v<T>) return std::fabs(v.real()) + std::fabs(v.imag());
    else return std::fabs(v);
}

// The leading n % 6 elements all go into p[0]. For n = 13, one element goes first, then elements 1
// to 6 and 7 to 12 spread over the six partials.
template <class T>
real_t<T> model_loop(i64 n, const T* x, i64 inc) {
    using R = real_t<T>;
    R p[6] = {};
    i64 i = 0;
    for (; i < n % 6; ++i) p[0] = p[0] + term(x[i * inc]);
    // For n up to 5 every element was taken by the leading loop, so p[0] is the whole result.
    if (n <= 5) return p[0];
    for (; i < n; i += 6)
        for (int j = 0; j < 6; ++j) p[j] = p[j] + term(x[(i + j) * inc]);
    // The partials are combined strictly left to right, which bits_equal depends on.
    return ((((p[0] + p[1]) + p[2]) + p[3]) + p[4]) + p[5];
}

template <class T>
real_t<T> asum_of(int n, const T* x, int inc) {
    // asum takes its arguments by pointer, so the values are copied into locals first.
    return asum<T>(&n, x, &inc);
}

template <class T>
class AsumTest : public ::testing::Test {};
using AsumTypes = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(AsumTest, AsumTypes);

TYPED_TEST(AsumTest, UnitStrideKernelMatchesItsModel) {
    using T = TypeParam;
    // The sizes straddle each level's step, such as 63, 64 and 65, so every level is both taken
    // and skipped.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 17, 20, 24, 28, 31, 32, 33, 36, 47, 48, 56, 63, 64,
                  65, 68, 96, 100, 127, 128, 129, 131, 200}) {
        const auto src = zintu_test::random_data<T>(n, 90 + n);
        zintu_test::guarded_buffer<T> x(n);
        for (int i = 0; i < n; ++i) x[i] = src[i];
        const auto got = asum_of(n, x.data(), 1), want = model_kernel<T>(n, x.data());
        // bits_equal demands identical bits, since the model repeats the kernel's order of
        // additions.
        EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n;
    }
}

TYPED_TEST(AsumTest, StridedLoopMatchesItsModel) {
    using T = TypeParam;
    for (int inc : {2, 3})
        for (int n : {1, 3, 5, 6, 7, 12, 13, 41}) {
            // The buffer holds n * inc elements, so the last read at (n - 1) * inc stays inside
            // it.
            const auto x = zintu_test::random_data<T>(std::size_t(n) * inc, 30 + n);
            const auto got = asum_of(n, x.data(), inc), want = model_loop<T>(n, x.data(), inc);
            EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n << " inc " << inc;
        }
}

TYPED_TEST(AsumTest, QuickExitsReadNothing) {
    using T = TypeParam;
    using R = real_t<T>;
    // A null x with n <= 0 or inc <= 0 must still give 0, so these paths read no element.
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
            // The tolerance grows with n: one epsilon of the result per element summed.
            EXPECT_NEAR(got, want, want * n * std::numeric_limits<R>::epsilon()) << "n " << n << " inc " << inc;
        }
}

TEST(Asum, SumsPartsNotModuli) {
    const float x[3] = {1, -2, 3};
    EXPECT_EQ(asum_of(3, x, 1), 6.0f);
    const float spread[5] = {1, 0, -2, 0, 3};
    // Stride 2 skips the zeros, so only 1, -2 and 3 count.
    EXPECT_EQ(asum_of(3, spread, 2), 6.0f);
    const cf z(3, -4);
    EXPECT_EQ(asum_of(1, &z, 1), 7.0f);
}

TEST(Asum, KernelSelection) {
    // A kernel is returned only for increment 1. Other increments, including 2 and -1, give null
    // and fall back to the strided loop.
    EXPECT_EQ(zintu_asum_get_kernel<float>(1), &sasum_kernel);
    EXPECT_EQ(zintu_asum_get_kernel<cd>(1), &dzasum_kernel);
    EXPECT_EQ(zintu_asum_get_kernel<double>(2), nullptr);
    EXPECT_EQ(zintu_asum_get_kernel<cf>(-1), nullptr);
    EXPECT_EQ(zintu_asum_get_kernel_braxen<cf>(1), &scasum_kernel);
    EXPECT_EQ(zintu_dzasum_get_num_threads(100, 1), 1);
}

}  // namespace
