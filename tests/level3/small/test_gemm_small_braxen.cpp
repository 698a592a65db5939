// The braxen small route: the straight-line NN kernel over every small tile shape against a scalar
// fma model (bit for bit, guard bytes around C, guard pages behind A and B), the NN depth blocks
// derived from lda, and the framework cases, which equal the generic route's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "level3/small/gemm_small.h"
#include "guarded_buffer.h"
#include "reference.h"

namespace {

using namespace zintu::gemm;
using zintu_test::bits_equal;

constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

// C := alpha*A*B + beta*C as the kernel forms it: each sum in depth order, then the update of the
// beta code (1: fma(alpha, S, C); 0: alpha*S; other: fma(beta, C, alpha*S)).
void kernel_model(int m, int n, int k, float alpha, const float* A, int lda, const float* B, int ldb, float beta,
                  float* C, int ldc) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            float s = 0;
            for (int p = 0; p < k; ++p) s = std::fma(A[i + p * lda], B[p + j * ldb], s);
            float& c = C[i + j * ldc];
            c = beta == 1.0f ? std::fma(alpha, s, c) : beta == 0.0f ? alpha * s : std::fma(beta, c, alpha * s);
        }
}

TEST(BraxenKernel, EverySmallShapeAndBetaCode) {
    const int margin = 5;
    const auto data = zintu_test::random_data<float>(4096, 3);
    for (const float beta : {1.0f, 0.0f, -0.75f})
        for (int m = 1; m <= 25; ++m)
            for (int n = 1; n <= 13; ++n)
                for (int k = 0; k <= 9; ++k) {
                    const int lda = m + 1, ldb = k + 2, ldc = m + 3;
                    const float* A = data.data();
                    const float* B = data.data() + 700;
                    std::vector<float> c(std::size_t(ldc) * n + 2 * margin);
                    for (std::size_t x = 0; x < c.size(); ++x) c[x] = data[1500 + x];
                    if (beta == 0.0f) c[margin] = nan_f;
                    std::vector<float> want = c;
                    kernel_model(m, n, k, 1.5f, A, lda, B, ldb, beta, want.data() + margin, ldc);
                    sgemm_small_kernel_nn_braxen(m, n, k, 1.5f, A, lda, B, ldb, beta, c.data() + margin, ldc);
                    ASSERT_TRUE(bits_equal(c.data(), want.data(), c.size()))
                        << "m " << m << " n " << n << " k " << k << " beta " << beta;
                }
}

TEST(BraxenKernel, BetaCodesAndEmptySizes) {
    std::vector<float> c(12, 2.0f);
    const std::vector<float> a(12, 1.0f);
    // m or n zero: nothing is touched.
    sgemm_small_kernel_nn_braxen(0, 3, 4, 1.0f, a.data(), 1, a.data(), 4, 0.0f, c.data(), 1);
    sgemm_small_kernel_nn_braxen(3, 0, 4, 1.0f, a.data(), 3, a.data(), 4, 0.0f, c.data(), 3);
    EXPECT_EQ(c, std::vector<float>(12, 2.0f));
    // k zero: beta 1 leaves C, general scales it, beta 0 (and -0) writes alpha*0.
    sgemm_small_kernel_nn_braxen(3, 2, 0, 1.0f, a.data(), 3, a.data(), 1, 1.0f, c.data(), 3);
    EXPECT_EQ(c[0], 2.0f);
    sgemm_small_kernel_nn_braxen(3, 2, 0, 1.0f, a.data(), 3, a.data(), 1, 3.0f, c.data(), 3);
    EXPECT_EQ(c[5], 6.0f);
    c[0] = nan_f;
    sgemm_small_kernel_nn_braxen(3, 2, 0, -1.0f, a.data(), 3, a.data(), 1, -0.0f, c.data(), 3);
    EXPECT_TRUE(bits_equal(c.data(), std::vector<float>(6, -0.0f).data(), 6));
    // NaN beta takes the general code: C is read and multiplied.
    sgemm_small_kernel_nn_braxen(3, 2, 1, 1.0f, a.data(), 3, a.data(), 1, nan_f, c.data(), 3);
    EXPECT_TRUE(std::isnan(c[4]));
}

