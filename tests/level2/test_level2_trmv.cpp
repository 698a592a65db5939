// TRMV and TBMV: argument errors in order with x untouched; every uplo, trans and diag with
// increments 1, 2 and -1 against the reference twins; the generic and tevane_m4 targets bit for
// bit; infinities of x kept; the tuning getters. The square panel TRMV runs on is tested in
// test_level2_square_panel.cpp.
#include <climits>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "level1_check.h"
#include "reference_twins.h"
#include "triangular_options.h"
#include "tuning/trmv_tuning.h"
#include "type_names.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

// Empty fixture typed over element_types, so every TYPED_TEST below runs once for each element
// type in that list and sees it as TypeParam.
template <class T>
class Trmv : public ::testing::Test {};
TYPED_TEST_SUITE(Trmv, element_types);

// ---- TRMV and TBMV against the reference twins -----------------------------------------------

template <class T>
void twin_trmv(char uplo, char trans, char diag, int n, const T* a, int lda, T* x, int incx) {
    // The reference routine is chosen at compile time from T. The final else takes any T that is
    // not float, double or complex<float>, so these helpers match only the four BLAS element
    // types. Each scalar argument is passed by the address of its local copy, as the reference
    // interface takes every argument by pointer.
    if constexpr (std::is_same_v<T, float>) strmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, double>) dtrmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        ctrmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
    else ztrmv_reference_(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
}
// Goes through the trmv<T> forwarder. call_tbmv below instead calls the per-type
// stbmv_/dtbmv_/ctbmv_/ztbmv_ symbols directly, so both routes into the library are exercised.
template <class T>
void call_trmv(char uplo, char trans, char diag, int n, const T* a, int lda, T* x, int incx) {
    trmv<T>(&uplo, &trans, &diag, &n, a, &lda, x, &incx);
}
template <class T>
void twin_tbmv(char uplo, char trans, char diag, int n, int k, const T* a, int lda, T* x, int incx) {
    if constexpr (std::is_same_v<T, float>) stbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, double>) dtbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        ctbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else ztbmv_reference_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
}
template <class T>
void call_tbmv(char uplo, char trans, char diag, int n, int k, const T* a, int lda, T* x, int incx) {
    if constexpr (std::is_same_v<T, float>) stbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, double>) dtbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else if constexpr (std::is_same_v<T, std::complex<float>>) ctbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
    else ztbmv_(&uplo, &trans, &diag, &n, &k, a, &lda, x, &incx);
}

// The seed starts at 300 and is bumped for every generated vector, so each case gets different
// data and a rerun reproduces the same data.
TYPED_TEST(Trmv, TrmvAgreesWithTheTwin) {
    using T = TypeParam;
    std::uint32_t seed = 300;
    // Cases are every option × incx {1, 2, -1} × (n, pad). pad makes lda larger than n; for
    // example n 9 and pad 3 give lda 12, so column j starts at element 12*j. With incx -1, x is
    // walked from its far end in the usual BLAS way.
    for (const option_case& o : every_option())
        for (const int incx : {1, 2, -1})
            for (const auto& [n, pad] : {std::pair{1, 0}, std::pair{9, 3}, std::pair{40, 1}}) {
                const int lda = n + pad;
                // A is column major with lda*n elements, and every element is random. Any element
                // the options should not use therefore holds ordinary data, and the comparison
                // with the twin catches a result that depends on it.
                const auto a = zintu_test::random_data<T>(std::size_t(lda) * std::size_t(n), seed++);
                auto x = zintu_test::random_data<T>(span(n, incx), seed++);
                // Both routines overwrite x in place, so want is copied first and the two start
                // from identical vectors.
                auto want = x;
                call_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, x.data(), incx);
                twin_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, want.data(), incx);
                // The comparison covers all of x.size(), so the unused stride gaps of x must also
                // come out the same as the twin's. The tolerance grows with n through
                // gemm_tolerance.
                EXPECT_TRUE(near(x.data(), want.data(), x.size(), gemm_tolerance<T>(n)))
                    << o.uplo << o.trans << o.diag << " n " << n << " incx " << incx;
            }
}

