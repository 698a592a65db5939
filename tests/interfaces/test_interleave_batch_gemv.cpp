// Batched matrix-vector product on interleaved operands: every lane bit for bit against the
// multiply's scalar model (x a one-column B, y a one-column C) with the gaps untouched, and the
// argument checks in order with nothing written.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interleave_batch_model.h"
#include "interleaved_layout.h"
#include "reference.h"
#include "zintu/interleave_batch.h"

namespace {

using namespace zintu_test::interleave_batch;
using zintu_test::interleaved;

// One row of the model table: lane and batch counts, the transpose letter, A's size m by n, alpha
// and beta, A's storage order, the gap given to every interleaved operand, and whether y starts
// out holding NaN.
struct gemv_case {
    int lanes, batches;
    char trans;
    int m, n;
    double alpha, beta;
    bool a_row_major;
    int gap;
    bool nan_in_y = false;
};

class GemvModel : public ::testing::TestWithParam<gemv_case> {};

TEST_P(GemvModel, BitExactAndGapsUntouched) {
    const gemv_case g = GetParam();
    // Not plain means 'T' or 'C'. For these, x takes its length from A's m rows and y gets n
    // entries. For example, case {2, 2, 'T', 9, 4} has x_len 9 and y_len 4.
    const bool plain = plain_letter(g.trans);
    const int x_len = plain ? g.n : g.m, y_len = plain ? g.m : g.n;
    interleaved a(g.m, g.n, g.lanes, g.batches, g.a_row_major, g.gap);
    // y gets gap + 1, so its layout differs from x's, and taking one vector's strides for the
    // other changes the result.
    interleaved x(x_len, 1, g.lanes, g.batches, false, g.gap), y(y_len, 1, g.lanes, g.batches, false, g.gap + 1);
    a.fill(zintu_test::random_data<double>(211, 4));
    x.fill(zintu_test::random_data<double>(199, 5));
    y.fill(zintu_test::random_data<double>(197, 6));
    // The two nan_in_y rows pair this with beta 0.0 and -0.0, so the call must treat NaN in y
    // under a zero beta exactly as model_gemm does.
    if (g.nan_in_y) y.fill({std::numeric_limits<double>::quiet_NaN(), 3.0});

    // The multiply's model with x as a one-column B and y as a one-column C.
    interleaved want = y;
    // 'C' maps to 'T' because conjugating real data changes nothing. The product is y_len by 1
    // with a depth of x_len.
    model_gemm(plain ? 'N' : 'T', 'N', y_len, 1, x_len, g.alpha, a, x, g.beta, want);

    ASSERT_EQ(zintu_dgemv_interleave_batch(g.lanes, g.batches, g.trans, g.m, g.n, g.alpha, a.data.data(),
                                           a.batch_stride, a.row_stride, a.col_stride, x.data.data(),
                                           x.batch_stride, x.row_stride, g.beta, y.data.data(), y.batch_stride,
                                           y.row_stride),
              ZINTU_STATUS_OK);
    // want starts as a copy of y, so comparing the whole buffer also compares the gap entries
    // against their original values.
    EXPECT_TRUE(zintu_test::bits_equal(y.data.data(), want.data.data(), want.data.size()));
    EXPECT_TRUE(y.gaps_untouched());
}

// Lane counts run from 1 to 64, with letters in both cases and A in both storage orders. The last
// row has n = 1, which is a depth of one for plain 'N'.
INSTANTIATE_TEST_SUITE_P(
    Table, GemvModel,
    ::testing::Values(gemv_case{1, 2, 'N', 5, 9, 0.7, 1.3, true, 0}, gemv_case{2, 2, 'T', 9, 4, -1.1, 0.5, false, 1},
                      gemv_case{3, 3, 'C', 6, 5, 0.7, 1.3, true, 1}, gemv_case{4, 2, 'n', 4, 8, 1.0, 0.5, false, 0},
                      gemv_case{15, 2, 't', 7, 3, 0.4, -0.8, true, 2}, gemv_case{16, 1, 'c', 3, 11, 1.2, 0.6, false, 0},
                      gemv_case{23, 2, 'N', 4, 6, 0.9, 0.0, true, 1, true},
                      gemv_case{31, 1, 'T', 5, 4, 0.9, -0.0, false, 1, true},
                      gemv_case{64, 1, 'N', 2, 3, 1.5, 0.25, true, 0}, gemv_case{8, 1, 'N', 3, 1, 0.3, 0.5, true, 0}));

// The defaults are the tightest strides for a 3 by 2 row-ordered A with 2 lanes: rsa 4 = 2 columns
// × 2 lanes, csa 2 = the lane count, bsa 12 = 3 rows × 4, bsx 4 = 2 entries × 2, and bsy 6 = 3
// entries × 2. Setting any one of them to 1 is rejected below.
struct gemv_call {
    int lane_count = 2, batch_count = 2;
    char trans = 'N';
    int m = 3, n = 2;
    int bsa = 12, rsa = 4, csa = 2, bsx = 4, inc_x = 2, bsy = 6, inc_y = 2;
    bool null_y = false;

