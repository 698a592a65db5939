// SYMM and HEMM through their entry points: argument errors and quick returns of the six entry
// points, results against the reference twins for both sides and triangles (with the default
// blocks, small overridden blocks and at the edges of the tuned blocks), the unstored triangle and
// the Hermitian diagonal's imaginary parts never read. The front ends' target instances, the chain
// and the packers are tested in test_level3_symm_frame.cpp.
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/scratch_memory.h"
#include "reference.h"
#include "symm_call.h"
#include "xerbla_capture.h"
#include "zintu/blas.h"
#include "zintu/gemm_overrides.h"

namespace {

using namespace zintu_test::symm;
using zintu_test::real_t;
using zintu_test::scalar;
using zintu_test::xerbla_calls;
using zintu_test::xerbla_reset;

template <class T>
struct routine {
    const char* name;  // as reported to xerbla_
    bool hermitian;
    symm_fn<T> library, reference;
};

template <class T>
std::vector<routine<T>> routines() {
    if constexpr (std::is_same_v<T, float>) return {{"SSYMM ", false, &ssymm_, &ssymm_reference_}};
    else if constexpr (std::is_same_v<T, double>) return {{"DSYMM ", false, &dsymm_, &dsymm_reference_}};
    else if constexpr (std::is_same_v<T, zc>)
        return {{"CSYMM ", false, &csymm_, &csymm_reference_}, {"CHEMM ", true, &chemm_, &chemm_reference_}};
    else return {{"ZSYMM ", false, &zsymm_, &zsymm_reference_}, {"ZHEMM ", true, &zhemm_, &zhemm_reference_}};
}

// The blocks of every driver stage set small for T, restored on destruction.
template <class T>
struct small_blocks {
    small_blocks(long depth, long m_block, long n_block) {
        zintu::clag::set_l1_cntg_override<T>(depth);
        zintu::clag::set_l1_strd_override<T>(m_block);
        zintu::clag::set_l2_strd_override<T>(n_block);
    }
    ~small_blocks() {
        zintu::clag::set_l1_cntg_override<T>({});
        zintu::clag::set_l1_strd_override<T>({});
        zintu::clag::set_l2_strd_override<T>({});
    }
};

// Both sides and triangles of every routine of T on a few shapes: the result with NaN in the
// unstored triangle (and in a Hermitian diagonal's imaginary parts) matches the reference twin
// within rounding and the result on the whole matrix bit for bit; the whole matrix given by its
// lower or its upper triangle gives the same bits.
template <class T>
void check_against_twins(const char* blocks) {
    struct shape {
        int m, n;
    } shapes[] = {{37, 29}, {5, 40}, {40, 3}, {1, 1}, {16, 17}};
    const T alpha = scalar<T>(0.75, -0.5);
    for (const auto& r : routines<T>())
        for (const char side : {'L', 'R'})
            for (const auto& s : shapes)
                for (const T beta : {scalar<T>(-1.5, 0.25), scalar<T>(0, 0)}) {
                    std::vector<T> whole[2];
                    for (const char uplo : {'L', 'U'}) {
                        const std::string where = std::string(blocks) + " " + r.name + side + uplo + " " +
                                                  std::to_string(s.m) + "x" + std::to_string(s.n) +
                                                  (beta == T(0) ? " beta 0" : "");
                        symm_call<T> call(side, uplo, s.m, s.n, 3, alpha, beta, 1000u + s.m + 7u * s.n);
                        if (beta == T(0)) call.c[0] = scalar<T>(NAN, 0);  // dropped, not scaled
                        call.make_whole(r.hermitian);
                        whole[uplo == 'U'] = call.run(r.library);
                        call.poison(r.hermitian);
                        const auto got = call.run(r.library), want = call.run(r.reference);
                        EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(),
                                                     zintu_test::gemm_tolerance<T>(call.ka)))
                            << where;
                        EXPECT_TRUE(zintu_test::bits_equal(got.data(), whole[uplo == 'U'].data(), got.size()))
                            << where;
                    }
                    EXPECT_TRUE(zintu_test::bits_equal(whole[0].data(), whole[1].data(), whole[0].size()))
                        << r.name << side << " " << s.m << "x" << s.n;
                }
}

TEST(Symm, AgainstTwinsDefaultBlocks) {
    check_against_twins<float>("default");
    check_against_twins<double>("default");
    check_against_twins<zc>("default");
    check_against_twins<zd>("default");
}

// Depth blocks of 9, m blocks of 13 and n blocks of 10: blocks of the structured operand lie in
// the stored triangle, across the diagonal, touch it and lie in the mirrored triangle, on both
// operand sides; beta acts on the first depth block only.
template <class T>
void check_small_blocks() {
    small_blocks<T> guard(9, 13, 10);
    check_against_twins<T>("small blocks");
}

TEST(Symm, AgainstTwinsSmallBlocks) {
    check_small_blocks<float>();
    check_small_blocks<double>();
    check_small_blocks<zc>();
    check_small_blocks<zd>();
}

// The edges of the tuned blocks on the cheap orientation: side 'L' with two columns around the
// depth block (k = m), side 'R' with two rows around the n block (k = n).
template <class T>
void check_block_edges(int depth_block, int n_block) {
    const T alpha = scalar<T>(-0.5, 0.25), beta = scalar<T>(0.5, -1);
    for (const auto& r : routines<T>()) {
        for (const int m : {depth_block - 1, depth_block, depth_block + 1}) {
            const char uplo = m % 2 ? 'U' : 'L';
            symm_call<T> call('L', uplo, m, 2, 1, alpha, beta, 77u + m);
            call.poison(r.hermitian);
            const auto got = call.run(r.library), want = call.run(r.reference);
            EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(), zintu_test::gemm_tolerance<T>(m)))
                << r.name << "L" << uplo << " m " << m;
        }
        for (const int n : {n_block - 1, n_block, n_block + 1}) {
            const char uplo = n % 2 ? 'L' : 'U';
            symm_call<T> call('R', uplo, 2, n, 1, alpha, beta, 99u + n);
            call.poison(r.hermitian);
            const auto got = call.run(r.library), want = call.run(r.reference);
            EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(), zintu_test::gemm_tolerance<T>(n)))
                << r.name << "R" << uplo << " n " << n;
        }
    }
}

