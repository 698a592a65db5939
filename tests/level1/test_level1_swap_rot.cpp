// Exchange and plane rotation: every pair of increments (zero and negative included) against the
// n element operations done one after the other in logical order, the unit-stride kernels and
// vector loops (guard pages, overlapping vectors), the two forms of the real rotation where each
// applies, the complex-s rotation with its Annex G products, and the reference BLAS.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "complex_product.h"
#include "guarded_buffer.h"
#include "reference.h"
#include "reference_twins.h"
#include "level1/swap.h"
#include "zintu/blas.h"

namespace {

using zintu_test::is_complex_v;
using zintu_test::real_t;
using i64 = std::int64_t;
using cf = std::complex<float>;
using cd = std::complex<double>;

// Index of logical element i of a vector of n elements with increment inc (0: always element 0).
i64 logical(i64 i, i64 n, i64 inc) {
    return inc >= 0 ? i * inc : (i - (n - 1)) * inc;
}

struct incs {
    int x, y;
};
const incs all_incs[] = {{1, 1}, {2, 1}, {1, 3}, {-1, 1}, {1, -1}, {-2, -3}, {0, 1}, {0, -2}, {1, 0}, {-3, 0}, {0, 0}};

// ---- SWAP ---------------------------------------------------------------------------------

template <class T>
class SwapTest : public ::testing::Test {};
using ElementTypes = ::testing::Types<float, double, cf, cd>;
TYPED_TEST_SUITE(SwapTest, ElementTypes);

TYPED_TEST(SwapTest, EqualsExchangesInLogicalOrder) {
    using T = TypeParam;
    for (const auto& inc : all_incs)
        for (int n : {1, 2, 3, 8, 9, 17, 33}) {
            const std::size_t len = std::size_t(n) * 3 + 1;
            auto x = zintu_test::integer_data<T>(len, 1 + n, 1000), y = zintu_test::integer_data<T>(len, 2 + n, 1000);
            auto wx = x, wy = y;
            for (i64 i = 0; i < n; ++i) std::swap(wx[logical(i, n, inc.x)], wy[logical(i, n, inc.y)]);
            ::swap<T>(&n, x.data(), &inc.x, y.data(), &inc.y);
            EXPECT_TRUE(zintu_test::bits_equal(x.data(), wx.data(), len)) << n << " " << inc.x << " " << inc.y;
            EXPECT_TRUE(zintu_test::bits_equal(y.data(), wy.data(), len)) << n << " " << inc.x << " " << inc.y;
        }
}

// Unit strides: the kernel reads and writes exactly n elements and moves bits, NaN payloads and
// -0.0 included.
TYPED_TEST(SwapTest, KernelMovesBitsWithinBounds) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int n : {0, 1, 3, 4, 7, 8, 15, 16, 17, 31, 33, 70}) {
        zintu_test::guarded_buffer<T> x(n), y(n, zintu_test::guard_side::before);
        const auto a = zintu_test::random_data<T>(n, 3), b = zintu_test::random_data<T>(n, 4);
        for (int i = 0; i < n; ++i) x[i] = a[i], y[i] = b[i];
        if (n > 2) {
            // a signalling NaN in the real part
            const std::uint64_t payload = sizeof(R) == 8 ? 0x7ff4000000000123u : 0x7fa00123u;
            std::memcpy(static_cast<void*>(&x[1]), &payload, sizeof(R));
            y[2] = T(-0.0);
        }
        std::vector<T> wx(y.data(), y.data() + n), wy(x.data(), x.data() + n);
        const int one = 1;
        ::swap<T>(&n, x.data(), &one, y.data(), &one);
        EXPECT_TRUE(zintu_test::bits_equal(x.data(), wx.data(), n)) << "n " << n;
        EXPECT_TRUE(zintu_test::bits_equal(y.data(), wy.data(), n)) << "n " << n;
    }
}

TEST(Swap, ZeroIncrementShiftsTheOtherVector) {
    const int n = 3, zero = 0, one = 1, minus = -1, two = 2;
    double x = 1, y[3] = {10, 20, 30};
    dswap_(&n, &x, &zero, y, &one);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y[0], 1);
    EXPECT_EQ(y[1], 10);
    EXPECT_EQ(y[2], 20);
    double x2 = 1, y2[3] = {10, 20, 30};
    dswap_(&n, &x2, &zero, y2, &minus);
    EXPECT_EQ(x2, 10);
    EXPECT_EQ(y2[0], 20);
    EXPECT_EQ(y2[1], 30);
    EXPECT_EQ(y2[2], 1);
    double v[5] = {1, -1, 2, -2, 3}, w = 10;
    dswap_(&n, v, &two, &w, &zero);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[2], 1);
    EXPECT_EQ(v[4], 2);
    EXPECT_EQ(v[1], -1);
    EXPECT_EQ(v[3], -2);
    float a = 1, b = 2;
    const int even = 2, odd = 3;
    sswap_(&even, &a, &zero, &b, &zero);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    sswap_(&odd, &a, &zero, &b, &zero);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(Swap, NonPositiveLengthAndGetters) {
    const int zero_n = 0, minus_n = -2, one = 1;
    EXPECT_NO_FATAL_FAILURE(sswap_(&zero_n, nullptr, &one, nullptr, &one));
    EXPECT_NO_FATAL_FAILURE(zswap_(&minus_n, nullptr, &one, nullptr, &one));
    EXPECT_EQ(zintu_sswap_get_kernel(1, 1), &sswap_kernel);
    EXPECT_EQ(zintu_cswap_get_kernel(1, 1), &cswap_kernel);
    EXPECT_EQ(zintu_dswap_get_kernel(1, -1), nullptr);
    EXPECT_EQ(zintu_zswap_get_num_threads(10, 1, 1), 1);
}

