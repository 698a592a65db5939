// Matrix-multiply entry points: argument checks, quick returns and the k = 0 / alpha = 0 cases,
// which compute nothing but beta*C.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/blas_internal.h"
#include "kernel_check.h"
#include "reference.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

namespace {

using zintu_test::bits_equal;
using zintu_test::sentinel_value;
using zintu_test::xerbla_calls;
using zintu_test::xerbla_reset;

struct entry {
    const char* name;  // as reported to xerbla_
    bool gemm3m;
};

template <class T>
void call(bool gemm3m, char ta, char tb, int m, int n, int k, T alpha, const T* a, int lda, const T* b, int ldb,
          T beta, T* c, int ldc) {
    if constexpr (zintu_test::is_complex_v<T>) {
        if (gemm3m) return ::gemm3m<T>(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
    }
    ::gemm<T>(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
}

struct bad_case {
    char ta, tb;
    int m, n, k, lda, ldb, ldc;
    int info;  // 0: accepted (m or n is 0 here, so nothing is computed)
};

const bad_case bad_cases[] = {
    {'X', 'N', -1, 2, 2, 1, 1, 1, 1},   // the letter before the sizes
    {' ', 'N', 2, 2, 2, 2, 2, 2, 1},
    {'N', 'X', 2, 2, 2, 2, 2, 2, 2},
    {'t', 'q', 2, 2, 2, 2, 2, 2, 2},    // lower case accepted
    {'N', 'N', -1, -1, -1, 1, 1, 1, 3}, // m before n and k
    {'N', 'N', 2, -1, -1, 2, 1, 2, 4},
    {'N', 'N', 2, 2, -1, 2, 1, 2, 5},
    {'N', 'N', 0, 2, 2, 0, 2, 1, 8},    // lda >= max(1, m) even for m = 0
    {'N', 'N', 0, 2, 2, 1, 2, 1, 0},
    {'T', 'N', 5, 0, 3, 2, 3, 5, 8},    // nrowa = k for a transposed A
    {'c', 'N', 5, 0, 3, 3, 3, 5, 0},
    {'N', 'N', 2, 0, 4, 2, 3, 2, 10},   // ldb against k
    {'N', 'T', 2, 6, 4, 2, 5, 2, 10},   // ldb against n
    {'N', 'C', 0, 6, 0, 1, 6, 1, 0},
    {'N', 'N', 3, 0, 1, 3, 1, 2, 13},
    {'N', 'N', 0, 0, 0, 1, 1, 0, 13},
};

template <class T>
void check_argument_errors(const entry& e) {
    std::vector<T> a(64, T(1)), b(64, T(1)), c(64, sentinel_value<T>());
    const std::vector<T> c0 = c;
    for (const auto& r : bad_cases) {
        xerbla_reset();
        call<T>(e.gemm3m, r.ta, r.tb, r.m, r.n, r.k, T(1), a.data(), r.lda, b.data(), r.ldb, T(0), c.data(), r.ldc);
        const std::string where = std::string(e.name) + " " + r.ta + r.tb + " m " + std::to_string(r.m) + " n " +
                                  std::to_string(r.n) + " k " + std::to_string(r.k);
        if (r.info == 0) {
            EXPECT_TRUE(xerbla_calls().empty()) << where;
        } else {
            ASSERT_EQ(xerbla_calls().size(), 1u) << where;
            EXPECT_EQ(xerbla_calls()[0].name, e.name) << where;
            EXPECT_EQ(xerbla_calls()[0].info, r.info) << where;
            EXPECT_EQ(xerbla_calls()[0].length, std::strlen(e.name)) << where;
        }
        EXPECT_TRUE(bits_equal(c.data(), c0.data(), c.size())) << where;
    }
}

TEST(GemmFrontEnd, ArgumentErrorsInReferenceOrder) {
    check_argument_errors<float>({"SGEMM ", false});
    check_argument_errors<double>({"DGEMM ", false});
    check_argument_errors<std::complex<float>>({"CGEMM ", false});
    check_argument_errors<std::complex<double>>({"ZGEMM ", false});
    check_argument_errors<std::complex<float>>({"CGEMM3M", true});
    check_argument_errors<std::complex<double>>({"ZGEMM3M", true});
}

TEST(GemmFrontEnd, TransCodes) {
    const struct {
        char c;
        int code;
    } rows[] = {{'N', 1}, {'n', 1}, {'T', 2}, {'t', 2}, {'C', 3}, {'c', 3}, {'X', 0}, {' ', 0}, {'\0', 0}, {'R', 0},
                {char('N' | 0x80), 0}};
    for (const auto& r : rows) EXPECT_EQ(int(zintu::c_to_trans(r.c)), r.code) << int(r.c);
    EXPECT_STREQ(zintu::trans_to_c_ptr(zintu::ZINTU_TRANS_T), "T");
    EXPECT_STREQ(zintu::trans_to_c_ptr(zintu::ZINTU_TRANS_C), "C");
    EXPECT_STREQ(zintu::trans_to_c_ptr(zintu::ZINTU_NOTRANS), "N");
}

// C of m by n in a column of ldc elements with sentinels below row m and after the last column.
template <class T>
struct c_matrix {
    int m, n, ldc;
    std::vector<T> v;
    c_matrix(int m_, int n_, int ldc_)
        : m(m_), n(n_), ldc(ldc_), v(std::size_t(ldc_) * (n_ + 1), sentinel_value<T>()) {}
    T& at(int i, int j) { return v[std::size_t(i) + std::size_t(j) * ldc]; }
};

// The k = 0 and alpha = 0 cases compute beta*C without multiplying: beta 0 stores +0 whatever C
// held, beta 1 leaves C as it is, other values scale. A and B are not read.
template <class T>
void check_set_or_scale() {
    using R = zintu_test::real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN(), inf = std::numeric_limits<R>::infinity();
    const int m = 19, n = 5, ldc = 23;
    std::vector<T> poison(64, T(nan));  // A and B: would spread NaN into C if read
    const struct {
        T alpha, beta;
        int k;
    } rows[] = {
        {T(0), T(0), 7},   {T(R(-0.0)), T(0), 7}, {T(3), T(0), 0},    {T(nan), T(R(-0.0)), 0},
        {T(0), T(1), 7},   {T(0), T(2), 7},       {T(inf), T(-3), 0}, {T(0), T(nan), 7},
        {T(0), T(-1), 7},  {T(0), T(R(0.5)), 7},
    };
    for (const auto& r : rows) {
        for (const bool gemm3m : {false, true}) {
            if (gemm3m && !zintu_test::is_complex_v<T>) continue;
            c_matrix<T> c(m, n, ldc);
            auto data = zintu_test::integer_data<T>(std::size_t(m) * n, 11);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < m; ++i) c.at(i, j) = data[i + j * m];
            // Non-finite values where the expected result does not depend on how a complex product
            // recovers infinities.
            if (!zintu_test::is_complex_v<T> || r.beta == T(0) || r.beta == T(1)) {
                c.at(3, 1) = T(nan);
                c.at(4, 2) = T(inf);
            }
            c_matrix<T> want = c;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < m; ++i) {
                    T& w = want.at(i, j);
                    if (r.beta == T(0)) w = T(0);
                    else if (r.beta != T(1)) w = r.beta * w;
                }
            xerbla_reset();
            call<T>(gemm3m, 'N', 'T', m, n, r.k, r.alpha, poison.data(), m, poison.data(), n, r.beta, c.v.data(), ldc);
            EXPECT_TRUE(xerbla_calls().empty());
            EXPECT_TRUE(bits_equal(c.v.data(), want.v.data(), c.v.size()))
                << "alpha " << r.alpha << " beta " << r.beta << " k " << r.k;
        }
    }
    // Complex scalars with both parts in play: (2 + 3i)*C on integer data is exact.
    if constexpr (zintu_test::is_complex_v<T>) {
        c_matrix<T> c(m, n, ldc);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) c.at(i, j) = T(R(i - 5), R(j - 2));
        c_matrix<T> want = c;
        const T beta(2, 3);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) want.at(i, j) = beta * want.at(i, j);
        call<T>(false, 'C', 'N', m, n, 4, T(0), poison.data(), 4, poison.data(), 4, beta, c.v.data(), ldc);
        EXPECT_TRUE(bits_equal(c.v.data(), want.v.data(), c.v.size()));
    }
}

