// Euclidean norms: the unit-stride double kernel and the entry loop bit for bit against scalar
// models of their recurrences, the quick exits, results within rounding of the reference BLAS,
// and the mended cases: infinities without NaN give +infinity, tiny scales keep a finite norm,
// element offsets beyond 32 bits.
#include <sys/mman.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "guarded_buffer.h"
#include "level1_reference_twins.h"
#include "nrm2.h"
#include "reference.h"
#include "zintu/blas.h"

namespace {

using zintu_test::is_complex_v;
using zintu_test::real_t;
using i64 = std::int64_t;
using cf = std::complex<float>;
using cd = std::complex<double>;

// The kernel: skip leading zeros, blocks of 16 with a reciprocal, single remainder by division.
double model_kernel(i64 n, const double* x) {
    i64 i = 0;
    while (i < n && x[i] == 0) ++i;
    if (i == n) return 0;
    double scale = std::fabs(x[i++]), ssq = 1;
    auto max_nan = [](double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); };
    for (; n - i >= 16; i += 16) {
        double m = std::fabs(x[i]);
        for (int j = 1; j < 16; ++j) m = max_nan(m, std::fabs(x[i + j]));
        const double S = max_nan(scale, m), r = 1 / S;
        const double w = (scale * r) * (scale * r);
        ssq = ssq * w;
        double q[8];
        for (int j = 0; j < 8; ++j) {
            const double e = std::fabs(x[i + j]) * r, f = std::fabs(x[i + j + 8]) * r;
            q[j] = std::fma(f, f, e * e);
        }
        // Q_k holds lanes (q[2k], q[2k+1]).
        const double l0 = (q[0] + q[2]) + (q[4] + q[6]), l1 = (q[1] + q[3]) + (q[5] + q[7]);
        ssq = ssq + (l0 + l1);
        scale = S;
    }
    for (; i < n; ++i) {
        if (x[i] == 0) continue;
        const double a = std::fabs(x[i]), S = max_nan(scale, a);
        const double t = scale / S, u = a / S;
        ssq = ssq * (t * t) + u * u;
        scale = S;
    }
    return std::sqrt(ssq) * scale;
}

// The entry loop over the value sequence (complex: real part, imaginary part, ...).
template <class R>
R model_loop(const std::vector<R>& v) {
    R scale = 0, ssq = 0, r = 0;
    for (R x : v) {
        if (x == 0) continue;
        const R a = std::fabs(x);
        if (a > scale) {
            const R t = scale / a;
            ssq = std::fma(ssq * t, t, R(1));
            scale = a;
            r = R(1) / a;
        } else {
            const R u = x * r;
            ssq = std::fma(u, u, ssq);
        }
    }
    return scale * std::sqrt(ssq);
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

TEST(Nrm2, KernelMatchesItsModel) {
    for (int n : {2, 3, 15, 16, 17, 18, 31, 32, 33, 34, 47, 48, 49, 64, 100, 257}) {
        for (int lead_zeros : {0, 3}) {
            auto src = values<double>(n, 5 + n);
            for (int i = 0; i < lead_zeros && i < n; ++i) src[i] = 0;
            zintu_test::guarded_buffer<double> x(n);
            for (int i = 0; i < n; ++i) x[i] = src[i];
            const double got = nrm2_of(n, x.data(), 1), want = model_kernel(n, x.data());
            EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n << " zeros " << lead_zeros;
        }
    }
}

template <class T>
class Nrm2Test : public ::testing::Test {};
using Nrm2Types = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(Nrm2Test, Nrm2Types);

// The entry loop: every type at increment 2, and the types without a kernel at increment 1.
TYPED_TEST(Nrm2Test, EntryLoopMatchesItsModel) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int inc : {1, 2, 3}) {
        if (std::is_same_v<T, double> && inc == 1) continue;  // the kernel's
        for (int n : {2, 3, 8, 9, 17, 40}) {
            const auto x = values<T>(std::size_t(n) * inc, 3 + n);
            std::vector<R> seq;
            for (int i = 0; i < n; ++i) {
                if constexpr (is_complex_v<T>) seq.push_back(x[i * inc].real()), seq.push_back(x[i * inc].imag());
                else seq.push_back(x[i * inc]);
            }
            const R got = nrm2_of(n, x.data(), inc), want = model_loop(seq);
            EXPECT_TRUE(zintu_test::bits_equal(&got, &want, 1)) << "n " << n << " inc " << inc;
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
