// The unrolled single-complex kernels: the dispatch rule and the nine tables, every instance of
// every pair bit for bit against a scalar fma model of its sums and of its finishing (with NaN
// around the blocks and in the unread parts of the operands), a table of rounding witnesses that
// tells the finishing forms apart, the NN path for row counts divisible by 8 against the table
// instances it stands for, the edges of sizes and beta, and cgemm_ end to end for the nine pairs
// against the reference routine on shapes whose edges go through these kernels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "level3/small/gemm_small.h"
#include "reference.h"
#include "reference_twins.h"
#include "unrolled/cgemm_unrolled.h"

namespace {

using cf = std::complex<float>;
using zintu_test::bits_equal;
using namespace zintu::gemm;
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

const char pairs[9][3] = {"NN", "NT", "NC", "TN", "TT", "TC", "CN", "CT", "CC"};

cgemm_unrolled_fn* entry(char ta, char tb) {
    cgemm_unrolled_fn* const entries[9] = {cgemm_unrolled_NN, cgemm_unrolled_NT, cgemm_unrolled_NC,
                                           cgemm_unrolled_TN, cgemm_unrolled_TT, cgemm_unrolled_TC,
                                           cgemm_unrolled_CN, cgemm_unrolled_CT, cgemm_unrolled_CC};
    auto index = [](char t) { return t == 'N' ? 0 : t == 'T' ? 1 : 2; };
    return entries[3 * index(ta) + index(tb)];
}

// ---- the model ----

// How an instance finishes an element: t = alpha*s by form 1 (products with si rounded first) or
// form 2 (products with sr rounded first) per part, or alpha*s folded into C (paired rows).
enum class form { one, two };
struct finish_kind {
    bool paired;
    form re, im;
};

enum class beta_kind { one, zero, general };
beta_kind classify(cf beta) {
    if (beta.imag() == 0.0f && beta.real() == 1.0f) return beta_kind::one;
    if (beta.real() == 0.0f && beta.imag() == 0.0f) return beta_kind::zero;
    return beta_kind::general;
}

// The finishing of element column jj of an instance (Un, Um) of pair (ta, tb) under beta.
finish_kind expected_finish(char ta, char tb, int un, int um, beta_kind bk, int jj) {
    const bool paired = ta == 'N' && ((tb == 'N' && (um == 2 || um == 4)) || (tb != 'N' && um == 4));
    if (paired) return {true, form::two, form::two};
    if (bk == beta_kind::general && un == 4 && um == 1 && (ta == 'N' || tb == 'C'))
        return {false, form::two, form::one};
    if (bk == beta_kind::zero && un == 4 && um == 4 && ta != 'N' && tb == 'C' && jj == 0)
        return {false, form::two, form::two};
    return {false, form::one, form::one};
}

const cf& op_elem(const cf* x, std::size_t ld, char t, std::size_t r, std::size_t c) {
    return t == 'N' ? x[r + c * ld] : x[c + r * ld];
}

// C := alpha*op(A)*op(B) + beta*C with the element arithmetic of the instance (un, um) of the pair;
// finish(jj) gives the finishing of column jj of a block.
template <class Finish>
void model(char ta, char tb, int un, int m, int n, int k, cf alpha, const cf* A, std::size_t lda, const cf* B,
           std::size_t ldb, cf beta, cf* C, std::size_t ldc, Finish finish) {
    const bool ca = ta == 'C', cb = tb == 'C';
    const float s_aibi = ca == cb ? -1.0f : 1.0f, s_arbi = cb ? -1.0f : 1.0f, s_aibr = ca ? -1.0f : 1.0f;
    const beta_kind bk = classify(beta);
    const float ar = alpha.real(), ai = alpha.imag(), br = beta.real(), bi = beta.imag();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            float sr = 0.0f, si = 0.0f;
            for (int p = 0; p < k; ++p) {
                const cf a = op_elem(A, lda, ta, i, p);
                const cf b = op_elem(B, ldb, tb == 'N' ? 'N' : 'T', p, j);
                sr = std::fma(a.real(), b.real(), sr);
                sr = std::fma(s_aibi * a.imag(), b.imag(), sr);
                si = std::fma(s_arbi * a.real(), b.imag(), si);
                si = std::fma(s_aibr * a.imag(), b.real(), si);
            }
            cf& c = C[i + j * ldc];
            const finish_kind f = finish(j % un);
            float cr = 0.0f, cim = 0.0f;
            if (bk != beta_kind::zero) cr = c.real(), cim = c.imag();
            float outr, outi;
            if (f.paired && bk != beta_kind::general) {
                outr = std::fma(-ai, si, std::fma(ar, sr, cr));
                outi = std::fma(ar, si, std::fma(ai, sr, cim));
            } else {
                const float tr = f.re == form::one ? std::fma(ar, sr, -(ai * si)) : std::fma(-ai, si, ar * sr);
                const float ti = f.im == form::one ? std::fma(ai, sr, ar * si) : std::fma(ar, si, ai * sr);
                if (bk == beta_kind::one)
                    outr = cr + tr, outi = cim + ti;
                else if (bk == beta_kind::zero)
                    outr = tr, outi = ti;
                else
                    outr = std::fma(-bi, cim, std::fma(br, cr, tr)), outi = std::fma(br, cim, std::fma(bi, cr, ti));
            }
            c = {outr, outi};
        }
}

