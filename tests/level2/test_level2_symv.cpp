// The symmetric and Hermitian level-2 routines: SYMV, HEMV, SBMV, HBMV, SYR, HER, SYR2 and HER2
// (and csbmv_reference_ / zsbmv_reference_). Argument errors (name, position, the first failing
// check wins); every routine, triangle, increment sign and beta kind against the reference twins
// within rounding, with NaN in everything the routine must not read (the unstored triangle, the
// band array outside the matrix, the imaginary parts of a Hermitian diagonal); the same bits on
// the generic and the tevane_m4 target; the exact zeros HER and HER2 leave on the diagonal; beta
// one never multiplying y; start offsets beyond 32 bits.
#include <array>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>

#include "far_apart_floats.h"
#include "level1/level1_fallbacks.h"
#include "level1/level1_kernels.h"
#include "level1_check.h"
#include "level2_reports.h"
#include "tuning/sym_tuning.h"
#include "target_hash.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

template <class T>
bool is_zero(T a) {
    return a == T(0);
}

enum class op { symv, hemv, sbmv, hbmv, syr, her, syr2, her2 };
constexpr bool band(op o) { return o == op::sbmv || o == op::hbmv; }
constexpr bool matrix_vector(op o) { return o == op::symv || o == op::hemv || band(o); }
constexpr bool hermitian(op o) { return o == op::hemv || o == op::hbmv || o == op::her || o == op::her2; }
constexpr bool two_vectors(op o) { return o == op::syr2 || o == op::her2; }

template <class T>
bool exists(op o) {
    if (hermitian(o)) return is_complex_v<T>;
    if (o == op::syr2) return !is_complex_v<T>;
    return true;
}

template <class T>
const char* routine_name(op o) {
    static const char* names[8][4] = {
        {"SSYMV ", "DSYMV ", "CSYMV ", "ZSYMV "}, {"", "", "CHEMV ", "ZHEMV "}, {"SSBMV ", "DSBMV ", "CSBMV ", "ZSBMV "},
        {"", "", "CHBMV ", "ZHBMV "},             {"SSYR  ", "DSYR  ", "CSYR  ", "ZSYR  "}, {"", "", "CHER  ", "ZHER  "},
        {"SSYR2 ", "DSYR2 ", "", ""},             {"", "", "CHER2 ", "ZHER2 "}};
    return names[static_cast<int>(o)][pick<T>(0, 1, 2, 3)];
}

// One call: uplo, order, band width (band routines), leading dimension, increments.
struct sym_call {
    op o;
    char uplo;
    int n, k, lda, incx, incy;
};

