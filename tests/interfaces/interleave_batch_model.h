// Pieces shared by the interleaved-batch GEMM and GEMV test programs: the scalar model of the
// batched multiply (the matrix-vector product is its one-column case) and the argument tables'
// cases, each a change to a valid call and the status it must give, with nothing written.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interleaved_layout.h"
#include "reference.h"
#include "zintu/interleave_batch.h"

namespace zintu_test::interleave_batch {

inline bool plain_letter(char t) { return (t & 0xDF) == 'N'; }

// The lane falls in a chunk of one lane: the last lane of an odd lane count.
inline bool single_lane_chunk(int lane, int lanes) { return lanes % 2 == 1 && lane == lanes - 1; }

// The final combination of a lane: t := alpha*acc, C := fma(beta, C, t) in a chunk of one lane,
// t := beta*C, C := fma(alpha, acc, t) in every wider chunk.
inline double combine(double acc, double alpha, double beta, double c, bool single) {
    return single ? std::fma(beta, c, alpha * acc) : std::fma(alpha, acc, beta * c);
}

// Scalar model of the batched multiply on the same interleaved storage; `flip` swaps the two
// final forms (to show that a test can tell them apart).
inline void model_gemm(char ta, char tb, int m, int n, int k, double alpha, const interleaved& a,
                       const interleaved& b, double beta, interleaved& c, bool flip = false) {
    for (int q = 0; q < c.batches; ++q)
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                for (int l = 0; l < c.lanes; ++l) {
                    double acc = 0.0;
                    for (int p = 0; p < k; ++p) {
                        const double x = plain_letter(ta) ? a.at(q, i, p, l) : a.at(q, p, i, l);
                        const double y = plain_letter(tb) ? b.at(q, p, j, l) : b.at(q, j, p, l);
                        acc = std::fma(x, y, acc);
                    }
                    const double old = beta == 0.0 ? 0.0 : c.at(q, i, j, l);
                    c.at(q, i, j, l) = combine(acc, alpha, beta, old, single_lane_chunk(l, c.lanes) != flip);
                }
}

// An accepted call with at least one product to compute (the only kind that may write).
template <class Call>
bool has_work(zintu_status got, const Call& call) {
    return got == ZINTU_STATUS_OK && call.m > 0 && call.n > 0 && call.lane_count > 0 && call.batch_count > 0;
}

template <class Call>
struct argument_case {
    const char* name;
    std::function<void(Call&)> change;
    zintu_status expected;
};

template <class Call>
std::string argument_case_name(const ::testing::TestParamInfo<argument_case<Call>>& info) {
    return info.param.name;
}

// Each check in its place in the order; a rejected or empty call writes nothing (beta is 0, so an
// accepted call with work would clear the output first).
template <class Call>
void expect_status_and_nothing_written(const argument_case<Call>& tc) {
    Call call;
    tc.change(call);
    const std::vector<double> in(1024, 1.0);
    std::vector<double> out(1024, zintu_test::sentinel());
    const zintu_status got = call.run(in, out);
    EXPECT_EQ(got, tc.expected);
    if (!has_work(got, call)) {
        EXPECT_TRUE(zintu_test::all_sentinel(out));
    }
}

constexpr zintu_status OK = ZINTU_STATUS_OK;
constexpr zintu_status BAD = ZINTU_STATUS_BAD_ARGUMENT;

}  // namespace zintu_test::interleave_batch
