// Dot products: every path bit for bit against a scalar model of its summation order (the unit-
// stride kernels with their partial sums, the one-accumulator strided fallbacks), the kernel
// selection, the special values, and the results against the reference BLAS within rounding.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "level1/dot.h"
#include "guarded_buffer.h"
#include "reference.h"
#include "reference_twins.h"
#include "zintu/blas.h"

namespace {

using zintu_test::guard_side;
using zintu_test::guarded_buffer;
using zintu_test::is_complex_v;
using zintu_test::real_t;
using i64 = std::int64_t;
using cf = std::complex<float>;
using cd = std::complex<double>;

// ---- scalar models -------------------------------------------------------------------------

template <class R>
R fma_(R a, R b, R c) {
    // A single rounding per multiply-add, so every model step rounds exactly as a fused kernel
    // step does.
    return std::fma(a, b, c);
}

// For n < 8, the n % 4 leading products go one at a time onto a[0]. If four elements remain, two
// more go onto a[0] and two start a[1]. Example n = 6: elements 0 and 1 go to a[0], then 2 and 3,
// while 4 and 5 form a[1]. From n = 8, the n % 8 head goes onto a[0], and each block of eight
// feeds a[j] with elements j and j + 4.
float model_sdot(i64 n, const float* x, const float* y) {
    float a[4] = {0, 0, 0, 0};
    if (n < 8) {
        const i64 h = n % 4;
        for (i64 i = 0; i < h; ++i) a[0] = fma_(x[i], y[i], a[0]);
        if (n - h == 4) {
            a[0] = fma_(x[h + 1], y[h + 1], fma_(x[h], y[h], a[0]));
            a[1] = fma_(x[h + 3], y[h + 3], fma_(x[h + 2], y[h + 2], 0.0f));
        }
        return a[0] + a[1];
    }
    i64 i = 0;
    for (; i < n % 8; ++i) a[0] = fma_(x[i], y[i], a[0]);
    for (; i < n; i += 8)
        for (int half = 0; half < 2; ++half)
            for (int j = 0; j < 4; ++j) a[j] = fma_(x[i + 4 * half + j], y[i + 4 * half + j], a[j]);
    return (a[0] + a[1]) + (a[2] + a[3]);
}

double model_ddot(i64 n, const double* x, const double* y) {
    double v[8][2] = {};
    i64 i = 0;
    // Element k of a step goes to accumulator k % (2 * sums), stored as v[e / 2][e % 2]. A 32-step
    // gives each of the 16 accumulators two products. The 16- and 8-steps use v[0..3], and the
    // 4-step uses v[0] and v[1].
    auto step = [&](i64 size, int sums) {
        for (int k = 0; k < size; ++k) {
            const int e = k % (2 * sums);
            v[e / 2][e % 2] = fma_(x[i + k], y[i + k], v[e / 2][e % 2]);
        }
        i += size;
    };
    while (n - i >= 32) step(32, 8);
    while (n - i >= 16) step(16, 4);
    // Example n = 45: one 32-step, no 16-step, an 8-step, a 4-step, then one tail product onto
    // v[0][0].
    if (n - i >= 8) step(8, 4);
    if (n - i >= 4) step(4, 2);
    for (; i < n; ++i) v[0][0] = fma_(x[i], y[i], v[0][0]);
    // Each lane is reduced as a pairwise tree over the eight accumulators, and then the two lanes
    // are added.
    double s[2];
    for (int l = 0; l < 2; ++l)
        s[l] = ((v[0][l] + v[1][l]) + (v[2][l] + v[3][l])) + ((v[4][l] + v[5][l]) + (v[6][l] + v[7][l]));
    return s[0] + s[1];
}

// The four fused steps of one complex element on (re, im).
template <class R>
void complex_steps(R& re, R& im, std::complex<R> x, std::complex<R> y, bool conj) {
    // Non-conjugated, the result is (ac - bd) + (ad + bc)i. Conjugating x flips the sign of b.
    // Each part takes two fused steps in this fixed order.
    const R a = x.real(), b = x.imag(), c = y.real(), d = y.imag();
    re = fma_(a, c, re);
    im = fma_(a, d, im);
    re = fma_(conj ? b : -b, d, re);
    im = fma_(conj ? -b : b, c, im);
}

// cdot (lanes 4, 8 per step, reductions (l0+l1)+(l2+l3) then A + B) and zdot (lanes 2, 4 per
// step, A + B lane by lane, then l0 + l1).
template <class R>
std::complex<R> model_complex_kernel(i64 n, const std::complex<R>* x, const std::complex<R>* y, bool conj) {
    // Each block covers two sets of lanes: 8 elements for complex float and 4 for complex double.
    // Example complex float n = 19: 16 elements are blocked, and 3 form the tail.
    constexpr int lanes = sizeof(R) == 4 ? 4 : 2;
    R re[2][lanes] = {}, im[2][lanes] = {};
    const i64 blocked = n - n % (2 * lanes);
    for (i64 i = 0; i < blocked; i += 2 * lanes)
        for (int p = 0; p < 2; ++p)
            for (int l = 0; l < lanes; ++l) complex_steps(re[p][l], im[p][l], x[i + p * lanes + l], y[i + p * lanes + l], conj);
    R sr, si;
    if constexpr (lanes == 4) {
        auto red = [](const R* v) { return (v[0] + v[1]) + (v[2] + v[3]); };
        sr = red(re[0]) + red(re[1]);
        si = red(im[0]) + red(im[1]);
    } else {
        sr = (re[0][0] + re[1][0]) + (re[0][1] + re[1][1]);
        si = (im[0][0] + im[1][0]) + (im[0][1] + im[1][1]);
    }
    // The tail is fused onto the already reduced sums, one element at a time, after the lanes are
    // combined.
    for (i64 i = blocked; i < n; ++i) complex_steps(sr, si, x[i], y[i], conj);
    return {sr, si};
}

// The strided fallbacks, from the adjusted starts: one accumulator in element order. Complex
// products: real fma(a, c, -(b*d)) (conj: fma(a, c, b*d)), imaginary fma(b, c, a*d) (conj:
// fma(-b, c, a*d)); these tests use finite values, so the Annex G branch is not taken here.
template <class T>
T model_strided(i64 n, const T* x, i64 incx, const T* y, i64 incy, bool conj) {
    // With a negative increment, the walk starts at the last stored element. Example n = 3, incx =
    // -2: x moves up by 4 and reads x[4], x[2], x[0].
    if (incx < 0) x += (1 - n) * incx;
    if (incy < 0) y += (1 - n) * incy;
    T s{};
    for (i64 i = 0; i < n; ++i) {
        const T xi = x[i * incx], yi = y[i * incy];
        if constexpr (is_complex_v<T>) {
            const auto a = xi.real(), b = xi.imag(), c = yi.real(), d = yi.imag();
            // b*d and a*d are rounded before the fused step, so this differs in the last bit from
            // the kernels' four-step order.
            const auto re = conj ? fma_(a, c, b * d) : fma_(a, c, -(b * d));
            const auto im = conj ? fma_(-b, c, a * d) : fma_(b, c, a * d);
            // The parts are added separately with plain rounding, not fused.
            s = T(s.real() + re, s.imag() + im);
        } else {
            s = fma_(xi, yi, s);
        }
    }
    return s;
}

template <class T>
T model_unit(i64 n, const T* x, const T* y, bool conj) {
    if constexpr (std::is_same_v<T, float>) return model_sdot(n, x, y);
    else if constexpr (std::is_same_v<T, double>) return model_ddot(n, x, y);
    else return model_complex_kernel(n, x, y, conj);
}

// ---- the entry points through their forwarders ---------------------------------------------

template <class T>
T dot(int n, const T* x, int incx, const T* y, int incy, bool conj) {
    // Only complex types with conj go to dotc. Real types ignore the flag. Arguments are passed by
    // address, as the forwarders expect.
    if constexpr (is_complex_v<T>) {
        if (conj) return dotc<T>(&n, x, &incx, y, &incy);
    }
    return dotu<T>(&n, x, &incx, y, &incy);
}

template <class T>
T dot_reference(int n, const T* x, int incx, const T* y, int incy, bool conj) {
    if constexpr (is_complex_v<T>) {
        if (conj) return dotc_reference<T>(&n, x, &incx, y, &incy);
    }
    return dotu_reference<T>(&n, x, &incx, y, &incy);
}

// Values whose products and sums round: the order of the additions shows in the last bits.
template <class T>
std::vector<T> values(std::size_t count, std::uint32_t seed) {
    return zintu_test::random_data<T>(count, seed);
}

template <class T>
class DotTest : public ::testing::Test {};
using DotTypes = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(DotTest, DotTypes);

// Unit strides: every cascade step and tail, vectors ending at a guard page (nothing read past
// element n - 1).
TYPED_TEST(DotTest, UnitStrideKernelMatchesItsModel) {
    using T = TypeParam;
    for (bool conj : {false, true}) {
        // Real types run only once, since conj does not apply to them.
        if (!is_complex_v<T> && conj) continue;
        // These sizes hit each block size, each step of the double cascade and each tail length,
        // including n = 0.
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 17, 19, 20, 23, 24, 28, 31, 32, 33, 36, 40, 47,
                      48, 56, 63, 64, 65, 95, 96, 100, 127, 128, 131, 255, 259}) {
            const auto src_x = values<T>(n, 10 + n), src_y = values<T>(n, 20 + n);
            guarded_buffer<T> x(n), y(n);
            for (int i = 0; i < n; ++i) x[i] = src_x[i], y[i] = src_y[i];
            const T got = dot<T>(n, x.data(), 1, y.data(), 1, conj);
            // The model reads the same guarded copies, so both sides see identical inputs.
            const T want = model_unit<T>(n, x.data(), y.data(), conj);
            // The bits are compared, not values within a tolerance, so any change in summation
            // order fails here.
            EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n << " conj " << conj;
        }
    }
}