// Runs the library routine (reference = false) or its twin on a (matrix), x and y. For the
// matrix-vector routines y is updated; for the rank updates a is. HER takes alpha's real part.
// The complex SBMV twin is CSYMV / ZSYMV on the band expanded into a full stored triangle.
template <class T>
void run(bool reference, const sym_call& c, T alpha, T beta, T* a, const T* x, T* y) {
    using R = real_t<T>;
    const char* u = &c.uplo;
    const int *n = &c.n, *k = &c.k, *lda = &c.lda, *incx = &c.incx, *incy = &c.incy;
    [[maybe_unused]] const R ralpha = std::real(alpha);
    if (!reference) {
        switch (c.o) {
        case op::symv: return symv<T>(u, n, &alpha, a, lda, x, incx, &beta, y, incy);
        case op::sbmv: return sbmv<T>(u, n, k, &alpha, a, lda, x, incx, &beta, y, incy);
        case op::syr: return syr<T>(u, n, &alpha, x, incx, a, lda);
        default: break;
        }
        if constexpr (is_complex_v<T>) {
            switch (c.o) {
            case op::hemv: return hemv<T>(u, n, &alpha, a, lda, x, incx, &beta, y, incy);
            case op::hbmv: return hbmv<T>(u, n, k, &alpha, a, lda, x, incx, &beta, y, incy);
            case op::her: return her<T>(u, n, &ralpha, x, incx, a, lda);
            case op::her2: return her2<T>(u, n, &alpha, x, incx, y, incy, a, lda);
            default: break;
            }
        } else if (c.o == op::syr2) {
            return syr2<T>(u, n, &alpha, x, incx, y, incy, a, lda);
        }
        FAIL() << "no such routine";
    }
    switch (c.o) {
    case op::symv:
        return pick<T>(ssymv_reference_, dsymv_reference_, csymv_reference_, zsymv_reference_)(u, n, &alpha, a, lda, x, incx,
                                                                                             &beta, y, incy, 1);
    case op::syr: return pick<T>(ssyr_reference_, dsyr_reference_, csyr_reference_, zsyr_reference_)(u, n, &alpha, x, incx, a, lda, 1);
    case op::sbmv:
        if constexpr (!is_complex_v<T>) {
            return pick<T>(ssbmv_reference_, dsbmv_reference_, 0, 0)(u, n, k, &alpha, a, lda, x, incx, &beta, y, incy, 1);
        } else {
            // The stored triangle of the band, expanded (zero outside the band); the other triangle NaN.
            const int nn = c.n, ld = std::max(1, c.n);
            std::vector<T> full(std::size_t(ld) * std::max(1, nn), T(std::numeric_limits<R>::quiet_NaN()));
            const bool low = (c.uplo & ~0x20) == 'L';
            for (int j = 0; j < nn; ++j)
                for (int i = 0; i < nn; ++i)
                    if (low ? i >= j : i <= j)
                        full[i + std::size_t(j) * ld] = std::abs(i - j) > c.k ? T(0)
                                                        : a[(low ? i - j : c.k + i - j) + std::size_t(j) * c.lda];
            return pick<T>(0, 0, csymv_reference_, zsymv_reference_)(u, n, &alpha, full.data(), &ld, x, incx, &beta, y, incy, 1);
        }
    default: break;
    }
    if constexpr (is_complex_v<T>) {
        switch (c.o) {
        case op::hemv:
            return pick<T>(0, 0, chemv_reference_, zhemv_reference_)(u, n, &alpha, a, lda, x, incx, &beta, y, incy, 1);
        case op::hbmv:
            return pick<T>(0, 0, chbmv_reference_, zhbmv_reference_)(u, n, k, &alpha, a, lda, x, incx, &beta, y, incy, 1);
        case op::her: return pick<T>(0, 0, cher_reference_, zher_reference_)(u, n, &ralpha, x, incx, a, lda, 1);
        case op::her2: return pick<T>(0, 0, cher2_reference_, zher2_reference_)(u, n, &alpha, x, incx, y, incy, a, lda, 1);
        default: break;
        }
    } else if (c.o == op::syr2) {
        return pick<T>(ssyr2_reference_, dsyr2_reference_, 0, 0)(u, n, &alpha, x, incx, y, incy, a, lda, 1);
    }
    FAIL() << "no such twin";
}

template <class T>
T nan_value() {
    return T(std::numeric_limits<real_t<T>>::quiet_NaN());
}

// The matrix array of a call: random values where the routine reads, NaN everywhere else (the
// unstored triangle, rows beyond n, band entries outside the matrix, the imaginary parts of a
// Hermitian diagonal).
template <class T>
std::vector<T> matrix_array(const sym_call& c, std::uint32_t seed) {
    const std::size_t size = std::size_t(std::max(1, c.lda)) * std::max(1, c.n);
    std::vector<T> a = zintu_test::random_data<T>(size, seed);
    const bool low = (c.uplo & ~0x20) == 'L';
    for (int j = 0; j < c.n; ++j)
        for (int r = 0; r < c.lda; ++r) {
            T& e = a[r + std::size_t(j) * c.lda];
            // the matrix row of array row r, and whether it is stored
            const int i = band(c.o) ? (low ? j + r : j - c.k + r) : r;
            const bool read = band(c.o) ? (i >= 0 && i < c.n && r <= c.k) : (i < c.n && (low ? i >= j : i <= j));
            if (!read) e = nan_value<T>();
            else if (i == j && hermitian(c.o)) {
                if constexpr (is_complex_v<T>) e = T(e.real(), std::numeric_limits<real_t<T>>::quiet_NaN());
            }
        }
    return a;
}

