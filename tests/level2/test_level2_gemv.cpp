// GEMV: argument errors, every kernel and loop bit for bit against a scalar model of its
// arithmetic (block and row-step boundaries, prefetching sizes, the front end's column chunks,
// every option letter, beta 0 / 1 / other, increments 1, 2 and -1), the reference twins within
// rounding, the C interface in both orders, the matrix-multiply chain's single-row and
// single-column products, and every fused step of the single-complex kernels on values where a
// second rounding would show.
#include <cmath>
#include <complex>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <string>

#include "level1_check.h"
#include "level1_models.h"
#include "level2/gemv_kernels.h"
#include "xerbla_capture.h"
#include "zintu/cblas.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

template <class T>
class Gemv : public ::testing::Test {};
TYPED_TEST_SUITE(Gemv, element_types);

char upper(char c) { return static_cast<char>(c & ~0x20); }

// ---- The model ----------------------------------------------------------------------------------

// re/im += a*v in four fused steps (a conjugated for "C").
template <class R>
void complex_fma(R& re, R& im, std::complex<R> a, std::complex<R> v, bool conj) {
    re = std::fma(a.real(), v.real(), re);
    re = std::fma(conj ? a.imag() : -a.imag(), v.imag(), re);
    im = std::fma(a.real(), v.imag(), im);
    im = std::fma(conj ? -a.imag() : a.imag(), v.real(), im);
}

// The loops' complex product p*q: the second product of each part rounded, the first fused.
template <class R>
std::complex<R> loop_product(std::complex<R> p, std::complex<R> q) {
    return {std::fma(p.real(), q.real(), -(p.imag() * q.imag())), std::fma(p.imag(), q.real(), p.real() * q.imag())};
}

template <class T>
struct gemv_case {
    char trans;
    long m, n, lda;
    T alpha, beta;
    long incx, incy;
};

template <class T>
std::vector<T> gemv_model(const gemv_case<T>& c, const std::vector<T>& a, const std::vector<T>& x, std::vector<T> y) {
    using R = real_t<T>;
    const char t = upper(c.trans);
    const long m = c.m, n = c.n, lda = c.lda;
    const bool conj = t == 'C' && is_complex_v<T>;
    const long len_x = t == 'N' ? n : m, len_y = t == 'N' ? m : n;
    auto X = [&](long i) { return x[offset(len_x, c.incx, i)]; };
    auto Y = [&](long i) -> T& { return y[offset(len_y, c.incy, i)]; };
    auto A = [&](long i, long j) { return a[i + j * lda]; };
    if (!model::is_zero(c.beta)) model::scal(len_y, c.beta, y, c.incy);
    else
        for (long k = 0; k < len_y; ++k) Y(k) = T(0);
    if (model::is_zero(c.alpha)) return y;

    if (c.incx == 1 && c.incy == 1 && t == 'N') {
        for (long i = 0; i < m; ++i) {
            T v = y[i];
            for (long j = 0; j < n; ++j) {
                const T xs = model::scaled(c.alpha, x[j]);
                if constexpr (is_complex_v<T>) {
                    R re = v.real(), im = v.imag();
                    complex_fma(re, im, A(i, j), xs, false);
                    v = {re, im};
                } else {
                    v = std::fma(A(i, j), xs, v);
                }
            }
            y[i] = v;
        }
    } else if (c.incx == 1 && c.incy == 1) {
        constexpr long lanes = 16 / sizeof(R);
        const long vector_rows = is_complex_v<T> ? m / 4 * 4 : m / lanes * lanes;
        for (long j = 0; j < n; ++j) {
            R re[4] = {}, im[4] = {};
            for (long i = 0; i < m; ++i) {
                const long lane = i < vector_rows ? i % lanes : 0;
                if constexpr (is_complex_v<T>) complex_fma(re[lane], im[lane], A(i, j), x[i], conj);
                else re[lane] = std::fma(A(i, j), x[i], re[lane]);
            }
            const R sre = lanes == 4 ? (re[0] + re[1]) + (re[2] + re[3]) : re[0] + re[1];
            if constexpr (is_complex_v<T>) {
                const R sim = lanes == 4 ? (im[0] + im[1]) + (im[2] + im[3]) : im[0] + im[1];
                R yr = y[j].real(), yi = y[j].imag();
                const R ar = c.alpha.real(), ai = c.alpha.imag();
                yr = std::fma(sre, ar, yr);
                yr = std::fma(-sim, ai, yr);
                yi = std::fma(sre, ai, yi);
                yi = std::fma(sim, ar, yi);
                y[j] = {yr, yi};
            } else {
                y[j] = c.beta == T(0) ? c.alpha * sre : std::fma(c.alpha, sre, y[j]);
            }
        }
    } else if (t == 'N') {
        for (long i = 0; i < m; ++i) {
            T s(0);
            for (long j = 0; j < n; ++j) {
                if constexpr (is_complex_v<T>) s = model::add(s, loop_product(X(j), A(i, j)));
                else s = std::fma(A(i, j), X(j), s);
            }
            if constexpr (is_complex_v<T>) Y(i) = model::add(Y(i), loop_product(c.alpha, s));
            else Y(i) = std::fma(c.alpha, s, Y(i));
        }
    } else {
        for (long j = 0; j < n; ++j) {
            T s(0);
            long i = 0;
            if constexpr (std::is_same_v<T, float>)
                if (c.incx == 1)
                    for (; i < m / 4 * 4; ++i) s = s + A(i, j) * X(i);
            for (; i < m; ++i) {
                if constexpr (is_complex_v<T>) s = model::add(s, loop_product(X(i), conj ? std::conj(A(i, j)) : A(i, j)));
                else s = std::fma(A(i, j), X(i), s);
            }
            if constexpr (is_complex_v<T>) Y(j) = model::add(Y(j), loop_product(c.alpha, s));
            else Y(j) = std::fma(c.alpha, s, Y(j));
        }
    }
    return y;
}

