// TRMV, TBMV, SYMV, HEMV, SBMV, HBMV and GBMV bit for bit against scalar models of their
// algorithms: the same level-1 kernel calls (each kernel fetched from the public getter with the
// increments the routine asks for, so a wrong kernel shows as different bits), the same GEMV calls
// on the rectangles, and the same scalar steps in the same order with the same fused operations
// (tests/support/exact_arith.h). One model per family runs over a table of cases: every option
// letter, sizes across the panel and resident-block boundaries, band widths from 0 to beyond n,
// increments 1, 2 and -1 (x and y independently), padded leading dimensions, and alpha and beta
// 0, 1 and general. The program runs once on the decided target and once forced to tevane_m4
// (tests/CMakeLists.txt). Also: the rows where y holds (inf, 0) and beta is one.
//
// What the models keep from the library's own choices: a complex product whose scalar factor is
// exactly (1, 0) gives the other factor unchanged (beta*y, alpha*x_k, alpha*r and the like); GBMV
// with alpha 0 and beta 1 returns with y untouched; TRMV clears x before its panels, whose zero
// beta then multiplies zeros.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "level1/dot.h"
#include "exact_arith.h"
#include "level1_check.h"
#include "triangular_options.h"
#include "zintu/forwarders.h"
#include "zintu/level1.h"

namespace {

using namespace zintu_test;
namespace ex = zintu_test::exact;

template <class T>
class Level2Exact : public ::testing::Test {};
using element_types = ::testing::Types<float, double, std::complex<float>, std::complex<double>>;
TYPED_TEST_SUITE(Level2Exact, element_types);

template <class T>
std::string routine(const char* family) {
    const char p = std::is_same_v<T, float> ? 's' : std::is_same_v<T, double> ? 'd'
                   : std::is_same_v<T, std::complex<float>>                   ? 'c'
                                                                              : 'z';
    return std::string(1, p) + family + "_";
}

// Every byte of the arrays (gaps of strided vectors included) equal.
template <class T>
void expect_same_bits(const std::vector<T>& got, const std::vector<T>& want, const std::string& what) {
    const std::size_t d = ex::differing(got, want);
    if (d == 0) return;
    std::size_t first = 0;
    while (std::memcmp(&got[first], &want[first], sizeof(T)) == 0) ++first;
    ADD_FAILURE() << what << ": " << d << " of " << got.size() << " elements differ (first " << first << ": got "
                  << got[first] << ", model " << want[first] << ")";
}

// ---- Scalars ------------------------------------------------------------------------------------

enum class scalars { general, alpha0, beta0, beta1, alpha1, alpha0_beta1 };
const scalars every_scalars[] = {scalars::general, scalars::alpha0, scalars::beta0,
                                 scalars::beta1,   scalars::alpha1, scalars::alpha0_beta1};

template <class T>
struct scalar_pair {
    T alpha, beta;
};

template <class T>
scalar_pair<T> alpha_beta(scalars s) {
    using R = real_t<T>;
    T alpha = T(R(0.75)), beta = T(R(-1.25));
    if constexpr (is_complex_v<T>) alpha = T(R(0.75), R(-0.5)), beta = T(R(-1.25), R(0.375));
    switch (s) {
    case scalars::general: break;
    case scalars::alpha0: alpha = T(0); break;
    case scalars::beta0: beta = T(0); break;
    case scalars::beta1: beta = T(1); break;
    case scalars::alpha1: alpha = T(1); break;
    case scalars::alpha0_beta1: alpha = T(0), beta = T(1); break;
    }
    return {alpha, beta};
}
std::string describe(scalars s) {
    const char* names[] = {"alpha, beta general", "alpha 0", "beta 0", "beta 1", "alpha 1", "alpha 0, beta 1"};
    return names[int(s)];
}

// ---- Services the models call as black boxes ---------------------------------------------------

// GEMV through the public entry point with the logical first element of each vector; a negative
// increment hands GEMV the element with the lowest address.
template <class T>
void gemv_call(char trans, long m, long n, T alpha, const T* a, long lda, const T* x, long incx, T beta, T* y,
               long incy) {
    const long lenx = trans == 'N' ? n : m, leny = trans == 'N' ? m : n;
    const T* xl = incx < 0 ? x + (lenx - 1) * incx : x;
    T* yl = incy < 0 ? y + (leny - 1) * incy : y;
    const int mi = int(m), ni = int(n), ld = int(lda), ix = int(incx), iy = int(incy);
    ::gemv<T>(&trans, &mi, &ni, &alpha, a, &ld, xl, &ix, &beta, yl, &iy);
}

template <class T>
T* first(std::vector<T>& v, long n, long inc) {
    return v.data() + offset(n, inc, 0);
}
template <class T>
const T* first(const std::vector<T>& v, long n, long inc) {
    return v.data() + offset(n, inc, 0);
}

// ---- TRMV --------------------------------------------------------------------------------------
// x := op(A)*x. x is copied to w and cleared; W is the n by n matrix whose transpose is op(A)
// (A read transposed for "N", as stored for "T" and "C"); row panels of 500 outputs, each a column
// strip of W: its diagonal block by one DOT per column (row stride 1) or one AXPBY per block row
// (otherwise), the rectangle on the stored side by GEMV, which adds to what the block wrote.

template <class T>
void trmv_model(char uplo, char trans, char diag, long n, const T* a, long lda, std::vector<T>& xv, long incx) {
    if (n == 0) return;
    T* const xs = first(xv, n, incx);
    std::vector<T> w(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) w[std::size_t(i)] = xs[i * incx];
    for (long i = 0; i < n; ++i) xs[i * incx] = T(0);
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
                             routine<T>("trmv") + describe(o) + " n " + std::to_string(c.n) + " lda " +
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
                             routine<T>("tbmv") + describe(o) + " n " + std::to_string(c.n) + " k " +
                                 std::to_string(c.k) + " lda " + std::to_string(c.lda) + " incx " +
                                 std::to_string(c.incx));
        }
}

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
                                 routine<T>(Herm ? "hemv" : "symv") + " \"" + uplo + "\" n " + std::to_string(c.n) +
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
                                 routine<T>(Herm ? "hbmv" : "sbmv") + " \"" + uplo + "\" n " + std::to_string(c.n) +
                                     " k " + std::to_string(c.k) + " lda " + std::to_string(c.lda) + " incx " +
                                     std::to_string(c.incx) + " incy " + std::to_string(c.incy) + ", " + describe(s));
            }
}

