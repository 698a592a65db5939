// Real packed-panel kernels, called directly on panels built here: every result bit against a
// scalar model (std::fma per depth step, the store formula of each row kind and scale class), and
// nothing outside the block read or written (guard pages behind the panels and the C block, NaN
// sentinels between the columns, NaN in the panels' spare rows and columns).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "gemm/packed_kernels.h"
#include "guarded_buffer.h"
#include "kernel_check.h"

namespace {

using zintu_test::c_block;
using zintu_test::guarded_buffer;
using zintu_test::same_value;

template <class T>
constexpr T qnan = std::numeric_limits<T>::quiet_NaN();

template <class T>
auto bits_of(T x) {
    std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t> u;
    std::memcpy(&u, &x, sizeof x);
    return u;
}

// Lanes (rows of A or columns of B) of depth k in panels `width` lanes wide, panel q starting at
// q * stride: depth step p of a panel holds its lanes side by side at p * width. Spare lanes of the
// last panel and the gaps between panels hold NaN; the buffer ends at a guard page right after the
// last panel's last depth step.
template <class T>
struct panels {
    long width = 1, stride = 1, k = 1;
    std::unique_ptr<guarded_buffer<T>> buf;

    const T* data() const { return buf->data(); }
    T at(long lane, long p) const { return (*buf)[std::size_t((lane / width) * stride + p * width + lane % width)]; }
};

template <class T>
panels<T> make_panels(long lanes, long count, long k, long width, long stride, std::mt19937& gen,
                      double poison_share = 0.0) {
    panels<T> pn;
    pn.width = width;
    pn.stride = stride;
    pn.k = k;
    pn.buf = std::make_unique<guarded_buffer<T>>(std::size_t((count - 1) * stride + width * k));
    pn.buf->fill(qnan<T>);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (long lane = 0; lane < lanes; ++lane)
        for (long p = 0; p < k; ++p) {
            T v = T(d(gen));
            if (u(gen) < poison_share) v = u(gen) < 0.5 ? qnan<T> : std::numeric_limits<T>::infinity();
            (*pn.buf)[std::size_t((lane / width) * stride + p * width + lane % width)] = v;
        }
    return pn;
}

// The depth sum of element (i, j): one fused multiply-add per step, ascending, from +0.0.
template <class T>
T depth_sum(const panels<T>& a, long i, const panels<T>& b, long j, long k) {
    T s = T(0);
    for (long p = 0; p < k; ++p) s = std::fma(a.at(i, p), b.at(j, p), s);
    return s;
}

template <class T>
T positive_zero_if_zero(T x) {
    return x == T(0) ? T(0) : x;
}

template <class T>
std::vector<T> random_block(long m, long n, std::mt19937& gen) {
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(std::size_t(m * n));
    for (auto& x : v) x = T(d(gen));
    return v;
}

struct scales {
    double alpha, beta;
};

// ---------------------------------------------------------------------------------------------
// 8 by 6 (double) and 12 by 8 (single) kernels.

template <class T>
struct big_kernel_family {
    std::vector<std::pair<const char*, packed_kernel_t<T>*>> kernels;
    long mr, a_group, nr, b_group;
    // Store rule of one element: row r of its register tile, tile rows inside the block, sum, old C.
    std::function<T(int r, int tile_rows, T s, T c, T alpha, T beta)> store;
};

big_kernel_family<double> dgemm_8x6() {
    return {{{"dgemm_vanilla_big", dgemm_vanilla_big},
             {"dgemm_vanilla_big_no_prefetch", dgemm_vanilla_big_no_prefetch},
             {"dgemm_braxen_big", dgemm_braxen_big}},
            8, 1, 6, 1,
            [](int, int rows, double s, double c, double alpha, double beta) {
                if (rows == 8) {
                    if (bits_of(beta) == bits_of(1.0)) return std::fma(alpha, s, c);
                    return std::fma(beta, c, alpha * s);
                }
                return std::fma(alpha, s, beta * c);
            }};
}

big_kernel_family<float> sgemm_12x8() {
    return {{{"sgemm_vanilla_big", sgemm_vanilla_big}, {"sgemm_vanilla_big_no_prefetch", sgemm_vanilla_big_no_prefetch}},
            4, 3, 4, 2,
            [](int r, int rows, float s, float c, float alpha, float beta) {
                if (r / 4 * 4 + 4 <= rows) return std::fma(alpha, s, beta * c);  // a whole group of four
                return std::fma(beta, c, alpha * s);                               // a remainder row
            }};
}

long round_up(long x, long to) {
    return (x + to - 1) / to * to;
}

// Runs every kernel of the family on one block and compares with the model.
template <class T>
void check_big(const big_kernel_family<T>& fam, long m, long n, long k, scales sc, std::uint32_t seed,
               long ldc_pad = 0) {
    SCOPED_TRACE(::testing::Message() << "m " << m << " n " << n << " k " << k << " alpha " << sc.alpha
                                      << " beta " << sc.beta << " ldc pad " << ldc_pad);
    std::mt19937 gen(seed);
    const long tile_m = fam.mr * fam.a_group, tile_n = fam.nr * fam.b_group;
    const long pm = round_up(m, tile_m), pn = round_up(n, tile_n);
    const auto a = make_panels<T>(m, pm / fam.mr, k, fam.mr, fam.mr * k, gen);
    const auto b = make_panels<T>(n, pn / fam.nr, k, fam.nr, fam.nr * k, gen);
    const std::vector<T> c0 = random_block<T>(m, n, gen);
    const T alpha = T(sc.alpha), beta = T(sc.beta);

    std::vector<T> want(c0.size());
    const T al = positive_zero_if_zero(alpha), be = positive_zero_if_zero(beta);
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i) {
            const long i0 = i / tile_m * tile_m;
            const int rows = int(std::min(tile_m, m - i0));
            want[std::size_t(i + j * m)] =
                fam.store(int(i - i0), rows, depth_sum(a, i, b, j, k), c0[std::size_t(i + j * m)], al, be);
        }