template <class T>
void call_gemv(const gemv_case<T>& c, const T* a, const T* x, T* y) {
    const int m = int(c.m), n = int(c.n), lda = int(c.lda), incx = int(c.incx), incy = int(c.incy);
    gemv<T>(&c.trans, &m, &n, &c.alpha, a, &lda, x, &incx, &c.beta, y, &incy);
}

template <class T>
void expect_gemv_matches_model(const gemv_case<T>& c, std::uint32_t seed) {
    using R = real_t<T>;
    const bool none = upper(c.trans) == 'N';
    const long len_x = none ? c.n : c.m, len_y = none ? c.m : c.n;
    const auto a = zintu_test::random_data<T>(std::size_t(c.lda * c.n), seed);
    const auto x = zintu_test::random_data<T>(span(len_x, c.incx), seed + 1);
    auto y = zintu_test::random_data<T>(span(len_y, c.incy), seed + 2);
    if (model::is_zero(c.beta)) y[0] = T(std::numeric_limits<R>::quiet_NaN());
    const auto want = gemv_model(c, a, x, y);
    call_gemv(c, a.data(), x.data(), y.data());
    for (std::size_t k = 0; k < y.size(); ++k)
        ASSERT_TRUE(same_bits(y[k], want[k]))
            << c.trans << " m=" << c.m << " n=" << c.n << " incx=" << c.incx << " incy=" << c.incy
            << " beta=" << c.beta << ": element " << k << " got " << y[k] << " want " << want[k];
}

template <class T>
std::vector<std::pair<T, T>> alpha_beta() {
    using R = real_t<T>;
    if constexpr (is_complex_v<T>)
        return {{T(R(0.75), R(-0.5)), T(0)}, {T(R(-1.25), R(0.25)), T(1)}, {T(R(0.5), R(1.5)), T(R(0.5), R(-0.75))}};
    else return {{T(0.75), T(0)}, {T(-1.25), T(1)}, {T(0.5), T(-0.375)}};
}