// Every other increment takes the one-accumulator fallback from the adjusted starts.
TYPED_TEST(DotTest, StridedFallbackMatchesItsModel) {
    using T = TypeParam;
    const struct {
        int incx, incy;
    } incs[] = {{2, 1}, {1, 2}, {-1, 1}, {1, -1}, {-1, -1}, {0, 1}, {1, 0}, {0, 0}, {3, -2}, {-2, 0}};
    for (bool conj : {false, true}) {
        if (!is_complex_v<T> && conj) continue;
        for (const auto& inc : incs)
            for (int n : {1, 2, 3, 7, 16, 33}) {
                // With |inc| at most 3, the farthest element read is at (n - 1) * 3, which lies
                // inside 3n + 1 elements.
                const auto x = values<T>(std::size_t(n) * 3 + 1, 30 + n), y = values<T>(std::size_t(n) * 3 + 1, 40 + n);
                const T got = dot<T>(n, x.data(), inc.incx, y.data(), inc.incy, conj);
                const T want = model_strided<T>(n, x.data(), inc.incx, y.data(), inc.incy, conj);
                EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1))
                    << "n " << n << " incx " << inc.incx << " incy " << inc.incy << " conj " << conj;
            }
    }
}

TYPED_TEST(DotTest, AgreesWithReferenceWithinRounding) {
    using T = TypeParam;
    for (bool conj : {false, true}) {
        if (!is_complex_v<T> && conj) continue;
        for (int inc : {1, 2, -1, 0})
            for (int n : {0, 5, 37, 300}) {
                // Only incx varies and y stays at unit stride. 2n + 1 elements cover increment 2.
                const auto x = values<T>(std::size_t(n) * 2 + 1, 50 + n), y = values<T>(std::size_t(n) * 2 + 1, 60 + n);
                const T got = dot<T>(n, x.data(), inc, y.data(), 1, conj);
                const T want = dot_reference<T>(n, x.data(), inc, y.data(), 1, conj);
                // A library with a different summation order can differ in the last bits, hence
                // the tolerance that grows with n.
                EXPECT_TRUE(zintu_test::near(&got, &want, 1, zintu_test::gemm_tolerance<T>(n) * 2))
                    << "n " << n << " incx " << inc;
            }
    }
}

