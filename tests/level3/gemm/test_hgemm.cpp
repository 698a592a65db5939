// Half-precision GEMM: hgemm_ on the path this process takes (FP16 kernel with both half-precision
// capability bits, single-precision kernel otherwise) against a scalar model of that path, bit for
// bit, and against hgemm_reference_ within half rounding; the other path in a child process whose
// feature text lacks asimdhp. hgemm_reference_ against an independent float model. Argument
// errors of both.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "half_model.h"
#include "kernel_check.h"
#include "reference.h"
#include "reference_twins.h"
#include "subprocess.h"
#include "xerbla_capture.h"
#include "zintu/blas.h"
#include "zintu/machine.h"

namespace {

using h16 = __fp16;
using zintu_test::half_fma;
using zintu_test::half_mul;

std::uint16_t bits(h16 x) {
    std::uint16_t b;
    std::memcpy(&b, &x, 2);
    return b;
}
h16 from_bits(std::uint16_t b) {
    h16 x;
    std::memcpy(&x, &b, 2);
    return x;
}
// Widening and rounding that use no conversion instruction.
float widen(h16 x) {
    return zintu_test::half_is_nan(bits(x)) ? NAN : float(zintu_test::half_value(bits(x)));
}
h16 narrow(float v) { return std::isnan(v) ? from_bits(0x7e00) : from_bits(zintu_test::half_round(double(v))); }

bool fp16_path() {
    const auto f = zintu::machine::get_cpu_features();
    return f.flags[zintu::machine::feature_fphp] && f.flags[zintu::machine::feature_asimdhp];
}

constexpr long depth_block = 1440;

// One product: op(A) m x k, op(B) k x n, C m x n with ldc = m + 1 (a gap row of NaN).
struct half_case {
    int m, n, k;
    char ta, tb;
    h16 alpha, beta;
    std::vector<h16> a, b, c;
    int lda, ldb, ldc;
    bool nota, notb;

    half_case(int m_, int n_, int k_, char ta_, char tb_, float alpha_, float beta_, std::uint32_t seed)
        : m(m_), n(n_), k(k_), ta(ta_), tb(tb_), alpha(narrow(alpha_)), beta(narrow(beta_)) {
        nota = (ta | 0x20) == 'n';
        notb = (tb | 0x20) == 'n';
        lda = (nota ? m : k) + 2;
        ldb = (notb ? k : n) + 1;
        ldc = m + 1;
        auto fill = [&](std::size_t count, std::uint32_t s) {
            std::vector<h16> v;
            for (float x : zintu_test::random_data<float>(count, s)) v.push_back(narrow(x));
            return v;
        };
        a = fill(std::size_t(lda) * (nota ? k : m) + 1, seed);
        b = fill(std::size_t(ldb) * (notb ? n : k) + 1, seed + 1);
        c = fill(std::size_t(ldc) * n + 1, seed + 2);
        if (beta_ == 0.0f && !c.empty()) c[0] = from_bits(0x7e00), c[c.size() / 2] = from_bits(0xfc00);
    }
    h16 A(long i, long p) const { return nota ? a[i + p * lda] : a[p + i * lda]; }
    h16 B(long p, long j) const { return notb ? b[p + j * ldb] : b[j + p * ldb]; }

    // The model of path fp16 (true: half kernel; false: single-precision kernel on widened
    // values) with depth blocks of `block`: beta at the first block only, C rounded to half at the
    // end of every block.
    std::vector<h16> model(bool fp16, long block = depth_block) const {
        std::vector<h16> out = c;
        const float fa = widen(alpha), fb = widen(beta);
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i) {
                h16& e = out[i + j * ldc];
                for (long p0 = 0; p0 < k; p0 += block) {
                    const long p1 = std::min<long>(k, p0 + block);
                    bool first = p0 == 0, zero = first && fb == 0.0f;
                    if (fp16) {
                        h16 acc = narrow(0.0f);
                        for (long p = p0; p < p1; ++p) acc = half_fma(A(i, p), B(p, j), acc);
                        const h16 b1 = first && !zero ? beta : narrow(1.0f);
                        e = half_fma(acc, alpha, half_mul(zero ? narrow(0.0f) : e, b1));
                    } else {
                        float s = 0.0f;
                        for (long p = p0; p < p1; ++p) s = std::fma(widen(A(i, p)), widen(B(p, j)), s);
                        const float cw = zero ? 0.0f : widen(e), bw = first && !zero ? fb : 1.0f;
                        // Rows of a whole group of four in their 12-row tile, or a remainder row.
                        const long tile_rows = std::min<long>(12, m - (i - i % 12)), r = i % 12;
                        const float v = r / 4 * 4 + 4 <= tile_rows ? std::fma(fa, s, bw * cw) : std::fma(bw, cw, fa * s);
                        e = narrow(v);
                    }
                }
            }
        return out;
    }