struct incs {
    long x, y;
};

// Row counts around every row step and the transposed prefetch split; column counts around the
// 6-, 7-, 8- and 14-column blocks.
TYPED_TEST(Gemv, KernelsAndLoopsMatchTheModel) {
    using T = TypeParam;
    const long ms[] = {1, 2, 3, 5, 8, 17, 33, 67, 201};
    const long ns[] = {1, 6, 7, 8, 13, 14, 15, 29};
    const incs inc_table[] = {{1, 1}, {2, 1}, {1, 2}, {-1, -1}};
    std::uint32_t seed = 1;
    for (char trans : {'N', 't', 'C'})
        for (long m : ms)
            for (long n : ns)
                for (const auto& [alpha, beta] : alpha_beta<T>())
                    for (const incs& inc : inc_table)
                        expect_gemv_matches_model<T>({trans, m, n, m + 3, alpha, beta, inc.x, inc.y}, seed++);
}

// Large shapes: the untransposed prefetching sweep (m > 6000), the transposed one (m > 200) and
// more columns than the front end's stack chunk of alpha*x holds.
TYPED_TEST(Gemv, PrefetchingSweepsAndColumnChunks) {
    using T = TypeParam;
    const auto [alpha, beta] = alpha_beta<T>()[2];
    expect_gemv_matches_model<T>({'N', 6001, 9, 6001, alpha, beta, 1, 1}, 7);
    expect_gemv_matches_model<T>({'N', 6000, 9, 6001, alpha, beta, 1, 1}, 8);
    expect_gemv_matches_model<T>({'T', 333, 15, 335, alpha, beta, 1, 1}, 9);
    expect_gemv_matches_model<T>({'C', 230, 16, 230, alpha, beta, 1, 1}, 10);
    expect_gemv_matches_model<T>({'N', 19, 2100, 19, alpha, beta, 1, 1}, 11);
    expect_gemv_matches_model<T>({'N', 3, 4101, 3, alpha, T(0), 1, 1}, 12);
}

// alpha 0: y is only scaled (beta 0 clears NaN); A and x are not read (NaN there leaves no trace).
TYPED_TEST(Gemv, AlphaZeroOnlyScalesY) {
    using T = TypeParam;
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    for (long incy : {1L, -2L})
        for (T beta : {T(0), T(1), T(R(2))}) {
            std::vector<T> a(12, T(nan)), x(4, T(nan));
            std::vector<T> y = zintu_test::random_data<T>(span(3, incy), 3);
            y[0] = beta == T(0) ? T(nan) : y[0];
            auto want = y;
            if (beta == T(0))
                for (long k = 0; k < 3; ++k) want[offset(3, incy, k)] = T(0);
            else model::scal(3L, beta, want, incy);
            call_gemv<T>({'N', 3, 4, 3, T(0), beta, 1, incy}, a.data(), x.data(), y.data());
            EXPECT_TRUE(bits_equal(y, want)) << "incy " << incy << " beta " << beta;
        }
}

// ---- Argument errors ----------------------------------------------------------------------------

