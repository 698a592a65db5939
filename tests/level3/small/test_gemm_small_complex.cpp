// The single-complex small path: the nine register-tile kernels against a scalar fma model (bit
// for bit, guard bytes around C, guard pages behind A and B) over their depth blocks, repeated
// pairs and idle row groups, and cgemm_ end to end per transposition pair against the reference
// routine on the generic and tevane_m4 targets.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "level3/small/gemm_small.h"
#include "guarded_buffer.h"
#include "reference.h"
#include "subprocess.h"

namespace {

using cf = std::complex<float>;
using zintu_test::bits_equal;
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

using kernel_fn = void(kernel_inttype, kernel_inttype, kernel_inttype, cf, const cf*, kernel_inttype, const cf*,
                       kernel_inttype, cf, cf*, kernel_inttype);

// One kernel: its operations on A and B (0 as stored, 1 transposed, 2 conjugate transposed), its
// depth blocks (the whole depth below whole_below, else blocks of `size`), whether a beta-0 result
// is stored as t + 0, and its column granule.
struct kernel_kind {
    const char* name;
    kernel_fn* kernel;
    int op_a, op_b;
    int whole_below, size;
    bool plus_zero;
    int granule;
};
const kernel_kind kinds[] = {
    {"NN", cgemm_small_kernel_NN_nmk, 0, 0, 72, 48, false, 2},
    {"NT", cgemm_small_kernel_NT_nmk, 0, 1, 61, 60, true, 2},
    {"NC", cgemm_small_kernel_NC_nmk, 0, 2, 61, 60, true, 2},
    {"TN", cgemm_small_kernel_TN_nmk, 1, 0, 300, 256, true, 2},
    {"CN", cgemm_small_kernel_CN_nmk, 2, 0, 300, 256, true, 2},
    {"TT", cgemm_small_kernel_TT_mnk, 1, 1, 192, 160, false, 4},
    {"CT", cgemm_small_kernel_CT_mnk, 2, 1, 192, 160, false, 4},
    {"TC", cgemm_small_kernel_TC_mnk, 1, 2, 192, 160, false, 4},
    {"CC", cgemm_small_kernel_CC_mnk, 2, 2, 192, 160, false, 4},
};

const cf& stored(const cf* x, int ld, bool trans, int r, int c) { return trans ? x[c + r * ld] : x[r + c * ld]; }

// The kernel's arithmetic for every element, depth block by depth block.
void kernel_model(const kernel_kind& kk, int m, int n, int k, cf alpha, const cf* A, int lda, const cf* B, int ldb,
                  cf beta, cf* C, int ldc) {
    const bool ca = kk.op_a == 2, cb = kk.op_b == 2;
    const float s_arbi = cb ? -1.0f : 1.0f, s_aibi = ca != cb ? 1.0f : -1.0f, s_aibr = ca ? -1.0f : 1.0f;
    const bool beta_zero = beta.real() == 0.0f && beta.imag() == 0.0f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            cf& c = C[i + j * ldc];
            for (int p0 = 0; p0 < k;) {
                const int kc = p0 == 0 ? (k < kk.whole_below ? k : kk.size) : std::min(kk.size, k - p0);
                float re = 0, im = 0;
                for (int p = p0; p < p0 + kc; ++p) {
                    const cf a = stored(A, lda, kk.op_a != 0, i, p), b = stored(B, ldb, kk.op_b != 0, p, j);
                    re = std::fma(a.real(), b.real(), re);
                    im = std::fma(s_arbi * a.real(), b.imag(), im);
                    re = std::fma(s_aibi * a.imag(), b.imag(), re);
                    im = std::fma(s_aibr * a.imag(), b.real(), im);
                }
                float tr = std::fma(-im, alpha.imag(), re * alpha.real());
                float ti = std::fma(im, alpha.real(), re * alpha.imag());
                if (p0 > 0) {
                    tr = tr + c.real(), ti = ti + c.imag();
                } else if (beta_zero) {
                    if (kk.plus_zero) tr = tr + 0.0f, ti = ti + 0.0f;
                } else {
                    tr = std::fma(c.real(), beta.real(), tr);
                    ti = std::fma(c.real(), beta.imag(), ti);
                    tr = std::fma(-c.imag(), beta.imag(), tr);
                    ti = std::fma(c.imag(), beta.real(), ti);
                }
                c = {tr, ti};
                p0 += kc;
            }
        }
}

