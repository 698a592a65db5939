// SYMV, HEMV, SBMV and HBMV bit for bit against scalar models of their algorithms: the same level-1
// kernel calls (each kernel fetched from the public getter with the increments the routine asks
// for, so a wrong kernel shows as different bits), the same GEMV calls on the rectangles, and the
// same scalar steps in the same order with the same fused operations (tests/support/exact_arith.h).
// One model per family runs over a table of cases: every triangle, sizes across the panel and
// resident-block boundaries, band widths from 0 to beyond n, increments 1, 2 and -1 (x and y
// independently), padded leading dimensions, and alpha and beta 0, 1 and general. The program runs
// once on the decided target and once forced to tevane_m4 (tests/CMakeLists.txt; what the models
// keep from the library's own choices: level2_exact.h).
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "level1/dot.h"
#include "level2_exact.h"

namespace {

using namespace zintu_test;
using namespace zintu_test::level2_exact;
namespace ex = zintu_test::exact;

TYPED_TEST_SUITE(Level2Exact, element_types);

// ---- SYMV and HEMV -----------------------------------------------------------------------------
// y := beta*y first (zero stored for beta 0); nothing more for alpha 0. Then row panels of the
// stored array seen transposed (view row i = stored column i), 100 rows (SYMV) or 50 (HEMV): per
// block row one AXPBY over its stored segment (HEMV: off the diagonal, whose real part is applied
// on its own first) and one DOT over its strict part, mirrored; the rectangle beside the block in
// column blocks of a byte budget, each through GEMV as stored ("N") and mirrored ("T"; "C").

template <class T, bool Herm>
void symv_model(char uplo, long n, T alpha, const T* a, long lda, const std::vector<T>& xv, long incx, T beta,
                std::vector<T>& yv, long incy) {
    if (n == 0) return;
    const T* const x = first(xv, n, incx);
    T* const y = first(yv, n, incy);
    const int code = (uplo & 0xDF) == 'L' ? 2 : 1;
    const bool upper = code == 2;
    dot_kernel_t<T>* const dot = zintu_dot_get_kernel<T>(incx, incy, Herm);
    axpby_kernel_t<T>* const axpby = zintu_axpby_get_kernel<T>(incx, incy, false);
    if (ex::is_zero(beta))
        for (long i = 0; i < n; ++i) y[i * incy] = T(0);
    if (Herm || !ex::is_zero(beta))
        for (long i = 0; i < n; ++i) y[i * incy] = ex::scale(beta, y[i * incy]);
    if (ex::is_zero(alpha)) return;
    const long height = Herm ? 50 : 100;
    const std::uint64_t budget = Herm ? 204800 : 102400, elements = (budget + sizeof(T) - 1) / sizeof(T);
    const T one(1);
    for (long v = 0; v < n; v += height) {
        const long h = std::min(height, n - v);
        // Block element (k, j) = view (v + k, v + j) = stored (v + j, v + k).
        auto B = [&](long k, long j) { return a + (v + k) * lda + (v + j); };
        auto X = [&](long k) { return x + (v + k) * incx; };
        auto Y = [&](long j) -> T& { return y[(v + j) * incy]; };
        for (long step = 0; step < h; ++step) {
            const long k = upper ? step : h - 1 - step;
            const T xk = *X(k);
            if constexpr (Herm) {
                const T u(std::real(*B(k, k)));
                const T au = ex::is_one(alpha) ? u : ex::mul(u, alpha);
                Y(k) = ex::beta_update(one, Y(k), ex::scale(au, xk));
            }
            const long j0 = upper ? (Herm ? k + 1 : k) : 0, len = upper ? h - j0 : (Herm ? k : k + 1);
            if (len > 0) axpby(len, ex::scale(alpha, xk), B(k, j0), one, &Y(j0), 1, incy);
            const long mlen = upper ? h - 1 - k : k;
            if (mlen > 0) {
                const T r = upper ? dot(mlen, B(k, k + 1), X(k + 1), 1, incx) : dot(mlen, B(k, 0), X(0), 1, incx);
                Y(k) = ex::add_scaled(Y(k), alpha, r);
            }
        }
        const long c0 = upper ? v + h : 0, nc = upper ? n - v - h : v;
        if (nc <= 0) continue;
        const long width = long((elements + std::uint64_t(h) - 1) / std::uint64_t(h));
        for (long c = 0; c < nc; c += width) {
            const long bw = std::min(width, nc - c), cb = c0 + c;
            const T* block = a + v * lda + cb;  // stored rows [cb, cb + bw) of columns [v, v + h)
            gemv_call('N', bw, h, alpha, block, lda, x + v * incx, incx, one, y + cb * incy, incy);
            gemv_call(Herm ? 'C' : 'T', bw, h, alpha, block, lda, x + cb * incx, incx, one, y + v * incy, incy);
        }
    }
}

struct vector_case {
    int n, lda, incx, incy;
};
// SYMV: 100-row panels (n = 101), first rectangles of 300 columns in several resident blocks
// (n = 400: blocks of 256, 128, 128 and 64 columns by type).
const vector_case symv_cases[] = {{1, 1, 1, 1},       {40, 41, 1, 1},     {60, 60, 1, 1}, {64, 66, 2, -1},
                                  {101, 103, -1, 2}, {101, 101, 1, 1}, {400, 401, 1, -1}};
// HEMV: 50-row panels (n = 51), several resident blocks (n = 600: blocks of 512 or 256 columns).
const vector_case hemv_cases[] = {{1, 1, 1, 1},    {40, 41, 1, 1},     {50, 52, 2, -1}, {51, 51, 1, 1},
                                  {51, 53, -1, 2}, {120, 121, 1, 1}, {600, 600, 1, -1}};

template <class T, bool Herm>
void run_symv_table() {
    std::uint32_t seed = Herm ? 400 : 300;
    for (const vector_case& c : Herm ? std::vector<vector_case>(std::begin(hemv_cases), std::end(hemv_cases))
                                     : std::vector<vector_case>(std::begin(symv_cases), std::end(symv_cases)))
        for (const char uplo : {'U', 'L', 'l'})
            for (const scalars s : every_scalars) {
                if (uplo == 'l' && s != scalars::general) continue;
                const auto [alpha, beta] = alpha_beta<T>(s);
                const auto a = zintu_test::random_data<T>(std::size_t(c.lda) * std::size_t(c.n), seed++);
                const auto x = zintu_test::random_data<T>(span(c.n, c.incx), seed++);
                const auto y = zintu_test::random_data<T>(span(c.n, c.incy), seed++);
                auto got = y, want = y;
                if constexpr (Herm)
                    ::hemv<T>(&uplo, &c.n, &alpha, a.data(), &c.lda, x.data(), &c.incx, &beta, got.data(), &c.incy);
                else ::symv<T>(&uplo, &c.n, &alpha, a.data(), &c.lda, x.data(), &c.incx, &beta, got.data(), &c.incy);
                symv_model<T, Herm>(uplo, c.n, alpha, a.data(), c.lda, x, c.incx, beta, want, c.incy);
                expect_same_bits(got, want,
                                 typed_name<T>(Herm ? "hemv" : "symv", "_") + " \"" + uplo + "\" n " + std::to_string(c.n) +
                                     " lda " + std::to_string(c.lda) + " incx " + std::to_string(c.incx) + " incy " +
                                     std::to_string(c.incy) + ", " + describe(s));
            }
}

TYPED_TEST(Level2Exact, SymvFollowsItsPanels) { run_symv_table<TypeParam, false>(); }

TYPED_TEST(Level2Exact, HemvFollowsItsPanels) {
    if constexpr (is_complex_v<TypeParam>) run_symv_table<TypeParam, true>();
}

// ---- SBMV and HBMV -----------------------------------------------------------------------------
// y cleared for beta 0; for alpha 0 y := beta*y and nothing more; otherwise y := beta*y, then per
// column j with c = alpha*x_j one AXPY call (the kernel of the request (1, 0)) over its stored
// segment (HBMV: off the diagonal, whose real part is added on its own) and one DOT (conjugating
// for HBMV) over the strict part against x, alpha times it added to y_j. HBMV with k = 1 makes no
// kernel call.

template <class T, bool Herm>
void band_model(char uplo, long n, long k, T alpha, const T* a, long lda, const std::vector<T>& xv, long incx, T beta,
                std::vector<T>& yv, long incy) {
    const T* const x = n > 0 ? first(xv, n, incx) : nullptr;
    T* const y = n > 0 ? first(yv, n, incy) : nullptr;
    const bool lower = (uplo & 0xDF) == 'L';
    const long sup = lower ? 0 : k;
    axpy_kernel_t<T>* const axpy = zintu_axpy_get_kernel<T>(1, 0);
    dot_kernel_t<T>* const dot = zintu_dot_get_kernel<T>(incx, 1, Herm);
    if (ex::is_zero(beta))
        for (long i = 0; i < n; ++i) y[i * incy] = T(0);
    for (long i = 0; i < n; ++i) y[i * incy] = ex::scale(beta, y[i * incy]);
    if (ex::is_zero(alpha)) return;
    auto A = [&](long r, long c) { return a + (sup + r - c) + c * lda; };
    auto X = [&](long i) { return x + i * incx; };
    auto Y = [&](long i) -> T& { return y[i * incy]; };
    for (long j = 0; j < n; ++j) {
        const T c = ex::scale(alpha, *X(j));
        const long s = lower ? j + 1 : std::max(0L, j - k);       // first row of the strict part
        const long p = lower ? std::min(k, n - 1 - j) : j - s;    // its length
        if constexpr (!Herm) {
            axpy(p + 1, c, A(lower ? j : s, j), &Y(lower ? j : s), 1, incy);
            if (p > 0) Y(j) = ex::add_scaled(Y(j), alpha, dot(p, A(s, j), X(s), 1, incx));
        } else {
            const T u(std::real(*A(j, j)));
            if (k == 1) {
                if (p == 1) Y(s) = ex::add(Y(s), ex::mul(c, *A(s, j)));
                Y(j) = ex::add(Y(j), ex::mul(c, u));
                if (p == 1) Y(j) = ex::add(Y(j), ex::mul(ex::conj(*A(s, j)), ex::scale(alpha, *X(s))));
            } else {
                axpy(p, c, A(s, j), &Y(s), 1, incy);
                Y(j) = ex::add(Y(j), ex::mul(c, u));
                if (p > 0) Y(j) = ex::add_scaled(Y(j), alpha, dot(p, A(s, j), X(s), 1, incx));
            }
        }
    }
}

const struct band_case {
    int n, k, lda, incx, incy;
} band_cases[] = {{1, 0, 1, 1, 1},   {9, 0, 2, 2, 1},    {12, 1, 2, 1, -1}, {12, 1, 3, -1, 2},
                  {12, 3, 4, 1, 1},  {7, 9, 10, -1, -1}, {40, 2, 3, 1, 1},  {30, 5, 7, 2, -2}};

template <class T, bool Herm>
void run_band_table() {
    std::uint32_t seed = Herm ? 600 : 500;
    for (const band_case& c : band_cases)
        for (const char uplo : {'U', 'L'})
            for (const scalars s : every_scalars) {
                const auto [alpha, beta] = alpha_beta<T>(s);
                const auto a = zintu_test::random_data<T>(std::size_t(c.lda) * std::size_t(c.n), seed++);
                const auto x = zintu_test::random_data<T>(span(c.n, c.incx), seed++);
                const auto y = zintu_test::random_data<T>(span(c.n, c.incy), seed++);
                auto got = y, want = y;
                if constexpr (Herm)
                    ::hbmv<T>(&uplo, &c.n, &c.k, &alpha, a.data(), &c.lda, x.data(), &c.incx, &beta, got.data(), &c.incy);
                else
                    ::sbmv<T>(&uplo, &c.n, &c.k, &alpha, a.data(), &c.lda, x.data(), &c.incx, &beta, got.data(), &c.incy);
                band_model<T, Herm>(uplo, c.n, c.k, alpha, a.data(), c.lda, x, c.incx, beta, want, c.incy);
                expect_same_bits(got, want,
                                 typed_name<T>(Herm ? "hbmv" : "sbmv", "_") + " \"" + uplo + "\" n " + std::to_string(c.n) +
                                     " k " + std::to_string(c.k) + " lda " + std::to_string(c.lda) + " incx " +
                                     std::to_string(c.incx) + " incy " + std::to_string(c.incy) + ", " + describe(s));
            }
}

TYPED_TEST(Level2Exact, SbmvFollowsItsColumns) { run_band_table<TypeParam, false>(); }

TYPED_TEST(Level2Exact, HbmvFollowsItsColumns) {
    if constexpr (is_complex_v<TypeParam>) run_band_table<TypeParam, true>();
}

// The program's second run asks for tevane_m4; the decided target must be the one asked for.
TEST(Level2ExactTarget, SymmetricRunsOnTheRequestedTarget) { expect_forced_target(); }

}  // namespace