TYPED_TEST(Gemv, ArgumentErrorsAreReportedBeforeTheQuickReturn) {
    using T = TypeParam;
    const char* name = std::is_same_v<T, float>                 ? "SGEMV "
                       : std::is_same_v<T, double>              ? "DGEMV "
                       : std::is_same_v<T, std::complex<float>> ? "CGEMV "
                                                                : "ZGEMV ";
    struct bad {
        char trans;
        long m, n, lda, incx, incy;
        int position;
    } table[] = {
        {'X', 2, 2, 2, 1, 1, 1}, {'N', -1, 2, 2, 1, 1, 2}, {'T', 2, -1, 2, 1, 1, 3}, {'c', 0, 0, 0, 1, 1, 6},
        {'N', 3, 0, 2, 1, 1, 6}, {'N', 0, 2, 1, 0, 1, 8}, {'T', 2, 0, 2, 1, 0, 11}, {'Q', -1, -1, 0, 0, 0, 1},
    };
    for (const bad& b : table) {
        std::vector<T> a(8, T(1)), x(8, T(1)), y(8, T(3));
        xerbla_reset();
        call_gemv<T>({b.trans, b.m, b.n, b.lda, T(1), T(0), b.incx, b.incy}, a.data(), x.data(), y.data());
        ASSERT_EQ(xerbla_calls().size(), 1u) << b.position;
        EXPECT_EQ(xerbla_calls()[0].name, name);
        EXPECT_EQ(xerbla_calls()[0].info, b.position);
        EXPECT_EQ(xerbla_calls()[0].length, 6u);
        EXPECT_TRUE(bits_equal(y, std::vector<T>(8, T(3)))) << b.position;
    }
    // Valid arguments with m = 0 or n = 0: nothing is written, even with beta 0.
    std::vector<T> y(4, T(3));
    xerbla_reset();
    call_gemv<T>({'N', 0, 3, 1, T(1), T(0), 1, 1}, nullptr, nullptr, y.data());
    call_gemv<T>({'t', 3, 0, 3, T(1), T(0), 1, 1}, nullptr, nullptr, y.data());
    EXPECT_TRUE(xerbla_calls().empty());
    EXPECT_TRUE(bits_equal(y, std::vector<T>(4, T(3))));
}

// ---- Reference twins ----------------------------------------------------------------------------

template <class T>
void gemv_reference(const gemv_case<T>& c, const T* a, const T* x, T* y) {
    const int m = int(c.m), n = int(c.n), lda = int(c.lda), incx = int(c.incx), incy = int(c.incy);
    ::gemv_reference<T>(&c.trans, &m, &n, &c.alpha, a, &lda, x, &incx, &c.beta, y, &incy);
}

TYPED_TEST(Gemv, AgreesWithTheReference) {
    using T = TypeParam;
    std::uint32_t seed = 100;
    for (char trans : {'N', 'T', 'C'})
        for (const incs& inc : {incs{1, 1}, incs{-2, 3}})
            for (const auto& [alpha, beta] : alpha_beta<T>()) {
                const gemv_case<T> c{trans, 37, 23, 40, alpha, beta, inc.x, inc.y};
                const bool none = trans == 'N';
                const auto a = zintu_test::random_data<T>(std::size_t(c.lda * c.n), seed++);
                const auto x = zintu_test::random_data<T>(span(none ? c.n : c.m, c.incx), seed++);
                auto y = zintu_test::random_data<T>(span(none ? c.m : c.n, c.incy), seed++);
                auto want = y;
                call_gemv(c, a.data(), x.data(), y.data());
                gemv_reference(c, a.data(), x.data(), want.data());
                EXPECT_TRUE(near(y.data(), want.data(), y.size(), gemm_tolerance<T>(40))) << trans;
            }
}

// ---- The C interface ----------------------------------------------------------------------------