// Every element within rounding of the reference (NaN where the reference has NaN); for the
// Hermitian rank updates the diagonal's imaginary parts exactly zero.
template <class T>
::testing::AssertionResult close(const sym_call& c, const std::vector<T>& got, const std::vector<T>& want, double scale) {
    const double eps = std::numeric_limits<real_t<T>>::epsilon();
    const double tol = 8.0 * (std::max(c.n, 1) + 4) * eps * scale;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const bool nan_want = std::isnan(std::real(want[i])) || std::isnan(std::imag(want[i]));
        if (nan_want ? !same_bits(got[i], want[i]) && !(std::isnan(std::real(got[i])) || std::isnan(std::imag(got[i])))
                     : !(std::abs(got[i] - want[i]) <= tol))
            return ::testing::AssertionFailure() << "element " << i << ": " << got[i] << " expected " << want[i];
    }
    if (!matrix_vector(c.o) && hermitian(c.o))
        for (int j = 0; j < c.n; ++j) {
            const real_t<T> im = std::imag(got[j + std::size_t(j) * c.lda]);
            if (!(im == 0 && !std::signbit(im)))
                return ::testing::AssertionFailure() << "diagonal " << j << " imaginary part " << im;
        }
    return ::testing::AssertionSuccess();
}

bits_hash hash;

// One call through the library and through the twin on the same operands.
template <class T>
void check(const sym_call& c, T alpha, T beta, std::uint32_t seed) {
    const std::vector<T> a0 = matrix_array<T>(c, seed);
    const std::size_t sx = span(c.n, c.incx), sy = span(c.n, c.incy);
    const std::vector<T> x = zintu_test::random_data<T>(sx, seed + 1);
    std::vector<T> y0 = zintu_test::random_data<T>(sy, seed + 2);
    if (matrix_vector(c.o) && is_zero(beta))
        for (auto& v : y0) v = nan_value<T>();  // beta 0: the old y is never read
    std::vector<T> a = a0, y = y0, a_ref = a0, y_ref = y0;
    run<T>(false, c, alpha, beta, a.data(), x.data(), y.data());
    run<T>(true, c, alpha, beta, a_ref.data(), x.data(), y_ref.data());
    const std::string what = std::string(routine_name<T>(c.o)) + " uplo " + c.uplo + " n " + std::to_string(c.n) +
                             " k " + std::to_string(c.k) + " incs " + std::to_string(c.incx) + "," + std::to_string(c.incy);
    const double terms = band(c.o) ? 2.0 * c.k + 1 : std::max(c.n, 1);
    if (matrix_vector(c.o)) {
        EXPECT_TRUE(close(c, y, y_ref, 2 * terms * std::abs(alpha) + 2 * std::abs(beta) + 1)) << what;
        EXPECT_TRUE(bits_equal(a, a0)) << what;
        hash.mix(y);
    } else {
        EXPECT_TRUE(close(c, a, a_ref, 4 * std::abs(alpha) + 1)) << what;
        hash.mix(a);
    }
}

template <class T>
void check_all() {
    struct incs {
        int x, y;
    };
    const incs inc_table[] = {{1, 1}, {2, -3}, {-1, 2}};
    const T alphas[] = {scalar<T>(0.75, -0.5), scalar<T>(-1.25, 0.25)};
    const T betas[] = {scalar<T>(-0.5, 1.5), T(0), T(1)};
    std::uint32_t seed = 100;
    for (op o : {op::symv, op::hemv, op::sbmv, op::hbmv, op::syr, op::her, op::syr2, op::her2}) {
        if (!exists<T>(o)) continue;
        // sizes crossing the panels (100 rows SYMV, 50 HEMV) and several resident blocks; band
        // widths 0, 1, inside and beyond the order
        std::vector<std::pair<int, int>> sizes;  // (n, k)
        if (band(o)) sizes = {{0, 1}, {1, 0}, {9, 0}, {9, 1}, {9, 3}, {40, 5}, {6, 8}};
        else if (matrix_vector(o)) sizes = {{0, 0}, {1, 0}, {7, 0}, {o == op::symv ? 101 : 51, 0}, {400, 0}};
        else sizes = {{0, 0}, {1, 0}, {6, 0}, {45, 0}};
        for (const auto& [n, k] : sizes)
            for (char uplo : {'U', 'l'})
                for (const incs& inc : inc_table) {
                    const int lda = band(o) ? k + 1 + (n % 2) : std::max(1, n) + (n % 3);
                    const sym_call c{o, uplo, n, k, lda, inc.x, inc.y};
                    for (std::size_t b = 0; b < 3; ++b) {
                        if (!matrix_vector(o) && b > 0) break;
                        if (n >= 400 && b == 1) continue;
                        check<T>(c, alphas[b % 2], betas[b], seed += 7);
                    }
                }
    }
}

