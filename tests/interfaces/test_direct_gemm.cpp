// The direct GEMM C interface: pack, multiply and free over shapes with panel remainders and every
// layout of A, B and C (column-major, row-major, general strides) against dgemm_reference_; the
// packed layouts; the cases without a product; every argument error (status 1, nothing written);
// an allocation that cannot succeed.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "zintu/direct_gemm.h"

namespace {

// A layout of an r by c matrix: element (i, j) at i*rs + j*cs.
enum class layout { column_major, row_major, general };
const layout layouts[] = {layout::column_major, layout::row_major, layout::general};
// The short name labels the layout in failure messages.
const char* name(layout l) { return l == layout::column_major ? "col" : l == layout::row_major ? "row" : "gen"; }

struct strided {
    int rows, cols, rs, cs;
    std::vector<double> data;

    // Every layout leaves unused slots between elements. Column-major skips one slot per column
    // (cs = r + 1) and row-major two per row (rs = c + 2). General has no unit stride, with rs = 2
    // and cs = 2r + 3; for r = 13 that gives cs = 29.
    strided(int r, int c, layout l, double fill) : rows(r), cols(c) {
        if (l == layout::column_major) rs = 1, cs = r + 1;
        else if (l == layout::row_major) rs = c + 2, cs = 1;
        else rs = 2, cs = 2 * r + 3;
        // The size is the last element's index plus one, plus three spare slots at the end. For r
        // = 13, c = 5 in column-major: 12*1 + 4*14 + 1 + 3 = 72. max(1, ...) keeps the buffer
        // non-empty when a dimension is 0.
        data.assign(std::size_t(std::max(1, (r - 1) * rs + (c - 1) * cs + 1 + 3)), fill);
    }
    double& at(int i, int j) { return data[std::size_t(i * rs + j * cs)]; }
    // Gathers the matrix into compact column-major form so it can be compared with the reference.
    std::vector<double> column_major() {
        std::vector<double> v(std::size_t(rows) * cols);
        for (int j = 0; j < cols; ++j)
            for (int i = 0; i < rows; ++i) v[i + j * rows] = at(i, j);
        return v;
    }
};

struct shape {
    int m, n, k;
};
// The shapes cover full and partial 8-row and 6-column panels. 13 = 8 + 5, 7 = 6 + 1 and 17 = 2*8
// + 1; 24 x 18 is whole panels; 1 x 1 and 1 x 9 are single rows.
const shape shapes[] = {{13, 7, 5}, {8, 6, 1}, {1, 1, 3}, {17, 13, 9}, {24, 18, 16}, {1, 9, 4}};

TEST(DirectGemm, EveryLayoutAgainstReference) {
    // The padding of A and B is NaN, so any read outside their elements would spread NaN into C.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& s : shapes)
        for (const layout la : layouts)
            for (const layout lb : layouts)
                for (const layout lc : layouts)
                    for (const double beta : {0.0, 1.0, -0.5}) {
                        const std::string what = std::to_string(s.m) + "x" + std::to_string(s.n) + "x" +
                                                 std::to_string(s.k) + " A " + name(la) + " B " + name(lb) + " C " +
                                                 name(lc) + " beta " + std::to_string(beta);
                        // C's padding is -7 and is checked after the product to catch stray
                        // writes.
                        strided a(s.m, s.k, la, nan), b(s.k, s.n, lb, nan), c(s.m, s.n, lc, -7.0);
                        const auto av = zintu_test::random_data<double>(std::size_t(s.m) * s.k, 1);
                        const auto bv = zintu_test::random_data<double>(std::size_t(s.k) * s.n, 2);
                        const auto cv = zintu_test::random_data<double>(std::size_t(s.m) * s.n, 3);
                        for (int j = 0; j < s.k; ++j)
                            for (int i = 0; i < s.m; ++i) a.at(i, j) = av[i + j * s.m];
                        for (int j = 0; j < s.n; ++j)
                            for (int i = 0; i < s.k; ++i) b.at(i, j) = bv[i + j * s.k];
                        for (int j = 0; j < s.n; ++j)
                            for (int i = 0; i < s.m; ++i) c.at(i, j) = cv[i + j * s.m];
                        // With beta 0, one element of C is NaN. The result must overwrite it
                        // rather than multiply it, because NaN * 0 is NaN.
                        if (beta == 0.0) c.at(s.m - 1, 0) = nan;
                        // The untouched C is kept so the second product can start from the same
                        // state.
                        const std::vector<double> c_before = c.data;

                        double *pa = nullptr, *pb = nullptr;
                        ASSERT_EQ(gemm_direct_A_pack<double>(s.m, s.k, a.data.data(), a.rs, a.cs, &pa), ZINTU_STATUS_OK);
                        ASSERT_EQ(gemm_direct_B_pack<double>(s.k, s.n, b.data.data(), b.rs, b.cs, &pb), ZINTU_STATUS_OK);
                        ASSERT_EQ(gemm_direct<double>(s.m, s.n, s.k, 1.5, pa, pb, beta, c.data.data(), c.rs, c.cs),
                                  ZINTU_STATUS_OK);
                        // Twice with the same packed operands: the product only reads them.
                        strided again = c;
                        // again keeps c's strides but gets the original data, so both products
                        // start alike and must match bit for bit.
                        again.data = c_before;
                        // The C entry point is called directly so the comparison covers it as well
                        // as the template forwarder.
                        ASSERT_EQ(zintu_dgemm_direct(s.m, s.n, s.k, 1.5, pa, pb, beta, again.data.data(), c.rs, c.cs),
                                  ZINTU_STATUS_OK);
                        EXPECT_TRUE(zintu_test::bits_equal(again.data.data(), c.data.data(), c.data.size())) << what;
                        // The two buffers are released through different entry points, once each.
                        EXPECT_EQ(gemm_direct_free<double>(pa), ZINTU_STATUS_OK);
                        EXPECT_EQ(zintu_dgemm_direct_free(pb), ZINTU_STATUS_OK);

                        std::vector<double> want = cv;
                        // want[m - 1] is column-major element (m - 1, 0), the NaN placed above.
                        // With beta 0 the reference must ignore it.
                        if (beta == 0.0) want[s.m - 1] = nan;
                        zintu_test::gemm_reference<double>('N', 'N', s.m, s.n, s.k, 1.5, av.data(), s.m, bv.data(),
                                                           s.k, beta, want.data(), s.m);
                        const auto got = c.column_major();
                        // The tolerance grows with k, since longer dot products accumulate more
                        // rounding.
                        EXPECT_TRUE(zintu_test::near(got.data(), want.data(), want.size(),
                                                     zintu_test::gemm_tolerance<double>(s.k)))
                            << what;
                        // Nothing outside C's elements is written.
                        strided mask(s.m, s.n, lc, 0.0);
                        // The mask holds 1 at C's element positions and 0 everywhere else,
                        // including the spare tail.
                        for (int j = 0; j < s.n; ++j)
                            for (int i = 0; i < s.m; ++i) mask.at(i, j) = 1.0;
                        for (std::size_t e = 0; e < c.data.size(); ++e)
                            if (mask.data[e] == 0.0) {
                                EXPECT_EQ(c.data[e], -7.0) << what << " element " << e;
                            }
                    }
}

// Packed layouts: 8-row and 6-column panels with zero rows and columns beyond the matrix; the
// column-major and row-major copies of one matrix pack identically; k = 0 gives whole zero panels.
TEST(DirectGemm, PackedLayouts) {
    const int m = 13, k = 5;
    strided col(m, k, layout::column_major, 0.0), row(m, k, layout::row_major, 0.0), gen(m, k, layout::general, 0.0);
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < m; ++i) col.at(i, j) = row.at(i, j) = gen.at(i, j) = 100 * i + j + 1;
    std::vector<double*> packed;
    for (strided* s : {&col, &row, &gen}) {
        double* p = nullptr;
        ASSERT_EQ(zintu_dgemm_direct_A_pack(m, k, s->data.data(), s->rs, s->cs, &p), ZINTU_STATUS_OK);
        packed.push_back(p);
    }
    // 80 = 2 panels of 8 rows times k = 5. Within each 40-element panel, element e holds column e
    // % 40 / 8 and row e % 8. Example: e = 45 gives panel 1, j = 0, i = 13, which is past m, so
    // the expected value is 0.
    for (int e = 0; e < 80; ++e) {
        const int i = e / 40 * 8 + e % 8, j = e % 40 / 8;
        const double want = i < m ? 100 * i + j + 1 : 0.0;
        // The three source layouts must produce identical packed arrays.
        for (double* p : packed) EXPECT_EQ(p[e], want) << "element " << e;
    }
    for (double* p : packed) zintu_dgemm_direct_free(p);