// Row-major calls against the twin on the column-major copy of the same matrix.
TYPED_TEST(Gemv, CInterfaceInBothOrders) {
    using T = TypeParam;
    const int M = 13, N = 9;
    const auto [alpha, beta] = alpha_beta<T>()[2];
    std::uint32_t seed = 300;
    for (CBLAS_ORDER order : {CblasColMajor, CblasRowMajor})
        for (CBLAS_TRANSPOSE ta : {CblasNoTrans, CblasTrans, CblasConjTrans})
            for (const incs& inc : {incs{1, 1}, incs{-2, 1}, incs{1, -3}, incs{0, 2}}) {
                const bool row = order == CblasRowMajor, none = ta == CblasNoTrans;
                const int lda = row ? N + 2 : M + 2;
                const auto a = zintu_test::random_data<T>(std::size_t(lda) * (row ? M : N), seed++);
                std::vector<T> col(std::size_t(M) * N);
                for (int i = 0; i < M; ++i)
                    for (int j = 0; j < N; ++j) col[i + j * M] = row ? a[i * lda + j] : a[i + j * lda];
                const int len_x = none ? N : M, len_y = none ? M : N;
                // A zero x increment is valid only on the row-major conjugate-transpose path of
                // complex elements; every other path rejects it.
                const bool copies_x = row && ta == CblasConjTrans && is_complex_v<T>;
                if (inc.x == 0 && !copies_x) continue;
                const auto x = zintu_test::random_data<T>(span(len_x, inc.x == 0 ? 1 : inc.x), seed++);
                auto y = zintu_test::random_data<T>(span(len_y, inc.y), seed++);
                auto want = y;
                const auto x_before = x;
                ::cblas_gemv<T>(order, ta, M, N, alpha, a.data(), lda, x.data(), inc.x, beta, y.data(), inc.y);
                std::vector<T> x_logical(len_x);
                for (int i = 0; i < len_x; ++i) x_logical[i] = inc.x == 0 ? x[0] : x[offset(len_x, inc.x, i)];
                const char letter = none ? 'N' : ta == CblasTrans ? 'T' : 'C';
                gemv_reference<T>({letter, M, N, M, alpha, beta, 1, inc.y}, col.data(), x_logical.data(), want.data());
                EXPECT_TRUE(near(y.data(), want.data(), y.size(), gemm_tolerance<T>(M + N)))
                    << (row ? "row" : "col") << " " << letter << " incx " << inc.x << " incy " << inc.y;
                EXPECT_TRUE(bits_equal(x, x_before));
            }
}

TYPED_TEST(Gemv, CInterfaceConjugateTransposeEdges) {
    using T = TypeParam;
    if constexpr (is_complex_v<T>) {
        // The routine rejects lda < N: y has had its imaginary parts negated twice, so it is back.
        auto y = zintu_test::random_data<T>(4, 1);
        const auto before = y;
        const std::vector<T> a(16, T(1)), x(4, T(1));
        xerbla_reset();
        ::cblas_gemv<T>(CblasRowMajor, CblasConjTrans, 4, 4, T(1), a.data(), 3, x.data(), 1, T(1), y.data(), 1);
        ASSERT_EQ(xerbla_calls().size(), 1u);
        EXPECT_EQ(xerbla_calls()[0].info, 6);
        EXPECT_TRUE(bits_equal(y, before));
        // M = 0: nothing happens.
        ::cblas_gemv<T>(CblasRowMajor, CblasConjTrans, 0, 4, T(1), a.data(), 4, x.data(), 1, T(0), y.data(), 1);
        EXPECT_TRUE(bits_equal(y, before));
    }
}

// ---- The single-complex kernels round every fused step once, in single precision ---------------

// a*v = 2^-24 + 2^-54 lies just above half an ulp of 1: 1 + a*v fused once in single precision is
// 1 + 2^-23 (1.00000012); fused in double precision and rounded to single again it is 1 (the
// double result 1 + 2^-24 is a tie, rounded to even).
const float fused_a = std::ldexp(402905.0f, -27), fused_v = std::ldexp(2665.0f, -27);

using cf = std::complex<float>;

// Factors p, q for which step `step` (0 to 3) of the complex multiply-add re += p.re*q.re,
// re -= p.im*q.im, im += p.re*q.im, im += p.im*q.re (conj: the two p.im terms with the other
// sign) adds fused_a*fused_v while every other step adds zero; imag: the part that step updates.
struct fused_step {
    cf p, q;
    bool imag;
};

fused_step factors(int step, bool conj) {
    const float a = fused_a, v = fused_v, s = conj ? -1.0f : 1.0f;
    switch (step) {
    case 0: return {{a, 0}, {v, 0}, false};
    case 1: return {{0, a}, {0, -s * v}, false};
    case 2: return {{a, 0}, {0, v}, true};
    default: return {{0, a}, {s * v, 0}, true};
    }
}

// value in the part that receives the product, 0 in the other.
cf in_part(bool imag, float value) { return imag ? cf(0, value) : cf(value, 0); }