TYPED_TEST(DotTest, NegativeLengthReadsNothing) {
    using T = TypeParam;
    const T zero{};
    for (int n : {-1, 0}) {
        for (bool conj : {false, true}) {
            if (!is_complex_v<T> && conj) continue;
            // Null pointers prove that nothing is read when n is 0 or negative. The result must be
            // exactly +0.
            const T got = dot<T>(n, nullptr, 1, nullptr, 1, conj);
            EXPECT_TRUE(zintu_test::bits_equal(&got, &zero, 1));
            // The strided path must take the same early exit.
            const T strided = dot<T>(n, nullptr, -2, nullptr, 3, conj);
            EXPECT_TRUE(zintu_test::bits_equal(&strided, &zero, 1));
        }
    }
}

TEST(Dot, ConjugatesTheFirstVector) {
    const cf x(0, 1), y(0, 1);
    const int n = 1, one = 1;
    // x = y = i: conj(i)·i = 1, while i·i = -1.
    EXPECT_EQ(cdotc_(&n, &x, &one, &y, &one), cf(1, 0));
    EXPECT_EQ(cdotu_(&n, &x, &one, &y, &one), cf(-1, 0));
    const cd xd(0, 1), yd(0, 1);
    EXPECT_EQ(zdotc_(&n, &xd, &one, &yd, &one), cd(1, 0));
    EXPECT_EQ(zdotu_(&n, &xd, &one, &yd, &one), cd(-1, 0));
}

