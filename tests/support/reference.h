// Reference twins (the netlib routines renamed *_reference_) and comparison helpers.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "reference_twins.h"
#include "zintu/forwarders.h"

namespace zintu_test {

template <class T> struct real_of { using type = T; };
template <class T> struct real_of<std::complex<T>> { using type = T; };
template <class T> using real_t = typename real_of<T>::type;
template <class T> inline constexpr bool is_complex_v = !std::is_same_v<T, real_t<T>>;

// re + i*im for complex T, re for real T.
template <class T>
T scalar(double re, double im) {
    if constexpr (is_complex_v<T>) return T(real_t<T>(re), real_t<T>(im));
    else return T(re);
}

// |x|; for complex x |Re x| + |Im x|, one rounded addition (the magnitude ASUM adds and IAMAX
// compares).
template <class T>
real_t<T> abs1(T v) {
    if constexpr (is_complex_v<T>) return std::fabs(v.real()) + std::fabs(v.imag());
    else return std::fabs(v);
}

// The values of x[0], x[inc], ... (n elements) as reals, a complex element's real part first.
template <class T>
std::vector<real_t<T>> reals_of(const T* x, std::size_t n, std::size_t inc = 1) {
    std::vector<real_t<T>> v;
    for (std::size_t i = 0; i < n; ++i) {
        const T& e = x[i * inc];
        if constexpr (is_complex_v<T>) v.insert(v.end(), {e.real(), e.imag()});
        else v.push_back(e);
    }
    return v;
}

// The four element types, for the typed tests that cover every precision.
using element_types = ::testing::Types<float, double, std::complex<float>, std::complex<double>>;

// The reference GEMM of T's precision, with option letters and sizes by value.
template <class T>
void gemm_reference(char ta, char tb, int m, int n, int k, T alpha, const T* a, int lda, const T* b,
                    int ldb, T beta, T* c, int ldc) {
    ::gemm_reference<T>(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
}

// Deterministic data: small integers (exact products and sums) or uniform reals in [-1, 1].
template <class T>
std::vector<T> integer_data(std::size_t count, std::uint32_t seed, int range = 4) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(-range, range);
    std::vector<T> v(count);
    for (auto& x : v) {
        if constexpr (is_complex_v<T>) x = T(real_t<T>(d(gen)), real_t<T>(d(gen)));
        else x = T(d(gen));
    }
    return v;
}

template <class T>
std::vector<T> random_data(std::size_t count, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(count);
    for (auto& x : v) {
        if constexpr (is_complex_v<T>) x = T(real_t<T>(d(gen)), real_t<T>(d(gen)));
        else x = T(d(gen));
    }
    return v;
}

// One general product through the library's gemm<T> (or gemm3m<T>) and through the reference
// routine on the same operands: op(A) m by k, op(B) k by n, leading dimensions padded by
// pad_a/pad_b/pad_c beyond their least values, operands from make(count, seed). When beta is 0,
// C[nan_at] holds a NaN first, which neither result may keep. Returns both C arrays.
template <class T>
struct gemm_outcome {
    std::vector<T> got, want;
};

template <class T, class Make>
gemm_outcome<T> gemm_with_reference(char ta, char tb, int m, int n, int k, T alpha, T beta, int pad_a, int pad_b,
                                    int pad_c, Make make, std::uint32_t seed, std::size_t nan_at,
                                    bool use_gemm3m = false) {
    const bool nota = ta == 'N', notb = tb == 'N';
    const int lda = (nota ? m : k) + pad_a, ldb = (notb ? k : n) + pad_b, ldc = m + pad_c;
    const std::vector<T> a = make(std::size_t(lda) * (nota ? k : m), seed);
    const std::vector<T> b = make(std::size_t(ldb) * (notb ? n : k), seed + 1);
    gemm_outcome<T> r{make(std::size_t(ldc) * n, seed + 2), {}};
    if (beta == T(0)) r.got[nan_at] = T(std::numeric_limits<real_t<T>>::quiet_NaN());
    r.want = r.got;
    gemm_reference<T>(ta, tb, m, n, k, alpha, a.data(), lda, b.data(), ldb, beta, r.want.data(), ldc);
    if constexpr (is_complex_v<T>) {
        if (use_gemm3m) {
            ::gemm3m<T>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, r.got.data(), &ldc);
            return r;
        }
    }
    ::gemm<T>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, r.got.data(), &ldc);
    return r;
}

// Bitwise equality of two element ranges (distinguishes -0.0 and NaN payloads).
template <class T>
::testing::AssertionResult bits_equal(const T* got, const T* want, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::memcmp(&got[i], &want[i], sizeof(T)) != 0) {
            ::testing::Message msg;
            msg << "first difference at element " << i << ": got " << got[i] << ", want " << want[i];
            return ::testing::AssertionFailure() << msg;
        }
    }
    return ::testing::AssertionSuccess();
}

// got == want for every element: +0 and -0 count as equal (a reference routine that scales a zero
// sum by alpha and a kernel that adds beta*C to alpha times the sum may differ in the sign of a
// zero), a NaN equals nothing.
template <class T>
::testing::AssertionResult values_equal(const T* got, const T* want, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!(got[i] == want[i]))
            return ::testing::AssertionFailure() << "element " << i << ": got " << got[i] << ", want " << want[i];
    return ::testing::AssertionSuccess();
}

// |got - want| <= tol for every element (complex: in each part).
template <class T>
::testing::AssertionResult near(const T* got, const T* want, std::size_t count, double tol) {
    for (std::size_t i = 0; i < count; ++i) {
        double err;
        if constexpr (is_complex_v<T>)
            err = std::max(std::abs(double(got[i].real()) - double(want[i].real())),
                           std::abs(double(got[i].imag()) - double(want[i].imag())));
        else
            err = std::abs(double(got[i]) - double(want[i]));
        if (!(err <= tol)) {
            ::testing::Message msg;
            msg << "element " << i << ": got " << got[i] << ", want " << want[i] << " (tolerance " << tol << ")";
            return ::testing::AssertionFailure() << msg;
        }
    }
    return ::testing::AssertionSuccess();
}

// A rounding tolerance for a product of depth k over values bounded by 1 in magnitude.
template <class T>
double gemm_tolerance(long k) {
    return 8.0 * double(std::numeric_limits<real_t<T>>::epsilon()) * double(k + 2);
}

}  // namespace zintu_test