// ---- one call on padded operands ----

// Operands with leading dimensions beyond their least values; everything the product must not
// read (the slack rows, and a margin before and after) holds NaN, and C's slack and margins hold
// NaN that must survive unchanged.
struct operands {
    char ta, tb;
    int m, n, k;
    std::size_t lda, ldb, ldc;
    static constexpr std::size_t margin = 5;
    std::vector<cf> a, b, c;

    operands(char ta_, char tb_, int m_, int n_, int k_, std::uint32_t seed)
        : ta(ta_), tb(tb_), m(m_), n(n_), k(k_) {
        const int ar = ta == 'N' ? m : k, ac = ta == 'N' ? k : m;  // stored shapes
        const int br = tb == 'N' ? k : n, bc = tb == 'N' ? n : k;
        lda = std::size_t(std::max(ar, 0)) + 2, ldb = std::size_t(std::max(br, 0)) + 3;
        ldc = std::size_t(std::max(m, 0)) + 1;
        a = fill(ar, ac, lda, seed), b = fill(br, bc, ldb, seed + 1), c = fill(m, n, ldc, seed + 2);
    }
    static std::vector<cf> fill(int rows, int cols, std::size_t ld, std::uint32_t seed) {
        const std::size_t cols_ = std::size_t(std::max(cols, 0));
        std::vector<cf> v(2 * margin + ld * cols_, cf(nan_f, nan_f));
        const auto r = zintu_test::random_data<cf>(ld * cols_, seed);
        for (std::size_t j = 0; j < cols_; ++j)
            for (int i = 0; i < rows; ++i) v[margin + i + j * ld] = r[i + j * ld];
        return v;
    }
    const cf* A() const { return a.data() + margin; }
    const cf* B() const { return b.data() + margin; }
    cf* C() { return c.data() + margin; }
};

// The instance at table slot s of pair (ta, tb) on an m by n by k product against the model.
::testing::AssertionResult instance_matches(char ta, char tb, int slot, int m, int n, int k, cf alpha, cf beta,
                                            std::uint32_t seed) {
    const int un = (slot >> 4) + 1, um = ((slot >> 2) & 3) + 1;
    operands got(ta, tb, m, n, k, seed);
    std::vector<cf> want = got.c;
    const beta_kind bk = classify(beta);
    model(ta, tb, un, m, n, k, alpha, got.A(), got.lda, got.B(), got.ldb, beta, want.data() + operands::margin,
          got.ldc, [&](int jj) { return expected_finish(ta, tb, un, um, bk, jj); });
    cgemm_unrolled_instances(ta, tb)[slot](m, n, k, alpha, got.A(), got.lda, got.B(), got.ldb, beta, got.C(), got.ldc);
    auto r = bits_equal(got.c.data(), want.data(), want.size());
    if (!r) r << " " << ta << tb << " slot " << slot << " " << m << "x" << n << "x" << k << " beta " << beta;
    return r;
}