    for (const auto& [name, fn] : fam.kernels) {
        c_block<T> c(m, n, m + ldc_pad);
        c.fill([&](long i, long j) { return c0[std::size_t(i + j * m)]; });
        fn(a.data(), b.data(), c.data(), k, m, n, c.ldc(), alpha, beta);
        EXPECT_TRUE(c.matches(want)) << name;
    }
}

const scales big_scales[] = {
    {1.5, 0.75}, {0.7, 1.0}, {-0.0, 1.0}, {1.25, -0.0}, {-2.0, 0.0}, {1.0, 3.0}, {0.3, -1.0},
};

// Every partial row and column count of the tile, several tiles each way.
template <class T>
void shape_table(const big_kernel_family<T>& fam, std::initializer_list<long> depths) {
    const long tile_m = fam.mr * fam.a_group, tile_n = fam.nr * fam.b_group;
    const std::vector<long> ks(depths);
    std::uint32_t seed = 1;
    for (long m = 1; m <= 2 * tile_m + 1; ++m)
        for (long n = 1; n <= 2 * tile_n + 1; ++n, ++seed)
            check_big(fam, m, n, ks[seed % ks.size()], big_scales[seed % std::size(big_scales)], seed, seed % 3);
}

TEST(Dgemm8x6, EveryPartialTileMatchesModel) { shape_table(dgemm_8x6(), {1, 2, 3, 4, 5, 6, 7, 8, 9}); }

TEST(Dgemm8x6, EveryDepthTailMatchesModel) {
    // The depth loop runs four steps per pass and may end after any of them.
    for (long k = 1; k <= 13; ++k) check_big(dgemm_8x6(), 19, 14, k, {1.5, 0.75}, 100 + std::uint32_t(k));
}

TEST(Sgemm12x8, EveryPartialTileMatchesModel) { shape_table(sgemm_12x8(), {4, 8, 12, 16}); }

TEST(Sgemm12x8, EveryPassCountMatchesModel) {
    for (long k = 4; k <= 24; k += 4) check_big(sgemm_12x8(), 29, 21, k, {1.5, 0.75}, 200 + std::uint32_t(k));
}