    // The same buffer serves as both A and x, with alpha 1 and beta 0. null_y passes a null
    // pointer in place of y's storage.
    zintu_status run(const std::vector<double>& in, std::vector<double>& y) const {
        return zintu_dgemv_interleave_batch(lane_count, batch_count, trans, m, n, 1.0, in.data(), bsa, rsa, csa,
                                            in.data(), bsx, inc_x, 0.0, null_y ? nullptr : y.data(), bsy, inc_y);
    }
};

class GemvArguments : public ::testing::TestWithParam<argument_case<gemv_call>> {};

TEST_P(GemvArguments, StatusAndNothingWritten) { expect_status_and_nothing_written(GetParam()); }

// Read together, the rows give the check order: the letter and negative sizes or counts first,
// then the empty-matrix return, then the strides, then the lane limit of 64. 65 lanes are rejected
// even when every stride is 65 or more.
INSTANTIATE_TEST_SUITE_P(
    Table, GemvArguments,
    ::testing::Values(
        argument_case<gemv_call>{"valid", [](gemv_call&) {}, OK},
        // a bad letter or a negative size or count is rejected whatever other size is 0
        argument_case<gemv_call>{"m0_bad_letter", [](gemv_call& c) { c.m = 0; c.trans = 'x'; }, BAD},
        argument_case<gemv_call>{"m0_lanes_negative", [](gemv_call& c) { c.m = 0; c.lane_count = -4; }, BAD},
        argument_case<gemv_call>{"m0_n_negative", [](gemv_call& c) { c.m = 0; c.n = -1; }, BAD},
        argument_case<gemv_call>{"n0_batches_negative", [](gemv_call& c) { c.n = 0; c.batch_count = -1; }, BAD},
        // an empty matrix returns before the strides and y are looked at
        argument_case<gemv_call>{"n0_null_y", [](gemv_call& c) { c.n = 0; c.null_y = true; }, OK},
        argument_case<gemv_call>{"m0_strides_small", [](gemv_call& c) { c.m = 0; c.rsa = c.inc_y = 1; }, OK},
        argument_case<gemv_call>{"bad_letter", [](gemv_call& c) { c.trans = 'x'; }, BAD},
        argument_case<gemv_call>{"lanes_negative", [](gemv_call& c) { c.lane_count = -1; }, BAD},
        argument_case<gemv_call>{"batches_negative", [](gemv_call& c) { c.batch_count = -1; }, BAD},
        argument_case<gemv_call>{"m_negative", [](gemv_call& c) { c.m = -1; }, BAD},
        argument_case<gemv_call>{"n_negative", [](gemv_call& c) { c.n = -1; }, BAD},
        // strides are checked before the lane limit and before the empty-batch return
        argument_case<gemv_call>{"lanes0_strides_nonnegative", [](gemv_call& c) { c.lane_count = 0; c.bsa = c.rsa = c.csa = 0; }, OK},
        argument_case<gemv_call>{"lanes0_inc_x_negative", [](gemv_call& c) { c.lane_count = 0; c.inc_x = -1; }, BAD},
        argument_case<gemv_call>{"no_batches_inc_y_small", [](gemv_call& c) { c.batch_count = 0; c.inc_y = 1; }, BAD},
        argument_case<gemv_call>{"no_batches", [](gemv_call& c) { c.batch_count = 0; }, OK},
        argument_case<gemv_call>{"lanes65", [](gemv_call& c) { c.lane_count = 65; c.bsa = c.rsa = c.csa = c.bsx = c.inc_x = c.bsy = c.inc_y = 65; }, BAD},
        argument_case<gemv_call>{"lanes65_stride64", [](gemv_call& c) { c.lane_count = 65; c.bsa = c.rsa = c.csa = c.bsx = c.inc_x = c.bsy = 65; c.inc_y = 64; }, BAD},
        argument_case<gemv_call>{"bsa", [](gemv_call& c) { c.bsa = 1; }, BAD},
        argument_case<gemv_call>{"rsa", [](gemv_call& c) { c.rsa = 1; }, BAD},
        argument_case<gemv_call>{"csa", [](gemv_call& c) { c.csa = 1; }, BAD},
        argument_case<gemv_call>{"bsx", [](gemv_call& c) { c.bsx = 1; }, BAD},
        argument_case<gemv_call>{"inc_x", [](gemv_call& c) { c.inc_x = 1; }, BAD},
        argument_case<gemv_call>{"bsy", [](gemv_call& c) { c.bsy = 1; }, BAD},
        argument_case<gemv_call>{"inc_y", [](gemv_call& c) { c.inc_y = 1; }, BAD},
        argument_case<gemv_call>{"null_y", [](gemv_call& c) { c.null_y = true; }, BAD}),
    argument_case_name<gemv_call>);

}  // namespace