// Prints the decided target and a hash of every result, for the target comparison below.
TEST(SymTwins, AllRoutinesWithinRoundingOfReference) {
    hash = {};
    check_all<float>();
    check_all<double>();
    check_all<std::complex<float>>();
    check_all<std::complex<double>>();
    print_target_hash("sym-level2", hash);
}

// The tevane_m4 getters ask other level-1 getters (with software prefetch) and block wider: the
// same bits as the generic target.
TEST(SymTwins, SameBitsOnGenericAndTevane) {
    expect_same_hash_on_forced_targets("test_level2_symv", "SymTwins.AllRoutines*", "sym-level2");
}

// ---- Argument errors ----------------------------------------------------------------------------

struct bad_call {
    sym_call c;
    int position;
};
const bad_call bad_calls[] = {
    // SYMV, HEMV: uplo 1, n 2, lda 5, incx 7, incy 10
    {{op::symv, 'X', -1, 0, 0, 0, 0}, 1},
    {{op::symv, 'U', -1, 0, 0, 0, 0}, 2},
    {{op::symv, 'l', 3, 0, 2, 0, 0}, 5},
    {{op::symv, 'u', 0, 0, 0, 1, 1}, 5},
    {{op::symv, 'L', 2, 0, 2, 0, 0}, 7},
    {{op::symv, 'U', 2, 0, 2, 1, 0}, 10},
    // SBMV, HBMV: uplo 1, n 2, k 3, lda 6 (k + 1 in 64 bits), incx 8, incy 11
    {{op::sbmv, 'x', -1, -1, 0, 0, 0}, 1},
    {{op::sbmv, 'U', -1, -1, 0, 0, 0}, 2},
    {{op::sbmv, 'L', 2, -1, 0, 0, 0}, 3},
    {{op::sbmv, 'U', 2, 1, 1, 0, 0}, 6},
    {{op::sbmv, 'L', 1, INT_MAX, INT_MAX, 1, 1}, 6},
    {{op::sbmv, 'u', 0, 0, 1, 0, 0}, 8},
    {{op::sbmv, 'l', 2, 0, 1, 1, 0}, 11},
    // SYR, HER: uplo 1, n 2, incx 5, lda 7
    {{op::syr, 'X', -1, 0, 0, 0, 0}, 1},
    {{op::syr, 'U', -1, 0, 0, 0, 0}, 2},
    {{op::syr, 'l', 0, 0, 0, 0, 0}, 5},
    {{op::syr, 'U', 3, 0, 2, 1, 0}, 7},
    {{op::syr, 'L', 0, 0, 0, 1, 0}, 7},
    // SYR2, HER2: uplo 1, n 2, incx 5, incy 7, lda 9
    {{op::syr2, 'X', -1, 0, 0, 0, 0}, 1},
    {{op::syr2, 'U', -1, 0, 0, 0, 0}, 2},
    {{op::syr2, 'L', 0, 0, 0, 0, 0}, 5},
    {{op::syr2, 'u', 0, 0, 0, 1, 0}, 7},
    {{op::syr2, 'l', 3, 0, 2, 1, 1}, 9},
};

template <class T>
void check_errors() {
    for (const bad_call& b : bad_calls) {
        // the routine of the row and its Hermitian (for SYR2: complex rank-2) sibling
        const op sibling = b.c.o == op::symv ? op::hemv : b.c.o == op::sbmv ? op::hbmv : b.c.o == op::syr ? op::her : op::her2;
        for (op o : {b.c.o, sibling}) {
            if (!exists<T>(o)) continue;
            sym_call c = b.c;
            c.o = o;
            std::vector<T> a(8, T(2)), x(4, T(1)), y(4, T(3));
            xerbla_reset();
            run<T>(false, c, T(1), T(0), a.data(), x.data(), y.data());
            const std::string what = std::string(routine_name<T>(o)) + " position " + std::to_string(b.position);
            expect_one_report(routine_name<T>(o), b.position, what);
            EXPECT_TRUE(bits_equal(a, std::vector<T>(8, T(2)))) << what;
            EXPECT_TRUE(bits_equal(y, std::vector<T>(4, T(3)))) << what;
            if constexpr (is_complex_v<T>) {
                if (o == op::sbmv) {  // the reference-style twin checks alike
                    xerbla_reset();
                    const T one(1), zero(0);
                    pick<T>(0, 0, csbmv_reference_, zsbmv_reference_)(
                        &c.uplo, &c.n, &c.k, &one, a.data(), &c.lda, x.data(), &c.incx, &zero, y.data(), &c.incy, 1);
                    expect_one_report(routine_name<T>(o), b.position, what + " (reference-style)");
                }
            }
        }
    }
}