TEST(Symm, TunedBlockEdges) {
    check_block_edges<float>(1440, 896);
    check_block_edges<double>(672, 600);
    check_block_edges<zc>(672, 600);
    check_block_edges<zd>(672, 600);
}
// ---------------------------------------------------------------------------------------------
// Argument checks and quick returns.

struct bad_call {
    const char* side;
    const char* uplo;
    int m, n, lda, ldb, ldc;
    int info;  // 0: valid
};

template <class T>
void check_argument_errors() {
    const bad_call calls[] = {
        {"x", "q", 2, 2, 2, 2, 2, 1},      {"R", "q", 2, 2, 2, 2, 2, 2},   {"L", "U", -1, -1, 1, 1, 1, 3},
        {"L", "U", 2, -1, 2, 2, 2, 4},     {"R", "U", 3, 5, 4, 3, 3, 7},   {"L", "U", 3, 5, 3, 3, 3, 0},
        {"L", "L", 3, 1, 2, 3, 3, 7},      {"L", "L", 0, 2, 1, 0, 1, 9},   {"L", "L", 0, 2, 1, 1, 1, 0},
        {"R", "L", 4, 2, 2, 4, 3, 12},     {"r", "u", 2, 3, 3, 2, 2, 0},   {"Right", "Lower", 2, 3, 3, 2, 2, 0},
        {"l", "l", 2, 3, 2, 2, 2, 0},      {"R", "U", 0, 0, 0, 1, 1, 7},
    };
    for (const auto& r : routines<T>())
        for (const auto& bc : calls) {
            std::vector<T> a(64, T(1)), b(64, T(1)), c(64, scalar<T>(3, 1));
            const std::vector<T> c0 = c;
            const T alpha(0), beta(1);  // a valid call leaves C as it is
            xerbla_reset();
            r.library(bc.side, bc.uplo, &bc.m, &bc.n, &alpha, a.data(), &bc.lda, b.data(), &bc.ldb, &beta, c.data(),
                      &bc.ldc, 1, 1);
            const std::string where = std::string(r.name) + " " + bc.side + bc.uplo + " " + std::to_string(bc.m) +
                                      "," + std::to_string(bc.n) + " lda " + std::to_string(bc.lda);
            EXPECT_TRUE(zintu_test::bits_equal(c.data(), c0.data(), c.size())) << where;
            if (bc.info == 0) {
                EXPECT_TRUE(xerbla_calls().empty()) << where;
                continue;
            }
            ASSERT_EQ(xerbla_calls().size(), 1u) << where;
            EXPECT_EQ(xerbla_calls()[0].name, r.name) << where;
            EXPECT_EQ(xerbla_calls()[0].info, bc.info) << where;
            EXPECT_EQ(xerbla_calls()[0].length, 6u) << where;
        }
}

TEST(Symm, ArgumentErrorsBeforeQuickReturns) {
    check_argument_errors<float>();
    check_argument_errors<double>();
    check_argument_errors<zc>();
    check_argument_errors<zd>();
}

// Calls that multiply nothing: an empty C reads nothing (null operands) and takes no scratch
// memory, for SYMM and HEMM alike; alpha 0 clears, keeps or scales C without reading A or B.
template <class T>
void check_nothing_multiplied() {
    for (const auto& r : routines<T>()) {
        for (const char side : {'L', 'R'}) {
            std::thread([&] {
                const int m = 0, n = 5, one = 1, five = 5;
                const T alpha(1), beta(0);
                r.library(&side, "U", &m, &n, &alpha, nullptr, side == 'L' ? &one : &five, nullptr, &one, &beta,
                          nullptr, &one, 1, 1);
                r.library(&side, "U", &n, &m, &alpha, nullptr, &five, nullptr, &five, &beta, nullptr, &five, 1, 1);
                EXPECT_EQ(zintu::clag::get_buffer().capacity(), 0u) << r.name << side;
            }).join();
        }
        struct row {
            T alpha, beta;
            double want;  // multiple of the old C; NaN: C cleared
        } rows[] = {
            {scalar<T>(0, 0), scalar<T>(0, 0), NAN},   {scalar<T>(-0.0, 0), scalar<T>(1, -0.0), 1},
            {scalar<T>(0, -0.0), scalar<T>(2, 0), 2},
        };
        for (const auto& rw : rows) {
            const int m = 3, n = 4;
            std::vector<T> c = zintu_test::random_data<T>(12, 5);
            std::vector<T> want = c;
            for (auto& e : want) e = std::isnan(rw.want) ? T(0) : e * real_t<T>(rw.want);
            if (std::isnan(rw.want)) c[4] = scalar<T>(NAN, NAN);
            r.library("L", "L", &m, &n, &rw.alpha, nullptr, &m, nullptr, &m, &rw.beta, c.data(), &m, 1, 1);
            EXPECT_TRUE(zintu_test::bits_equal(c.data(), want.data(), c.size())) << r.name << " beta " << rw.beta;
        }
    }
}

TEST(Symm, NothingMultiplied) {
    check_nothing_multiplied<float>();
    check_nothing_multiplied<double>();
    check_nothing_multiplied<zc>();
    check_nothing_multiplied<zd>();
}

}  // namespace