TYPED_TEST(Level2Exact, SbmvFollowsItsColumns) { run_band_table<TypeParam, false>(); }

TYPED_TEST(Level2Exact, HbmvFollowsItsColumns) {
    if constexpr (is_complex_v<TypeParam>) run_band_table<TypeParam, true>();
}

// ---- GBMV --------------------------------------------------------------------------------------
// alpha 0 with beta 1 returns; y cleared for beta 0, then y := beta*y; for alpha 0 nothing more;
// otherwise one AXPBY call with beta 1 per band column ("N") or band row ("T", "C", walked at
// stride lda - 1), scaled by alpha*x_j.

template <class T>
void gbmv_model(char trans, long m, long n, long kl, long ku, T alpha, const T* a, long lda, const std::vector<T>& xv,
                long incx, T beta, std::vector<T>& yv, long incy) {
    if (m == 0 || n == 0) return;
    const char t = char(trans & 0xDF);
    const bool none = t == 'N';
    const long lenx = none ? n : m, leny = none ? m : n;
    const T* const x = first(xv, lenx, incx);
    T* const y = first(yv, leny, incy);
    axpby_kernel_t<T>* const kernel = none ? zintu_axpby_get_kernel<T>(1, incy, false)
                                           : zintu_axpby_get_kernel<T>(lda - 1, incy, t == 'C');
    if (ex::is_zero(alpha) && ex::is_one(beta)) return;
    if (ex::is_zero(beta))
        for (long i = 0; i < leny; ++i) y[i * incy] = T(0);
    for (long i = 0; i < leny; ++i) y[i * incy] = ex::scale(beta, y[i * incy]);
    if (ex::is_zero(alpha)) return;
    const T one(1);
    if (none) {
        for (long j = 0; j <= std::min(n - 1, m + ku - 1); ++j) {
            const long i0 = std::max(0L, j - ku), i1 = std::min(m - 1, j + kl);
            if (i1 >= i0)
                kernel(i1 - i0 + 1, ex::scale(alpha, x[j * incx]), a + (ku + i0 - j) + j * lda, one, y + i0 * incy, 1,
                       incy);
        }
    } else {
        for (long i = 0; i <= std::min(m - 1, n + kl - 1); ++i) {
            const long j0 = std::max(0L, i - kl), j1 = std::min(n - 1, i + ku);
            if (j1 >= j0)
                kernel(j1 - j0 + 1, ex::scale(alpha, x[i * incx]), a + (ku + i - j0) + j0 * lda, one, y + j0 * incy,
                       lda - 1, incy);
        }
    }
}

const struct gbmv_case {
    int m, n, kl, ku, lda, incx, incy;
} gbmv_cases[] = {{1, 1, 0, 0, 1, 1, 1},   {9, 7, 2, 1, 4, 1, -1},   {7, 12, 0, 3, 5, 2, 1},
                  {20, 15, 3, 2, 6, -1, 2}, {12, 30, 5, 0, 7, 1, 1}, {40, 40, 1, 1, 3, 1, 1}};