// ---- ROT ----------------------------------------------------------------------------------

enum class form { V, S };

template <class R>
void model_rotate(R& x, R& y, R c, R s, form f) {
    const R xv = x, yv = y;
    x = std::fma(c, xv, s * yv);
    y = f == form::V ? std::fma(-s, xv, c * yv) : std::fma(c, yv, -(s * xv));
}

template <class R>
void model_rotate(std::complex<R>& x, std::complex<R>& y, R c, R s, form f) {
    R xr = x.real(), xi = x.imag(), yr = y.real(), yi = y.imag();
    model_rotate(xr, yr, c, s, f);
    model_rotate(xi, yi, c, s, f);
    x = {xr, xi}, y = {yr, yi};
}

template <class R>
void model_rotate(std::complex<R>& x, std::complex<R>& y, R c, std::complex<R> s, form) {
    const auto xv = x, yv = y;
    const auto p = zintu::complex_product(s, yv), q = zintu::complex_product(xv, std::conj(s));
    x = {p.real() + c * xv.real(), p.imag() + c * xv.imag()};
    y = {c * yv.real() - q.real(), c * yv.imag() - q.imag()};
}

// The rotations in logical order on x and y (which may be one array), each element pair read
// afresh; `vector_form(i)` tells whether pair i is in form V.
template <class T, class S, class Form>
void model_rot(i64 n, T* x, i64 incx, T* y, i64 incy, real_t<T> c, S s, Form vector_form) {
    for (i64 i = 0; i < n; ++i) {
        T xv = x[logical(i, n, incx)], yv = y[logical(i, n, incy)];
        model_rotate(xv, yv, c, s, vector_form(i) ? form::V : form::S);
        y[logical(i, n, incy)] = yv;
        x[logical(i, n, incx)] = xv;
    }
}

template <class T, class S>
void rot(int n, T* x, int incx, T* y, int incy, real_t<T> c, S s) {
    ::rot<T, real_t<T>, S>(&n, x, &incx, y, &incy, &c, &s);
}

template <class T, class S>
void rot_reference(int n, T* x, int incx, T* y, int incy, real_t<T> c, S s) {
    ::rot_reference<T, real_t<T>, S>(&n, x, &incx, y, &incy, &c, &s);
}

// Pair i is in form V: real rotations only in the vector loop (unit strides, starts 16 bytes
// apart, n >= 4, whole registers); complex vectors with real s wherever incx is not zero.
template <class T>
auto form_rule(i64 n, const T* x, int incx, const T* y, int incy) {
    const bool apart = std::llabs(reinterpret_cast<const char*>(x) - reinterpret_cast<const char*>(y)) >= 16;
    const i64 lanes = 16 / sizeof(T);
    const i64 vector_elements = (incx == 1 && incy == 1 && n >= 4 && apart) ? n - n % lanes : 0;
    return [=](i64 i) { return is_complex_v<T> ? incx != 0 : i < vector_elements; };
}

template <class T, class S>
void check_rot(int n, int incx, int incy, real_t<T> c, S s, std::uint32_t seed) {
    const std::size_t len = std::size_t(n) * 3 + 1;
    auto x = zintu_test::random_data<T>(len, seed), y = zintu_test::random_data<T>(len, seed + 1);
    auto wx = x, wy = y;
    model_rot(n, wx.data(), incx, wy.data(), incy, c, s, form_rule(n, x.data(), incx, y.data(), incy));
    rot(n, x.data(), incx, y.data(), incy, c, s);
    EXPECT_TRUE(zintu_test::bits_equal(x.data(), wx.data(), len)) << "n " << n << " incs " << incx << " " << incy;
    EXPECT_TRUE(zintu_test::bits_equal(y.data(), wy.data(), len)) << "n " << n << " incs " << incx << " " << incy;
    // The reference BLAS rounds differently (no fused operations) and has no meaning of its own
    // for zero increments on both sides with shared storage; it agrees within rounding.
    auto rx = zintu_test::random_data<T>(len, seed), ry = zintu_test::random_data<T>(len, seed + 1);
    rot_reference(n, rx.data(), incx, ry.data(), incy, c, s);
    const double tol = 64 * double(std::numeric_limits<real_t<T>>::epsilon()) * (incx == 0 || incy == 0 ? n : 1);
    EXPECT_TRUE(zintu_test::near(x.data(), rx.data(), len, tol)) << "n " << n << " incs " << incx << " " << incy;
    EXPECT_TRUE(zintu_test::near(y.data(), ry.data(), len, tol)) << "n " << n << " incs " << incx << " " << incy;
}