// Stored extent of an operand whose op() is rows x cols, ending with its last element.
std::size_t extent(bool trans, int rows, int cols, int ld) {
    return trans ? std::size_t(rows - 1) * ld + cols : std::size_t(cols - 1) * ld + rows;
}

void check_kernel(const kernel_kind& kk, int m, int n, int k, cf alpha, cf beta, bool nan_in_c = false) {
    const bool ta = kk.op_a != 0, tb = kk.op_b != 0;
    const int lda = (ta ? k : m) + 1, ldb = (tb ? n : k) + 2, ldc = m + 3, margin = 4;
    zintu_test::guarded_buffer<cf> a(extent(ta, m, k, lda)), b(extent(tb, k, n, ldb));
    const auto ad = zintu_test::random_data<cf>(a.size(), 11), bd = zintu_test::random_data<cf>(b.size(), 12);
    std::copy(ad.begin(), ad.end(), a.data());
    std::copy(bd.begin(), bd.end(), b.data());
    auto c = zintu_test::random_data<cf>(std::size_t(ldc) * n + 2 * margin, 13);
    if (nan_in_c)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) c[margin + i + j * ldc] = {nan_f, nan_f};
    auto want = c;
    kernel_model(kk, m, n, k, alpha, a.data(), lda, b.data(), ldb, beta, want.data() + margin, ldc);
    kk.kernel(m, n, k, alpha, a.data(), lda, b.data(), ldb, beta, c.data() + margin, ldc);
    EXPECT_TRUE(bits_equal(c.data(), want.data(), c.size())) << kk.name << " " << m << "x" << n << "x" << k;
}

// Depths around each kernel's blocks and tails, heights with idle row groups, widths with
// repeated pairs and several column tiles.
TEST(SmallComplexKernels, MatchTheModel) {
    const cf alpha(0.75f, -1.25f), beta(-0.5f, 0.25f);
    for (const kernel_kind& kk : kinds) {
        std::vector<int> depths = {1, 2, 3, 4, 5, 7, 8};
        depths.push_back(kk.whole_below - 1);
        depths.push_back(kk.whole_below);
        for (int k : depths)
            for (int m : {4, 12}) check_kernel(kk, m, kk.granule == 2 ? 6 : 8, k, alpha, beta);
        for (int m : {4, 8, 12, 20})
            for (int n : kk.granule == 2 ? std::vector<int>{2, 4, 6, 8, 10, 62} : std::vector<int>{4, 8, 12})
                check_kernel(kk, m, n, 9, alpha, beta);
    }
}

// Blocks of the blocked other dimension (m for NN, TN and CN, n for the others).
TEST(SmallComplexKernels, SecondDimensionBlocks) {
    const cf alpha(1.0f, 0.5f), beta(2.0f, 0.0f);
    check_kernel(kinds[0], 76, 2, 3, alpha, beta);   // NN: m blocks 48, 28
    check_kernel(kinds[1], 4, 122, 2, alpha, beta);  // NT: n blocks 60, 60, 2
    check_kernel(kinds[3], 304, 2, 2, alpha, beta);  // TN: m blocks 256, 48
    check_kernel(kinds[5], 4, 196, 2, alpha, beta);  // TT: n blocks 160, 36
}