    // B: k x n = 5 x 7 in panels of 6 columns.
    strided b(k, 7, layout::row_major, 0.0);
    for (int j = 0; j < 7; ++j)
        for (int p = 0; p < k; ++p) b.at(p, j) = 10 * p + j + 1;
    double* pb = nullptr;
    ASSERT_EQ(zintu_dgemm_direct_B_pack(k, 7, b.data.data(), b.rs, b.cs, &pb), ZINTU_STATUS_OK);
    // 60 = 2 panels of 6 columns times depth 5. Example: e = 37 gives j = 6 + 1 = 7 and p = 1.
    // Since 7 is not below n = 7, the expected value is 0.
    for (int e = 0; e < 60; ++e) {
        const int j = e / 30 * 6 + e % 6, p = e % 30 / 6;
        EXPECT_EQ(pb[e], j < 7 ? 10 * p + j + 1 : 0.0) << "element " << e;
    }
    zintu_dgemm_direct_free(pb);

    double* z = nullptr;
    // With k = 0 the packed A still spans whole 8-row panels for m = 9: two panels, so the first
    // 16 elements are all zero.
    ASSERT_EQ(zintu_dgemm_direct_A_pack(9, 0, col.data.data(), 1, 1, &z), ZINTU_STATUS_OK);
    for (int e = 0; e < 16; ++e) EXPECT_EQ(z[e], 0.0);
    EXPECT_EQ(zintu_dgemm_direct_free(z), ZINTU_STATUS_OK);
    // B with no columns packs zero elements, yet still returns OK and a pointer that free accepts.
    ASSERT_EQ(zintu_dgemm_direct_B_pack(3, 0, col.data.data(), 1, 1, &z), ZINTU_STATUS_OK);  // zero elements
    EXPECT_EQ(zintu_dgemm_direct_free(z), ZINTU_STATUS_OK);
}

