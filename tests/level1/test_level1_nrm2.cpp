// Euclidean norms: the unit-stride double kernel and the entry loop bit for bit against scalar
// models of their recurrences (tiny, infinite and NaN values included), the quick exits, results
// within rounding of the reference BLAS, and the mended cases on their own: infinities without
// NaN give +infinity, tiny scales keep a finite norm; element offsets beyond 32 bits.
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "guarded_buffer.h"
#include "level1_check.h"
#include "level1/nrm2.h"
#include "reference.h"
#include "reference_twins.h"
#include "zintu/blas.h"

namespace {

using zintu_test::is_complex_v;
using zintu_test::same_real_bits;
using zintu_test::real_t;
using i64 = std::int64_t;
using cf = std::complex<float>;
using cd = std::complex<double>;

// ---- Models, step by step from the description of the two recurrences ---------------------------
//
// Both carry the library's two decisions over the plain recurrences: a scale whose reciprocal
// overflows (a subnormal below 2^-1024, 2^-128 in single precision) scales by division instead,
// and a sequence with an infinity and no NaN has the norm +infinity.

// Maximum that is NaN when either operand is.
double max_or_nan(double p, double q) { return std::isnan(p) || std::isnan(q) ? NAN : std::max(p, q); }

// The norm of values with an infinity and no NaN is +infinity, whatever the recurrence gave.
template <class R>
R with_infinity_rule(const std::vector<R>& v, R norm) {
    const bool nan = std::any_of(v.begin(), v.end(), [](R x) { return std::isnan(x); });
    const bool infinite = std::any_of(v.begin(), v.end(), [](R x) { return std::isinf(x); });
    return !nan && infinite ? std::numeric_limits<R>::infinity() : norm;
}

// dnrm2_kernel over x_0 .. x_(n-1).
double model_kernel(const std::vector<double>& x) {
    const i64 n = i64(x.size());
    // 1. Leading zeros are skipped; all zero: 0.
    i64 i = 0;
    while (i < n && x[i] == 0) ++i;
    if (i == n) return 0;
    // 2. The first nonzero element sets the scale; alone, it is the norm.
    double scale = std::fabs(x[i]), ssq = 1;
    ++i;
    if (i == n) return with_infinity_rule(x, scale);
    // 3. Blocks of 16.
    for (; n - i >= 16; i += 16) {
        double a[16];
        for (int j = 0; j < 16; ++j) a[j] = std::fabs(x[i + j]);
        double M = a[0];
        for (int j = 1; j < 16; ++j) M = max_or_nan(M, a[j]);
        const double S = max_or_nan(scale, M), r = 1 / S;
        const bool divide = std::isinf(r);
        const double w = divide ? (scale / S) * (scale / S) : (scale * r) * (scale * r);
        ssq = ssq * w;
        double e[16];
        for (int j = 0; j < 16; ++j) e[j] = divide ? a[j] / S : a[j] * r;
        double Q[4][2];  // lane l of Q_k: e_(2k+l)^2, then e_(2k+l+8)^2 fused onto it
        for (int k = 0; k < 4; ++k)
            for (int l = 0; l < 2; ++l) {
                Q[k][l] = e[2 * k + l] * e[2 * k + l];
                Q[k][l] = std::fma(e[2 * k + l + 8], e[2 * k + l + 8], Q[k][l]);
            }
        double lane[2];
        for (int l = 0; l < 2; ++l) lane[l] = (Q[0][l] + Q[1][l]) + (Q[2][l] + Q[3][l]);
        const double B = lane[0] + lane[1];
        ssq = ssq + B;
        scale = S;
    }
    // 4. The rest one at a time, by division.
    for (; i < n; ++i) {
        if (x[i] == 0) continue;
        const double a = std::fabs(x[i]), S = max_or_nan(scale, a);
        const double t = scale / S, u = a / S;
        ssq = ssq * (t * t) + u * u;
        scale = S;
    }
    // 5.
    return with_infinity_rule(x, std::sqrt(ssq) * scale);
}

// The entry points' scaled sum of squares over the value sequence (complex: real part, imaginary
// part, ...), n >= 2.
template <class R>
R model_loop(const std::vector<R>& values) {
    R scale = 0, ssq = 0, r = 0;
    for (const R v : values) {
        if (v == 0) continue;  // 1.
        const R a = std::fabs(v);
        if (a > scale) {  // 2.
            const R t = scale / a;
            ssq = std::fma(ssq * t, t, R(1));
            scale = a;
            r = 1 / a;
        } else {  // 3.
            const R u = std::isinf(r) ? v / scale : v * r;
            ssq = std::fma(u, u, ssq);
        }
    }
    return with_infinity_rule(values, scale * std::sqrt(ssq));
}

template <class T>
auto nrm2_of(int n, const T* x, int incx) {
    return nrm2<T>(&n, x, &incx);
}

// Values of widely different magnitudes, with zeros, so that the scale moves and rounding shows.
template <class T>
std::vector<T> values(std::size_t count, std::uint32_t seed) {
    auto v = zintu_test::random_data<T>(count, seed);
    for (std::size_t i = 0; i < count; ++i) {
        const int e = int((i * 7 + seed) % 11) - 5;
        v[i] *= real_t<T>(std::ldexp(1.0, 3 * e));
        if (i % 9 == 4) v[i] = T(0);
    }
    return v;
}

// n elements at increment inc: the values above; the same below 2^-1024 (2^-128 in single
// precision), where the reciprocal of the scale overflows; or with one infinity, two infinities or
// a NaN among them.
enum class kind { spread, tiny, one_infinity, two_infinities, nan };
const kind every_kind[] = {kind::spread, kind::tiny, kind::one_infinity, kind::two_infinities, kind::nan};

template <class T>
std::vector<T> test_vector(kind k, int n, int inc, std::uint32_t seed) {
    using R = real_t<T>;
    auto v = values<T>(std::size_t(n) * inc, seed);
    const R inf = std::numeric_limits<R>::infinity();
    auto at = [&](int i) -> T& { return v[std::size_t(i) * inc]; };
    if (k == kind::tiny)
        for (T& x : v) x *= std::ldexp(R(1), std::is_same_v<R, float> ? -145 : -1045);
    if (k == kind::one_infinity || k == kind::two_infinities) at(n / 2) = T(-inf);
    if (k == kind::two_infinities) at(n - 1) = T(inf);
    if (k == kind::nan) at(n / 3) = T(std::numeric_limits<R>::quiet_NaN());
    return v;
}

TEST(Nrm2, KernelMatchesItsModel) {
    for (const kind k : every_kind)
        for (int n : {2, 3, 15, 16, 17, 18, 31, 32, 33, 34, 47, 48, 49, 64, 100, 257})
            for (int lead_zeros : {0, 3}) {
                auto src = test_vector<double>(k, n, 1, 5 + n);
                for (int i = 0; i < lead_zeros && i < n; ++i)
                    if (std::isfinite(src[i])) src[i] = 0;
                zintu_test::guarded_buffer<double> x(n);
                for (int i = 0; i < n; ++i) x[i] = src[i];
                const double got = nrm2_of(n, x.data(), 1), want = model_kernel(src);
                EXPECT_TRUE(same_real_bits(got, want))
                    << "kind " << int(k) << " n " << n << " zeros " << lead_zeros << ": " << got << ", want " << want;
            }
}

template <class T>
class Nrm2Test : public ::testing::Test {};
using Nrm2Types = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(Nrm2Test, Nrm2Types);

// The entry loop: every type at increments 2 and 3, and the types without a kernel at increment 1.
TYPED_TEST(Nrm2Test, EntryLoopMatchesItsModel) {
    using T = TypeParam;
    using R = real_t<T>;
    for (const kind k : every_kind)
        for (int inc : {1, 2, 3}) {
            if (std::is_same_v<T, double> && inc == 1) continue;  // the kernel's
            for (int n : {2, 3, 8, 9, 17, 40}) {
                const auto x = test_vector<T>(k, n, inc, 3 + n);
                const R got = nrm2_of(n, x.data(), inc), want = model_loop(zintu_test::reals_of(x.data(), n, inc));
                EXPECT_TRUE(same_real_bits(got, want))
                    << "kind " << int(k) << " n " << n << " inc " << inc << ": " << got << ", want " << want;
            }
        }
}

TYPED_TEST(Nrm2Test, QuickExitsReadNothing) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int n : {0, -3}) EXPECT_EQ(nrm2_of<T>(n, nullptr, 1), R(0));
    for (int inc : {0, -1}) {
        EXPECT_EQ(nrm2_of<T>(5, nullptr, inc), R(0));
        EXPECT_EQ(nrm2_of<T>(1, nullptr, inc), R(0));
    }
    const T one[1] = {T(-3)};
    EXPECT_EQ(nrm2_of<T>(1, one, 1), R(3));
}