TEST(SymErrors, NamePositionAndNothingTouched) {
    check_errors<float>();
    check_errors<double>();
    check_errors<std::complex<float>>();
    check_errors<std::complex<double>>();
}

// ---- The reference-style complex SBMV -----------------------------------------------------------

template <class T>
void check_sbmv_reference() {
    std::uint32_t seed = 7;
    for (char uplo : {'U', 'L'})
        for (const auto& [n, k, incx, incy] : {std::array<int, 4>{9, 2, 1, 1}, {12, 4, -2, 3}, {5, 7, 1, -1}}) {
            const sym_call c{op::sbmv, uplo, n, k, k + 2, incx, incy};
            const std::vector<T> a = matrix_array<T>(c, seed), x = zintu_test::random_data<T>(span(n, incx), seed + 1);
            std::vector<T> y = zintu_test::random_data<T>(span(n, incy), seed + 2), y_ref = y;
            const T alpha = scalar<T>(0.5, -1), beta = scalar<T>(2, 0.25);
            pick<T>(0, 0, csbmv_reference_, zsbmv_reference_)(&c.uplo, &c.n, &c.k, &alpha, a.data(),
                                                                                &c.lda, x.data(), &c.incx, &beta,
                                                                                y.data(), &c.incy, 1);
            run<T>(true, c, alpha, beta, const_cast<T*>(a.data()), x.data(), y_ref.data());
            EXPECT_TRUE(close(c, y, y_ref, 4.0 * k + 6)) << uplo << " n " << n << " k " << k;
            seed += 3;
        }
}

TEST(SymBand, ReferenceStyleComplexSbmvMatchesCsymvOnTheExpandedBand) {
    check_sbmv_reference<std::complex<float>>();
    check_sbmv_reference<std::complex<double>>();
}

// ---- Mended behaviour ---------------------------------------------------------------------------

// HER and HER2 leave every diagonal imaginary part exactly +0 when they update (infinite, NaN and
// finite old values alike, columns with zero vector elements included), and touch nothing when
// alpha is zero.
template <class T>
void check_hermitian_diagonal() {
    using R = real_t<T>;
    const R inf = std::numeric_limits<R>::infinity(), nan = std::numeric_limits<R>::quiet_NaN();
    for (op o : {op::her, op::her2})
        for (char uplo : {'U', 'L'}) {
            const sym_call c{o, uplo, 4, 0, 4, 1, 1};
            std::vector<T> a = matrix_array<T>(c, 3);
            const R old_im[4] = {nan, inf, 5, -3};
            for (int j = 0; j < 4; ++j) a[j * 5] = T(a[j * 5].real(), old_im[j]);
            std::vector<T> x = zintu_test::random_data<T>(4, 4), y = zintu_test::random_data<T>(4, 5);
            x[1] = T(0);
            y[1] = T(0);
            x[2] = T(0);
            const std::vector<T> a0 = a;
            for (const T alpha : {scalar<T>(1.5, 0.25), T(0), scalar<T>(-0.0, 0)}) {
                std::vector<T> got = a0, want = a0;
                run<T>(false, c, alpha, T(0), got.data(), x.data(), y.data());
                if (is_zero(alpha)) {
                    EXPECT_TRUE(bits_equal(got, a0)) << routine_name<T>(o) << uplo;
                    continue;
                }
                run<T>(true, c, alpha, T(0), want.data(), x.data(), y.data());
                EXPECT_TRUE(close(c, got, want, 8)) << routine_name<T>(o) << uplo;
            }
        }
}

TEST(SymMended, HermitianUpdatesLeaveExactZeroImaginaryDiagonal) {
    check_hermitian_diagonal<std::complex<float>>();
    check_hermitian_diagonal<std::complex<double>>();
}