    std::vector<h16> run_library() const {
        std::vector<h16> out = c;
        ::gemm<h16>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, out.data(), &ldc);
        return out;
    }
    std::vector<h16> run_reference() const {
        std::vector<h16> out = c;
        ::gemm_reference<h16>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, out.data(), &ldc);
        return out;
    }
};

::testing::AssertionResult same_bits(const std::vector<h16>& got, const std::vector<h16>& want) {
    for (std::size_t i = 0; i < got.size(); ++i)
        if (bits(got[i]) != bits(want[i]))
            return ::testing::AssertionFailure() << "element " << i << ": got 0x" << std::hex << bits(got[i])
                                                 << ", want 0x" << bits(want[i]);
    return ::testing::AssertionSuccess();
}

struct shape {
    int m, n, k;
    char ta, tb;
};
// Panel remainders of both paths (A 24 / 12 wide, B 8 wide, depth granule 4), both row blocks of
// the FP16 path (m = 25), transposes.
const shape shapes[] = {{13, 9, 5, 'N', 'N'}, {25, 3, 17, 'T', 'N'}, {1, 1, 1, 'N', 'T'},
                        {30, 17, 40, 'T', 'T'}, {8, 16, 4, 'N', 'N'}, {49, 2, 3, 'n', 'c'}};

TEST(HgemmPaths, ModelOfThePathBitForBit) {
    const bool fp16 = fp16_path();
    for (const auto& s : shapes)
        for (const float beta : {0.0f, 1.0f, -0.75f}) {
            const half_case hc(s.m, s.n, s.k, s.ta, s.tb, 1.25f, beta, std::uint32_t(s.m * 7 + s.k));
            EXPECT_TRUE(same_bits(hc.run_library(), hc.model(fp16)))
                << (fp16 ? "FP16 " : "single ") << s.m << "x" << s.n << "x" << s.k << " " << s.ta << s.tb << " beta "
                << beta;
        }
}

// One depth block up to 1440, two from 1441 on: C is rounded to half between them on the
// single-precision path, so its result differs from one rounding at the end.
TEST(HgemmPaths, DepthBlockEdge) {
    const bool fp16 = fp16_path();
    for (const int k : {1440, 1441}) {
        const half_case hc(14, 3, k, 'T', 'N', 0.5f, 0.5f, 90);
        const auto got = hc.run_library();
        EXPECT_TRUE(same_bits(got, hc.model(fp16))) << "k " << k;
        if (!fp16) {
            const bool one_rounding = same_bits(got, hc.model(false, 1 << 30));
            EXPECT_EQ(one_rounding, k == 1440) << "k " << k;
        }
    }
}

