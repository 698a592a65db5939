// The unrolled single-precision kernels of the small-matrix path: which instance each entry point
// takes for a piece, every instance of the four tables bit for bit against a scalar model of its
// update rule (with NaN in the operands' padding, guard pages behind them and canaries around C),
// the rounding that tells the rules apart, and sgemm_ end to end on shapes whose edges reach them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "level3/small/gemm_small.h"
#include "guarded_buffer.h"
#include "reference.h"
#include "unrolled/sgemm_unrolled.h"

namespace {

using namespace zintu::gemm;
using zintu_test::bits_equal;
using zintu_test::guarded_buffer;

constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();
constexpr float canary = 12345.0f;

enum class rule { two_case, six_case, middle };

// One transposition case: its table, how entries map to factors, and its entry point.
struct case_info {
    const char* name;
    bool trans_a, trans_b;
    const sgemm_unrolled_kernel_t* const* table;
    int half;     // instances per family
    int factors;  // largest factor
    rule inner;   // update rule of the depth-innermost family
    decltype(&sgemm_unrolled_NN) entry;
    int (*choose)(kernel_inttype, kernel_inttype, kernel_inttype);
};
const case_info cases[] = {
    {"NN", false, false, sgemm_unrolled_table_NN.data(), 64, 4, rule::two_case, sgemm_unrolled_NN,
     [](kernel_inttype m, kernel_inttype n, kernel_inttype k) { return sgemm_unrolled_entry(m, n, k); }},
    {"NT", false, true, sgemm_unrolled_table_NT.data(), 64, 4, rule::two_case, sgemm_unrolled_NT,
     [](kernel_inttype m, kernel_inttype n, kernel_inttype k) { return sgemm_unrolled_entry(m, n, k); }},
    {"TN", true, false, sgemm_unrolled_table_TN.data(), 64, 4, rule::six_case, sgemm_unrolled_TN,
     [](kernel_inttype m, kernel_inttype n, kernel_inttype k) { return sgemm_unrolled_entry(m, n, k); }},
    {"TT", true, true, sgemm_unrolled_table_TT.data(), 27, 3, rule::two_case, sgemm_unrolled_TT,
     [](kernel_inttype m, kernel_inttype n, kernel_inttype k) { return sgemm_unrolled_entry_TT(m, n, k); }},
};
const case_info& case_of(const char* name) {
    for (const case_info& c : cases)
        if (std::strcmp(c.name, name) == 0) return c;
    std::abort();
}

struct triple {
    int un, um, uk;
};
triple triple_of(const case_info& c, int entry) {
    const int i = entry % c.half, f = c.factors;
    return {i / (f * f) + 1, i / f % f + 1, i % f + 1};
}
bool is_tt(const case_info& c) { return c.trans_a && c.trans_b; }

// Operands of one call: A, B behind guard pages, padding rows NaN; C with canaries around the
// block (ldc = m + 2, one column before and after).
struct operands {
    int m, n, k, lda, ldb, ldc;
    guarded_buffer<float> a, b;
    std::vector<float> c;  // ldc * (n + 2), the block starts at column 1

    operands(const case_info& cs, int m_, int n_, int k_, std::uint32_t seed)
        : m(m_), n(n_), k(k_), lda((cs.trans_a ? k_ : m_) + 2), ldb((cs.trans_b ? n_ : k_) + 3), ldc(m_ + 2),
          a(std::size_t(lda) * ((cs.trans_a ? m_ : k_) - 1) + (cs.trans_a ? k_ : m_)),
          b(std::size_t(ldb) * ((cs.trans_b ? k_ : n_) - 1) + (cs.trans_b ? n_ : k_)),
          c(std::size_t(ldc) * (n_ + 2), canary) {
        fill(a.data(), a.size(), lda, cs.trans_a ? k : m, seed);
        fill(b.data(), b.size(), ldb, cs.trans_b ? n : k, seed + 1);
        const auto v = zintu_test::random_data<float>(std::size_t(m) * n, seed + 2);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) c_at(i, j) = v[std::size_t(i) + std::size_t(j) * m];
    }
    static void fill(float* x, std::size_t count, int ld, int rows, std::uint32_t seed) {
        const auto v = zintu_test::random_data<float>(count, seed);
        for (std::size_t i = 0; i < count; ++i) x[i] = int(i % ld) < rows ? v[i] : nan_f;
    }
    float& c_at(int i, int j) { return c[std::size_t(i) + std::size_t(j + 1) * ldc]; }
    float* c_block() { return c.data() + ldc; }
};

