// TRMV and TBMV bit for bit against scalar models of their algorithms: the same level-1 kernel
// calls (each kernel fetched from the public getter with the increments the routine asks for, so a
// wrong kernel shows as different bits), the same GEMV calls on the rectangles, and the same scalar
// steps in the same order with the same fused operations (tests/support/exact_arith.h). One model
// per routine runs over a table of cases: every option letter, sizes across the panel boundaries,
// band widths from 0 to beyond n, increments 1, 2 and -1, padded leading dimensions. The program
// runs once on the decided target and once forced to tevane_m4 (tests/CMakeLists.txt; what the
// models keep from the library's own choices: level2_exact.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "level1/dot.h"
#include "level2_exact.h"
#include "triangular_options.h"

namespace {

using namespace zintu_test;
using namespace zintu_test::level2_exact;
namespace ex = zintu_test::exact;

TYPED_TEST_SUITE(Level2Exact, element_types);

// ---- TRMV --------------------------------------------------------------------------------------
// x := op(A)*x. x is copied to w, and its elements with an infinite part are cleared (every other
// old value stays for the panels' zero beta to multiply); W is the n by n matrix whose transpose is op(A)
// (A read transposed for "N", as stored for "T" and "C"); row panels of 500 outputs, each a column
// strip of W: its diagonal block by one DOT per column (row stride 1) or one AXPBY per block row
// (otherwise), the rectangle on the stored side by GEMV, which adds to what the block wrote.

template <class T>
bool has_infinite_part(const T& v) {
    if constexpr (is_complex_v<T>) return std::isinf(v.real()) || std::isinf(v.imag());
    else return std::isinf(v);
}

template <class T>
void trmv_model(char uplo, char trans, char diag, long n, const T* a, long lda, std::vector<T>& xv, long incx) {
    if (n == 0) return;
    T* const xs = first(xv, n, incx);
    std::vector<T> w(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) w[std::size_t(i)] = xs[i * incx];
    for (long i = 0; i < n; ++i)
        if (has_infinite_part(xs[i * incx])) xs[i * incx] = T(0);
    const char t = char(trans & 0xDF);
    const bool none = t == 'N', conj = t == 'C', unit = (diag & 0xDF) == 'U';
    const long rs = none ? lda : 1, cs = none ? 1 : lda;
    int code = (uplo & 0xDF) == 'L' ? 1 : 2;
    if (none) code = 3 - code;
    const bool upper = code == 2;
    dot_kernel_t<T>* const dot = zintu_dot_get_kernel<T>(cs, incx, conj);
    axpby_kernel_t<T>* const axpby = zintu_axpby_get_kernel<T>(cs, incx, conj);
    const T alpha(1), beta(0), one(1);
    const T au = ex::scale(alpha, one);  // alpha times the unit diagonal
    auto W = [&](long r, long c) { return a + r * rs + c * cs; };
    for (long G = 0; G < n; G += 500) {
        const long h = std::min(500L, n - G);
        auto y = [&](long j) -> T& { return xs[(G + j) * incx]; };
        const T* xin = w.data() + G;  // input segment of the block
        if (rs == 1) {
            for (long j = 0; j < h; ++j) {
                if (!unit) {
                    const T r = upper ? dot(j + 1, W(G, G + j), xin, rs, 1) : dot(h - j, W(G + j, G + j), xin + j, rs, 1);
                    y(j) = ex::beta_update(beta, y(j), ex::scale(alpha, r));
                    continue;
                }
                y(j) = ex::beta_update(beta, y(j), ex::scale(au, xin[j]));
                const long len = upper ? j : h - 1 - j;
                if (len > 0) {
                    const T r = upper ? dot(len, W(G, G + j), xin, rs, 1) : dot(len, W(G + j + 1, G + j), xin + j + 1, rs, 1);
                    y(j) = ex::add_scaled(y(j), alpha, r);
                }
            }
        } else {
            T b = beta;  // the first write of every output
            for (long step = 0; step < h; ++step) {
                const long k = upper ? step : h - 1 - step;
                if (unit) y(k) = ex::beta_update(b, y(k), ex::scale(au, xin[k]));
                const long j0 = upper ? (unit ? k + 1 : k) : 0, len = upper ? h - j0 : (unit ? k : k + 1);
                if (len > 0) axpby(len, ex::scale(alpha, xin[k]), W(G + k, G + j0), b, &y(j0), cs, incx);
                b = one;
            }
        }
        const long r0 = upper ? 0 : G + h, nr = upper ? G : n - G - h;
        if (nr <= 0) continue;
        if (rs == 1) gemv_call(conj ? 'C' : 'T', nr, h, alpha, W(r0, G), cs, w.data() + r0, 1, one, &y(0), incx);
        else gemv_call('N', h, nr, alpha, W(r0, G), rs, w.data() + r0, 1, one, &y(0), incx);
    }
}

std::string describe(const option_case& o) { return {'"', o.uplo, o.trans, o.diag, '"'}; }

// n across the 500-row panels; lda 1 and 2 at n = 1 (dot and axpby form of "N").
const struct trmv_case {
    int n, lda, incx;
} trmv_cases[] = {{1, 1, 1}, {1, 2, -1}, {40, 41, 1}, {40, 43, 2}, {40, 40, -1}, {501, 503, 1}, {501, 501, -2}};

TYPED_TEST(Level2Exact, TrmvFollowsItsPanels) {
    using T = TypeParam;
    std::uint32_t seed = 100;
    for (const option_case& o : every_option())
        for (const trmv_case& c : trmv_cases) {
            const auto a = zintu_test::random_data<T>(std::size_t(c.lda) * std::size_t(c.n), seed++);
            const auto x = zintu_test::random_data<T>(span(c.n, c.incx), seed++);
            auto got = x, want = x;
            ::trmv<T>(&o.uplo, &o.trans, &o.diag, &c.n, a.data(), &c.lda, got.data(), &c.incx);
            trmv_model(o.uplo, o.trans, o.diag, c.n, a.data(), c.lda, want, c.incx);
            expect_same_bits(got, want,
                             typed_name<T>("trmv", "_") + describe(o) + " n " + std::to_string(c.n) + " lda " +
                                 std::to_string(c.lda) + " incx " + std::to_string(c.incx));
        }
}

// ---- TBMV --------------------------------------------------------------------------------------
// x := op(A)*x for a band of k off-diagonals: w := x; x cleared (non-unit diagonal); x := beta*x
// (beta 1 for a unit diagonal, 0 otherwise); then per column j of op(A) one AXPBY call with beta 1
// over its band segment, the kernel fetched with (band step, incx, conj).

template <class T>
void tbmv_model(char uplo, char trans, char diag, long n, long k, const T* a, long lda, std::vector<T>& xv, long incx) {
    if (n == 0) return;
    T* const xs = first(xv, n, incx);
    std::vector<T> w(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) w[std::size_t(i)] = xs[i * incx];
    const char t = char(trans & 0xDF);
    const bool lower = (uplo & 0xDF) == 'L', none = t == 'N', unit = (diag & 0xDF) == 'U';
    const long kl = lower ? k : 0, ku = lower ? 0 : k;
    const long rs = none ? 1 : lda, cs = none ? lda : 1, sub = none ? kl : ku, sup = none ? ku : kl;
    const long step = none ? 1 : lda - 1;
    const int code = lower == none ? 1 : 2;
    axpby_kernel_t<T>* const kernel = zintu_axpby_get_kernel<T>(step, incx, t == 'C');
    if (!unit)
        for (long i = 0; i < n; ++i) xs[i * incx] = T(0);
    const T alpha(1), beta = unit ? T(1) : T(0), one(1);
    for (long i = 0; i < n; ++i) xs[i * incx] = ex::scale(beta, xs[i * incx]);
    // M(r, c) in the band array (M = A for "N", its transpose otherwise).
    auto M = [&](long r, long c) { return none ? a + c * cs + (sup + r - c) * rs : a + r * rs + (sub + c - r) * cs; };
    for (long j = 0; j < n; ++j) {
        long t0 = std::max(0L, j - sup), t1 = std::min(n - 1, j + sub);
        if (unit) {
            if (code == 1) ++t0;
            else --t1;
        }
        const long len = t1 - t0 + 1;
        if (len <= 0) continue;
        kernel(len, ex::scale(alpha, w[std::size_t(j)]), M(t0, j), one, xs + t0 * incx, step, incx);
    }
}

// k from 0 to beyond n; lda = 1 (band step 0 for "T" and "C"), lda = 2 (band step 1: the
// unit-stride kernels for "T" and "C" too) and padded; segments longer than the kernels' blocks.
const struct tbmv_case {
    int n, k, lda, incx;
} tbmv_cases[] = {{1, 0, 1, 1},   {9, 0, 1, 2},    {12, 1, 2, -1}, {12, 3, 5, 1},
                  {7, 9, 10, -1}, {40, 17, 18, 1}, {30, 1, 2, 1},  {30, 5, 6, 2}};

TYPED_TEST(Level2Exact, TbmvFollowsItsColumns) {
    using T = TypeParam;
    std::uint32_t seed = 200;
    for (const option_case& o : every_option())
        for (const tbmv_case& c : tbmv_cases) {
            const auto a = zintu_test::random_data<T>(std::size_t(c.lda) * std::size_t(c.n), seed++);
            const auto x = zintu_test::random_data<T>(span(c.n, c.incx), seed++);
            auto got = x, want = x;
            ::tbmv<T>(&o.uplo, &o.trans, &o.diag, &c.n, &c.k, a.data(), &c.lda, got.data(), &c.incx);
            tbmv_model(o.uplo, o.trans, o.diag, c.n, c.k, a.data(), c.lda, want, c.incx);
            expect_same_bits(got, want,
                             typed_name<T>("tbmv", "_") + describe(o) + " n " + std::to_string(c.n) + " k " +
                                 std::to_string(c.k) + " lda " + std::to_string(c.lda) + " incx " +
                                 std::to_string(c.incx));
        }
}

// ---- Signed zeros and infinities of x ----------------------------------------------------------
// Rows whose result is a zero that takes its sign from the old x (0*x_old + t, t a signed zero):
// a negative zero of x, and a product that underflows to -0. TRMV gives its model's bits and,
// where a row names them, the exact product's bits (-0) for the real types. The last rows hold an
// infinity in x: its output is its own product (the element was cleared before the panels), not
// the NaN of 0*inf. Every row also runs through TBMV on the same triangle in band storage
// (k = n - 1): TBMV's own steps clear x for a non-unit diagonal, so there its model alone decides.

template <class R>
struct signed_zero_row {
    char uplo, trans, diag;
    int n, lda, incx;
    std::vector<std::array<R, 3>> a;  // (row, column, value); every other element 0
    std::vector<R> x;                 // the logical elements
    std::vector<R> exact;             // the real types' result, when the row names it
};

template <class R>
std::vector<signed_zero_row<R>> signed_zero_rows() {
    // A value whose square underflows to zero.
    const R tiny = std::is_same_v<R, float> ? R(1e-30) : R(1e-200), inf = std::numeric_limits<R>::infinity(),
            z = R(-0.0);
    return {
        // x = -0 with a unit diagonal (dot form, lda 1).
        {'U', 'T', 'U', 1, 1, 1, {}, {z}, {z}},
        // A(0, 0) x(0) underflows to -0 (dot form, lda 2).
        {'U', 'T', 'N', 1, 2, 1, {{0, 0, tiny}}, {-tiny}, {z}},
        // Element 0 is x(0) = -0 alone (axpby form), with x contiguous and strided.
        {'L', 'N', 'U', 2, 2, 1, {{1, 0, 1}}, {z, 3}, {z, 3}},
        {'L', 'N', 'U', 2, 2, 2, {{1, 0, 1}}, {z, 3}, {z, 3}},
        // Underflowing products through the strided DOT kernel and a reversed x.
        {'U', 'C', 'N', 2, 3, -1, {{0, 0, tiny}, {0, 1, tiny}, {1, 1, 2}}, {-tiny, z}, {}},
        // An infinity of x, axpby form, unit diagonal: output 0 is inf + 0.5 * 1.
        {'U', 'N', 'U', 2, 2, 1, {{0, 1, R(0.5)}}, {inf, 1}, {inf, 1}},
        // Dot form, non-unit diagonal, x strided and reversed: output 1 is 4 * inf.
        {'L', 'T', 'N', 2, 2, -2, {{0, 0, 2}, {1, 0, R(0.5)}, {1, 1, 4}}, {1, inf}, {inf, inf}},
    };
}

TYPED_TEST(Level2Exact, TrmvKeepsTheSignOfZeroOfX) {
    using T = TypeParam;
    using R = real_t<T>;
    for (const signed_zero_row<R>& row : signed_zero_rows<R>()) {
        const std::string what = describe(option_case{row.uplo, row.trans, row.diag}) + " n " +
                                 std::to_string(row.n) + " lda " + std::to_string(row.lda) + " incx " +
                                 std::to_string(row.incx);
        std::vector<T> a(std::size_t(row.lda) * std::size_t(row.n), T(0));
        for (const auto& [i, j, v] : row.a) a[std::size_t(i) + std::size_t(j) * std::size_t(row.lda)] = T(v);
        std::vector<T> x(span(row.n, row.incx), T(R(7)));  // 7 in the gaps
        auto at = [&](int i) { return std::size_t(offset(row.n, row.incx, i)); };
        for (int i = 0; i < row.n; ++i) x[at(i)] = T(row.x[std::size_t(i)]);

        auto got = x, want = x;
        ::trmv<T>(&row.uplo, &row.trans, &row.diag, &row.n, a.data(), &row.lda, got.data(), &row.incx);
        trmv_model(row.uplo, row.trans, row.diag, row.n, a.data(), row.lda, want, row.incx);
        expect_same_bits(got, want, typed_name<T>("trmv", "_") + what);
        for (std::size_t i = 0; i < row.exact.size(); ++i) {
            const R e = row.exact[i];
            if constexpr (is_complex_v<T>) {
                // An infinite output keeps an infinite real part.
                if (std::isinf(e)) {
                    EXPECT_TRUE(std::isinf(got[at(int(i))].real())) << what << " element " << i;
                }
            } else {
                EXPECT_EQ(std::memcmp(&got[at(int(i))], &e, sizeof(R)), 0)
                    << typed_name<T>("trmv", "_") << what << " element " << i << ": got " << got[at(int(i))]
                    << ", exact " << e;
            }
        }

        // TBMV on the same triangle in band storage.
        const bool lower = (row.uplo & 0xDF) == 'L';
        const int k = row.n - 1, ldb = k + 1;
        std::vector<T> band(std::size_t(ldb) * std::size_t(row.n), T(0));
        for (int j = 0; j < row.n; ++j)
            for (int i = 0; i < row.n; ++i)
                if (lower ? i >= j : i <= j)
                    band[std::size_t((lower ? i - j : k + i - j) + j * ldb)] = a[std::size_t(i + j * row.lda)];
        got = x, want = x;
        ::tbmv<T>(&row.uplo, &row.trans, &row.diag, &row.n, &k, band.data(), &ldb, got.data(), &row.incx);
        tbmv_model(row.uplo, row.trans, row.diag, row.n, k, band.data(), ldb, want, row.incx);
        expect_same_bits(got, want, typed_name<T>("tbmv", "_") + what);
    }
}

// The program's second run asks for tevane_m4; the decided target must be the one asked for.
TEST(Level2ExactTarget, TriangularRunsOnTheRequestedTarget) { expect_forced_target(); }

}  // namespace
