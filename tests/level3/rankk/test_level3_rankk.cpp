// Rank-k updates and the triangular multiply through their entry points: SYRK, SYR2K, HERK, GEMMT.
//  - argument errors: names, lengths and positions as the reference reports them, before any
//    quick return, C untouched; HERK with n = 0 reads neither alpha, beta nor A (null pointers);
//  - every routine, element type, triangle and transposition against the reference twins on
//    integer data (exact), with guard values outside the stored triangle and in the ld gaps.
// The stages of their driver are tested in test_level3_rankk_stages.cpp.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "triangular_options.h"
#include "type_names.h"
#include "xerbla_capture.h"
#include "zintu/blas.h"

namespace {

using namespace zintu_test;
using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

// The library's routines and their twins by element type.
template <class T>
struct rankk_api;

#define ZINTU_RANKK_API(T, p, HERK, HERK_REF)                                                                    \
    template <>                                                                                                   \
    struct rankk_api<T> {                                                                                         \
        static constexpr auto syrk = p##syrk_;                                                                    \
        static constexpr auto syr2k = p##syr2k_;                                                                  \
        static constexpr auto gemmt = p##gemmt_;                                                                  \
        static constexpr auto syrk_ref = p##syrk_reference_;                                                      \
        static constexpr auto syr2k_ref = p##syr2k_reference_;                                                    \
        static constexpr auto herk = HERK;                                                                     \
        static constexpr auto herk_ref = HERK_REF;                                                                \
    };
ZINTU_RANKK_API(float, s, nullptr, nullptr)
ZINTU_RANKK_API(double, d, nullptr, nullptr)
ZINTU_RANKK_API(cfloat, c, cherk_, cherk_reference_)
ZINTU_RANKK_API(cdouble, z, zherk_, zherk_reference_)
#undef ZINTU_RANKK_API

enum class routine { syrk, syr2k, herk, gemmt };
const char* const routine_names[] = {"SYRK", "SYR2K", "HERK", "GEMMT"};

// One call of routine r on type T with scalars alpha, beta (HERK: their real parts).
template <class T>
void call(routine r, bool reference, char uplo, char ta, char tb, int n, int k, T alpha, const T* a, int lda,
          const T* b, int ldb, T beta, T* c, int ldc) {
    using api = rankk_api<T>;
    switch (r) {
    case routine::syrk:
        (reference ? api::syrk_ref : api::syrk)(&uplo, &ta, &n, &k, &alpha, a, &lda, &beta, c, &ldc, 1, 1);
        break;
    case routine::syr2k:
        (reference ? api::syr2k_ref : api::syr2k)(&uplo, &ta, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc, 1, 1);
        break;
    case routine::herk:
        if constexpr (is_complex_v<T>) {
            const real_t<T> ar = alpha.real(), br = beta.real();
            (reference ? api::herk_ref : api::herk)(&uplo, &ta, &n, &k, &ar, a, &lda, &br, c, &ldc, 1, 1);
        }
        break;
    case routine::gemmt:
        if (!reference) {
            api::gemmt(&uplo, &ta, &tb, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc, 1, 1, 1);
        } else {
            // The general product on a copy, kept on the uplo triangle only.
            std::vector<T> full(c, c + std::size_t(ldc) * n);
            gemm_reference<T>(ta, tb, n, n, k, alpha, a, lda, b, ldb, beta, full.data(), ldc);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    if (stored(uplo, i, j)) c[i + std::size_t(j) * ldc] = full[i + std::size_t(j) * ldc];
        }
        break;
    }
}

// ---- Argument errors -----------------------------------------------------------------------------

struct error_case {
    routine r;
    char uplo, ta, tb;
    int n, k, lda, ldb, ldc;
    int info_real;     // expected position for real types (-1: no real form)
    int info_complex;  // for complex types
};

const error_case error_cases[] = {
    // SYRK: uplo, trans, n, k, lda (7), ldc (10); the first failing test wins.
    {routine::syrk, 'X', 'N', 'N', -1, 1, 1, 1, 1, 1, 1},
    {routine::syrk, 'U', 'X', 'N', -1, 1, 1, 1, 1, 2, 2},
    {routine::syrk, 'U', 'C', 'N', 2, 1, 2, 1, 2, 0, 2},
    {routine::syrk, 'L', 'N', 'N', -1, 1, 1, 1, 1, 3, 3},
    {routine::syrk, 'L', 'T', 'N', 1, -1, 1, 1, 1, 4, 4},
    {routine::syrk, 'U', 'N', 'N', 0, 5, 0, 1, 1, 7, 7},
    {routine::syrk, 'L', 'n', 'N', 3, 2, 2, 1, 3, 7, 7},
    {routine::syrk, 'l', 't', 'N', 3, 2, 1, 1, 3, 7, 7},
    {routine::syrk, 'L', 'N', 'N', 3, 2, 3, 1, 2, 10, 10},
    {routine::syrk, 'L', 'N', 'N', 0, 0, 1, 1, 0, 10, 10},
    {routine::syrk, 'l', 'n', 'N', 0, 4, 1, 1, 1, 0, 0},
    // SYR2K: ldb (9) bounded like lda, ldc (12).
    {routine::syr2k, 'X', 'N', 'N', -1, 1, 1, 1, 1, 1, 1},
    {routine::syr2k, 'U', 'C', 'N', 2, 1, 2, 2, 2, 0, 2},
    {routine::syr2k, 'U', 'N', 'N', 3, 1, 3, 2, 3, 9, 9},
    {routine::syr2k, 'U', 'T', 'N', 3, 4, 4, 3, 3, 9, 9},
    {routine::syr2k, 'U', 'T', 'N', 3, 4, 3, 4, 3, 7, 7},
    {routine::syr2k, 'L', 'N', 'N', 3, 1, 3, 3, 2, 12, 12},
    {routine::syr2k, 'L', 'T', 'N', 2, -1, 1, 1, 2, 4, 4},
    // HERK: trans N or C only.
    {routine::herk, 'X', 'T', 'N', 1, 1, 1, 1, 1, -1, 1},
    {routine::herk, 'U', 'T', 'N', 1, 1, 1, 1, 1, -1, 2},
    {routine::herk, 'U', 'C', 'N', 2, 3, 3, 1, 2, -1, 0},
    {routine::herk, 'U', 'C', 'N', 2, 3, 2, 1, 2, -1, 7},
    {routine::herk, 'L', 'N', 'N', 4, 1, 4, 1, 3, -1, 10},
    // GEMMT: uplo, transa, transb, n (4), k (5), lda (8), ldb (10), ldc (13).
    {routine::gemmt, 'U', 'N', 'X', -1, 1, 1, 1, 1, 3, 3},
    {routine::gemmt, 'U', 'C', 'N', 2, 1, 2, 1, 2, 0, 2},
    {routine::gemmt, 'U', 'N', 'C', 2, 1, 2, 2, 2, 0, 3},
    {routine::gemmt, 'L', 'N', 'N', -1, 1, 1, 1, 1, 4, 4},
    {routine::gemmt, 'L', 'N', 'N', 1, -1, 1, 1, 1, 5, 5},
    {routine::gemmt, 'L', 'N', 'N', 3, 2, 2, 2, 3, 8, 8},
    {routine::gemmt, 'L', 'T', 'N', 3, 2, 1, 2, 3, 8, 8},
    {routine::gemmt, 'L', 'N', 'N', 3, 2, 3, 1, 3, 10, 10},
    {routine::gemmt, 'L', 'N', 'T', 3, 2, 3, 2, 3, 10, 10},
    {routine::gemmt, 'U', 'T', 'T', 3, 2, 2, 3, 2, 13, 13},
    {routine::gemmt, 'u', 'n', 't', 0, 0, 1, 1, 1, 0, 0},
};

template <class T>
void check_argument_errors() {
    for (const error_case& e : error_cases) {
        const int info = is_complex_v<T> ? e.info_complex : e.info_real;
        if (info < 0) continue;
        std::vector<T> a = integer_data<T>(64, 1), b = integer_data<T>(64, 2), c = integer_data<T>(64, 3);
        const std::vector<T> c0 = c;
        xerbla_reset();
        call<T>(e.r, false, e.uplo, e.ta, e.tb, e.n, e.k, T(2), a.data(), e.lda, b.data(), e.ldb, T(3), c.data(), e.ldc);
        const std::string name = upper_typed_name<T>(routine_names[int(e.r)], " ");
        const std::string what = name + e.uplo + e.ta + e.tb + " n=" + std::to_string(e.n) + " k=" + std::to_string(e.k);
        if (info == 0) {
            EXPECT_TRUE(xerbla_calls().empty()) << what;
            continue;
        }
        ASSERT_EQ(xerbla_calls().size(), 1u) << what;
        EXPECT_EQ(xerbla_calls()[0].name, name) << what;
        EXPECT_EQ(xerbla_calls()[0].length, name.size()) << what;
        EXPECT_EQ(xerbla_calls()[0].info, info) << what;
        EXPECT_TRUE(bits_equal(c.data(), c0.data(), c.size())) << what;
    }
}

TEST(RankKArguments, ErrorsInReferenceOrder) {
    check_argument_errors<float>();
    check_argument_errors<double>();
    check_argument_errors<cfloat>();
    check_argument_errors<cdouble>();
}

// HERK with n = 0 returns before it reads alpha, beta or A, also when k > 0: each row passes some
// of these pointers null; nothing is reported and C (NaN guards) is untouched.
enum null_pointer : unsigned { null_alpha = 1, null_beta = 2, null_a = 4 };

struct empty_herk_case {
    char precision, uplo, trans;
    int k, lda;
    unsigned nulls;
};

const empty_herk_case empty_herk_cases[] = {
    {'C', 'U', 'N', 0, 1, null_alpha},
    {'C', 'L', 'C', 3, 3, null_beta},
    {'C', 'u', 'c', 2, 2, null_alpha | null_beta | null_a},
    {'Z', 'L', 'N', 5, 1, null_alpha},
    {'Z', 'U', 'C', 0, 1, null_beta},
    {'Z', 'l', 'n', 4, 1, null_alpha | null_beta | null_a},
};

template <class T>
void herk_with_n_zero(const empty_herk_case& e) {
    using R = real_t<T>;
    const R alpha = 2, beta = 3;
    const std::vector<T> a(8, T(1, 1));
    std::vector<T> c(4, T(std::numeric_limits<R>::quiet_NaN(), -1));
    const std::vector<T> c0 = c;
    const int n = 0, ldc = 1;
    xerbla_reset();
    rankk_api<T>::herk(&e.uplo, &e.trans, &n, &e.k, (e.nulls & null_alpha) ? nullptr : &alpha,
                       (e.nulls & null_a) ? nullptr : a.data(), &e.lda, (e.nulls & null_beta) ? nullptr : &beta,
                       c.data(), &ldc, 1, 1);
    EXPECT_TRUE(xerbla_calls().empty());
    EXPECT_TRUE(bits_equal(c.data(), c0.data(), c.size()));
}

TEST(RankKArguments, HerkWithNZeroReadsNoScalar) {
    for (const empty_herk_case& e : empty_herk_cases) {
        SCOPED_TRACE(::testing::Message() << e.precision << "HERK " << e.uplo << e.trans << " k=" << e.k
                                          << " null pointers " << e.nulls);
        if (e.precision == 'C') herk_with_n_zero<cfloat>(e);
        else herk_with_n_zero<cdouble>(e);
    }
}

// ---- Against the twins ---------------------------------------------------------------------------

template <class T>
struct scalars {
    T alpha, beta;
};

template <class T>
std::vector<scalars<T>> scalar_cases() {
    if constexpr (is_complex_v<T>)
        return {{T(2, -1), T(-1, 3)}, {T(0, 0), T(0, 1)}, {T(1, 2), T(0, 0)}, {T(-2, 1), T(1, 0)}};
    else
        return {{T(2), T(-1)}, {T(0), T(3)}, {T(-1), T(0)}, {T(3), T(1)}};
}

// One call through the library and through the twin on the same integer operands: the stored
// triangle equal, everything else (other triangle, ld gaps) bit for bit as before. A NaN in the
// stored triangle must not survive beta 0; HERK leaves a real diagonal.
template <class T>
void compare_with_twin(routine r, char uplo, char ta, char tb, int n, int k, scalars<T> s) {
    const bool nota = ta == 'N', notb = tb == 'N';
    const int rows_a = r == routine::gemmt ? (nota ? n : k) : (nota ? n : k);
    const int cols_a = r == routine::gemmt ? (nota ? k : n) : (nota ? k : n);
    const int rows_b = r == routine::gemmt ? (notb ? k : n) : rows_a;
    const int cols_b = r == routine::gemmt ? (notb ? n : k) : cols_a;
    const int lda = rows_a + 2, ldb = rows_b + 1, ldc = n + 3;
    const std::vector<T> a = integer_data<T>(std::size_t(lda) * std::max(cols_a, 1), 11 + n + k);
    const std::vector<T> b = integer_data<T>(std::size_t(ldb) * std::max(cols_b, 1), 12 + n);
    std::vector<T> c = integer_data<T>(std::size_t(ldc) * std::max(n, 1), 13 + k);
    const bool beta_zero = s.beta == T(0);
    if (beta_zero && n > 0) c[uplo == 'L' ? std::size_t(n - 1) : std::size_t(ldc) * (n - 1)] = T(std::nan(""));
    const std::vector<T> c0 = c;
    std::vector<T> want = c;
    call<T>(r, true, uplo, ta, tb, n, k, s.alpha, a.data(), lda, b.data(), ldb, s.beta, want.data(), ldc);
    call<T>(r, false, uplo, ta, tb, n, k, s.alpha, a.data(), lda, b.data(), ldb, s.beta, c.data(), ldc);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < ldc; ++i) {
            const std::size_t at = i + std::size_t(j) * ldc;
            const bool in = i < n && stored(uplo, i, j);
            bool ok = in ? bool(values_equal(&c[at], &want[at], 1)) : bool(bits_equal(&c[at], &c0[at], 1));
            if constexpr (is_complex_v<T>)
                if (r == routine::herk && i == j && k > 0 && s.alpha.real() != 0)
                    ok = ok && c[at].imag() == 0 && !std::signbit(c[at].imag());
            if (!ok)
                FAIL() << routine_names[int(r)] << " " << uplo << ta << tb << " n=" << n << " k=" << k
                       << " alpha=" << s.alpha << " beta=" << s.beta << " at (" << i << ", " << j << "): got "
                       << c[at] << ", want " << (in ? want[at] : c0[at]);
        }
}