template <class T>
class RotTest : public ::testing::Test {};
TYPED_TEST_SUITE(RotTest, ElementTypes);

TYPED_TEST(RotTest, RealSineMatchesModelAndReference) {
    using T = TypeParam;
    using R = real_t<T>;
    const R c = R(0.6), s = R(0.8);
    for (const auto& inc : all_incs)
        for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 13, 17, 32})
            check_rot<T, R>(n, inc.x, inc.y, c, s, 11 + n);
}

TYPED_TEST(RotTest, ComplexSineMatchesModelAndReference) {
    using T = TypeParam;
    if constexpr (is_complex_v<T>) {
        const T s(0.48, -0.64);
        for (const auto& inc : all_incs)
            for (int n : {1, 2, 5, 9})
                check_rot<T, T>(n, inc.x, inc.y, real_t<T>(0.6), s, 21 + n);
    }
}

// Overlapping x and y in one array: the vector loop runs only for starts 16 bytes apart, so the
// result is that of the element-by-element order (with the forms of the loop each pair falls in).
TYPED_TEST(RotTest, OverlappingVectors) {
    using T = TypeParam;
    using R = real_t<T>;
    const R c = R(0.28), s = R(0.96);
    for (int shift : {-5, -4, -2, -1, 0, 1, 2, 3, 4, 8})
        for (int n : {4, 5, 9, 16}) {
            const std::size_t len = 40;
            auto a = zintu_test::random_data<T>(len, 5 + n);
            auto want = a;
            T* x = a.data() + 10;
            T* y = x + shift;
            model_rot<T>(n, want.data() + 10, 1, want.data() + 10 + shift, 1, c, s, form_rule(n, x, 1, y, 1));
            rot<T, R>(n, x, 1, y, 1, c, s);
            EXPECT_TRUE(zintu_test::bits_equal(a.data(), want.data(), len)) << "shift " << shift << " n " << n;
        }
}

// Vectors that end at a guard page: nothing past element n - 1 is read or written.
TYPED_TEST(RotTest, UnitStrideStaysInBounds) {
    using T = TypeParam;
    using R = real_t<T>;
    for (int n : {1, 3, 4, 5, 7, 8, 9}) {
        zintu_test::guarded_buffer<T> x(n), y(n);
        for (int i = 0; i < n; ++i) x[i] = T(R(i + 1)), y[i] = T(R(-i));
        rot<T, R>(n, x.data(), 1, y.data(), 1, R(0), R(1));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(x[i], T(R(-i)));
            EXPECT_EQ(y[i], T(R(-(i + 1))));
        }
    }
}

TEST(Rot, ZeroIncrementsCarryTheFixedElement) {
    double x = 1, y = 2, c = 0, s = 1;
    const int two = 2, zero = 0, one = 1;
    drot_(&two, &x, &zero, &y, &zero, &c, &s);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -2);
    float a = 5, v[2] = {7, 9}, cf0 = 0, sf1 = 1;
    srot_(&two, &a, &zero, v, &one, &cf0, &sf1);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(v[0], -5);
    EXPECT_EQ(v[1], -7);
}

TEST(Rot, IdentityStillComputes) {
    const double inf = std::numeric_limits<double>::infinity();
    double x[2] = {inf, 1}, y[2] = {3, 4}, c = 1, s = 0;
    const int n = 2, one = 1;
    drot_(&n, x, &one, y, &one, &c, &s);
    EXPECT_EQ(x[0], inf);
    EXPECT_TRUE(std::isnan(y[0]));  // 0 * inf enters y's result
    EXPECT_EQ(x[1], 1);
    EXPECT_EQ(y[1], 4);
    const int none = 0, negative = -1;
    EXPECT_NO_FATAL_FAILURE(drot_(&none, nullptr, &one, nullptr, &one, &c, &s));
    EXPECT_NO_FATAL_FAILURE(zdrot_(&negative, nullptr, &one, nullptr, &one, &c, &s));
}

TEST(Rot, ComplexSine) {
    cf x(1, 0), y(0, 0), s(0, 1);
    float c = 0;
    const int n = 1, one = 1;
    crot_(&n, &x, &one, &y, &one, &c, &s);
    EXPECT_EQ(x, cf(0, 0));
    EXPECT_EQ(y, cf(0, 1));
    // A product with a NaN part is replaced by the Annex G product: s*y with s = (inf, inf) and
    // y = (1, 0) is (inf, inf), not (NaN, NaN).
    const float inf = std::numeric_limits<float>::infinity();
    cf xi(0, 0), yi(1, 0), si(inf, inf);
    crot_(&n, &xi, &one, &yi, &one, &c, &si);
    EXPECT_EQ(xi, cf(inf, inf));
}

}  // namespace