// beta one leaves y as it is: an element (inf, 0) keeps a finite imaginary part, and alpha zero
// with beta one does not touch y (nor read a or x).
template <class T>
void check_beta_one() {
    using R = real_t<T>;
    const R inf = std::numeric_limits<R>::infinity();
    for (op o : {op::symv, op::hemv, op::sbmv, op::hbmv})
        for (char uplo : {'U', 'L'}) {
            // SYMV and HEMV of order 120: panels with GEMV rectangles
            const int n = band(o) ? 5 : 120;
            const sym_call c{o, uplo, n, 2, n, 1, -1};
            const std::vector<T> a = matrix_array<T>(c, 11), x = zintu_test::random_data<T>(n, 12);
            std::vector<T> y0 = zintu_test::random_data<T>(n, 13);
            y0[n - 1] = T(inf, 0);  // logical element 0
            y0[n / 2] = T(0, -inf);
            std::vector<T> y = y0;
            run<T>(false, c, scalar<T>(0.5, 0.5), T(1), const_cast<T*>(a.data()), x.data(), y.data());
            EXPECT_EQ(y[n - 1].real(), inf) << routine_name<T>(o) << uplo;
            EXPECT_TRUE(std::isfinite(y[n - 1].imag())) << routine_name<T>(o) << uplo << " " << y[n - 1];
            EXPECT_TRUE(std::isfinite(y[n / 2].real())) << routine_name<T>(o) << uplo << " " << y[n / 2];
            std::vector<T> nan_a(a.size(), nan_value<T>()), nan_x(x.size(), nan_value<T>());
            y = y0;
            run<T>(false, c, T(0), T(1), nan_a.data(), nan_x.data(), y.data());
            EXPECT_TRUE(bits_equal(y, y0)) << routine_name<T>(o) << uplo;
        }
}

TEST(SymMended, BetaOneNeverMultipliesY) {
    check_beta_one<std::complex<float>>();
    check_beta_one<std::complex<double>>();
}

// A vector walked with increment -2^30 starts 2^31 elements above its lowest address.
TEST(SymMended, NegativeIncrementStartsBeyondThirtyTwoBits) {
    far_apart_floats x;
    if (!x.data()) GTEST_SKIP() << "no 8 GiB of address space";
    x[0] = 1, x[1] = 2, x[2] = 4;  // logical elements 2, 1, 0
    const int n = 3, inc = -static_cast<int>(far_apart_floats::step), one = 1, lda = 3;
    const float alpha = 1, zero = 0;
    const std::vector<float> logical = {4, 2, 1};
    // the identity: SYMV and SBMV (k = 0 band of ones) copy x
    const std::vector<float> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1}, band_ones = {1, 1, 1};
    std::vector<float> y(3, -1);
    symv<float>("L", &n, &alpha, identity.data(), &lda, x.data(), &inc, &zero, y.data(), &one);
    EXPECT_EQ(y, logical);
    const int k0 = 0;
    y.assign(3, -1);
    sbmv<float>("U", &n, &k0, &alpha, band_ones.data(), &one, x.data(), &inc, &zero, y.data(), &one);
    EXPECT_EQ(y, logical);
    // SYR, lower: column j from row j gets x_j * x_i
    std::vector<float> a(9, 0);
    syr<float>("L", &n, &alpha, x.data(), &inc, a.data(), &lda);
    EXPECT_EQ(a, (std::vector<float>{16, 8, 4, 0, 4, 2, 0, 0, 1}));
    // SYR2 with y = e_0, upper: A(i, j) += x_i*y_j + y_i*x_j
    const std::vector<float> e0 = {1, 0, 0};
    a.assign(9, 0);
    syr2<float>("U", &n, &alpha, x.data(), &inc, e0.data(), &one, a.data(), &lda);
    EXPECT_EQ(a, (std::vector<float>{8, 0, 0, 2, 0, 0, 1, 0, 0}));
}

// ---- Tuning getters ------------------------------------------------------------------------------

namespace clag = zintu::clag;