// beta 0 does not read C (NaN there does not survive); beta (NaN, 0) is not zero; beta 1 and
// alpha 1 take the general formulas.
TEST(SmallComplexKernels, BetaClasses) {
    for (const kernel_kind& kk : kinds) {
        check_kernel(kk, 8, 4, 5, {1.0f, 0.0f}, {0.0f, -0.0f}, true);
        check_kernel(kk, 8, 4, kk.whole_below + 3, {-1.0f, 2.0f}, {0.0f, 0.0f}, true);
        check_kernel(kk, 8, 4, 5, {1.0f, 0.0f}, {1.0f, 0.0f});
        check_kernel(kk, 4, 4, 2, {1.0f, 0.0f}, {nan_f, 0.0f});
    }
}

// ---- the split and the whole road through cgemm_ ----

struct e2e_shape {
    int m, n, k;
};

TEST(SmallCgemm, EveryPairAgainstReference) {
    const e2e_shape shapes[] = {{3, 5, 4}, {6, 3, 7}, {8, 6, 5}, {13, 7, 9}, {24, 24, 24}, {4, 1, 6}, {9, 11, 73}};
    std::uint32_t seed = 1;
    for (const e2e_shape s : shapes)
        for (char ta : {'N', 'T', 'C'})
            for (char tb : {'N', 'T', 'C'})
                for (const auto& ab : {std::pair{cf(1, 0), cf(0, 0)}, std::pair{cf(0.5f, -2), cf(1, 0.5f)}}) {
                    const auto r = zintu_test::gemm_with_reference<cf>(
                        ta, tb, s.m, s.n, s.k, ab.first, ab.second, 1, 2, 3,
                        [](std::size_t n, std::uint32_t sd) { return zintu_test::random_data<cf>(n, sd); }, seed++, 2);
                    EXPECT_TRUE(zintu_test::near(r.got.data(), r.want.data(), r.got.size(),
                                                 8 * zintu_test::gemm_tolerance<cf>(s.k)))
                        << ta << tb << " " << s.m << "x" << s.n << "x" << s.k;
                }
}

// Whole tiles through the entry point: exactly the kernel's arithmetic.
TEST(SmallCgemm, WholeTilesBitExact) {
    const int m = 8, n = 8, k = 11;
    const char letters[] = {'N', 'T', 'C'};
    for (const kernel_kind& kk : kinds) {
        const char ta = letters[kk.op_a], tb = letters[kk.op_b];
        const int lda = 12, ldb = 13, ldc = 9;
        const auto a = zintu_test::random_data<cf>(lda * 12, 1), b = zintu_test::random_data<cf>(ldb * 12, 2);
        auto c = zintu_test::random_data<cf>(ldc * n, 3), want = c;
        const cf alpha(1.5f, 0.5f), beta(0.25f, -1.0f);
        kernel_model(kk, m, n, k, alpha, a.data(), lda, b.data(), ldb, beta, want.data(), ldc);
        ::gemm<cf>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
        EXPECT_TRUE(bits_equal(c.data(), want.data(), c.size())) << kk.name;
    }
}

TEST(SmallCgemm, InvalidPairIsFatal) {
    std::vector<cf> x(16);
    EXPECT_DEATH(zintu::gemm::cgemm_small_vanilla(zintu::zintu_trans(4), zintu::ZINTU_NOTRANS, 4, 4, 4, cf(1), x.data(),
                                                  4, x.data(), 4, cf(0), x.data(), 4),
                 "valid_code");
}

TEST(SmallCgemm, TevaneTarget) {
    if (std::getenv("ZINTU_TARGET")) GTEST_SKIP() << "already the child";
    const auto r = zintu_test::run_process(
        {zintu_test::test_program("test_gemm_small_complex"), "--gtest_filter=SmallCgemm.Every*:SmallCgemm.Whole*"},
        {{"ZINTU_TARGET", "ZINTU_TEVANE_M4"}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 2 tests"), std::string::npos) << r.out;
}

}  // namespace
