// Batched matrix multiply on interleaved operands: every lane bit for bit against the scalar model
// with the gaps untouched, the two final forms told apart, every lane against the reference
// within rounding, the kernel's other even widths, the argument checks in order with nothing
// written, and beta 0 clearing exactly the lanes in use. The matrix-vector product is tested in
// test_interleave_batch_gemv.cpp.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interleave_batch/interleave_batch_kernels.h"
#include "interleave_batch_model.h"
#include "interleaved_layout.h"
#include "reference.h"
#include "zintu/interleave_batch.h"

namespace {

using namespace zintu_test::interleave_batch;
using zintu_test::interleaved;

zintu_status call_gemm(char ta, char tb, int m, int n, int k, double alpha, const interleaved& a,
                       const interleaved& b, double beta, interleaved& c) {
    return zintu_dgemm_interleave_batch(c.lanes, c.batches, ta, tb, m, n, k, alpha, a.data.data(),
                                        a.batch_stride, a.row_stride, a.col_stride, b.data.data(),
                                        b.batch_stride, b.row_stride, b.col_stride, beta, c.data.data(),
                                        c.batch_stride, c.row_stride, c.col_stride);
}

enum class poison { none, nan_in_c, inf_in_a };

struct gemm_case {
    int lanes, batches;
    char ta, tb;
    int m, n, k;
    double alpha, beta;
    bool a_row_major, b_row_major, c_row_major;
    int gap;
    poison bad = poison::none;
};

std::string case_name(const ::testing::TestParamInfo<gemm_case>& info) {
    const gemm_case& g = info.param;
    return "lanes" + std::to_string(g.lanes) + "_" + g.ta + g.tb + "_m" + std::to_string(g.m) + "n" +
           std::to_string(g.n) + "k" + std::to_string(g.k) + "_" + std::to_string(info.index);
}

struct gemm_operands {
    interleaved a, b, c;
    explicit gemm_operands(const gemm_case& g)
        : a(plain_letter(g.ta) ? g.m : g.k, plain_letter(g.ta) ? g.k : g.m, g.lanes, g.batches, g.a_row_major, g.gap),
          b(plain_letter(g.tb) ? g.k : g.n, plain_letter(g.tb) ? g.n : g.k, g.lanes, g.batches, g.b_row_major, g.gap),
          c(g.m, g.n, g.lanes, g.batches, g.c_row_major, g.gap) {
        a.fill(zintu_test::random_data<double>(509, 1));
        b.fill(zintu_test::random_data<double>(499, 2));
        c.fill(zintu_test::random_data<double>(491, 3));
        if (g.bad == poison::nan_in_c) c.fill({std::numeric_limits<double>::quiet_NaN(), 1.0, -2.0});
        if (g.bad == poison::inf_in_a && g.k > 0) a.at(0, 0, 0, 0) = std::numeric_limits<double>::infinity();
    }
};

class GemmModel : public ::testing::TestWithParam<gemm_case> {};

// Every lane equals the in-order fused dot product with the final form of its chunk, bit for bit,
// and nothing outside the lanes of the m by n elements of C is written.
TEST_P(GemmModel, BitExactAndGapsUntouched) {
    const gemm_case g = GetParam();
    gemm_operands ops(g);
    interleaved want = ops.c;
    model_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, want);
    ASSERT_EQ(call_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, ops.c), ZINTU_STATUS_OK);
    EXPECT_TRUE(zintu_test::bits_equal(ops.c.data.data(), want.data.data(), want.data.size()));
    EXPECT_TRUE(ops.c.gaps_untouched());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GemmModel,
    ::testing::Values(
        // lane counts through every chunk width: 1, 2, 3 = 2+1, 4, 15 = 8+4+2+1, 16, 23 = 16+4+2+1,
        // 31 = 16+8+4+2+1, 64 = 4x16; depths through every unrolling remainder
        gemm_case{1, 2, 'N', 'N', 3, 2, 9, 0.75, 1.25, true, false, true, 0},  // unit depth strides
        gemm_case{1, 2, 'T', 'N', 3, 2, 9, 0.75, 1.25, true, false, false, 1},
        gemm_case{2, 2, 'N', 'T', 4, 3, 11, -1.5, 0.5, false, true, true, 1},
        gemm_case{3, 3, 'T', 'T', 3, 4, 7, 0.75, 1.25, true, true, false, 0},
        gemm_case{4, 2, 'C', 'N', 5, 2, 6, 1.0, 0.5, false, false, true, 2},
        gemm_case{15, 2, 'N', 'C', 2, 3, 5, 0.3, -0.7, true, false, true, 1},
        gemm_case{16, 2, 'n', 'n', 3, 3, 7, -0.6, 1.1, false, true, false, 0},
        gemm_case{23, 2, 't', 'c', 2, 3, 4, 1.7, 0.9, true, true, true, 3},
        gemm_case{31, 1, 'N', 'N', 3, 2, 10, 0.9, 0.3, false, false, false, 1},
        gemm_case{64, 1, 'T', 'N', 2, 2, 13, 1.1, -0.4, true, false, true, 0},
        gemm_case{5, 2, 'N', 'N', 1, 1, 1, 2.0, 0.5, true, true, true, 1},
        // k = 0 scales C by beta; beta 0 (also -0.0) clears C first, NaN included
        gemm_case{7, 2, 'N', 'T', 3, 2, 0, 1.0, 0.5, true, false, true, 1},
        gemm_case{7, 2, 'N', 'T', 3, 2, 0, 1.0, 0.0, true, false, true, 1, poison::nan_in_c},
        gemm_case{23, 2, 'T', 'N', 3, 2, 6, 0.8, 0.0, false, true, false, 2, poison::nan_in_c},
        gemm_case{9, 1, 'N', 'N', 2, 2, 5, 0.8, -0.0, true, true, true, 0, poison::nan_in_c},
        // NaN in C with a non-zero beta stays NaN; alpha 0 still reads A, so an infinity gives NaN
        gemm_case{6, 1, 'N', 'N', 2, 2, 3, 1.0, 0.5, true, true, true, 0, poison::nan_in_c},
        gemm_case{6, 1, 'N', 'N', 2, 2, 3, 0.0, 0.5, true, true, true, 0, poison::inf_in_a},
        gemm_case{3, 1, 'T', 'N', 2, 2, 3, 0.0, 0.5, false, true, true, 0, poison::inf_in_a}),
    case_name);