TYPED_TEST(Nrm2Test, AgreesWithReferenceWithinRounding) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int inc : {1, 2})
        for (int n : {1, 2, 7, 33, 200}) {
            const auto x = values<T>(std::size_t(n) * inc, 70 + n);
            const R got = nrm2_of(n, x.data(), inc);
            const R want = nrm2_reference<T>(&n, x.data(), &inc);
            EXPECT_NEAR(got, want, want * 8 * std::numeric_limits<R>::epsilon()) << "n " << n << " inc " << inc;
        }
}

TYPED_TEST(Nrm2Test, HugeAndTinyValuesNeitherOverflowNorUnderflow) {
    using T = TypeParam;
    using R = real_t<T>;
    const R big = std::is_same_v<R, float> ? R(1e30) : R(1e300), small = 1 / big;
    for (int inc : {1, 2})
        for (R v : {big, small}) {
            const std::vector<T> x(4, T(v));
            EXPECT_NEAR(nrm2_of(2, x.data(), inc) / (v * std::sqrt(R(2))), R(1), 4 * std::numeric_limits<R>::epsilon());
        }
}

// Values whose reciprocal overflows: the norm stays finite and correct (2^-1070 in double,
// 2^-145 in single; both subnormal).
TYPED_TEST(Nrm2Test, TinyScaleGivesAFiniteNorm) {
    using T = TypeParam;
    using R = real_t<T>;
    const R tiny = std::ldexp(R(1), std::is_same_v<R, float> ? -145 : -1070);
    for (int inc : {1, 2})
        for (int n : {2, 5, 17, 40}) {
            std::vector<T> x(std::size_t(n) * inc, T(0));
            for (int i = 0; i < n; ++i) x[std::size_t(i) * inc] = T(i % 2 ? tiny : 2 * tiny);
            const R got = nrm2_of(n, x.data(), inc);
            R sum = 0;  // of squares in units of tiny^2: exact
            for (int i = 0; i < n; ++i) sum += i % 2 ? 1 : 4;
            const R want = tiny * std::sqrt(sum);
            EXPECT_TRUE(std::isfinite(got)) << "n " << n << " inc " << inc;
            EXPECT_NEAR(got, want, want * 1e-5) << "n " << n << " inc " << inc;
        }
}