// More than one panel of 500 rows: the rectangles beside the diagonal blocks go to GEMV.
TYPED_TEST(Trmv, TrmvPanelsOfFiveHundredRows) {
    using T = TypeParam;
    // With n 503 there is one full panel and a 3-row remainder. lda 505 exceeds n by 2.
    const int n = 503, lda = 505;
    const auto a = zintu_test::random_data<T>(std::size_t(lda) * n, 7);
    std::uint32_t seed = 20;
    // The four cases cover both triangles, each of N, T and C, and both diag values.
    for (const option_case& o : {option_case{'L', 'N', 'N'}, option_case{'U', 'T', 'U'}, option_case{'U', 'C', 'N'},
                                 option_case{'L', 'C', 'U'}}) {
        // With incx -2, logical element i sits at index 2*(n-1-i). Logical element 0 is at index
        // 1004, and the odd indices are gaps that must stay as they were.
        auto x = zintu_test::random_data<T>(std::size_t(2 * n), seed++);
        auto want = x;
        call_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, x.data(), -2);
        twin_trmv(o.uplo, o.trans, o.diag, n, a.data(), lda, want.data(), -2);
        EXPECT_TRUE(near(x.data(), want.data(), x.size(), gemm_tolerance<T>(n))) << o.uplo << o.trans << o.diag;
    }
}

// Same scheme as the TRMV test, with seeds from 500 and an added band width k.
TYPED_TEST(Trmv, TbmvAgreesWithTheTwin) {
    using T = TypeParam;
    std::uint32_t seed = 500;
    for (const option_case& o : every_option())
        for (const int incx : {1, 2, -1})
            for (const auto& [n, k, pad] : {std::tuple{1, 0, 0}, std::tuple{9, 0, 2}, std::tuple{12, 3, 1},
                                            std::tuple{7, 9, 0}, std::tuple{30, 5, 0}}) {
                // Band storage needs at least k+1 rows per column. The case {7, 9, 0} has k 9,
                // larger than n-1 = 6, with lda 10, so the band reaches past the matrix edge.
                const int lda = k + 1 + pad;
                const auto a = zintu_test::random_data<T>(std::size_t(lda) * std::size_t(n), seed++);
                auto x = zintu_test::random_data<T>(span(n, incx), seed++);
                auto want = x;
                call_tbmv(o.uplo, o.trans, o.diag, n, k, a.data(), lda, x.data(), incx);
                twin_tbmv(o.uplo, o.trans, o.diag, n, k, a.data(), lda, want.data(), incx);
                // Each output sums at most k+1 products, so the tolerance is based on k+1 rather
                // than n.
                EXPECT_TRUE(near(x.data(), want.data(), x.size(), gemm_tolerance<T>(k + 1)))
                    << o.uplo << o.trans << o.diag << " n " << n << " k " << k << " incx " << incx;
            }
}

// ---- Argument errors --------------------------------------------------------------------------

struct bad_call {
    // The three option characters, then n, k, lda and incx. k is ignored for TRMV rows.
    char uplo, trans, diag;
    int n, k, lda, incx;
    // The info value the routine must report to xerbla: the 1-based position of the first bad
    // argument in the routine's parameter list.
    int position;
};