// The two final forms round differently, and the lane of a one-lane chunk takes the other one:
// the model with the forms swapped must disagree with the library somewhere in that lane and in
// the wider chunk.
TEST(GemmFinalForm, OneLaneChunkRoundsDifferently) {
    const gemm_case g{3, 4, 'N', 'N', 8, 8, 5, 0.7, 1.3, true, true, true, 0};
    gemm_operands ops(g);
    interleaved swapped = ops.c;
    model_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, swapped, /*flip=*/true);
    ASSERT_EQ(call_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, ops.c), ZINTU_STATUS_OK);
    int differ[3] = {0, 0, 0};
    for (int q = 0; q < g.batches; ++q)
        for (int i = 0; i < g.m; ++i)
            for (int j = 0; j < g.n; ++j)
                for (int l = 0; l < 3; ++l) differ[l] += ops.c.at(q, i, j, l) != swapped.at(q, i, j, l);
    EXPECT_GT(differ[0] + differ[1], 0);
    EXPECT_GT(differ[2], 0);
}

// Every lane against the reference multiply of that lane's matrices, within rounding.
TEST(GemmReference, EveryLaneWithinRounding) {
    for (int lanes : {31, 64})
        for (const char* t : {"NN", "NT", "TN", "TT"}) {
            const gemm_case g{lanes, 2, t[0], t[1], 7, 5, 9, 0.8, -0.6, lanes == 31, t[1] == 'N', lanes == 64, 1};
            gemm_operands ops(g);
            const interleaved before = ops.c;
            ASSERT_EQ(call_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, ops.c), ZINTU_STATUS_OK);
            for (int q = 0; q < g.batches; ++q)
                for (int l = 0; l < lanes; ++l) {
                    std::vector<double> a(std::size_t(ops.a.rows) * ops.a.cols), b(std::size_t(ops.b.rows) * ops.b.cols),
                        c(std::size_t(g.m) * g.n), got(c.size());
                    for (int j = 0; j < ops.a.cols; ++j)
                        for (int i = 0; i < ops.a.rows; ++i) a[j * ops.a.rows + i] = ops.a.at(q, i, j, l);
                    for (int j = 0; j < ops.b.cols; ++j)
                        for (int i = 0; i < ops.b.rows; ++i) b[j * ops.b.rows + i] = ops.b.at(q, i, j, l);
                    for (int j = 0; j < g.n; ++j)
                        for (int i = 0; i < g.m; ++i) {
                            c[j * g.m + i] = before.at(q, i, j, l);
                            got[j * g.m + i] = ops.c.at(q, i, j, l);
                        }
                    zintu_test::gemm_reference<double>(g.ta, g.tb, g.m, g.n, g.k, g.alpha, a.data(), ops.a.rows,
                                                       b.data(), ops.b.rows, g.beta, c.data(), g.m);
                    ASSERT_TRUE(zintu_test::near(got.data(), c.data(), c.size(), zintu_test::gemm_tolerance<double>(g.k)))
                        << t << " lanes " << lanes << " batch " << q << " lane " << l;
                }
        }
}