float op_a(const case_info& cs, const operands& o, int i, int l) {
    return cs.trans_a ? o.a[std::size_t(l) + std::size_t(i) * o.lda] : o.a[std::size_t(i) + std::size_t(l) * o.lda];
}
float op_b(const case_info& cs, const operands& o, int l, int j) {
    return cs.trans_b ? o.b[std::size_t(j) + std::size_t(l) * o.ldb] : o.b[std::size_t(l) + std::size_t(j) * o.ldb];
}

// The element rules, one element at a time in increasing depth.
std::vector<float> model(const case_info& cs, rule r, operands& o, float alpha, float beta) {
    std::vector<float> want = o.c;
    for (int j = 0; j < o.n; ++j)
        for (int i = 0; i < o.m; ++i) {
            float& c = want[std::size_t(i) + std::size_t(j + 1) * o.ldc];
            if (r == rule::middle) {
                float t = beta == 0.0f ? 0.0f : beta * c;
                for (int l = 0; l < o.k; ++l) {
                    const float x = is_tt(cs) ? op_b(cs, o, l, j) : op_a(cs, o, i, l);
                    const float y = is_tt(cs) ? op_a(cs, o, i, l) : op_b(cs, o, l, j);
                    t = std::fma(x, alpha * y, t);
                }
                c = t;
                continue;
            }
            float s = 0.0f;
            for (int l = 0; l < o.k; ++l) s = std::fma(op_a(cs, o, i, l), op_b(cs, o, l, j), s);
            if (r == rule::two_case || alpha != 1.0f) {
                if (r == rule::six_case && beta == 1.0f) {
                    c = std::fma(s, alpha, c);
                    continue;
                }
                s = alpha * s;
            } else if (beta == 1.0f) {
                c = c + s;
                continue;
            }
            c = beta == 0.0f ? s : std::fma(c, beta, s);
        }
    return want;
}

void run(const case_info& cs, int entry, operands& o, float alpha, float beta) {
    cs.table[entry](o.m, o.n, o.k, alpha, o.a.data(), unsigned(o.lda), o.b.data(), unsigned(o.ldb), beta,
                    o.c_block(), unsigned(o.ldc));
}
rule rule_of(const case_info& cs, int entry) { return entry < cs.half ? cs.inner : rule::middle; }

// ---- the choice of an instance ----

struct pick {
    const char* name;
    int m, n, k, entry;
};
TEST(UnrolledSgemmDispatch, WorkedExamples) {
    const pick picks[] = {
        // NN and NT: the depth-innermost half, then the depth-in-the-middle half from 64 on.
        {"NN", 1, 1, 1, 0}, {"NN", 1, 4, 8, 51}, {"NN", 5, 3, 8, 35}, {"NN", 3, 6, 9, 34}, {"NN", 24, 2, 5, 24},
        {"NN", 96, 3, 8, 47}, {"NN", 100, 3, 64, 35}, {"NN", 11, 4, 3, 64 + 54}, {"NN", 12, 1, 2, 64 + 9},
        {"NN", 20, 1, 1, 64}, {"NT", 7, 5, 2, 1}, {"NT", 8, 5, 2, 64 + 5}, {"NT", 8, 5, 4, 7},
        // TN
        {"TN", 7, 3, 8, 35}, {"TN", 3, 5, 7, 0}, {"TN", 8, 2, 2, 85}, {"TN", 16, 4, 3, 126}, {"TN", 20, 7, 16, 3},
        {"TN", 10, 3, 8, 39},
        // TT: factors up to 3, Un from the whole groups of four columns.
        {"TT", 4, 3, 8, 4}, {"TT", 8, 16, 3, 41}, {"TT", 12, 13, 8, 25}, {"TT", 7, 2, 1, 0}, {"TT", 8, 2, 1, 27 + 3}};
    for (const pick& p : picks) {
        const case_info& cs = case_of(p.name);
        EXPECT_EQ(cs.choose(p.m, p.n, p.k), p.entry) << p.name << " " << p.m << "x" << p.n << "x" << p.k;
    }
}