void expect_every_element(const std::vector<cf>& y, cf want, const std::string& what) {
    for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_TRUE(y[i] == want) << std::setprecision(9) << what << ": element " << i << " is " << y[i]
                                  << ", want " << want;
}

// N: m = 9 (rows 0-7 by vector steps, row 8 alone), one column alone and six as a block, every
// A(i, j) = p, x = q, y starting at 1 in the product's part: each column adds one ulp. T and C:
// the lone rows of the column sums (row 0 puts 1 into lane 0, row 8 fuses p*q onto it) and the
// update y += s*alpha (s = p, alpha = q onto y = 1), one column alone and seven as a block.
TEST(GemvComplexKernels, EveryFusedStepRoundsOnceInSinglePrecision) {
    const float ulp = std::ldexp(1.0f, -23);
    for (int step = 0; step < 4; ++step) {
        for (int n : {1, 6}) {
            const fused_step f = factors(step, false);
            const std::vector<cf> a(9 * n, f.p), x(n, f.q);
            std::vector<cf> y(9, in_part(f.imag, 1));
            cgemv_n_neon_kernel(9, n, cf(1), a.data(), 9, x.data(), 1, cf(1), y.data(), 1);
            expect_every_element(y, in_part(f.imag, 1 + n * ulp),
                                 "N step " + std::to_string(step) + " n " + std::to_string(n));
        }
        for (const char kernel : {'T', 'C'}) {
            const bool conj = kernel == 'C';
            auto* const run = conj ? &cgemv_c_neon_kernel : &cgemv_t_neon_kernel;
            for (int n : {1, 7}) {
                const std::string what =
                    std::string(1, kernel) + " step " + std::to_string(step) + " n " + std::to_string(n);
                const fused_step f = factors(step, conj);
                std::vector<cf> a(9 * n, cf(0)), x(9, cf(0)), y(n, cf(0));
                for (int j = 0; j < n; ++j) a[9 * j] = cf(1), a[9 * j + 8] = f.p;
                x[0] = in_part(f.imag, 1), x[8] = f.q;
                run(9, n, cf(1), a.data(), 9, x.data(), 1, cf(1), y.data(), 1);
                expect_every_element(y, in_part(f.imag, 1 + ulp), what + " (column sum)");

                const fused_step u = factors(step, false);
                const std::vector<cf> s(n, conj ? std::conj(u.p) : u.p), one(1, cf(1));
                y.assign(n, in_part(u.imag, 1));
                run(1, n, u.q, s.data(), 1, one.data(), 1, cf(1), y.data(), 1);
                expect_every_element(y, in_part(u.imag, 1 + ulp), what + " (update)");
            }
        }
    }
}

// ---- The chain: products with one row or one column go through GEMV -----------------------------

TYPED_TEST(Gemv, ChainSingleRowAndColumnProducts) {
    using T = TypeParam;
    const auto [alpha, beta] = alpha_beta<T>()[2];
    struct shape {
        char ta, tb;
        int m, n, k;
    } shapes[] = {
        {'N', 'N', 1, 23, 37}, {'T', 'N', 1, 23, 37}, {'N', 'T', 1, 19, 40}, {'T', 'T', 1, 5, 9},
        {'N', 'N', 29, 1, 31}, {'T', 'N', 29, 1, 31}, {'C', 'N', 29, 1, 31}, {'C', 'T', 17, 1, 8},
        {'N', 'T', 33, 1, 12},
    };
    std::uint32_t seed = 500;
    for (const shape& s : shapes)
        for (int pad : {0, 3}) {
            const auto r = gemm_with_reference<T>(s.ta, s.tb, s.m, s.n, s.k, alpha, beta, pad, pad, pad,
                                                  zintu_test::random_data<T>, seed++, 0);
            EXPECT_TRUE(near(r.got.data(), r.want.data(), r.got.size(), gemm_tolerance<T>(s.k)))
                << s.ta << s.tb << " " << s.m << "x" << s.n << "x" << s.k << " pad " << pad;
        }
}

}  // namespace