// k = 0 or alpha = 0: the driver is not entered; beta 0 gives +0 even over NaN and infinity,
// beta 1 leaves C bit for bit, another beta gives the correctly rounded product.
TEST(HgemmPaths, NothingToMultiply) {
    for (const auto& [k, alpha] : {std::pair{0, 1.0f}, std::pair{5, 0.0f}, std::pair{5, -0.0f}}) {
        for (const float beta : {0.0f, 1.0f, 2.0f, -0.3f}) {
            half_case hc(7, 3, k == 0 ? 1 : k, 'N', 'N', alpha, beta, 5);
            hc.k = k;
            hc.c[1] = from_bits(0x7c00);  // infinity
            const auto got = hc.run_library();
            std::vector<h16> want = hc.c;
            for (int j = 0; j < hc.n; ++j)
                for (int i = 0; i < hc.m; ++i) {
                    h16& w = want[i + j * hc.ldc];
                    if (beta == 0.0f) w = from_bits(0);
                    else if (beta != 1.0f) w = from_bits(zintu_test::half_multiply(bits(w), bits(hc.beta)));
                }
            EXPECT_TRUE(same_bits(got, want)) << "k " << k << " alpha " << alpha << " beta " << beta;
        }
    }
}

TEST(HgemmPaths, WithinRoundingOfTheReference) {
    for (const auto& s : shapes) {
        const half_case hc(s.m, s.n, s.k, s.ta, s.tb, -0.5f, 0.25f, 77);
        const auto got = hc.run_library(), want = hc.run_reference();
        for (int j = 0; j < s.n; ++j)
            for (int i = 0; i < s.m; ++i) {
                const float g = widen(got[i + j * hc.ldc]), w = widen(want[i + j * hc.ldc]);
                EXPECT_NEAR(g, w, std::ldexp(float(s.k + 2), -9)) << s.m << "x" << s.n << "x" << s.k << " (" << i
                                                                  << "," << j << ")";
            }
    }
}