// Um from m: 1 below eight rows, then the factor of the whole groups of four (4 before 3 before 2).
TEST(UnrolledSgemmDispatch, RowGroupsOfFour) {
    const int um_by_group[13] = {1, 1, 2, 3, 4, 1, 3, 1, 4, 3, 2, 1, 4};
    for (int m = 1; m < 52; ++m)
        EXPECT_EQ(sgemm_unrolled_entry(m, 1, 5), 4 * (um_by_group[m / 4] - 1)) << m;
    // Columns and depth: n = 6 gives Un = 3, n = 5 1; k = 9 gives Uk = 3, 10 gives 2, 12 gives 4.
    EXPECT_EQ(sgemm_unrolled_entry(1, 6, 9), 16 * 2 + 2);
    EXPECT_EQ(sgemm_unrolled_entry(1, 5, 10), 1);
    EXPECT_EQ(sgemm_unrolled_entry(1, 1, 12), 3);
    // TT: n 0 to 3 columns in groups gives Un = 1; 24 columns (6 groups) 3, 32 (8 groups) 2.
    EXPECT_EQ(sgemm_unrolled_entry_TT(1, 3, 1), 0);
    EXPECT_EQ(sgemm_unrolled_entry_TT(1, 24, 1), 18);
    EXPECT_EQ(sgemm_unrolled_entry_TT(1, 32, 1), 9);
    EXPECT_EQ(sgemm_unrolled_entry_TT(4, 1, 4), 3 + 1);
}

// Every entry point, on every small piece: the chosen instance suits the sizes (its result is the
// element rule of its family over all of C) and the entry point runs exactly that instance.
TEST(UnrolledSgemmDispatch, EntryPointsComputeEveryPiece) {
    std::uint32_t seed = 1;
    for (const case_info& cs : cases)
        for (int m = 1; m <= 17; ++m)
            for (int n : {1, 2, 3, 4, 6, 13})
                for (int k : {1, 2, 3, 4, 6, 9, 12}) {
                    operands o(cs, m, n, k, seed++);
                    const int entry = cs.choose(m, n, k);
                    const float alpha = 0.75f, beta = m % 2 ? 0.0f : -1.5f;
                    const auto want = model(cs, rule_of(cs, entry), o, alpha, beta);
                    cs.entry(m, n, k, alpha, o.a.data(), o.lda, o.b.data(), o.ldb, beta, o.c_block(), o.ldc);
                    ASSERT_TRUE(bits_equal(o.c.data(), want.data(), want.size()))
                        << cs.name << " " << m << "x" << n << "x" << k << " entry " << entry;
                }
}

// ---- every instance ----

// Shapes that every instance of a case accepts: whole groups for all factors, and left-over rows
// (TT: columns) of 3, 1 and all of them.
struct shape {
    int m, n, k;
};
const shape row_shapes[] = {{51, 12, 12}, {49, 12, 12}, {2, 12, 12}};
const shape tt_shapes[] = {{6, 27, 6}, {12, 25, 6}, {6, 2, 6}};
struct scalars {
    float alpha, beta;
};
const scalars all_scalars[] = {{1.0f, 1.0f},   {-1.25f, 1.0f}, {1.0f, 0.0f},
                               {-1.25f, -0.0f}, {1.0f, 0.5f},   {-1.25f, 0.5f}};

TEST(UnrolledSgemmInstances, EveryInstanceFollowsItsElementRule) {
    std::uint32_t seed = 1000;
    for (const case_info& cs : cases) {
        for (int entry = 0; entry < 2 * cs.half; ++entry) {
            const triple t = triple_of(cs, entry);
            bool first_shape = true;
            for (const shape s : is_tt(cs) ? tt_shapes : row_shapes) {
                for (const scalars ab : all_scalars) {
                    // every pair on the first shape; alpha -1.25 with beta -0 and 0.5 on the others
                    if (!first_shape && (ab.alpha != -1.25f || ab.beta == 1.0f)) continue;
                    operands o(cs, s.m, s.n, s.k, seed++);
                    if (ab.beta == 0.0f)
                        for (int j = 0; j < s.n; ++j) o.c_at(j % s.m, j) = nan_f;  // not read
                    const auto want = model(cs, rule_of(cs, entry), o, ab.alpha, ab.beta);
                    run(cs, entry, o, ab.alpha, ab.beta);
                    ASSERT_TRUE(bits_equal(o.c.data(), want.data(), want.size()))
                        << cs.name << " entry " << entry << " <" << t.un << ", " << t.um << ", " << t.uk << "> "
                        << s.m << "x" << s.n << "x" << s.k << " alpha " << ab.alpha << " beta " << ab.beta;
                }
                first_shape = false;
            }
        }
    }
}