const cf betas[] = {{1.0f, 0.0f}, {1.0f, -0.0f}, {0.0f, 0.0f}, {-0.0f, -0.0f}, {0.5f, -0.75f}, {2.0f, 0.0f},
                    {0.0f, 1.0f}, {1.0f, 1e-30f}};

// ---- dispatch ----

TEST(UnrolledCgemmDispatch, DigitsAndSlots) {
    struct row {
        std::int64_t size;
        int digit;
    };
    const row digits[] = {{12, 3}, {6, 2}, {9, 2}, {10, 1}, {7, 0}, {1, 0}, {0, 3}, {-1, 0}, {-2, 1}, {-3, 2},
                          {-4, 3}, {-6, 2}, {-12, 3}, {std::numeric_limits<std::int64_t>::min(), 3},
                          {std::numeric_limits<std::int64_t>::max(), 0}, {std::numeric_limits<std::int64_t>::max() - 1, 2},
                          {(std::int64_t(1) << 32) + 4, 3}};
    for (const row& r : digits) EXPECT_EQ(cgemm_unrolled_digit(r.size), r.digit) << r.size;
    struct shape {
        std::int64_t m, n, k;
        int slot;
    };
    const shape shapes[] = {{6, 12, 5, 56}, {0, 0, 0, 63}, {9, 9, 8, 43}, {2, 3, 4, 39}, {6, 9, 5, 40},
                            {8, 6, 10, 45}, {5, 7, 9, 2}, {7, 1, 1, 0}, {4, 4, 4, 63}, {6, 5, 8, 11},
                            {3, 8, 1, 56}, {12, 2, 7, 28}, {2, 12, 9, 54}, {5, 6, 7, 32}, {12, 2, 9, 30}};
    for (const shape& s : shapes) EXPECT_EQ(cgemm_unrolled_slot(s.m, s.n, s.k), s.slot) << s.m << " " << s.n;
}

// Every table has 64 different instances, and no two tables share one; each entry goes to the
// instance of its sizes' slot.
TEST(UnrolledCgemmDispatch, TablesAndEntries) {
    std::set<cgemm_unrolled_fn*> all;
    for (const auto& p : pairs)
        for (cgemm_unrolled_fn* f : cgemm_unrolled_instances(p[0], p[1])) {
            ASSERT_NE(f, nullptr);
            all.insert(f);
        }
    EXPECT_EQ(all.size(), 9u * 64u);

    const int shapes[][3] = {{3, 20, 19}, {5, 6, 7}, {6, 10, 9}, {12, 2, 7}, {9, 9, 8}, {4, 3, 2}, {2, 12, 9}};
    std::uint32_t seed = 100;
    for (const auto& p : pairs)
        for (const auto& s : shapes)
            for (cf beta : {cf(1, 0), cf(0, 0), cf(0.5f, -0.75f)}) {
                operands via_entry(p[0], p[1], s[0], s[1], s[2], seed), via_table = via_entry;
                entry(p[0], p[1])(s[0], s[1], s[2], {0.75f, -1.25f}, via_entry.A(), via_entry.lda, via_entry.B(),
                                  via_entry.ldb, beta, via_entry.C(), via_entry.ldc);
                cgemm_unrolled_instances(p[0], p[1])[cgemm_unrolled_slot(s[0], s[1], s[2])](
                    s[0], s[1], s[2], {0.75f, -1.25f}, via_table.A(), via_table.lda, via_table.B(), via_table.ldb,
                    beta, via_table.C(), via_table.ldc);
                EXPECT_TRUE(bits_equal(via_entry.c.data(), via_table.c.data(), via_table.c.size())) << p;
                EXPECT_TRUE(instance_matches(p[0], p[1], cgemm_unrolled_slot(s[0], s[1], s[2]), s[0], s[1], s[2],
                                             {0.75f, -1.25f}, beta, seed));
                ++seed;
            }
}

// ---- every instance ----