TEST(GemmFrontEnd, SetOrScaleWhenNothingIsMultiplied) {
    check_set_or_scale<float>();
    check_set_or_scale<double>();
    check_set_or_scale<std::complex<float>>();
    check_set_or_scale<std::complex<double>>();
}

// m = 0 or n = 0 returns before anything is read or written, even with beta 0.
TEST(GemmFrontEnd, EmptyProductsTouchNothing) {
    std::vector<double> a(16, std::nan("")), c(16, std::nan(""));
    const std::vector<double> c0 = c;
    const struct {
        int m, n, k;
    } rows[] = {{0, 3, 3}, {3, 0, 3}, {0, 0, 0}, {0, 3, 0}};
    for (const auto& r : rows) {
        call<double>(false, 'N', 'N', r.m, r.n, r.k, 1.0, a.data(), 3, a.data(), 3, 0.0, c.data(), 3);
        EXPECT_TRUE(bits_equal(c.data(), c0.data(), c.size())) << r.m << " " << r.n << " " << r.k;
    }
}

// Hidden length arguments after the option letters are not read.
TEST(GemmFrontEnd, HiddenLengthsIgnored) {
    const int m = 2, n = 2, k = 0, ld = 2;
    const double alpha = 1, beta = 3;
    std::vector<double> c1 = {1, 2, 3, 4}, c2 = c1;
    dgemm_("N", "N", &m, &n, &k, &alpha, c1.data(), &ld, c1.data(), &ld, &beta, c1.data(), &ld);
    dgemm_("n", "n", &m, &n, &k, &alpha, c2.data(), &ld, c2.data(), &ld, &beta, c2.data(), &ld, 77, -5);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(c1, (std::vector<double>{3, 6, 9, 12}));
}

}  // namespace