// alpha = 0 or k = 0: beta 0 gives exactly +0 over NaN (A and B not read), beta 1 keeps C, another
// beta scales it; m = 0 or n = 0 leaves C alone.
TEST(DirectGemm, NoProduct) {
    // dummy stands in for A and B. With alpha 0 or k 0 the product must not read them.
    const double nan = std::numeric_limits<double>::quiet_NaN(), dummy = 0.0;
    for (const layout lc : layouts)
        for (const auto& [alpha, k] : {std::pair{0.0, 4}, std::pair{-0.0, 4}, std::pair{2.0, 0}})
            for (const double beta : {0.0, -0.0, 1.0, 3.0}) {
                strided c(5, 4, lc, 9.0);
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 5; ++i) c.at(i, j) = i == j ? nan : i - 2.5 * j;
                const strided before = c;
                ASSERT_EQ(zintu_dgemm_direct(5, 4, k, alpha, &dummy, &dummy, beta, c.data.data(), c.rs, c.cs),
                          ZINTU_STATUS_OK);
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 5; ++i) {
                        // The const_cast is needed only because at() is non-const.
                        const double got = c.at(i, j), old = const_cast<strided&>(before).at(i, j);
                        // beta == 0.0 is also true for -0.0, and both must give +0 even over NaN.
                        // signbit rejects -0.
                        if (beta == 0.0) EXPECT_TRUE(got == 0.0 && !std::signbit(got)) << i << "," << j;
                        else if (std::isnan(old)) EXPECT_TRUE(std::isnan(got));
                        else EXPECT_EQ(got, old * beta);
                    }
            }
    strided c(3, 3, layout::column_major, nan);
    // m = 0 and then n = 0 leave the NaN-filled C entirely unwritten.
    EXPECT_EQ(zintu_dgemm_direct(0, 3, 2, 1.0, &dummy, &dummy, 0.0, c.data.data(), 1, 4), ZINTU_STATUS_OK);
    EXPECT_EQ(zintu_dgemm_direct(3, 0, 2, 1.0, &dummy, &dummy, 0.0, c.data.data(), 1, 4), ZINTU_STATUS_OK);
    for (double x : c.data) EXPECT_TRUE(std::isnan(x));
}