// Each of the 576 instances on two blocks in each direction and two depth groups, for the three
// beta classes, bit for bit.
TEST(UnrolledCgemmInstances, EveryInstanceMatchesTheModel) {
    std::uint32_t seed = 1000;
    for (const auto& p : pairs)
        for (int slot = 0; slot < 64; ++slot) {
            const int un = (slot >> 4) + 1, um = ((slot >> 2) & 3) + 1, uk = (slot & 3) + 1;
            for (cf beta : {cf(1, 0), cf(0, 0), cf(-0.5f, 0.75f)})
                EXPECT_TRUE(instance_matches(p[0], p[1], slot, 2 * um, 2 * un, 2 * uk, {0.75f, -1.25f}, beta, seed++));
        }
}

// The beta values and sizes at the edges, through the instances that the entries choose.
TEST(UnrolledCgemmInstances, BetaAndSizeEdges) {
    std::uint32_t seed = 5000;
    for (const auto& p : pairs) {
        for (cf beta : betas)
            for (int k : {0, -4, 1, 7})
                EXPECT_TRUE(instance_matches(p[0], p[1], cgemm_unrolled_slot(3, 4, k), 3, 4, k, {1.5f, 0.5f}, beta,
                                             seed++));
        // One block, one depth group: the factors themselves.
        EXPECT_TRUE(instance_matches(p[0], p[1], 63, 4, 4, 4, {-0.25f, 2.0f}, {0.5f, 0.5f}, seed++));
        EXPECT_TRUE(instance_matches(p[0], p[1], 42, 3, 3, 3, {-0.25f, 2.0f}, {0.0f, 0.0f}, seed++));
    }
}

// m or n of zero or less: nothing is read or written (null operands); k of zero or less: A and B
// are not read, C is rewritten by its beta rule.
TEST(UnrolledCgemmInstances, EmptySizesTouchNothing) {
    for (const auto& p : pairs) {
        cgemm_unrolled_fn* f = entry(p[0], p[1]);
        for (const auto& s : {std::array<std::int64_t, 3>{0, 4, 3}, {4, 0, 3}, {-3, 4, 3}, {8, -8, 2}, {-8, 2, 2},
                              {std::int64_t(1) << 32, 4, 4}})
            f(s[0], s[1], s[2], {1, 0}, nullptr, 1, nullptr, 1, {0.5f, 0}, nullptr, 1);
        std::vector<cf> c(6, cf(nan_f, nan_f));
        f(2, 3, 0, {1.0f, 0.0f}, nullptr, 1, nullptr, 1, {0.0f, 0.0f}, c.data(), 2);
        for (const cf& x : c) EXPECT_TRUE(x.real() == 0.0f && x.imag() == 0.0f && !std::signbit(x.real())) << p;
        std::vector<cf> d = {{1, -0.0f}, {2, 3}, {-4, 5}, {0, 0}};
        f(2, 2, -4, {1.0f, 0.0f}, nullptr, 1, nullptr, 1, {2.0f, 0.0f}, d.data(), 2);
        EXPECT_EQ(d[1], cf(4, 6)) << p;
        EXPECT_EQ(d[2], cf(-8, 10)) << p;
    }
}

// The kernels count rows, columns and depth in the low 32 bits: 2^32 + 4 rows act as 4.
TEST(UnrolledCgemmInstances, SizesAreTheirLow32Bits) {
    const std::int64_t big = (std::int64_t(1) << 32) + 4;
    for (const auto& p : pairs) {
        operands wide(p[0], p[1], 4, 3, 5, 41), narrow = wide;
        entry(p[0], p[1])(big, 3, 5, {1, 2}, wide.A(), wide.lda, wide.B(), wide.ldb, {0.5f, 0}, wide.C(), wide.ldc);
        entry(p[0], p[1])(4, 3, 5, {1, 2}, narrow.A(), narrow.lda, narrow.B(), narrow.ldb, {0.5f, 0}, narrow.C(),
                          narrow.ldc);
        EXPECT_TRUE(bits_equal(wide.c.data(), narrow.c.data(), narrow.c.size())) << p;
    }
}

