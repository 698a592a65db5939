// Copies between plain matrices and lanes of an interleaved batch.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "interleaved_layout.h"
#include "reference.h"
#include "zintu/interleave_batch.h"

namespace {

using zintu_test::interleaved;
using zintu_test::sentinel;

// A plain m by n matrix with element (i, j) at i*rs + j*cs; positions between elements hold the
// sentinel.
struct plain {
    int m, n, rs, cs;
    std::vector<double> data;
    plain(int m_, int n_, int rs_, int cs_) : m(m_), n(n_), rs(rs_), cs(cs_) {
        data.assign(std::size_t(m - 1) * rs + std::size_t(n - 1) * cs + 2, sentinel());
    }
    double& at(int i, int j) { return data[std::size_t(i) * rs + std::size_t(j) * cs]; }
};

// Values whose bits must survive: NaNs with payloads, infinities, signed zeros, subnormals.
std::vector<double> awkward_values(int lane, int count) {
    std::vector<double> v = zintu_test::random_data<double>(count, 100 + lane);
    const std::uint64_t payload_nan = 0x7ff0000000000123ULL + lane;  // signalling NaN
    const std::uint64_t negative_nan = 0xfff8000000000042ULL;
    for (int p = 0; p < count; p += 5) {
        switch ((p / 5 + lane) % 5) {
        case 0: std::memcpy(&v[p], &payload_nan, 8); break;
        case 1: v[p] = -0.0; break;
        case 2: v[p] = -std::numeric_limits<double>::infinity(); break;
        case 3: std::memcpy(&v[p], &negative_nan, 8); break;
        default: v[p] = std::numeric_limits<double>::denorm_min(); break;
        }
    }
    return v;
}

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

struct round_trip_case {
    int lanes, m, n;
    // Plain matrix: column-major (row step `step`, column step m*step + pad) or row-major (column
    // step `step`, row step n*step + pad).
    int step, pad;
    bool plain_row_major;
    bool interleaved_row_major;
    int gap;
};

class InterleaveRoundTrip : public ::testing::TestWithParam<round_trip_case> {};

// Interleaving lane after lane touches only that lane; de-interleaving gives back every plain
// matrix bit for bit and writes nothing between the plain elements.
TEST_P(InterleaveRoundTrip, EveryLaneBitForBit) {
    const round_trip_case tc = GetParam();
    int rs = tc.step, cs = tc.m * tc.step + tc.pad;
    if (tc.plain_row_major) {
        cs = tc.step;
        rs = tc.n * tc.step + tc.pad;
    }
    interleaved ai(tc.m, tc.n, tc.lanes, 1, tc.interleaved_row_major, tc.gap);
    std::vector<plain> sources;
    for (int l = 0; l < tc.lanes; ++l) {
        sources.emplace_back(tc.m, tc.n, rs, cs);
        const std::vector<double> v = awkward_values(l, tc.m * tc.n);
        for (int j = 0; j < tc.n; ++j)
            for (int i = 0; i < tc.m; ++i) sources[l].at(i, j) = v[j * tc.m + i];
    }

    for (int l = 0; l < tc.lanes; ++l) {
        ASSERT_EQ(zintu_dge_interleave(tc.lanes, l, tc.m, tc.n, sources[l].data.data(), rs, cs,
                                       ai.data.data(), ai.row_stride, ai.col_stride),
                  ZINTU_STATUS_OK);
        for (int i = 0; i < tc.m; ++i)
            for (int j = 0; j < tc.n; ++j)
                for (int other = 0; other < tc.lanes; ++other) {
                    const double want = other <= l ? sources[other].at(i, j) : sentinel();
                    ASSERT_TRUE(same_bits(ai.at(0, i, j, other), want))
                        << "lane " << other << " of (" << i << ", " << j << ") after copying lane " << l;
                }
    }
    EXPECT_TRUE(ai.gaps_untouched());

    for (int l = 0; l < tc.lanes; ++l) {
        plain out(tc.m, tc.n, rs, cs);
        ASSERT_EQ(zintu_dge_deinterleave(tc.lanes, l, tc.m, tc.n, out.data.data(), rs, cs, ai.data.data(),
                                         ai.row_stride, ai.col_stride),
                  ZINTU_STATUS_OK);
        EXPECT_TRUE(zintu_test::bits_equal(out.data.data(), sources[l].data.data(), out.data.size()))
            << "lane " << l;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InterleaveRoundTrip,
    ::testing::Values(
        // one lane with unit row strides on both sides: the contiguous column copy
        round_trip_case{1, 9, 3, 1, 0, false, false, 0}, round_trip_case{1, 17, 2, 1, 3, false, false, 0},
        // the same single lane through the strided copy
        round_trip_case{1, 9, 3, 1, 0, false, true, 0}, round_trip_case{1, 9, 3, 2, 1, false, false, 1},
        // several lanes, rows 1, 7, 8, 9 and 16 (remainders of the groups of eight)
        round_trip_case{2, 1, 4, 1, 2, false, true, 0}, round_trip_case{3, 7, 2, 1, 0, true, false, 1},
        round_trip_case{4, 8, 3, 2, 1, false, true, 2}, round_trip_case{5, 9, 2, 1, 5, true, true, 0},
        round_trip_case{4, 16, 1, 1, 0, false, false, 3}, round_trip_case{64, 3, 2, 1, 0, false, true, 1}));

// Rows and columns that share storage: the element copied last, column by column, stays.
TEST(Interleave, SharedRowAndColumnStorageKeepsTheLastColumnCopied) {
    const double a[4] = {1.0, 2.0, 3.0, 4.0};  // (0,0) (1,0) (0,1) (1,1), column-major
    std::vector<double> ai(8, sentinel());
    ASSERT_EQ(zintu_dge_interleave(2, 1, 2, 2, a, 1, 2, ai.data(), 2, 2), ZINTU_STATUS_OK);
    EXPECT_EQ(ai[1], 1.0);  // (0,0)
    EXPECT_EQ(ai[3], 3.0);  // (1,0) then (0,1) land here; (0,1) comes later
    EXPECT_EQ(ai[5], 4.0);  // (1,1)
    EXPECT_TRUE(zintu_test::is_sentinel(ai[0]));
}

struct copy_args {
    int lane_count, lane, m, n, rsa, csa, rsai, csai;
    bool null_destination;
    zintu_status expected;
};

class CopyArguments : public ::testing::TestWithParam<copy_args> {};

// The checks in their order: negative sizes and lane counts first, then an empty copy, then lane
// and strides, and whatever is rejected writes nothing.
TEST_P(CopyArguments, StatusAndNothingWritten) {
    const copy_args c = GetParam();
    std::vector<double> src(256, 1.5);
    for (int dir = 0; dir < 2; ++dir) {
        std::vector<double> dst(256, sentinel());
        double* out = c.null_destination ? nullptr : dst.data();
        const zintu_status got =
            dir == 0 ? zintu_dge_interleave(c.lane_count, c.lane, c.m, c.n, src.data(), c.rsa, c.csa, out,
                                            c.rsai, c.csai)
                     : zintu_dge_deinterleave(c.lane_count, c.lane, c.m, c.n, out, c.rsa, c.csa, src.data(),
                                              c.rsai, c.csai);
        EXPECT_EQ(got, c.expected) << (dir == 0 ? "interleave" : "deinterleave");
        if (got != ZINTU_STATUS_OK || c.m == 0 || c.n == 0 || c.lane_count == 0) {
            ASSERT_TRUE(zintu_test::all_sentinel(dst));
        }
    }
}

constexpr zintu_status OK = ZINTU_STATUS_OK;
constexpr zintu_status BAD = ZINTU_STATUS_BAD_ARGUMENT;

INSTANTIATE_TEST_SUITE_P(
    Table, CopyArguments,
    ::testing::Values(copy_args{4, 1, 3, 2, 1, 3, 4, 12, false, OK},
                      // empty copies return before lane, strides and destination are looked at
                      copy_args{4, 1, 0, 3, 1, 3, 4, 12, false, OK}, copy_args{4, 1, 3, 0, 1, 3, 4, 12, false, OK},
                      copy_args{0, 5, 3, 2, 0, 0, -1, -1, false, OK}, copy_args{4, 1, 0, 3, 1, 3, 4, 12, true, OK},
                      // negative sizes and lane counts, also when another size is 0
                      copy_args{4, 1, -1, 3, 1, 3, 4, 12, false, BAD}, copy_args{4, 1, 3, -1, 1, 3, 4, 12, false, BAD},
                      copy_args{4, 1, 0, -1, 1, 3, 4, 12, false, BAD}, copy_args{4, 1, -1, 0, 1, 3, 4, 12, false, BAD},
                      copy_args{-2, 1, 0, 2, 1, 3, 4, 12, false, BAD}, copy_args{0, 0, -1, 2, 1, 3, 4, 12, false, BAD},
                      // lane and lane count
                      copy_args{4, 4, 3, 2, 1, 3, 4, 12, false, BAD}, copy_args{4, -1, 3, 2, 1, 3, 4, 12, false, BAD},
                      copy_args{-2, 0, 3, 2, 1, 3, 4, 12, false, BAD},
                      // strides
                      copy_args{4, 1, 3, 2, 0, 3, 4, 12, false, BAD}, copy_args{4, 1, 3, 2, 1, 0, 4, 12, false, BAD},
                      copy_args{4, 1, 3, 2, 1, 3, 3, 12, false, BAD}, copy_args{4, 1, 3, 2, 1, 3, 4, 3, false, BAD},
                      copy_args{4, 1, 3, 2, 1, 3, 4, 4, false, OK},
                      // a copy with work and no destination
                      copy_args{4, 1, 3, 2, 1, 3, 4, 12, true, BAD}));

}  // namespace