TEST(BigKernels, ScaleClassesMatchModel) {
    for (const scales& sc : big_scales) {
        check_big(dgemm_8x6(), 13, 8, 5, sc, 300);
        check_big(sgemm_12x8(), 17, 11, 8, sc, 301);
    }
    check_big(dgemm_8x6(), 13, 8, 5, {qnan<double>, 0.5}, 302);
    check_big(sgemm_12x8(), 17, 11, 8, {0.5, qnan<double>}, 303);
}

// beta 0 handed straight to these kernels still reads C: a NaN there stays NaN.
TEST(BigKernels, ZeroBetaStillReadsC) {
    const double ad[8] = {1.0, 1.0}, bd[6] = {1.0};
    for (auto fn : {dgemm_vanilla_big, dgemm_vanilla_big_no_prefetch, dgemm_braxen_big}) {
        double c[2] = {qnan<double>, std::numeric_limits<double>::infinity()};
        fn(ad, bd, c, 1, 2, 1, 2, 1.0, 0.0);
        EXPECT_TRUE(std::isnan(c[0]) && std::isnan(c[1]));
    }
    std::vector<float> a(12 * 4, 1.0f), b(8 * 4, 1.0f);
    for (auto fn : {sgemm_vanilla_big, sgemm_vanilla_big_no_prefetch}) {
        float c[5] = {qnan<float>, 0.0f, 0.0f, 0.0f, qnan<float>};
        fn(a.data(), b.data(), c, 4, 5, 1, 5, 1.0f, 0.0f);
        EXPECT_TRUE(std::isnan(c[0]) && std::isnan(c[4]));
        EXPECT_EQ(c[1], 4.0f);
    }
}

TEST(BigKernels, ZeroDepthLeavesCUntouched) {
    double c = 7.0, a = 1.0;
    float cf = 7.0f, af = 1.0f;
    dgemm_vanilla_big(&a, &a, &c, 0, 1, 1, 1, 1.0, 0.5);
    dgemm_vanilla_big_no_prefetch(&a, &a, &c, 0, 1, 1, 1, 1.0, 0.5);
    dgemm_braxen_big(&a, &a, &c, 0, 1, 1, 1, 1.0, 0.5);
    sgemm_vanilla_big(&af, &af, &cf, 0, 1, 1, 1, 1.0f, 0.5f);
    sgemm_vanilla_big_no_prefetch(&af, &af, &cf, 0, 1, 1, 1, 1.0f, 0.5f);
    EXPECT_EQ(c, 7.0);
    EXPECT_EQ(cf, 7.0f);
    // A single-precision depth below the granule of 4 is never passed; it touches nothing either.
    sgemm_vanilla_big(&af, &af, &cf, 3, 1, 1, 1, 1.0f, 0.5f);
    sgemm_vanilla_big_no_prefetch(&af, &af, &cf, 2, 1, 1, 1, 1.0f, 0.5f);
    EXPECT_EQ(cf, 7.0f);
}