// Beta zero never reads C, whatever it holds; alpha zero still forms the sums, so an infinity in
// A makes its row NaN.
TEST(UnrolledCgemmInstances, SpecialValues) {
    for (const auto& p : pairs) {
        operands o(p[0], p[1], 3, 5, 4, 77);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i) o.C()[i + j * o.ldc] = {nan_f, std::numeric_limits<float>::infinity()};
        entry(p[0], p[1])(3, 5, 4, {1, 0}, o.A(), o.lda, o.B(), o.ldb, {-0.0f, 0.0f}, o.C(), o.ldc);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(std::isfinite(o.C()[i + j * o.ldc].real()) && std::isfinite(o.C()[i + j * o.ldc].imag()))
                    << p;

        operands z(p[0], p[1], 3, 5, 4, 78);
        const_cast<cf&>(op_elem(z.A(), z.lda, p[0], 1, 2)) = {std::numeric_limits<float>::infinity(), 0.0f};
        entry(p[0], p[1])(3, 5, 4, {0, 0}, z.A(), z.lda, z.B(), z.ldb, {1, 0}, z.C(), z.ldc);
        for (int j = 0; j < 5; ++j) {
            EXPECT_TRUE(std::isnan(z.C()[1 + j * z.ldc].real()) || std::isnan(z.C()[1 + j * z.ldc].imag())) << p;
            EXPECT_FALSE(std::isnan(z.C()[0 + j * z.ldc].real())) << p;
        }
    }
}

// Single elements with exact values: the signs of the conjugations.
TEST(UnrolledCgemmInstances, ConjugationSigns) {
    struct row {
        const char* pair;
        cf want;
    };
    // A = 1 + 2i, B = 3 + 4i, alpha 1, beta 0.
    const row rows[] = {{"NN", {-5, 10}}, {"NT", {-5, 10}}, {"TN", {-5, 10}}, {"TT", {-5, 10}}, {"NC", {11, 2}},
                        {"TC", {11, 2}},  {"CN", {11, -2}}, {"CT", {11, -2}}, {"CC", {-5, -10}}};
    for (const row& r : rows) {
        const cf a(1, 2), b(3, 4);
        cf c(nan_f, nan_f);
        entry(r.pair[0], r.pair[1])(1, 1, 1, {1, 0}, &a, 1, &b, 1, {0, 0}, &c, 1);
        EXPECT_EQ(c, r.want) << r.pair;
    }
    // CC with C = 1 + 1i: beta 1 gives -4 - 9i, beta i gives -6 - 9i.
    const cf a(1, 2), b(3, 4);
    cf c(1, 1);
    entry('C', 'C')(1, 1, 1, {1, 0}, &a, 1, &b, 1, {1, 0}, &c, 1);
    EXPECT_EQ(c, cf(-4, -9));
    c = {1, 1};
    entry('C', 'C')(1, 1, 1, {1, 0}, &a, 1, &b, 1, {0, 1}, &c, 1);
    EXPECT_EQ(c, cf(-6, -9));
}

// ---- rounding witnesses ----

// On data where the forms round differently, each listed instance gives the bits of its own
// finishing and not those of the reference finishing (form 1, plain additions for beta one).
TEST(UnrolledCgemmInstances, RoundingWitnesses) {
    struct witness {
        const char* pair;
        int un, um;
        cf beta;
    };
    const witness rows[] = {
        {"NN", 1, 2, {1, 0}},   {"NN", 1, 4, {0, 0}},     {"NN", 3, 2, {0.5f, 1}}, {"NN", 4, 1, {0.5f, 1}},
        {"NT", 4, 1, {0.5f, 1}}, {"NT", 2, 4, {1, 0}},    {"NC", 4, 1, {0.5f, 1}}, {"NC", 1, 4, {0.5f, 1}},
        {"TC", 4, 1, {0.5f, 1}}, {"TC", 4, 4, {0, 0}},    {"CC", 4, 1, {0.5f, 1}}, {"CC", 4, 4, {0, 0}},
    };
    // And instances that keep the reference finishing where a neighbour does not.
    const witness plain[] = {
        {"NT", 1, 2, {1, 0}},    {"NC", 2, 2, {0, 0}},    {"TN", 4, 1, {0.5f, 1}}, {"CN", 4, 4, {1, 0}},
        {"TT", 4, 1, {0.5f, 1}}, {"CT", 4, 4, {0, 0}},    {"TC", 4, 4, {0.5f, 1}}, {"CC", 4, 2, {0.5f, 1}},
        {"TC", 4, 1, {0, 0}},    {"NN", 4, 1, {1, 0}},
    };
    const cf alpha(0.7f, -1.3f);
    auto reference_finish = [](int) { return finish_kind{false, form::one, form::one}; };
    auto check = [&](const witness& w, bool differs) {
        const char ta = w.pair[0], tb = w.pair[1];
        const int m = 2 * w.um, n = 2 * w.un, k = 5, slot = 16 * (w.un - 1) + 4 * (w.um - 1) + 0;
        operands o(ta, tb, m, n, k, 31);
        std::vector<cf> reference = o.c;
        model(ta, tb, w.un, m, n, k, alpha, o.A(), o.lda, o.B(), o.ldb, w.beta, reference.data() + operands::margin,
              o.ldc, reference_finish);
        EXPECT_TRUE(instance_matches(ta, tb, slot, m, n, k, alpha, w.beta, 31));
        cgemm_unrolled_instances(ta, tb)[slot](m, n, k, alpha, o.A(), o.lda, o.B(), o.ldb, w.beta, o.C(), o.ldc);
        EXPECT_EQ(bool(bits_equal(o.c.data(), reference.data(), reference.size())), !differs)
            << w.pair << " " << w.un << "x" << w.um << " beta " << w.beta;
    };
    for (const witness& w : rows) check(w, true);
    for (const witness& w : plain) check(w, false);
}