TYPED_TEST(Trmv, ArgumentErrorsLeaveXUntouched) {
    using T = TypeParam;
    // TRMV argument order is uplo, trans, diag, n, a, lda, x, incx, so lda is position 6 and incx
    // is position 8. The first row has every check failing and expects 1, so only the first bad
    // argument may be reported. Lowercase 'l' and 'n' pass, since that row fails only at diag. lda
    // 0 is rejected even when n is 0.
    const bad_call trmv_table[] = {
        {'X', 'Q', 'Q', -1, 0, 0, 0, 1}, {'U', 'X', 'N', 2, 0, 2, 1, 2}, {'l', 'n', 'X', 2, 0, 2, 1, 3},
        {'U', 'N', 'N', -1, 0, 1, 1, 4}, {'U', 'T', 'U', 0, 0, 0, 1, 6}, {'L', 'C', 'N', 3, 0, 2, 1, 6},
        {'U', 'N', 'N', 0, 0, 1, 0, 8},  {'L', 'T', 'U', 2, 0, 2, 0, 8},
    };
    // TBMV adds k at position 5, so lda is position 7 and incx is position 9.
    // {'U','C','N',2,2,2,...} fails because lda 2 < k+1 = 3. lda 0 fails even with n 0.
    const bad_call tbmv_table[] = {
        {'X', 'Q', 'Q', -1, -1, 0, 0, 1}, {'U', 'X', 'N', 2, 0, 1, 1, 2}, {'l', 'n', 'X', 2, 0, 1, 1, 3},
        {'U', 'N', 'N', -1, 0, 1, 1, 4},  {'L', 'T', 'U', 2, -1, 1, 1, 5}, {'U', 'C', 'N', 2, 2, 2, 1, 7},
        {'L', 'N', 'N', 0, 0, 0, 1, 7},   {'U', 'N', 'U', 2, 1, 2, 0, 9},
        // k + 1 formed in 64 bits: lda = k = INT_MAX is rejected.
        {'U', 'N', 'N', 2, INT_MAX, INT_MAX, 1, 7},
    };
    // The two tables have different lengths and so different array types. Each is copied into a
    // vector so that one loop can walk either of them.
    for (const bool band : {false, true})
        for (const bad_call& b : band ? std::vector<bad_call>(std::begin(tbmv_table), std::end(tbmv_table))
                                      : std::vector<bad_call>(std::begin(trmv_table), std::end(trmv_table))) {
            const auto a = zintu_test::random_data<T>(16, 1);
            // x is random and compared bit for bit afterwards, so any write before the error
            // return is caught.
            auto x = zintu_test::random_data<T>(8, 2);
            const auto before = x;
            // Clears the captured calls, so the single report asserted below belongs to this case
            // alone.
            xerbla_reset();
            if (band) call_tbmv(b.uplo, b.trans, b.diag, b.n, b.k, a.data(), b.lda, x.data(), b.incx);
            else call_trmv(b.uplo, b.trans, b.diag, b.n, a.data(), b.lda, x.data(), b.incx);
            ASSERT_EQ(xerbla_calls().size(), 1u) << band << " " << b.position;
            // The expected name is built by upper_typed_name from the base name and a space, and
            // the reported length must be 6.
            EXPECT_EQ(xerbla_calls()[0].name, upper_typed_name<T>(band ? "TBMV" : "TRMV", " "));
            EXPECT_EQ(xerbla_calls()[0].info, b.position) << band;
            EXPECT_EQ(xerbla_calls()[0].length, 6u);
            EXPECT_TRUE(bits_equal(x, before)) << band << " " << b.position;
        }
    // n = 0 with valid arguments: nothing is read or written.
    auto x = zintu_test::random_data<T>(4, 3);
    const auto before = x;
    xerbla_reset();
    call_trmv<T>('U', 'N', 'N', 0, nullptr, 1, x.data(), 1);
    call_tbmv<T>('L', 'T', 'U', 0, 2, nullptr, 3, x.data(), -1);
    EXPECT_TRUE(xerbla_calls().empty());
    EXPECT_TRUE(bits_equal(x, before));
}

// ---- Infinities and the unread parts of A -----------------------------------------------------