// An infinity without NaN gives +infinity on every path; with a NaN the result is NaN.
TYPED_TEST(Nrm2Test, InfinityWithoutNaNIsInfinite) {
    using T = TypeParam;
    using R = real_t<T>;
    const R inf = std::numeric_limits<R>::infinity(), nan = std::numeric_limits<R>::quiet_NaN();
    for (int inc : {1, 2})
        for (int n : {2, 3, 20, 40}) {
            std::vector<T> x(std::size_t(n) * inc, T(1));
            x[0] = T(1);
            x[std::size_t(n - 1) * inc] = T(-inf);
            EXPECT_EQ(nrm2_of(n, x.data(), inc), inf) << "n " << n << " inc " << inc;
            x[std::size_t(n / 2) * inc] = T(inf);  // a second infinity
            EXPECT_EQ(nrm2_of(n, x.data(), inc), inf) << "n " << n << " inc " << inc;
            x[0] = T(nan);
            EXPECT_TRUE(std::isnan(nrm2_of(n, x.data(), inc))) << "n " << n << " inc " << inc;
        }
}

// The last element of n = 3 at increment 2^30 lies 2^31 elements in: its offset needs 64 bits.
TEST(Nrm2, OffsetsBeyondThirtyTwoBits) {
    const std::size_t inc = std::size_t(1) << 30, bytes = (2 * inc + 1) * sizeof(float);
    void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) GTEST_SKIP() << "no room for an 8 GiB mapping";
    float* x = static_cast<float*>(m);
    x[0] = 3, x[inc] = 4, x[2 * inc] = 12;
    const int n = 3, incx = int(inc);
    EXPECT_FLOAT_EQ(snrm2_(&n, x, &incx), 13.0f);
    munmap(m, bytes);
}

}  // namespace