// The other path: a child whose feature text has fphp but not asimdhp takes the single-precision
// path (both bits are needed for the FP16 kernel) and must match that model.
TEST(HgemmPaths, SinglePrecisionPathWithoutAsimdhp) {
    const auto r = zintu_test::run_process(
        {zintu_test::test_program("test_hgemm"), "--gtest_filter=HgemmPaths.*-HgemmPaths.SinglePrecisionPath*"},
        {{"ZINTU_FEATURES", "fp asimd fphp"}, {"ZINTU_EXPECT_SINGLE_PATH", "1"}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

TEST(HgemmPaths, ChildSeesTheFeatureText) {
    if (!std::getenv("ZINTU_EXPECT_SINGLE_PATH")) GTEST_SKIP() << "only in the child process";
    EXPECT_FALSE(fp16_path());
}

// ---------------------------------------------------------------------------------------------
// Argument errors of hgemm_ and hgemm_reference_.

using routine = int (*)(const char*, const char*, const int*, const int*, const int*, const h16*, const h16*,
                        const int*, const h16*, const int*, const h16*, h16*, const int*);
int call_hgemm(const char* ta, const char* tb, const int* m, const int* n, const int* k, const h16* al, const h16* a,
               const int* lda, const h16* b, const int* ldb, const h16* be, h16* c, const int* ldc) {
    hgemm_(ta, tb, m, n, k, al, a, lda, b, ldb, be, c, ldc);
    return 0;
}

TEST(HgemmArguments, FirstBadArgumentReported) {
    struct row {
        char ta, tb;
        int m, n, k, lda, ldb, ldc, info;
    } rows[] = {
        {'X', 'N', -1, 2, 2, 2, 2, 2, 1}, {'N', 'X', 2, 2, 2, 2, 2, 2, 2}, {'N', 'N', -1, -1, -1, 1, 1, 1, 3},
        {'N', 'N', 2, -1, 2, 2, 2, 2, 4}, {'N', 'N', 2, 2, -1, 2, 2, 2, 5}, {'N', 'N', 5, 2, 2, 4, 2, 5, 8},
        {'T', 'N', 5, 2, 5, 4, 5, 5, 8},  {'N', 'T', 2, 3, 2, 2, 2, 2, 10}, {'N', 'N', 0, 2, 2, 1, 2, 0, 13},
    };
    const routine routines[] = {&call_hgemm, &hgemm_reference_};
    for (const routine f : routines)
        for (const auto& r : rows) {
            std::vector<h16> a(64), b(64), c(64, narrow(3.0f));
            const h16 one = narrow(1.0f), zero = narrow(0.0f);
            zintu_test::xerbla_reset();
            f(&r.ta, &r.tb, &r.m, &r.n, &r.k, &one, a.data(), &r.lda, b.data(), &r.ldb, &zero, c.data(), &r.ldc);
            ASSERT_EQ(zintu_test::xerbla_calls().size(), 1u) << r.info;
            EXPECT_EQ(zintu_test::xerbla_calls()[0].name, "HGEMM ");
            EXPECT_EQ(zintu_test::xerbla_calls()[0].info, r.info);
            for (h16 x : c) EXPECT_EQ(bits(x), bits(narrow(3.0f)));
        }
}

// ---------------------------------------------------------------------------------------------
// hgemm_reference_ against an independent float model (conversions by bit patterns).

std::vector<h16> reference_model(const half_case& hc) {
    std::vector<h16> out = hc.c;
    const float alpha = widen(hc.alpha), beta = widen(hc.beta);
    auto C = [&](long i, long j) -> h16& { return out[i + j * hc.ldc]; };
    if (hc.m == 0 || hc.n == 0) return out;
    if (alpha == 0.0f) {
        if (beta == 1.0f) return out;
        for (long j = 0; j < hc.n; ++j)
            for (long i = 0; i < hc.m; ++i) C(i, j) = beta == 0.0f ? from_bits(0) : narrow(beta * widen(C(i, j)));
        return out;
    }
    if (hc.k == 0 && beta == 1.0f) return out;
    for (long j = 0; j < hc.n; ++j) {
        if (hc.nota) {
            for (long i = 0; i < hc.m; ++i)
                if (beta == 0.0f) C(i, j) = from_bits(0);
                else if (beta != 1.0f) C(i, j) = narrow(beta * widen(C(i, j)));
            for (long l = 0; l < hc.k; ++l) {
                const float bl = widen(hc.B(l, j));
                if (bl == 0.0f) continue;
                const float t = widen(narrow(alpha * bl));
                for (long i = 0; i < hc.m; ++i) C(i, j) = narrow(widen(C(i, j)) + widen(hc.A(i, l)) * t);
            }
        } else {
            for (long i = 0; i < hc.m; ++i) {
                h16 t = from_bits(0);
                for (long l = 0; l < hc.k; ++l) t = narrow(widen(t) + widen(hc.A(i, l)) * widen(hc.B(l, j)));
                C(i, j) = beta == 0.0f ? narrow(alpha * widen(t)) : narrow(alpha * widen(t) + beta * widen(C(i, j)));
            }
        }
    }
    return out;
}

TEST(HgemmReference, IndependentFloatModel) {
    for (const auto& s : shapes)
        for (const float alpha : {0.0f, 1.5f})
            for (const float beta : {0.0f, 1.0f, 0.5f}) {
                half_case hc(s.m, s.n, s.k, s.ta, s.tb, alpha, beta, 31);
                hc.b[2] = narrow(0.0f);  // a skipped rank-1 step in the column form
                EXPECT_TRUE(same_bits(hc.run_reference(), reference_model(hc)))
                    << s.m << "x" << s.n << "x" << s.k << " " << s.ta << s.tb << " alpha " << alpha << " beta "
                    << beta;
                hc.k = 0;
                EXPECT_TRUE(same_bits(hc.run_reference(), reference_model(hc))) << "k 0";
            }
}

// The column form skips a zero multiplier, so an infinity in A's column does not reach C; the dot
// form multiplies it (0 times infinity is NaN).
TEST(HgemmReference, ZeroMultiplierSkipsItsStep) {
    for (const char ta : {'N', 'T'}) {
        half_case hc(2, 1, 2, ta, 'N', 1.0f, 0.0f, 3);
        for (auto& x : hc.b) x = narrow(0.0f);
        hc.b[1] = narrow(1.0f);            // B(1, 0) = 1, B(0, 0) = 0
        for (auto& x : hc.a) x = narrow(1.0f);
        hc.a[0] = from_bits(0x7c00);  // A(0, 0) in both layouts
        const auto got = hc.run_reference();
        EXPECT_EQ(std::isnan(widen(got[0])), ta == 'T') << ta;
    }
}

}  // namespace