// An infinite element of x is not multiplied by zero (the first write) or by one (complex unit
// diagonal): every output is classified (finite, infinite, NaN) as the twin's, and the stored
// values that the options leave unread (the other triangle, a unit diagonal) hold NaN.
TYPED_TEST(Trmv, InfinitiesOfXAndUnreadElements) {
    using T = TypeParam;
    using R = real_t<T>;
    const R inf = std::numeric_limits<R>::infinity(), nan = std::numeric_limits<R>::quiet_NaN();
    // Two characters per element, real part then imaginary part. For real T, std::imag gives 0 and
    // so 'f'. A complex (inf, 0) becomes "if".
    auto classify = [](const std::vector<T>& v) {
        std::string s;
        for (const T& e : v) {
            for (R part : {std::real(e), std::imag(e)}) s += std::isnan(part) ? 'n' : std::isinf(part) ? 'i' : 'f';
        }
        return s;
    };
    const int n = 6;
    for (const option_case& o : every_option())
        for (const int incx : {1, -2}) {
            // Positive real A in the referenced part; NaN everywhere the options do not read.
            const bool lower = (o.uplo & 0xDF) == 'L', unit = (o.diag & 0xDF) == 'U';
            std::vector<T> a(std::size_t(n * n));
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    // An element is read if it lies in the strict triangle picked by uplo, or on
                    // the diagonal when diag is non-unit. Every other element becomes NaN, and NaN
                    // times anything is NaN, so a read of one of them would turn an output to 'n'.
                    const bool read = (lower ? i > j : i < j) || (i == j && !unit);
                    // The values are positive, for example i 2, j 3 gives 0.5 + 5/8 = 1.125. With
                    // positive x, sums involving the infinity stay +inf and cannot form inf - inf.
                    a[std::size_t(i + j * n)] = read ? T(R(0.5) + R(i + j) / 8) : T(nan);
                }
            auto x = zintu_test::random_data<T>(span(n, incx), 9);
            // Every x element becomes a positive real of at least 0.25 with a zero imaginary part.
            // The stride gaps are rewritten too, but x and want share them.
            for (T& e : x) e = T(std::abs(std::real(e)) + R(0.25));
            x[std::size_t(offset(n, incx, 2))] = T(inf);
            auto want = x;
            call_trmv(o.uplo, o.trans, o.diag, n, a.data(), n, x.data(), incx);
            twin_trmv(o.uplo, o.trans, o.diag, n, a.data(), n, want.data(), incx);
            EXPECT_EQ(classify(x), classify(want)) << "TRMV " << o.uplo << o.trans << o.diag << " incx " << incx;

            // The same matrix in band storage with k = n - 1.
            const int k = n - 1, lda = k + 1;
            // k = n-1 = 5 makes the band cover the whole triangle, with lda 6. Band slots left
            // unset keep the initial NaN.
            std::vector<T> band(std::size_t(lda * n), T(nan));
            for (int j = 0; j < n; ++j)
                for (int i = std::max(0, lower ? j : j - k); i <= std::min(n - 1, lower ? j + k : j); ++i)
                    band[std::size_t((lower ? i - j : k + i - j) + j * lda)] = a[std::size_t(i + j * n)];
            // Seed 9 again, so TBMV starts from the same x that TRMV did.
            x = zintu_test::random_data<T>(span(n, incx), 9);
            for (T& e : x) e = T(std::abs(std::real(e)) + R(0.25));
            x[std::size_t(offset(n, incx, 2))] = T(inf);
            want = x;
            call_tbmv(o.uplo, o.trans, o.diag, n, k, band.data(), lda, x.data(), incx);
            twin_tbmv(o.uplo, o.trans, o.diag, n, k, band.data(), lda, want.data(), incx);
            EXPECT_EQ(classify(x), classify(want)) << "TBMV " << o.uplo << o.trans << o.diag << " incx " << incx;
        }
}

// Complex unit diagonal: with nothing else in its row, (inf, 0) comes back as (inf, 0).
TEST(TrmvFaults, ComplexUnitDiagonalKeepsAnInfinity) {
    using T = std::complex<double>;
    const double inf = std::numeric_limits<double>::infinity();
    const int n = 3, k = 1;
    for (const char uplo : {'U', 'L'})
        for (const char trans : {'N', 'T', 'C'}) {
            // A and the band are all zero, so the only nonzero contribution to output 1 is the
            // unit diagonal times x[1]. The other products in its row are zero times finite
            // values.
            const std::vector<T> a(std::size_t(n * n), T(0)), band(std::size_t((k + 1) * n), T(0));
            // x[1] is (inf, 0). A full complex multiply by (1, 0) would give an imaginary part of
            // 0*0 + 0*inf, which is NaN. An imaginary 0 therefore shows the diagonal term was
            // taken as x[1] itself.
            std::vector<T> x{T(1, 2), T(inf, 0), T(-1, 0.5)};
            auto y = x;
            call_trmv(uplo, trans, 'U', n, a.data(), n, x.data(), 1);
            call_tbmv(uplo, trans, 'U', n, k, band.data(), k + 1, y.data(), 1);
            // Only element 1 of each result is checked.
            for (const auto& v : {x, y}) {
                EXPECT_EQ(v[1].real(), inf) << uplo << trans;
                EXPECT_EQ(v[1].imag(), 0.0) << uplo << trans;
            }
        }
}