struct shape {
    int n, k;
};

template <class T>
void sweep_routine(routine r) {
    // The depth and column blocks of the type: one past them goes through the block loops.
    const int kc = std::is_same_v<T, float> ? 1440 : 672, nc = std::is_same_v<T, float> ? 896 : 600;
    const shape small[] = {{0, 3}, {1, 1}, {5, 0}, {7, 3}, {13, 17}, {37, 9}, {24, 5}};
    const shape large[] = {{19, kc + 5}, {nc + 7, 2}};
    std::vector<std::string> trans;
    if (r == routine::herk) trans = {"NN", "CN"};
    else if (r == routine::gemmt) trans = {"NN", "NT", "TN", "TT"};
    else trans = {"NN", "TN"};
    if (!is_complex_v<T> && r != routine::herk) trans.push_back("CC");
    for (char uplo : {'U', 'L'})
        for (const std::string& t : trans) {
            for (const shape& sh : small)
                for (const scalars<T>& s : scalar_cases<T>()) compare_with_twin<T>(r, uplo, t[0], t[1], sh.n, sh.k, s);
            for (const shape& sh : large) compare_with_twin<T>(r, uplo, t[0], t[1], sh.n, sh.k, scalar_cases<T>()[0]);
        }
}

template <class T>
class RankKTwins : public ::testing::Test {};
TYPED_TEST_SUITE(RankKTwins, element_types);