// Rounding order per row kind, with exact values: S = 1/3 (k = 1, a = 1/3, b = 1), alpha = 3.
TEST(BigKernels, RoundingOrderPerRowKind) {
    // 8 by 6: a full-row tile rounds alpha*S first and fuses beta*C; the partial tile below it
    // rounds beta*C first and fuses alpha*S. beta 1 gives one rounding in both.
    {
        std::vector<double> a(16, 1.0 / 3.0), b(6, 1.0);
        double c[9];
        for (auto fn : {dgemm_vanilla_big, dgemm_vanilla_big_no_prefetch, dgemm_braxen_big}) {
            std::fill(c, c + 9, 0.2);
            fn(a.data(), b.data(), c, 1, 9, 1, 9, 3.0, 0.5);
            EXPECT_EQ(c[0], 0x1.199999999999ap+0);
            EXPECT_EQ(c[8], 0x1.1999999999999p+0);
            std::fill(c, c + 9, 0.1);
            fn(a.data(), b.data(), c, 1, 9, 1, 9, 3.0, 1.0);
            EXPECT_EQ(c[0], 0x1.1999999999999p+0);
            EXPECT_EQ(c[8], 0x1.1999999999999p+0);
        }
        // alpha -0.0 is used as +0.0: S = 1, beta 1, C = -0.0 gives +0.0.
        const double one[8] = {1.0};
        for (auto fn : {dgemm_vanilla_big, dgemm_vanilla_big_no_prefetch, dgemm_braxen_big}) {
            double z = -0.0;
            fn(one, one, &z, 1, 1, 1, 1, -0.0, 1.0);
            EXPECT_EQ(bits_of(z), bits_of(0.0));
        }
        // beta -0.0 is used as +0.0: with S = +0, alpha -1 and C = 1 the result is +0.0 in full-row
        // and partial-row tiles (with -0.0 it would be -0.0 + -0.0).
        const double zeros[16] = {};
        for (auto fn : {dgemm_vanilla_big, dgemm_vanilla_big_no_prefetch, dgemm_braxen_big}) {
            std::fill(c, c + 9, 1.0);
            fn(zeros, zeros, c, 1, 9, 1, 9, -1.0, -0.0);
            EXPECT_EQ(bits_of(c[0]), bits_of(0.0));
            EXPECT_EQ(bits_of(c[8]), bits_of(0.0));
        }
    }
    // 12 by 8 with beta 1: rows in a group of four round once (C + alpha*S), a remainder row twice.
    {
        std::vector<float> a(4 * 3 * 4, 0.0f), b(4 * 2 * 4, 0.0f);
        for (int q = 0; q < 3; ++q) a[std::size_t(q * 16)] = a[std::size_t(q * 16 + 1)] = a[std::size_t(q * 16 + 2)] =
                                        a[std::size_t(q * 16 + 3)] = 1.0f / 3.0f;
        b[0] = 1.0f;
        for (auto fn : {sgemm_vanilla_big, sgemm_vanilla_big_no_prefetch}) {
            float c[5];
            std::fill(c, c + 5, 0.3f);
            fn(a.data(), b.data(), c, 4, 5, 1, 5, 3.0f, 1.0f);
            EXPECT_EQ(bits_of(c[0]), 0x3fa66667u);
            EXPECT_EQ(bits_of(c[3]), 0x3fa66667u);
            EXPECT_EQ(bits_of(c[4]), 0x3fa66666u);
            // beta -0.0 and alpha -0.0 are used as +0.0.
            const std::vector<float> zeros(48, 0.0f);
            std::fill(c, c + 5, 1.0f);
            fn(zeros.data(), zeros.data(), c, 4, 5, 1, 5, -1.0f, -0.0f);
            EXPECT_EQ(bits_of(c[0]), 0u);
            EXPECT_EQ(bits_of(c[4]), 0u);
            std::fill(c, c + 5, -0.0f);
            fn(a.data(), b.data(), c, 4, 5, 1, 5, -0.0f, 1.0f);
            EXPECT_EQ(bits_of(c[0]), 0u);
            EXPECT_EQ(bits_of(c[4]), 0u);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// 20-row kernels: 20 by 2 (double) and 20 by 4 (single), with panel distances and start position.

template <class T>
struct row20_family {
    row20_kernel_t<T>* a_inside;  // column blocks outside, A panels inside
    row20_kernel_t<T>* b_inside;  // row blocks outside, B panels inside
};

template <class T>
row20_family<T> row20() {
    if constexpr (sizeof(T) == 8) return {dgemm_20x2_vanilla_no_prefetch_A, dgemm_20x2_vanilla_no_prefetch_B};
    else return {sgemm_20x2_vanilla_no_prefetch_A, sgemm_20x2_vanilla_no_prefetch_B};
}

template <class T>
constexpr long lanes20 = 16 / long(sizeof(T));

struct tile_visit {
    long i, j, t, u;  // first row and column, A panel and B panel
};

// The tiles a kernel visits, in order.
std::vector<tile_visit> visits(bool a_inside, long m, long n, long step, long row_start, long col_start) {
    std::vector<tile_visit> v;
    if (a_inside) {
        for (long j = col_start, u = 0; j < n; j += step, ++u)
            for (long i = u == 0 ? row_start : 0, t = 0; i < m; i += 20, ++t) v.push_back({i, j, t, u});
    } else {
        for (long i = row_start, t = 0; i < m; i += 20, ++t)
            for (long j = t == 0 ? col_start : 0, u = 0; j < n; j += step, ++u) v.push_back({i, j, t, u});
    }
    return v;
}

enum class cls { zero, one, other };

template <class T>
cls classify(T x) {
    if (bits_of(x) == 0) return cls::zero;
    if (bits_of(x) == bits_of(T(1))) return cls::one;
    return cls::other;
}

// The value of one element under the nine store paths; `written` is false when C is left alone.
template <class T>
T store20(T s, T c, T alpha, T beta, bool& written) {
    written = true;
    const cls b = classify(beta), a = classify(alpha);
    if (b == cls::zero) return a == cls::zero ? T(0) : a == cls::one ? s : s * alpha;
    if (b == cls::one) {
        if (a == cls::zero) return written = false, c;
        return a == cls::one ? c + s : std::fma(s, alpha, c);
    }
    if (a == cls::zero) return c * beta;
    if (a == cls::one) return std::fma(c, beta, s);
    return std::fma(c, beta, s * alpha);
}

struct row20_case {
    long m, n, row_start, col_start, a_gap, b_gap, k;
    scales sc;
    double poison = 0.0;  // share of NaN / infinity among the A and B values
};

template <class T>
void check_row20(const row20_case& cs, std::uint32_t seed) {
    const long L = lanes20<T>;
    SCOPED_TRACE(::testing::Message() << "m " << cs.m << " n " << cs.n << " k " << cs.k << " starts " << cs.row_start
                                      << "," << cs.col_start << " alpha " << cs.sc.alpha << " beta " << cs.sc.beta);
    const auto fam = row20<T>();
    const T alpha = T(cs.sc.alpha), beta = T(cs.sc.beta);
    std::vector<T> results[2];
    for (int order = 0; order < 2; ++order) {
        const bool a_inside = order == 0;
        const auto tiles = visits(a_inside, cs.m, cs.n, L, cs.row_start, cs.col_start);
        long a_count = 1, b_count = 1;
        for (const auto& v : tiles) a_count = std::max(a_count, v.t + 1), b_count = std::max(b_count, v.u + 1);
        std::mt19937 gen(seed);
        const long as = 20 * cs.k + cs.a_gap, bs = L * cs.k + cs.b_gap;
        const auto a = make_panels<T>(20 * a_count, a_count, cs.k, 20, as, gen, cs.poison);
        const auto b = make_panels<T>(L * b_count, b_count, cs.k, L, bs, gen, cs.poison);
        // The rows and columns of a panel that no tile stores are NaN.
        std::vector<long> a_used(std::size_t(a_count), 0), b_used(std::size_t(b_count), 0);
        for (const auto& v : tiles) {
            a_used[std::size_t(v.t)] = std::max(a_used[std::size_t(v.t)], std::min<long>(20, cs.m - v.i));
            b_used[std::size_t(v.u)] = std::max(b_used[std::size_t(v.u)], std::min(L, cs.n - v.j));
        }
        for (long t = 0; t < a_count; ++t)
            for (long r = a_used[std::size_t(t)]; r < 20; ++r)
                for (long p = 0; p < cs.k; ++p) (*a.buf)[std::size_t(t * as + p * 20 + r)] = qnan<T>;
        for (long u = 0; u < b_count; ++u)
            for (long c = b_used[std::size_t(u)]; c < L; ++c)
                for (long p = 0; p < cs.k; ++p) (*b.buf)[std::size_t(u * bs + p * L + c)] = qnan<T>;
        std::vector<T> c0 = random_block<T>(cs.m, cs.n, gen);
        c0[0] = qnan<T>;  // read only by the paths that need C
        if (c0.size() > 2) c0[2] = std::numeric_limits<T>::infinity();

        std::vector<T> want = c0;
        for (const auto& v : tiles)
            for (long jj = 0; jj < std::min(L, cs.n - v.j); ++jj)
                for (long ii = 0; ii < std::min<long>(20, cs.m - v.i); ++ii) {
                    T s = T(0);
                    for (long p = 0; p < cs.k; ++p)
                        s = std::fma(a.at(v.t * 20 + ii, p), b.at(v.u * L + jj, p), s);
                    T& w = want[std::size_t(v.i + ii + (v.j + jj) * cs.m)];
                    bool written;
                    w = store20(s, w, alpha, beta, written);
                }

        c_block<T> c(cs.m, cs.n, cs.m + (seed % 2) * 3);
        c.fill([&](long i, long j) { return c0[std::size_t(i + j * cs.m)]; });
        (a_inside ? fam.a_inside : fam.b_inside)(a.data(), b.data(), c.data(), cs.k, cs.m, cs.n, as, bs, c.ldc(),
                                                 cs.row_start, cs.col_start, alpha, beta);
        EXPECT_TRUE(c.matches(want)) << (a_inside ? "A kernel" : "B kernel");
        results[order] = c.block();
    }
    if (cs.row_start == 0 && cs.col_start == 0 && cs.poison == 0.0) {
        const std::size_t count = results[0].size();
        EXPECT_EQ(std::memcmp(results[0].data(), results[1].data(), count * sizeof(T)), 0)
            << "A and B kernels differ";
    }
}

const scales class_pairs[] = {
    {0.0, 0.0},  {1.0, 0.0},  {1.5, 0.0}, {0.0, 1.0},   {1.0, 1.0},  {3.0, 1.0},  {0.0, 2.0},
    {1.0, 0.75}, {1.5, -2.0}, {-0.0, 1.0}, {1.0, -0.0}, {-0.0, 0.0}, {1.0, 1.0 + 0x1p-20},
};

template <class T>
void row20_shape_table() {
    const long L = lanes20<T>;
    std::uint32_t seed = 1;
    for (long m = 1; m <= 41; ++m)
        for (long n = 1; n <= 2 * L + 1; ++n, ++seed)
            check_row20<T>({m, n, 0, 0, 0, 0, 1 + long(seed % 5), class_pairs[seed % std::size(class_pairs)]}, seed);
}

TEST(Row20Kernels, DoubleEveryRowAndColumnCountMatchesModel) { row20_shape_table<double>(); }
TEST(Row20Kernels, SingleEveryRowAndColumnCountMatchesModel) { row20_shape_table<float>(); }

template <class T>
void row20_depth_and_classes() {
    std::uint32_t seed = 500;
    for (long k = 1; k <= 7; ++k) check_row20<T>({23, 5, 0, 0, 0, 0, k, {1.5, 0.75}}, ++seed);
    // No depth step (never passed): sums of +0.0, stored by the scale classes; no panel is read.
    for (const scales& sc : {scales{1.5, 0.75}, scales{1.0, 1.0}, scales{2.0, 0.0}})
        check_row20<T>({23, 5, 0, 0, 0, 0, 0, sc}, ++seed);
    for (const scales& sc : class_pairs) check_row20<T>({23, 5, 0, 0, 0, 0, 3, sc}, ++seed);
    for (const scales& sc : {scales{qnan<double>, 1.0}, scales{1.0, qnan<double>}}) check_row20<T>({7, 3, 0, 0, 0, 0, 2, sc}, ++seed);
    // alpha +0.0: NaN and infinity in A or B never reach C.
    for (const scales& sc : {scales{0.0, 1.0}, scales{0.0, 0.0}, scales{0.0, 0.5}, scales{1.0, 0.5}})
        check_row20<T>({23, 5, 0, 0, 0, 0, 4, sc, 0.2}, ++seed);
}

TEST(Row20Kernels, DoubleDepthsAndScaleClasses) { row20_depth_and_classes<double>(); }
TEST(Row20Kernels, SingleDepthsAndScaleClasses) { row20_depth_and_classes<float>(); }

template <class T>
void row20_starts() {
    const long L = lanes20<T>;
    const row20_case cases[] = {
        {45, 2 * L, 0, 0, 5, 3, 3, {1.5, 0.75}},           // spaced panels
        {45, 3 * L - 1, 20, 0, 0, 0, 2, {1.5, 0.75}},      // first pass of the row loop from row 20
        {50, 2 * L + 1, 0, L, 7, 1, 2, {1.0, 1.0}},        // first pass of the column loop from column L
        {25, 2 * L + 1, 40, 0, 0, 0, 3, {1.5, 0.0}},       // row start beyond m
        {41, 3, 0, 5, 0, 0, 3, {1.5, 0.0}},                // column start beyond n
        {21, L + 1, 0, 0, 0, 0, 5, {1.5, 2.0}},            // one-row second row block
        {44, 2 * L + 1, 3, 1, 2, 2, 4, {0.5, -1.0}},       // starts inside the first tile
    };
    std::uint32_t seed = 900;
    for (const auto& cs : cases) check_row20<T>(cs, ++seed);
}

TEST(Row20Kernels, DoubleStartPositionsAndPanelStrides) { row20_starts<double>(); }
TEST(Row20Kernels, SingleStartPositionsAndPanelStrides) { row20_starts<float>(); }

TEST(Row20Kernels, EmptyBlocksWriteNothing) {
    double c[4] = {1, 2, 3, 4}, a[40] = {}, b[4] = {};
    float cf[4] = {1, 2, 3, 4}, af[40] = {}, bf[8] = {};
    for (auto [m, n] : {std::pair<long, long>{0, 2}, {2, 0}, {-3, 2}, {2, -1}}) {
        for (auto fn : {dgemm_20x2_vanilla_no_prefetch_A, dgemm_20x2_vanilla_no_prefetch_B})
            fn(a, b, c, 2, m, n, 40, 4, 2, 0, 0, 0.0, 0.0);
        for (auto fn : {sgemm_20x2_vanilla_no_prefetch_A, sgemm_20x2_vanilla_no_prefetch_B})
            fn(af, bf, cf, 2, m, n, 40, 8, 2, 0, 0, 0.0f, 0.0f);
    }
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 10.0);
    EXPECT_EQ(cf[0] + cf[1] + cf[2] + cf[3], 10.0f);
}

// Exact values: S = 1/3 (k = 1, a = 1/3, b = 1), alpha 3.
TEST(Row20Kernels, RoundingExamples) {
    for (auto fn : {dgemm_20x2_vanilla_no_prefetch_A, dgemm_20x2_vanilla_no_prefetch_B}) {
        const double a[20] = {1.0 / 3.0, -1.0}, b[2] = {1.0, 0.0};
        double c[2] = {0.1, 0.1};
        fn(a, b, c, 1, 1, 1, 20, 2, 1, 0, 0, 3.0, 1.0);  // C + 3*S, one rounding
        EXPECT_EQ(c[0], 0x1.1999999999999p+0);
        c[0] = 0.3;
        fn(a, b, c, 1, 1, 1, 20, 2, 1, 0, 0, 3.0, 2.0);  // 3*S rounded, then fused with 2*C
        EXPECT_EQ(c[0], 0x1.999999999999ap+0);
        // A value -1 times B value 0 added to +0.0 is +0.0: beta +0, alpha 1 store +0.0.
        const double a2[20] = {-1.0, -1.0}, b2[2] = {0.0, 0.0};
        c[0] = c[1] = 5.0;
        fn(a2, b2, c, 1, 2, 1, 20, 2, 2, 0, 0, 1.0, 0.0);
        EXPECT_EQ(bits_of(c[0]), bits_of(0.0));
        EXPECT_EQ(bits_of(c[1]), bits_of(0.0));
    }
    for (auto fn : {sgemm_20x2_vanilla_no_prefetch_A, sgemm_20x2_vanilla_no_prefetch_B}) {
        const float a[20] = {1.0f / 3.0f}, b[4] = {1.0f};
        float c[1] = {0.3f};
        fn(a, b, c, 1, 1, 1, 20, 4, 1, 0, 0, 3.0f, 1.0f);
        EXPECT_EQ(bits_of(c[0]), 0x3fa66667u);
        c[0] = 0.2f;
        fn(a, b, c, 1, 1, 1, 20, 4, 1, 0, 0, 3.0f, 2.0f);
        EXPECT_EQ(bits_of(c[0]), 0x3fb33333u);
    }
}

}  // namespace