TEST(Dot, NegativeIncrementPairsFromTheHighEnd) {
    const double x[3] = {1, 10, 100}, y[3] = {2, 3, 5};
    const int n = 3, minus = -1, one = 1;
    // With incx = -1 and incy = 1, x's last element meets y's first: 100·2 + 10·3 + 1·5 = 235.
    EXPECT_EQ(ddot_(&n, x, &minus, y, &one), 100.0 * 2 + 10.0 * 3 + 1.0 * 5);
    // When both increments are negative, both run backwards, so the pairs match as for +1: 2 + 30
    // + 500 = 532.
    EXPECT_EQ(ddot_(&n, x, &minus, y, &minus), 1.0 * 2 + 10.0 * 3 + 100.0 * 5);
}

TEST(Dot, RealNaNAndInfinityPropagate) {
    std::vector<double> x(40, 1.0), y(40, 1.0);
    const int n = 40, one = 1, two = 2, twenty = 20;
    x[17] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(ddot_(&n, x.data(), &one, y.data(), &one)));
    // Stride 2 with n = 20 visits only the even indices 0 to 38.
    EXPECT_TRUE(std::isnan(ddot_(&twenty, x.data(), &two, y.data(), &two)) == false);  // x[17] not reached
    x[17] = std::numeric_limits<double>::infinity();
    y[17] = 0.0;
    // inf · 0 is NaN inside the fused step, so the sum is NaN.
    EXPECT_TRUE(std::isnan(ddot_(&n, x.data(), &one, y.data(), &one)));  // fma(inf, 0, s)
}

// The strided complex fallbacks recompute a product with a NaN part by the Annex G rule; the
// unit-stride kernels never do.
TEST(Dot, StridedComplexRecoversInfinities) {
    const float inf = std::numeric_limits<float>::infinity();
    // For x = inf + inf·i and y = 1, the plain formula gives inf - inf·0 = NaN in the real part.
    const cf x[2] = {{inf, inf}, {0, 0}}, y[2] = {{1, 0}, {0, 0}};
    const int n = 1, one = 1, two = 2;
    // With n = 1 only x[0] and y[0] are read, but increment 2 sends the call to the strided
    // fallback.
    const cf strided = cdotu_(&n, x, &two, y, &two);
    EXPECT_EQ(strided, cf(inf, inf));
    const cf unit = cdotu_(&n, x, &one, y, &one);
    EXPECT_TRUE(std::isnan(unit.real()));
    const cf conj_strided = cdotc_(&n, x, &two, y, &two);
    // conj(x)·1 = inf - inf·i.
    EXPECT_EQ(conj_strided, cf(inf, -inf));
}

TEST(Dot, KernelSelection) {
    // At unit strides the conj flag does not change the real kernel.
    EXPECT_EQ(zintu_dot_get_kernel<float>(1, 1, true), &sdot_kernel);
    EXPECT_EQ(zintu_dot_get_kernel<double>(1, 1, false), &ddot_kernel);
    // Any non-unit increment, zero included, gets the strided fallback, the conjugating one when
    // conj is set.
    EXPECT_EQ(zintu_dot_get_kernel<double>(1, 2, false), &zintu::dot_inc_else<double>);
    EXPECT_EQ(zintu_dot_get_kernel<cf>(1, 1, false), &cdot_kernel);
    EXPECT_EQ(zintu_dot_get_kernel<cf>(1, 1, true), &cdot_conj_kernel);
    EXPECT_EQ(zintu_dot_get_kernel<cf>(-1, -1, false), &zintu::dot_inc_else<cf>);
    EXPECT_EQ(zintu_dot_get_kernel<cd>(2, 1, true), &zintu::dot_conj_inc_else<cd>);
    EXPECT_EQ(zintu_dot_get_kernel<cd>(0, 1, true), &zintu::dot_conj_inc_else<cd>);
    EXPECT_EQ(zintu_dot_get_kernel<cd>(1, 1, true), &zdot_conj_kernel);
    EXPECT_EQ(zintu_dot_get_kernel_braxen<cd>(1, 1, false), &zdot_kernel);
    EXPECT_EQ(zintu_dot_get_kernel_tevane_m4<float>(1, 0, false), &zintu::dot_inc_else<float>);
    // The thread count is expected to come back as the second argument, whatever its sign.
    EXPECT_EQ(zintu_get_dot_thread_num<double>(7, 3), 3);
    EXPECT_EQ(zintu_get_dot_thread_num_braxen<cf>(7, -4), -4);
}

}  // namespace