TYPED_TEST(RankKTwins, Syrk) { sweep_routine<TypeParam>(routine::syrk); }
TYPED_TEST(RankKTwins, Syr2k) { sweep_routine<TypeParam>(routine::syr2k); }
TYPED_TEST(RankKTwins, Gemmt) { sweep_routine<TypeParam>(routine::gemmt); }
TYPED_TEST(RankKTwins, Herk) {
    if constexpr (is_complex_v<TypeParam>) sweep_routine<TypeParam>(routine::herk);
}

// HERK: beta 1 with alpha 0 leaves C (imaginary diagonal parts included) bit for bit; any other
// beta leaves a real diagonal.
TEST(RankKTwins, HerkBetaOnlyDiagonal) {
    const int n = 4, ldc = 5;
    std::vector<cdouble> c = integer_data<cdouble>(ldc * n, 7);
    for (int i = 0; i < n; ++i) c[i * (ldc + 1)] = cdouble(3, -2);
    const std::vector<cdouble> c0 = c;
    const double zero = 0, one = 1, two = 2;
    const int k = 2, lda = 4;
    const std::vector<cdouble> a = integer_data<cdouble>(lda * k, 8);
    zherk_("U", "N", &n, &k, &zero, a.data(), &lda, &one, c.data(), &ldc);
    EXPECT_TRUE(bits_equal(c.data(), c0.data(), c.size()));
    zherk_("L", "N", &n, &k, &zero, a.data(), &lda, &two, c.data(), &ldc);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(c[i * (ldc + 1)].real(), 6);
        EXPECT_TRUE(c[i * (ldc + 1)].imag() == 0 && !std::signbit(c[i * (ldc + 1)].imag()));
    }
}

}  // namespace