// All instances of one family give the same bits for one shape that they all accept, and the NN
// and NT families agree for the same values of op(B).
TEST(UnrolledSgemmInstances, SameBitsAcrossInstances) {
    for (const case_info& cs : cases)
        for (int family = 0; family < 2; ++family) {
            const shape s = is_tt(cs) ? tt_shapes[0] : row_shapes[0];
            std::vector<float> first;
            for (int i = 0; i < cs.half; ++i) {
                operands o(cs, s.m, s.n, s.k, 7);
                run(cs, family * cs.half + i, o, 0.5f, -2.0f);
                if (i == 0) first = o.c;
                ASSERT_TRUE(bits_equal(o.c.data(), first.data(), first.size())) << cs.name << " entry " << i;
            }
        }
    const case_info &nn = case_of("NN"), &nt = case_of("NT");
    for (int family = 0; family < 2; ++family) {
        operands a(nn, 13, 6, 12, 3), b(nt, 13, 6, 12, 3);
        for (int l = 0; l < 12; ++l)
            for (int j = 0; j < 6; ++j) b.b[std::size_t(j) + std::size_t(l) * b.ldb] = op_b(nn, a, l, j);
        b.c = a.c;
        run(nn, family * 64 + nn.choose(13, 6, 12) % 64, a, 0.5f, 1.0f);
        run(nt, family * 64 + nt.choose(13, 6, 12) % 64, b, 0.5f, 1.0f);
        EXPECT_TRUE(bits_equal(a.c.data(), b.c.data(), a.c.size())) << family;
    }
}

// ---- rounding witnesses ----

// k = 1, op(A) = 1 + 2^-23, op(B) = 1, beta = 1: the two-case rule rounds alpha*s before adding C,
// the six-case rule (TN depth innermost) adds it in one rounding.
TEST(UnrolledSgemmRounding, AlphaTimesSumBeforeC) {
    struct witness {
        const char* name;
        int m, n, entry;
        float alpha, beta, c, want;
    };
    const float e = std::ldexp(1.0f, -23);
    const witness ws[] = {
        {"NN", 12, 2, 16 + 8, 5.0f, 1.0f, -5.0f, 4 * e},  // <2, 3, 1>, a row block
        {"NN", 3, 1, 0, 5.0f, 1.0f, -5.0f, 4 * e},        // left-over rows
        {"NT", 1, 1, 0, 3.0f, 1.0f, -3.0f, 4 * e},
        {"TT", 1, 1, 0, 3.0f, 1.0f, -3.0f, 4 * e},
        {"TT", 2, 8, 9 + 3, 3.0f, 1.0f, -3.0f, 4 * e},    // <2, 2, 1>, a column block
        {"TN", 1, 1, 0, 3.0f, 1.0f, -3.0f, 3 * e},
        {"TN", 8, 1, 4, 3.0f, 1.0f, -3.0f, 3 * e},        // <1, 2, 1>, a row block
        {"TN", 1, 1, 0, 3.0f, 1.5f, -2.0f, 4 * e},
    };
    for (const witness& w : ws) {
        const case_info& cs = case_of(w.name);
        operands o(cs, w.m, w.n, 1, 1);
        for (int i = 0; i < w.m; ++i) o.a[std::size_t(i) * (cs.trans_a ? o.lda : 1)] = 1.0f + e;
        for (int j = 0; j < w.n; ++j) o.b[std::size_t(j) * (cs.trans_b ? 1 : o.ldb)] = 1.0f;
        for (int j = 0; j < w.n; ++j)
            for (int i = 0; i < w.m; ++i) o.c_at(i, j) = w.c;
        run(cs, w.entry, o, w.alpha, w.beta);
        for (int j = 0; j < w.n; ++j)
            for (int i = 0; i < w.m; ++i) EXPECT_EQ(o.c_at(i, j), w.want) << w.name << " " << i << "," << j;
    }
}

