// The half-precision 24 by 8 packed-panel kernel against a model in which every operation is one
// half-precision rounding of the exact result: acc := acc + a*b fused per depth step, then
// C := (C*beta rounded) + acc*alpha fused.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/auxv.h>

#include "gemm/packed_kernels.h"
#include "guarded_buffer.h"
#include "kernel_check.h"

namespace {

using h16 = __fp16;
using zintu_test::c_block;
using zintu_test::guarded_buffer;
using zintu_test::half_fma;
using zintu_test::half_mul;
using zintu_test::round_to_half;

bool has_half_arithmetic() {
    const unsigned long hw = getauxval(AT_HWCAP);
    return (hw & HWCAP_FPHP) && (hw & HWCAP_ASIMDHP);
}

#define SKIP_WITHOUT_FP16() \
    if (!has_half_arithmetic()) GTEST_SKIP() << "no half-precision arithmetic (fphp, asimdhp)"

constexpr long mr = 24, nr = 8;

struct half_problem {
    long m, n, k;
    std::vector<h16> a, b;  // A m by k, B k by n, column-major

    half_problem(long m_, long n_, long k_, std::uint32_t seed) : m(m_), n(n_), k(k_) {
        auto values = zintu_test::random_data<float>(std::size_t(m * k + k * n), seed);
        for (std::size_t i = 0; i < values.size(); ++i) (i < std::size_t(m * k) ? a : b).push_back(h16(2.0f * values[i]));
    }
    h16& A(long i, long p) { return a[std::size_t(i + p * m)]; }
    h16& B(long p, long j) { return b[std::size_t(p + j * k)]; }
    h16 A(long i, long p) const { return a[std::size_t(i + p * m)]; }
    h16 B(long p, long j) const { return b[std::size_t(p + j * k)]; }

    long a_rows() const { return (m + mr - 1) / mr * mr; }
    long b_cols() const { return (n + nr - 1) / nr * nr; }

    // Panels with NaN in the rows and columns beyond the block (they feed only discarded lanes).
    void pack(guarded_buffer<h16>& pa, guarded_buffer<h16>& pb) const {
        zintu_test::pack_panels(pa, m, mr, k, [&](long i, long p) { return A(i, p); });
        zintu_test::pack_panels(pb, n, nr, k, [&](long j, long p) { return B(p, j); });
    }

    std::vector<h16> model(std::vector<h16> c, h16 alpha, h16 beta) const {
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i) {
                h16 acc = h16(0.0f);
                for (long p = 0; p < k; ++p) acc = half_fma(A(i, p), B(p, j), acc);
                h16& e = c[std::size_t(i + j * m)];
                e = half_fma(acc, alpha, half_mul(e, beta));
            }
        return c;
    }

    // Runs the kernel on C (ldc = m + 2, NaN around the block) and compares with the model.
    ::testing::AssertionResult run(h16 alpha, h16 beta, const std::vector<h16>& c0) const {
        guarded_buffer<h16> pa(std::size_t(a_rows() * k)), pb(std::size_t(b_cols() * k));
        pack(pa, pb);
        c_block<h16> c(m, n, m + 2);
        c.fill([&](long i, long j) { return c0[std::size_t(i + j * m)]; });
        hgemm_8_2_kernel(pa.data(), pb.data(), c.data(), k, m, n, c.ldc(), alpha, beta);
        return c.matches(model(c0, alpha, beta));
    }
};

std::vector<h16> random_c(long m, long n, std::uint32_t seed) {
    std::vector<h16> c;
    for (float v : zintu_test::random_data<float>(std::size_t(m * n), seed)) c.push_back(h16(4.0f * v));
    return c;
}

TEST(HalfRoundingModel, RoundsOnceToNearestEven) {
    SKIP_WITHOUT_FP16();  // this unit's half-precision moves are FP16 instructions
    struct row { long double x; float want; };
    const row rows[] = {
        {1.0L + 0x1p-11L, 1.0f},                       // tie, to even
        {1.0L + 3 * 0x1p-11L, 1.0f + 0x1p-9f},          // tie, to even upwards
        {1.0L + 0x1p-11L + 0x1p-60L, 1.0f + 0x1p-10f},  // a hair above the tie (a double would lose it)
        {65519.0L, 65504.0f},
        {65520.0L, INFINITY},
        {-65520.0L, -INFINITY},
        {0x1p-25L, 0.0f},                               // half the least subnormal, to even
        {3 * 0x1p-26L, 0x1p-24f},
        {-0x1p-26L, -0.0f},
    };
    for (const auto& r : rows) {
        const float got = float(round_to_half(r.x));
        EXPECT_EQ(std::memcmp(&got, &r.want, sizeof got), 0) << double(r.x) << " -> " << got;
    }
}

// Tile remainders (the vector and single-element update paths), several tiles, depth multiples
// of 4, and the alpha/beta combinations including beta 1 (no special path).
TEST(HalfKernel, MatchesTheModel) {
    SKIP_WITHOUT_FP16();
    struct shape { long m, n, k; };
    const shape shapes[] = {{24, 8, 4}, {20, 8, 4},  {5, 3, 8},  {16, 9, 12}, {8, 1, 4},
                            {1, 1, 4},  {23, 17, 8}, {47, 16, 20}, {25, 15, 4}};
    struct scalars { float alpha, beta; };
    const scalars ab[] = {{1.0f, 0.5f}, {-0.75f, 1.0f}, {1.5f, -2.0f}};
    std::uint32_t seed = 3;
    for (const auto& s : shapes) {
        const half_problem pr(s.m, s.n, s.k, seed += 5);
        for (const auto& x : ab)
            EXPECT_TRUE(pr.run(h16(x.alpha), h16(x.beta), random_c(s.m, s.n, seed)))
                << "m=" << s.m << " n=" << s.n << " k=" << s.k << " alpha=" << x.alpha << " beta=" << x.beta;
    }
}

// The kernel always reads C: beta 0 keeps a NaN or an infinity of C as NaN.
TEST(HalfKernel, BetaZeroStillReadsC) {
    SKIP_WITHOUT_FP16();
    const half_problem pr(19, 5, 4, 77);
    std::vector<h16> c0 = random_c(19, 5, 8);
    c0[3] = h16(INFINITY);
    c0[30] = zintu_test::sentinel_value<h16>();
    EXPECT_TRUE(pr.run(h16(1.0f), h16(0.0f), c0));
}

// Partial sums are half-precision values: two products of 57600 overflow to infinity although
// the exact sum over the whole depth, 57600, is representable.
TEST(HalfKernel, PartialSumsOverflowToInfinity) {
    SKIP_WITHOUT_FP16();
    half_problem pr(3, 2, 4, 9);
    const float a_row0[4] = {240.0f, 240.0f, -240.0f, 0.0f};
    for (long p = 0; p < 4; ++p) {
        pr.A(0, p) = h16(a_row0[p]);
        pr.B(p, 0) = h16(240.0f);
    }
    const std::vector<h16> c0(6, h16(0.0f));
    EXPECT_TRUE(pr.run(h16(1.0f), h16(1.0f), c0));
    std::vector<h16> want = pr.model(c0, h16(1.0f), h16(1.0f));
    EXPECT_TRUE(std::isinf(float(want[0])));
}

}  // namespace