TYPED_TEST(Level2Exact, GbmvFollowsItsBand) {
    using T = TypeParam;
    std::uint32_t seed = 700;
    for (const gbmv_case& c : gbmv_cases)
        for (const char trans : {'N', 'T', 'C'})
            for (const scalars s : every_scalars) {
                const auto [alpha, beta] = alpha_beta<T>(s);
                const bool none = trans == 'N';
                const long lenx = none ? c.n : c.m, leny = none ? c.m : c.n;
                const auto a = zintu_test::random_data<T>(std::size_t(c.lda) * std::size_t(c.n), seed++);
                const auto x = zintu_test::random_data<T>(span(lenx, c.incx), seed++);
                const auto y = zintu_test::random_data<T>(span(leny, c.incy), seed++);
                auto got = y, want = y;
                ::gbmv<T>(&trans, &c.m, &c.n, &c.kl, &c.ku, &alpha, a.data(), &c.lda, x.data(), &c.incx, &beta,
                          got.data(), &c.incy);
                gbmv_model(trans, c.m, c.n, c.kl, c.ku, alpha, a.data(), c.lda, x, c.incx, beta, want, c.incy);
                expect_same_bits(got, want,
                                 routine<T>("gbmv") + " \"" + trans + "\" m " + std::to_string(c.m) + " n " +
                                     std::to_string(c.n) + " kl " + std::to_string(c.kl) + " ku " +
                                     std::to_string(c.ku) + " incx " + std::to_string(c.incx) + " incy " +
                                     std::to_string(c.incy) + ", " + describe(s));
            }
}

// ---- An infinity in y with beta one --------------------------------------------------------------
// y_0 = (inf, 0) comes back as (inf, 0) wherever beta is one: the beta passes with alpha 0, GBMV
// with alpha 0 (y untouched) and with alpha 1 on a diagonal of ones and x = 0, and TRMV and TBMV
// with a unit diagonal and nothing else in the row.

// Element 0 is (inf, +0); the others are as before (not checked when before is empty).
template <class T>
void expect_infinity_kept(const std::vector<T>& y, const std::vector<T>& before, const std::string& what) {
    using R = real_t<T>;
    const T want(std::numeric_limits<R>::infinity(), R(0));
    EXPECT_EQ(std::memcmp(&y[0], &want, sizeof(T)), 0) << what << ": " << y[0];
    for (std::size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(std::memcmp(&y[i], &before[i], sizeof(T)), 0) << what << ": element " << i << " " << y[i];
}

TYPED_TEST(Level2Exact, InfinityRowsWithBetaOne) {
    using T = TypeParam;
    using R = real_t<T>;
    if constexpr (is_complex_v<T>) {
        const int n = 4, one = 1, zero_k = 0;
        const T alpha0(0), alpha1(1), beta1(1);
        std::vector<T> y0 = zintu_test::random_data<T>(std::size_t(n), 1);
        y0[0] = T(std::numeric_limits<R>::infinity(), R(0));
        const auto a = zintu_test::random_data<T>(std::size_t(n * n), 2), x = zintu_test::random_data<T>(std::size_t(n), 3);
        const std::vector<T> ones(std::size_t(n), T(1)), zeros(std::size_t(n * n), T(0));
        for (const char uplo : {'U', 'L'}) {
            auto y = y0;
            ::symv<T>(&uplo, &n, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, routine<T>("symv") + " alpha 0");
            y = y0;
            ::hemv<T>(&uplo, &n, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, routine<T>("hemv") + " alpha 0");
            y = y0;
            ::sbmv<T>(&uplo, &n, &one, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, routine<T>("sbmv") + " alpha 0");
            y = y0;
            ::hbmv<T>(&uplo, &n, &one, &alpha0, a.data(), &n, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, routine<T>("hbmv") + " alpha 0");
            for (const char trans : {'N', 'T', 'C'}) {
                // x_0 = (inf, 0) and A zero off its unit diagonal: output 0 is x_0 plus zeros (the
                // other outputs may meet 0*inf).
                y = y0;
                ::trmv<T>(&uplo, &trans, "U", &n, zeros.data(), &n, y.data(), &one);
                expect_infinity_kept(y, {}, routine<T>("trmv") + " unit diagonal " + uplo + trans);
                y = y0;
                ::tbmv<T>(&uplo, &trans, "U", &n, &one, zeros.data(), &n, y.data(), &one);
                expect_infinity_kept(y, {}, routine<T>("tbmv") + " unit diagonal " + uplo + trans);
            }
        }
        for (const char trans : {'N', 'T', 'C'}) {
            auto y = y0;
            ::gbmv<T>(&trans, &n, &n, &zero_k, &zero_k, &alpha0, a.data(), &one, x.data(), &one, &beta1, y.data(), &one);
            expect_infinity_kept(y, y0, routine<T>("gbmv") + " alpha 0 " + trans);
            // alpha 1, A = I, x = 0: y_i := 0*1 + y_i.
            y = {y0[0], T(0), T(0), T(0)};
            const std::vector<T> xz(std::size_t(n), T(0));
            ::gbmv<T>(&trans, &n, &n, &zero_k, &zero_k, &alpha1, ones.data(), &one, xz.data(), &one, &beta1, y.data(),
                      &one);
            expect_infinity_kept(y, {y0[0], T(0), T(0), T(0)}, routine<T>("gbmv") + " alpha 1 " + trans);
        }
    }
}

// The program's second run asks for tevane_m4; the decided target must be the one asked for.
TEST(Level2ExactTarget, RunsOnTheRequestedTarget) { expect_forced_target(); }

}  // namespace