// Depth in the middle: alpha*op(B) (TT: alpha*op(A)) is rounded before the product is fused onto
// beta*C; the sum starts from +0 when beta is 0, so a product of -0 leaves +0.
TEST(UnrolledSgemmRounding, DepthInTheMiddle) {
    const float e = std::ldexp(1.0f, -23);
    for (const case_info& cs : cases) {
        const int entry = cs.half;  // <1, 1, 1>
        operands o(cs, 9, 1, 1, 2);
        // the scaled operand 3 * (1 + 2^-23) rounds to 3 + 2^-21; the other operand 1
        const bool scale_a = is_tt(cs);
        for (int i = 0; i < 9; ++i) o.a[std::size_t(i) * (cs.trans_a ? o.lda : 1)] = scale_a ? 1.0f + e : 1.0f;
        o.b[0] = scale_a ? 1.0f : 1.0f + e;
        for (int i = 0; i < 9; ++i) o.c_at(i, 0) = -3.0f;
        run(cs, entry, o, 3.0f, 1.0f);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(o.c_at(i, 0), 4 * e) << cs.name << " row " << i;

        operands z(cs, 9, 1, 1, 3);
        for (int i = 0; i < 9; ++i) z.a[std::size_t(i) * (cs.trans_a ? z.lda : 1)] = -0.0f;
        z.b[0] = 1.0f;
        for (int i = 0; i < 9; ++i) z.c_at(i, 0) = nan_f;
        run(cs, entry, z, 2.0f, -0.0f);
        for (int i = 0; i < 9; ++i) EXPECT_FALSE(std::signbit(z.c_at(i, 0))) << cs.name << " row " << i;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(z.c_at(i, 0), 0.0f) << cs.name << " row " << i;
    }
}

// A NaN beta reads C and makes every element NaN, in both families.
TEST(UnrolledSgemmRounding, NaNBeta) {
    for (const case_info& cs : cases)
        for (const int entry : {0, cs.half}) {
            operands o(cs, 10, 5, 3, 4);
            run(cs, entry, o, 1.0f, nan_f);
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 10; ++i) EXPECT_TRUE(std::isnan(o.c_at(i, j))) << cs.name << " " << entry;
            for (int i = 0; i < o.ldc; ++i) EXPECT_EQ(o.c[std::size_t(i)], canary);
        }
}

// ---- sgemm_ end to end ----

// Shapes whose edges in every dimension are pieces for the unrolled kernels, in every case.
TEST(UnrolledSgemmEndToEnd, EdgesAgainstReference) {
    const shape shapes[] = {{47, 45, 43}, {13, 7, 11}, {23, 14, 3}, {9, 26, 19}, {3, 2, 5}};
    std::uint32_t seed = 500;
    for (const shape s : shapes)
        for (char ta : {'N', 'T'})
            for (char tb : {'N', 'T'})
                for (const scalars ab : {scalars{1.0f, 0.0f}, scalars{-0.5f, 1.0f}, scalars{1.5f, 0.25f}}) {
                    const auto r = zintu_test::gemm_with_reference<float>(
                        ta, tb, s.m, s.n, s.k, ab.alpha, ab.beta, 1, 2, 3,
                        [](std::size_t n, std::uint32_t sd) { return zintu_test::random_data<float>(n, sd); }, seed++,
                        2);
                    EXPECT_TRUE(zintu_test::near(r.got.data(), r.want.data(), r.got.size(),
                                                 4 * zintu_test::gemm_tolerance<float>(s.k)))
                        << ta << tb << " " << s.m << "x" << s.n << "x" << s.k;
                }
}

// A product smaller than one register block is one piece: the small path gives the element
// rule's bits.
TEST(UnrolledSgemmEndToEnd, OnePieceBitExact) {
    const struct {
        const char* name;
        int m, n, k;
    } pieces[] = {{"NN", 11, 3, 7}, {"NN", 11, 3, 2}, {"NT", 9, 2, 2}, {"TN", 4, 2, 5}, {"TT", 3, 11, 7}};
    for (const auto& p : pieces) {
        const case_info& cs = case_of(p.name);
        operands o(cs, p.m, p.n, p.k, 9);
        const float alpha = -0.75f, beta = 1.25f;
        const auto want = model(cs, rule_of(cs, cs.choose(p.m, p.n, p.k)), o, alpha, beta);
        const auto code = [](bool trans) { return trans ? zintu::ZINTU_TRANS_T : zintu::ZINTU_NOTRANS; };
        sgemm_small_generic_aarch64(code(cs.trans_a), code(cs.trans_b), p.m, p.n, p.k, alpha, o.a.data(), o.lda,
                                    o.b.data(), o.ldb, beta, o.c_block(), o.ldc);
        EXPECT_TRUE(bits_equal(o.c.data(), want.data(), want.size())) << p.name;
    }
}

}  // namespace