// The kernel's path for other even widths (never chosen by the lane splitting) against the model.
TEST(GemmKernel, OtherEvenWidths) {
    for (int width : {6, 10, 64}) {
        const gemm_case g{width, 2, 'N', 'T', 3, 2, 5, 0.9, 1.1, false, true, true, 1};
        gemm_operands ops(g);
        interleaved want = ops.c;
        model_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, want);
        zintu::interleave_batch::dgemm_neon(width, g.batches, g.m, g.n, g.k, g.alpha, ops.a.data.data(),
                                            ops.a.batch_stride, ops.a.col_stride, ops.a.row_stride,
                                            ops.b.data.data(), ops.b.batch_stride, ops.b.col_stride,
                                            ops.b.row_stride, g.beta, ops.c.data.data(), ops.c.batch_stride,
                                            ops.c.row_stride, ops.c.col_stride);
        EXPECT_TRUE(zintu_test::bits_equal(ops.c.data.data(), want.data.data(), want.data.size())) << width;
    }
}

// All 21 arguments of one call, valid as built: 4 lanes, 2 batches, 3 by 2 by 2, row-major.
struct gemm_call {
    int lane_count = 4, batch_count = 2;
    char ta = 'N', tb = 'N';
    int m = 3, n = 2, k = 2;
    double alpha = 1.0;
    int bsa = 24, rsa = 8, csa = 4;
    int bsb = 16, rsb = 8, csb = 4;
    double beta = 0.0;
    bool null_c = false;
    int bsc = 24, rsc = 8, csc = 4;

    zintu_status run(const std::vector<double>& in, std::vector<double>& c) const {
        return zintu_dgemm_interleave_batch(lane_count, batch_count, ta, tb, m, n, k, alpha, in.data(), bsa, rsa, csa,
                                            in.data(), bsb, rsb, csb, beta, null_c ? nullptr : c.data(), bsc, rsc,
                                            csc);
    }
};

class GemmArguments : public ::testing::TestWithParam<argument_case<gemm_call>> {};

