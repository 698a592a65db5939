// The reflector steps of a batched QR factorisation on interleaved matrices.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "interleave_batch/interleave_batch_kernels.h"
#include "interfaces/interleave_batch_internal.h"
#include "interleaved_layout.h"
#include "reference.h"

namespace {

using zintu_test::interleaved;
namespace ib = zintu::interleave_batch;

// One case: the lane count, the matrix's rows and columns, its storage order, and the gap each
// interleaved operand is built with. Every case uses one batch.
struct qr_case {
    int lanes, rows, cols;
    bool row_major;
    int gap;
};

// Each lane count gets rows 1, 2, 5, 6 and 9 with three columns. turn runs across the whole list,
// so the storage order alternates and the gap cycles 0, 1, 2; for example, the fifth case (turn 4)
// is row-major with gap 1.
std::vector<qr_case> qr_cases(const std::vector<int>& lane_counts) {
    std::vector<qr_case> cases;
    int turn = 0;
    for (int lanes : lane_counts)
        for (int rows : {1, 2, 5, 6, 9}) {
            cases.push_back({lanes, rows, 3, turn % 2 == 0, turn % 3});
            ++turn;
        }
    return cases;
}

// A is rows by cols, v is a rows-long column with a wider gap, w is a cols-long column, and tau
// holds one value per lane.
struct qr_operands {
    interleaved a, v, w;
    std::vector<double> tau;
    explicit qr_operands(const qr_case& c)
        : a(c.rows, c.cols, c.lanes, 1, c.row_major, c.gap), v(c.rows, 1, c.lanes, 1, false, c.gap + 1),
          w(c.cols, 1, c.lanes, 1, false, c.gap), tau(zintu_test::random_data<double>(c.lanes, 7)) {
        a.fill(zintu_test::random_data<double>(97, 8));
        v.fill(zintu_test::random_data<double>(89, 9));
        w.fill(zintu_test::random_data<double>(83, 10));
        // entry 0 of v counts as 1 and is never read
        for (int l = 0; l < c.lanes; ++l) v.at(0, 0, 0, l) = std::numeric_limits<double>::quiet_NaN();
    }
};

class GemvQr : public ::testing::TestWithParam<qr_case> {};

// w(j) := A(0, j) + sum_{i >= 1} fma chain of v(i)*A(i, j), bit for bit, through the odd-lane path
// and the kernel's register and array paths.
TEST_P(GemvQr, BitExact) {
    const qr_case c = GetParam();
    qr_operands ops(c);
    // Copying w keeps its gap entries, so the whole-buffer comparison also checks them.
    interleaved want = ops.w;
    for (int j = 0; j < c.cols; ++j)
        for (int l = 0; l < c.lanes; ++l) {
            double acc = ops.a.at(0, 0, j, l);
            for (int i = 1; i < c.rows; ++i) acc = std::fma(ops.v.at(0, i, 0, l), ops.a.at(0, i, j, l), acc);
            want.at(0, j, 0, l) = acc;
        }
    // gemv_qr takes columns before rows, and A's column stride before its row stride.
    ASSERT_EQ(ib::gemv_qr<double>(c.lanes, c.cols, c.rows, ops.a.data.data(), ops.a.col_stride, ops.a.row_stride,
                                  ops.v.data.data(), ops.v.row_stride, ops.w.data.data(), ops.w.row_stride),
              ZINTU_STATUS_OK);
    EXPECT_TRUE(zintu_test::bits_equal(ops.w.data.data(), want.data.data(), want.data.size()));
    EXPECT_TRUE(ops.w.gaps_untouched());
}

INSTANTIATE_TEST_SUITE_P(Lanes, GemvQr, ::testing::ValuesIn(qr_cases({1, 2, 3, 4, 6, 8, 16, 17, 64})));

TEST(GemvQrArguments, LaneLimitAndEmptyCalls) {
    std::vector<double> a(64, 1.0), v(64, 1.0), w(64, zintu_test::sentinel());
    // The lane limit is checked before the empty-call return, so 65 lanes fail even with no
    // columns.
    EXPECT_EQ(ib::gemv_qr<double>(65, 1, 1, a.data(), 65, 65, v.data(), 65, w.data(), 65), ZINTU_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(ib::gemv_qr<double>(65, 0, 1, a.data(), 65, 65, v.data(), 65, w.data(), 65), ZINTU_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(ib::gemv_qr<double>(4, 0, 3, a.data(), 4, 4, v.data(), 4, w.data(), 4), ZINTU_STATUS_OK);
    // With no rows the call returns OK without writing w at all, not even from A's row 0, as the
    // sentinel check below shows.
    EXPECT_EQ(ib::gemv_qr<double>(4, 3, 0, a.data(), 4, 4, v.data(), 4, w.data(), 4), ZINTU_STATUS_OK);
    EXPECT_EQ(ib::gemv_qr<double>(0, 3, 3, a.data(), 4, 4, v.data(), 4, w.data(), 4), ZINTU_STATUS_OK);
    ASSERT_TRUE(zintu_test::all_sentinel(w));
}

class GerQr : public ::testing::TestWithParam<qr_case> {};

// A(0, j) -= tau*w(j) and A(i, j) -= tau*(v(i)*w(j)) as fma(-tau, ., A) with the product rounded
// first, bit for bit; one row changes only row 0.
TEST_P(GerQr, BitExact) {
    const qr_case c = GetParam();
    qr_operands ops(c);
    interleaved want = ops.a;
    for (int j = 0; j < c.cols; ++j)
        for (int l = 0; l < c.lanes; ++l) {
            const double wj = ops.w.at(0, j, 0, l);
            // Row 0 uses w alone because v(0) counts as 1.
            want.at(0, 0, j, l) = std::fma(-ops.tau[l], wj, want.at(0, 0, j, l));
            for (int i = 1; i < c.rows; ++i)
                want.at(0, i, j, l) = std::fma(-ops.tau[l], ops.v.at(0, i, 0, l) * wj, want.at(0, i, j, l));
        }
    // This kernel returns nothing. It takes rows before columns and the row stride before the
    // column stride, the reverse of gemv_qr's order.
    ib::dger_qr_neon(c.lanes, c.rows, c.cols, ops.tau.data(), ops.v.data.data(), ops.v.row_stride,
                     ops.w.data.data(), ops.w.row_stride, ops.a.data.data(), ops.a.row_stride, ops.a.col_stride);
    EXPECT_TRUE(zintu_test::bits_equal(ops.a.data.data(), want.data.data(), want.data.size()));
    EXPECT_TRUE(ops.a.gaps_untouched());
}

// Only even lane counts run here.
INSTANTIATE_TEST_SUITE_P(Lanes, GerQr, ::testing::ValuesIn(qr_cases({2, 4, 6, 8, 16, 64})));

}  // namespace