// A and B end at a guard page: the 4-step B loads and the single steps stay inside B.
TEST(BraxenKernel, NoReadBeyondTheOperands) {
    for (const int k : {1, 3, 4, 7, 8, 9})
        for (const int m : {1, 7, 12, 23}) {
            const int n = 13, lda = m, ldb = k;
            zintu_test::guarded_buffer<float> a(std::size_t(k - 1) * lda + m), b(std::size_t(n - 1) * ldb + k);
            a.fill(0.5f);
            b.fill(2.0f);
            std::vector<float> c(std::size_t(m) * n, 0.0f);
            sgemm_small_kernel_nn_braxen(m, n, k, 1.0f, a.data(), lda, b.data(), ldb, 0.0f, c.data(), m);
            EXPECT_EQ(c.back(), float(k));
        }
}

TEST(BraxenRoute, DepthBlockFromLda) {
    const std::pair<kernel_inttype, kernel_inttype> table[] = {
        {16, 1228}, {64, 404}, {100, 284}, {256, 136}, {1000, 44}, {4096, 16}, {7449, 12}, {7450, 8}, {100000, 8}};
    for (const auto& [lda, kb] : table) EXPECT_EQ(braxen_nn_depth_block(lda), kb) << lda;
}

// The NN route cuts only the depth: blocks of kb, the last stretched up to 1.5 kb; beta on the
// first block, the others added through the beta-one code.
TEST(BraxenRoute, NnDepthBlocks) {
    struct depth_case {
        int lda, k;
        std::vector<int> blocks;
    };
    const depth_case cases[] = {
        {100, 426, {426}}, {100, 427, {284, 143}}, {100, 600, {284, 316}}, {100, 1000, {284, 284, 284, 148}},
        {10000, 12, {12}}, {10000, 13, {8, 5}},    {10000, 3, {3}}};
    const int m = 3, n = 2;
    for (const depth_case& dc : cases) {
        const int ldb = dc.k;
        const auto a = zintu_test::random_data<float>(std::size_t(dc.lda) * dc.k, 1);
        const auto b = zintu_test::random_data<float>(std::size_t(ldb) * n, 2);
        auto c = zintu_test::random_data<float>(m * n, 3);
        c[1] = nan_f;
        auto want = c;
        int p = 0;
        for (const int depth : dc.blocks) {
            kernel_model(m, n, depth, -2.0f, a.data() + std::size_t(p) * dc.lda, dc.lda, b.data() + p, ldb,
                         p == 0 ? 0.0f : 1.0f, want.data(), m);
            p += depth;
        }
        sgemm_small_braxen(zintu::ZINTU_NOTRANS, zintu::ZINTU_NOTRANS, m, n, dc.k, -2.0f, a.data(), dc.lda, b.data(),
                           ldb, 0.0f, c.data(), m);
        EXPECT_TRUE(bits_equal(c.data(), want.data(), c.size())) << "lda " << dc.lda << " k " << dc.k;
    }
}

// NT, TN and TT (code 3 counting as 2) run the framework exactly as the generic route does.
TEST(BraxenRoute, FrameworkCasesEqualTheGenericRoute) {
    const zintu::zintu_trans N = zintu::ZINTU_NOTRANS, T = zintu::ZINTU_TRANS_T, C = zintu::ZINTU_TRANS_C;
    const std::pair<zintu::zintu_trans, zintu::zintu_trans> pairs[] = {{N, T}, {N, C}, {T, N}, {C, N}, {T, T}, {C, T}};
    const int m = 29, n = 27, k = 35, ld = 40;
    const auto a = zintu_test::random_data<float>(ld * ld, 1), b = zintu_test::random_data<float>(ld * ld, 2);
    const auto c0 = zintu_test::random_data<float>(ld * n, 3);
    for (const auto& [ta, tb] : pairs) {
        auto generic = c0, braxen = c0;
        sgemm_small_generic_aarch64(ta, tb, m, n, k, 0.5f, a.data(), ld, b.data(), ld, 1.5f, generic.data(), ld);
        sgemm_small_braxen(ta, tb, m, n, k, 0.5f, a.data(), ld, b.data(), ld, 1.5f, braxen.data(), ld);
        EXPECT_TRUE(bits_equal(braxen.data(), generic.data(), braxen.size())) << ta << tb;
    }
}

}  // namespace