TEST_P(GemmArguments, StatusAndNothingWritten) { expect_status_and_nothing_written(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Table, GemmArguments,
    ::testing::Values(
        argument_case<gemm_call>{"valid", [](gemm_call&) {}, OK},
        argument_case<gemm_call>{"lower_case_letters", [](gemm_call& c) { c.ta = 't'; c.tb = 'c'; c.rsa = 4; c.csa = 12; c.rsb = 4; c.csb = 8; }, OK},
        // letters and the lane limit come before the empty-problem return
        argument_case<gemm_call>{"bad_letter_a_empty", [](gemm_call& c) { c.ta = 'x'; c.m = 0; }, BAD},
        argument_case<gemm_call>{"bad_letter_b_empty", [](gemm_call& c) { c.tb = 'R'; c.lane_count = 0; }, BAD},
        argument_case<gemm_call>{"lanes_65_no_batches", [](gemm_call& c) { c.lane_count = 65; c.batch_count = 0; }, BAD},
        argument_case<gemm_call>{"lanes_64", [](gemm_call& c) { c.lane_count = 64; c.csa = c.csb = c.csc = 64; c.rsa = c.rsb = c.rsc = 128; c.bsa = c.bsb = c.bsc = 64; c.m = 1; c.n = 1; c.k = 1; }, OK},
        // a negative size or count is rejected whatever other size is 0
        argument_case<gemm_call>{"m0_k_negative", [](gemm_call& c) { c.m = 0; c.k = -5; }, BAD},
        argument_case<gemm_call>{"m0_n_negative", [](gemm_call& c) { c.m = 0; c.n = -1; }, BAD},
        argument_case<gemm_call>{"n0_m_negative", [](gemm_call& c) { c.n = 0; c.m = -1; }, BAD},
        argument_case<gemm_call>{"lanes0_batches_negative", [](gemm_call& c) { c.lane_count = 0; c.batch_count = -1; }, BAD},
        argument_case<gemm_call>{"no_batches_negative_lanes", [](gemm_call& c) { c.batch_count = 0; c.lane_count = -3; }, BAD},
        // empty problems return before the stride checks
        argument_case<gemm_call>{"n0_strides_negative", [](gemm_call& c) { c.n = 0; c.rsa = -1; c.bsc = -9; }, OK},
        argument_case<gemm_call>{"null_c_empty", [](gemm_call& c) { c.m = 0; c.null_c = true; }, OK},
        argument_case<gemm_call>{"k0_is_work", [](gemm_call& c) { c.k = 0; }, OK},
        // k = 0 with row-major A and B: A's row stride and both batch strides are 0 and unread
        argument_case<gemm_call>{"k0_row_major_recipe", [](gemm_call& c) { c.k = 0; c.rsa = 0; c.bsa = 0; c.bsb = 0; }, OK},
        argument_case<gemm_call>{"k0_c_stride_checked", [](gemm_call& c) { c.k = 0; c.rsa = 0; c.rsc = 3; }, BAD},
        // signs
        argument_case<gemm_call>{"lanes_negative", [](gemm_call& c) { c.lane_count = -1; }, BAD},
        argument_case<gemm_call>{"batches_negative", [](gemm_call& c) { c.batch_count = -1; }, BAD},
        argument_case<gemm_call>{"m_negative", [](gemm_call& c) { c.m = -1; }, BAD},
        argument_case<gemm_call>{"n_negative", [](gemm_call& c) { c.n = -2; }, BAD},
        argument_case<gemm_call>{"k_negative", [](gemm_call& c) { c.m = 1; c.n = 1; c.k = -1; }, BAD},
        // each of the nine strides below the lane count
        argument_case<gemm_call>{"bsa", [](gemm_call& c) { c.bsa = 3; }, BAD},
        argument_case<gemm_call>{"rsa", [](gemm_call& c) { c.rsa = 3; }, BAD},
        argument_case<gemm_call>{"csa", [](gemm_call& c) { c.csa = 3; }, BAD},
        argument_case<gemm_call>{"bsb", [](gemm_call& c) { c.bsb = 3; }, BAD},
        argument_case<gemm_call>{"rsb", [](gemm_call& c) { c.rsb = 3; }, BAD},
        argument_case<gemm_call>{"csb", [](gemm_call& c) { c.csb = 3; }, BAD},
        argument_case<gemm_call>{"bsc", [](gemm_call& c) { c.bsc = 3; }, BAD},
        argument_case<gemm_call>{"rsc", [](gemm_call& c) { c.rsc = 3; }, BAD},
        argument_case<gemm_call>{"csc", [](gemm_call& c) { c.csc = 3; }, BAD},
        // a call with work and no C
        argument_case<gemm_call>{"null_c", [](gemm_call& c) { c.null_c = true; }, BAD}),
    argument_case_name<gemm_call>);

// Beta 0 clears exactly lanes 0 ... 22 of every element to +0.0 and leaves the storage between
// elements alone.
TEST(GemmZeroing, TwentyThreeLanesLeaveTheRestAlone) {
    const gemm_case g{23, 2, 'N', 'N', 2, 3, 0, 1.0, 0.0, true, true, false, 9, poison::nan_in_c};
    gemm_operands ops(g);
    ASSERT_EQ(call_gemm(g.ta, g.tb, g.m, g.n, g.k, g.alpha, ops.a, ops.b, g.beta, ops.c), ZINTU_STATUS_OK);
    for (std::size_t p = 0; p < ops.c.data.size(); ++p)
        if (ops.c.used[p]) {
            ASSERT_TRUE(ops.c.data[p] == 0.0 && !std::signbit(ops.c.data[p])) << p;
        }
    EXPECT_TRUE(ops.c.gaps_untouched());
}

}  // namespace