// Every argument error returns 1 and writes nothing: not the output pointer, not C.
TEST(DirectGemm, ArgumentErrorsWriteNothing) {
    double a[64] = {}, c[64];
    for (double& x : c) x = 5.0;
    // This pointer is never dereferenced. It only shows whether a rejected pack wrote *out.
    double* const sentinel = reinterpret_cast<double*>(std::uintptr_t(0x1000));
    struct pack_case {
        const char* what;
        bool b_side;
        int rows, cols;
        const double* src;
        bool null_out;
    } packs[] = {
        {"A null", false, 4, 4, nullptr, false}, {"A m < 0", false, -1, 4, a, false},
        {"A k < 0", false, 4, -1, a, false},     {"A out null", false, 4, 4, a, true},
        {"B null", true, 4, 4, nullptr, false},  {"B k < 0", true, -1, 4, a, false},
        {"B n < 0", true, 4, -1, a, false},      {"B out null", true, 4, 4, a, true},
    };
    for (const auto& p : packs) {
        double* out = sentinel;
        // The "out null" cases pass a null double** itself.
        double** where = p.null_out ? nullptr : &out;
        const auto status = p.b_side ? zintu_dgemm_direct_B_pack(p.rows, p.cols, p.src, 1, 4, where)
                                     : zintu_dgemm_direct_A_pack(p.rows, p.cols, p.src, 1, 4, where);
        EXPECT_EQ(status, ZINTU_STATUS_BAD_ARGUMENT) << p.what;
        EXPECT_EQ(out, sentinel) << p.what;
    }
    struct product_case {
        const char* what;
        int m, n, k;
        const double *pa, *pb;
        double* c;
    } products[] = {
        {"packed A null", 2, 2, 2, nullptr, a, c}, {"packed B null", 2, 2, 2, a, nullptr, c},
        {"C null", 2, 2, 2, a, a, nullptr},        {"C null, m 0", 0, 2, 2, a, a, nullptr},
        {"m < 0", -2, 2, 2, a, a, c},              {"n < 0", 2, -2, 2, a, a, c},
        {"k < 0", 2, 2, -2, a, a, c},
    };
    for (const auto& p : products) {
        // These calls use beta 0, so any write would replace the 5s. The "C null, m 0" case shows
        // that a null C is rejected even when there is nothing to compute.
        EXPECT_EQ(zintu_dgemm_direct(p.m, p.n, p.k, 1.0, p.pa, p.pb, 0.0, p.c, 1, 4), ZINTU_STATUS_BAD_ARGUMENT)
            << p.what;
        for (double x : c) EXPECT_EQ(x, 5.0) << p.what;
    }
    // Freeing null is reported as a bad argument.
    EXPECT_EQ(zintu_dgemm_direct_free(nullptr), ZINTU_STATUS_BAD_ARGUMENT);
}

// A packed array that cannot be allocated (its 64-bit element count far beyond memory, or beyond
// any byte count): status 1, the output pointer set to null, nothing thrown.
TEST(DirectGemm, AllocationFailure) {
    double a[4] = {};
    // 2^30 * 2^20 = 2^50 elements is 2^53 bytes. INT_MAX squared is about 4.6e18 elements, and 8
    // bytes each exceeds 2^64 bytes.
    for (const auto& [rows, depth] : {std::pair{1 << 30, 1 << 20}, std::pair{INT_MAX, INT_MAX}}) {
        // out starts non-null, so the reset to null on failure can be seen.
        double* out = a;
        EXPECT_EQ(zintu_dgemm_direct_A_pack(rows, depth, a, 1, 1, &out), ZINTU_STATUS_BAD_ARGUMENT);
        EXPECT_EQ(out, nullptr);
        out = a;
        // B is packed with the dimensions swapped, so the same oversized counts apply to it.
        EXPECT_EQ(zintu_dgemm_direct_B_pack(depth, rows, a, 1, 1, &out), ZINTU_STATUS_BAD_ARGUMENT);
        EXPECT_EQ(out, nullptr);
    }
}

}  // namespace