// ---- the NN path for row counts divisible by 8 ----

TEST(UnrolledCgemmNN, RowsOfEightMatchTheTable) {
    std::uint32_t seed = 9000;
    for (int m : {8, 16, 24})
        for (int n : {1, 2, 3, 6})
            for (int k : {0, 1, 2, 5})
                for (cf beta : {cf(1, 0), cf(1, -0.0f), cf(0, 0), cf(-0.0f, 0), cf(0.5f, -0.75f), cf(2, 0)}) {
                    operands path('N', 'N', m, n, k, seed++), table = path;
                    cgemm_unrolled_NN(m, n, k, {0.75f, -1.25f}, path.A(), path.lda, path.B(), path.ldb, beta,
                                      path.C(), path.ldc);
                    const int slot = cgemm_unrolled_slot(m, n, k);
                    ASSERT_EQ((slot >> 2) & 3, 3);
                    cgemm_unrolled_instances('N', 'N')[slot](m, n, k, {0.75f, -1.25f}, table.A(), table.lda,
                                                             table.B(), table.ldb, beta, table.C(), table.ldc);
                    EXPECT_TRUE(bits_equal(path.c.data(), table.c.data(), table.c.size()))
                        << m << "x" << n << "x" << k << " beta " << beta;
                }
    for (std::int64_t m : {0, -8}) cgemm_unrolled_NN(m, 3, 2, {1, 0}, nullptr, 1, nullptr, 1, {1, 0}, nullptr, 1);
}

// ---- cgemm_ end to end ----

// Shapes whose strips and corners (or whole products) go to the unrolled kernels, every pair.
TEST(UnrolledCgemmEndToEnd, EveryPairAgainstReference) {
    const int shapes[][3] = {{23, 21, 19}, {7, 6, 5}, {3, 5, 4}, {6, 3, 2}, {13, 10, 9}, {2, 7, 3}, {9, 9, 8},
                             {16, 3, 5}, {5, 1, 7}};
    std::uint32_t seed = 1;
    for (const auto& s : shapes)
        for (const auto& p : pairs)
            for (const auto& ab : {std::pair{cf(1, 0), cf(0, 0)}, std::pair{cf(0.5f, -2), cf(1, 0)},
                                   std::pair{cf(-1.5f, 0.25f), cf(0.5f, 1)}}) {
                const auto r = zintu_test::gemm_with_reference<cf>(
                    p[0], p[1], s[0], s[1], s[2], ab.first, ab.second, 1, 2, 3,
                    [](std::size_t n, std::uint32_t sd) { return zintu_test::random_data<cf>(n, sd); }, seed++, 1);
                EXPECT_TRUE(zintu_test::near(r.got.data(), r.want.data(), r.got.size(),
                                             8 * zintu_test::gemm_tolerance<cf>(s[2])))
                    << p << " " << s[0] << "x" << s[1] << "x" << s[2];
            }
}

}  // namespace