// ---- Targets and tuning ------------------------------------------------------------------------

// The probe hashes the bits of a table of TRMV and TBMV calls: the same on both targets.
TEST(TrmvTargets, GenericAndTevaneAgree) {
    // One hash per target, filled in the order of the loop below.
    std::string hashes[2];
    int i = 0;
    for (const char* target : {"ZINTU_GENERIC", "ZINTU_TEVANE_M4"}) {
        // Runs the probe as a separate process with ZINTU_TARGET naming the target, and passes
        // std::nullopt rather than a string for ZINTU_TARGET_VERBOSE.
        const auto r = run_process({test_program("trmv_target_probe")},
                                   {{"ZINTU_TARGET", std::string(target)}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
        ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
        // rfind("hash ", 0) == 0 tests that the output starts with "hash ". The whole output is
        // then compared between the two targets.
        ASSERT_EQ(r.out.rfind("hash ", 0), 0u) << r.out;
        hashes[i++] = r.out;
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(TrmvTuning, ThreadCountBands) {
    using zintu::get_trmv_num_threads_braxen;
    using zintu::get_trmv_num_threads_generic;
    using zintu::get_trmv_num_threads_tevane_m4;
    // The pairs bracket the switch points: generic float changes between 100 and 101 (1 to 6) and
    // between 2550 and 2551 (24 to 32), and double changes between 16005 and 16006 (12 to 64).
    EXPECT_EQ(get_trmv_num_threads_generic<float>(100, 64), 1);
    EXPECT_EQ(get_trmv_num_threads_generic<float>(101, 64), 6);
    EXPECT_EQ(get_trmv_num_threads_generic<float>(2550, 64), 24);
    EXPECT_EQ(get_trmv_num_threads_generic<float>(2551, 64), 32);
    EXPECT_EQ(get_trmv_num_threads_generic<double>(16005, 64), 12);
    EXPECT_EQ(get_trmv_num_threads_generic<double>(16006, 64), 64);
    // Pinned edge values: a negative size with 0 gives 0, braxen float (5, 0) gives 1, and
    // tevane_m4 complex<float> drops from 1 at 99 to 0 at 100 with a second argument of 0.
    EXPECT_EQ(get_trmv_num_threads_generic<std::complex<double>>(-5, 0), 0);
    EXPECT_EQ(get_trmv_num_threads_braxen<std::complex<double>>(870, 100), 100);
    EXPECT_EQ(get_trmv_num_threads_braxen<std::complex<double>>(869, 100), 28);
    EXPECT_EQ(get_trmv_num_threads_braxen<float>(5, 0), 1);
    // For tevane_m4 float at size 500, the second argument 8 gives 8 and 64 gives 16.
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(500, 8), 8);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(500, 64), 16);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(1500, 64), 32);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<float>(2000, 64), 64);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<std::complex<float>>(99, 0), 1);
    EXPECT_EQ(get_trmv_num_threads_tevane_m4<std::complex<float>>(100, 0), 0);
    // With a second argument of 1, the dispatching getter returns 1 for every listed size,
    // including negative and zero sizes.
    for (const long n : {-3L, 0L, 50L, 700L, 5000L, 20000L}) {
        EXPECT_EQ(zintu::get_trmv_num_threads<float>(n, 1), 1) << n;
        EXPECT_EQ(zintu::get_trmv_num_threads<std::complex<double>>(n, 1), 1) << n;
    }
    // Both the small-problem size and the simple-reduction size are pinned at 100.
    EXPECT_EQ(zintu::get_trmv_small_problem_size<double>(), 100);
    EXPECT_EQ(zintu::get_trmv_simple_reduction_problem_size<std::complex<float>>(), 100);
}

}  // namespace