// The callers' maximum of one thread gives one thread everywhere; larger maxima follow the tables.
TEST(SymTuning, ThreadCounts) {
    for (long n : {-5L, 0L, 1L, 80L, 3040L, 20000L}) {
        EXPECT_EQ(clag::get_symv_thread_num<double>(n, 1), 1) << n;
        EXPECT_EQ(clag::get_syr_thread_num_generic<float>(n, 1), 1) << n;
        EXPECT_EQ(clag::get_syr_thread_num_braxen<std::complex<double>>(n, 1), 1) << n;
        EXPECT_EQ(clag::get_syr2_thread_num_generic<double>(n, 1), 1) << n;
        EXPECT_EQ(clag::get_her_thread_num_braxen<std::complex<float>>(n, 1), 1) << n;
        EXPECT_EQ(clag::get_her2_thread_num_generic<std::complex<double>>(n, 1), 1) << n;
    }
    struct row {
        long n, max, want;
    };
    for (const row& r : {row{79, 64, 1}, row{80, 64, 2}, row{3039, 64, 28}, row{3040, 64, 64}, row{10, 0, 1}})
        EXPECT_EQ(clag::get_symv_thread_num_braxen<float>(r.n, r.max), r.want) << r.n;
    // not monotonic: 32, 16, 24 between 326 and 550
    for (const row& r : {row{375, 64, 32}, row{425, 64, 16}, row{550, 64, 24}, row{5751, 99, 99}, row{100, 0, 0}})
        EXPECT_EQ(clag::get_syr_thread_num_generic<float>(r.n, r.max), r.want) << r.n;
    EXPECT_EQ(clag::get_her_thread_num_generic<std::complex<double>>(60, 64), 16);
    EXPECT_EQ(clag::get_her2_thread_num_braxen<std::complex<double>>(5501, 99), 99);
    EXPECT_EQ(clag::get_syr2_thread_num_braxen<float>(12250, 64), 16);
    EXPECT_EQ(clag::get_symv_thread_num_tevane_m4<float>(10, 7), 7);
}

// Which level-1 AXPY getter a kernel getter asks: with software prefetch (PF) or without (NP).
template <class T>
bool prefetching(axpy_kernel_t<T>* k) {
    if (k == zintu_axpy_get_kernel<T>(1, 1) && k != zintu_axpy_get_kernel_no_prefetch<T>(1, 1)) return true;
    EXPECT_EQ(k, zintu_axpy_get_kernel_no_prefetch<T>(1, 1));
    return false;
}

TEST(SymTuning, PrefetchChoices) {
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_generic<double>(999, 1, 1)));
    EXPECT_TRUE(prefetching(clag::get_syr_axpy_kernel_generic<double>(1000, 1, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_generic<double>(5000, 2, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_generic<float>(5000, 1, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_tevane_m4<std::complex<double>>(100, 1, 1)));
    EXPECT_TRUE(prefetching(clag::get_syr_axpy_kernel_tevane_m4<std::complex<double>>(101, 1, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_braxen<double>(48, 1, 1)));
    EXPECT_TRUE(prefetching(clag::get_syr_axpy_kernel_braxen<double>(49, 1, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_braxen<double>(1728, 3, 1)));
    EXPECT_TRUE(prefetching(clag::get_syr_axpy_kernel_braxen<double>(1729, 3, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_braxen<float>(1000000, 54, 1)));
    EXPECT_TRUE(prefetching(clag::get_syr_axpy_kernel_braxen<float>(1, 55, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr_axpy_kernel_braxen<float>(1200, 2, 1)));
    EXPECT_TRUE(prefetching(clag::get_syr_axpy_kernel_braxen<float>(1201, 2, 1)));
    EXPECT_FALSE(prefetching(clag::get_her2_axpy_kernel_generic<std::complex<float>>(9, 1, 1, 1)));
    EXPECT_TRUE(prefetching(clag::get_her2_axpy_kernel_generic<std::complex<double>>(9, 1, 1, 1)));
    EXPECT_FALSE(prefetching(clag::get_syr2_axpy_kernel_generic<double>(9, 1, 1, 1)));
    EXPECT_TRUE(prefetching(clag::get_her_axpy_kernel_tevane_m4<std::complex<float>>(1, 1)));
    // any other increment pair: the general-increment kernel, whichever getter is asked
    EXPECT_EQ(clag::get_syr_axpy_kernel<double>(10, 1, -2), &zintu::axpy_inc_else<double>);
    EXPECT_EQ(clag::get_her2_axpy_kernel<std::complex<double>>(10, 1, 1, 3), &zintu::axpy_inc_else<std::complex<double>>);
}

}  // namespace
