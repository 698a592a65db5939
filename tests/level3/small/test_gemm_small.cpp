// The single-precision small-matrix path: register-block kernels against scalar fma models (bit
// for bit, with guard bytes around C and guard pages behind the operands), the framework's pieces
// and depth blocks, kernel keys and tables, tuning getters and setters, and sgemm_ end to end
// against the reference routine on the generic and tevane_m4 targets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "level3/small/gemm_small.h"
#include "guarded_buffer.h"
#include "reference.h"
#include "subprocess.h"
#include "zintu/platform.h"
#include "zintu/small_gemm.h"

namespace zintu::gemm {
// Tile getters of the NN, NT and TN cases (namespace functions without a public declaration).
kernel_inttype sgemm_get_m_tile_tn_generic(kernel_inttype, kernel_inttype);
// Declared here so BlockAndTileGetters can call it directly; with no override that check expects
// 32 for the arguments (2, 0).
kernel_inttype sgemm_get_n_tile_nn_generic(kernel_inttype, kernel_inttype);
}  // namespace zintu::gemm

namespace {

using namespace zintu::gemm;
using zintu_test::bits_equal;
using zintu_test::guard_side;
using zintu_test::guarded_buffer;

// Quiet NaN used to poison C where a kernel must not read it, and as an alpha or beta of the
// "other" value class.
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

// Enumerator order is the column index of kernel_of's table (general, bet0, bet1), so reordering
// it silently picks the wrong kernel.
enum class variant { general, beta0, beta1 };
// Enumerator order is the row index of kernel_of's table, and int(cs) is what failure messages
// print.
enum class real_case { NN, NT, TN, TT };

// Size of the C block written by one register-block kernel call.
struct block_shape {
    int rows, cols;
};
// NN and NT blocks are 12x4, TN is 5x3 and TT, the default branch, is 4x12; these match the bm and
// bn used in the key and table checks.
block_shape shape_of(real_case c) {
    switch (c) {
        case real_case::NN:
        case real_case::NT:
            return {12, 4};
        case real_case::TN:
            return {5, 3};
        default:
            return {4, 12};
    }
}
// The first letter of the case names A's transposition and the second names B's.
bool trans_a(real_case c) { return c == real_case::TN || c == real_case::TT; }
bool trans_b(real_case c) { return c == real_case::NT || c == real_case::TT; }

// Element (r, c) of op(x) in column-major storage, e.g. ld 10, r 2, c 3: untransposed x[32],
// transposed x[23].
float op_elem(const float* x, kernel_inttype ld, bool trans, kernel_inttype r, kernel_inttype c) {
    return trans ? x[c + r * ld] : x[r + c * ld];
}

// The sum of one element as the register-block kernel of the case forms it.
float block_sum(real_case cs, kernel_inttype k, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb,
                int i, int j) {
    // The TN kernel keeps four partial sums indexed by depth mod 4 and joins them pairwise; for k
    // 8, lane 0 takes p 0 and 4. Any other summation order would break the bit-for-bit comparison.
    if (cs == real_case::TN) {
        float lane[4] = {0, 0, 0, 0};
        for (kernel_inttype p = 0; p < k; ++p)
            lane[p % 4] = std::fma(op_elem(A, lda, true, i, p), op_elem(B, ldb, false, p, j), lane[p % 4]);
        return (lane[0] + lane[1]) + (lane[2] + lane[3]);
    }
    // The other cases form one fma chain in depth order.
    float s = 0;
    for (kernel_inttype p = 0; p < k; ++p)
        s = std::fma(op_elem(A, lda, trans_a(cs), i, p), op_elem(B, ldb, trans_b(cs), p, j), s);
    return s;
}

// beta0 never reads c, so a NaN there vanishes; beta1 is a single fma with alpha; general rounds
// beta*c first and then fuses alpha*s into it.
float block_update(variant v, float s, float c, float alpha, float beta) {
    switch (v) {
        case variant::beta0:
            return alpha * s;
        case variant::beta1:
            return std::fma(s, alpha, c);
        default:
            return std::fma(s, alpha, beta * c);
    }
}

// Rows follow real_case and columns follow variant; the table is static so the array is built
// once.
kfunc_t<float>* kernel_of(real_case cs, variant v) {
    static kfunc_t<float>* const table[4][3] = {
        {sgemm_alt_kernel_NN_n4m12k8, sgemm_alt_kernel_NN_n4m12k8_bet0, sgemm_alt_kernel_NN_n4m12k8_bet1},
        {sgemm_alt_kernel_NT_n4m12k8, sgemm_alt_kernel_NT_n4m12k8_bet0, sgemm_alt_kernel_NT_n4m12k8_bet1},
        {sgemm_alt_kernel_TN_n3m5k8, sgemm_alt_kernel_TN_n3m5k8_bet0, sgemm_alt_kernel_TN_n3m5k8_bet1},
        {sgemm_alt_kernel_TT_m4n12k8, sgemm_alt_kernel_TT_m4n12k8_bet0, sgemm_alt_kernel_TT_m4n12k8_bet1},
    };
    return table[int(cs)][int(v)];
}

// Stored extent (elements) of an operand whose op() is rows x cols, so that its last element is
// the last element of the buffer.
std::size_t stored_extent(bool trans, kernel_inttype rows, kernel_inttype cols, kernel_inttype ld) {
    // Example: untransposed 12x8 with ld 15 gives 7*15+12 = 117 elements, so element (11, 7) is
    // the last one and sits right before the guard.
    return trans ? std::size_t((rows - 1) * ld + cols) : std::size_t((cols - 1) * ld + rows);
}

// count must not exceed the space behind x, since random_data's vector is copied in whole.
void fill_random(float* x, std::size_t count, std::uint32_t seed) {
    const auto v = zintu_test::random_data<float>(count, seed);
    std::copy(v.begin(), v.end(), x);
}

// One register-block kernel call on operands that end at a guard page, C inside a buffer with a
// margin of sentinels; the block must equal the model bit for bit and the margin stay untouched.
void check_register_block(real_case cs, variant v, kernel_inttype k, float alpha, float beta, bool nan_in_c) {
    const block_shape sh = shape_of(cs);
    // Each leading dimension is larger than the operand's extent, e.g. NN with k 8 gives lda 15
    // and ldb 10, so a kernel that steps by the extent instead of ld reads different values.
    const kernel_inttype lda = (trans_a(cs) ? k : sh.rows) + 3, ldb = (trans_b(cs) ? sh.cols : k) + 2;
    // ldc leaves 5 padding rows per column, and margin puts 7 sentinels before the block and 7
    // more after the last column.
    const kernel_inttype ldc = sh.rows + 5, margin = 7;
    guarded_buffer<float> a(stored_extent(trans_a(cs), sh.rows, k, lda));
    guarded_buffer<float> b(stored_extent(trans_b(cs), k, sh.cols, ldb));
    // Seeds depend on k so each depth sees different data.
    fill_random(a.data(), a.size(), 11 + unsigned(k));
    fill_random(b.data(), b.size(), 23 + unsigned(k));
    // -77 marks every element the kernel must leave alone: the margins and the padding rows
    // between columns.
    std::vector<float> c(std::size_t(ldc * sh.cols + 2 * margin), -77.0f);
    // init is indexed without the margin, so it only supplies values; c.size() merely makes it
    // long enough.
    auto init = zintu_test::random_data<float>(c.size(), 5);
    for (int j = 0; j < sh.cols; ++j)
        for (int i = 0; i < sh.rows; ++i) c[margin + i + j * ldc] = nan_in_c ? nan_f : init[i + j * ldc];
    // want copies the sentinels as well, so the whole-buffer comparison below also catches stray
    // writes.
    std::vector<float> want = c;
    for (int j = 0; j < sh.cols; ++j)
        for (int i = 0; i < sh.rows; ++i) {
            float& w = want[margin + i + j * ldc];
            // The model's old C value is w itself, read before it is overwritten.
            w = block_update(v, block_sum(cs, k, a.data(), lda, b.data(), ldb, i, j), w, alpha, beta);
        }
    // The kernel is handed only the block's first element; its shape comes from the case, not from
    // arguments.
    kernel_of(cs, v)(k, a.data(), lda, b.data(), ldb, c.data() + margin, ldc, alpha, beta);
    EXPECT_TRUE(bits_equal(c.data(), want.data(), c.size()))
        << "case " << int(cs) << " variant " << int(v) << " k " << k;
}

// beta 0.75 is also passed to the beta0 and beta1 kernels, whose models ignore it, so those
// kernels must not use the beta argument either; every k is a multiple of the 8-deep step.
TEST(SmallRegisterBlocks, EveryCaseAndVariantMatchesTheModel) {
    for (real_case cs : {real_case::NN, real_case::NT, real_case::TN, real_case::TT})
        for (variant v : {variant::general, variant::beta0, variant::beta1})
            for (kernel_inttype k : {8, 16, 24, 48})
                check_register_block(cs, v, k, v == variant::general ? 1.0f : -1.5f, 0.75f, false);
}

// The beta-0 kernels do not read C: NaN there does not survive; alpha 1 still multiplies.
TEST(SmallRegisterBlocks, BetaZeroVariantIgnoresC) {
    // With alpha 1 and NaN filling the block, the expected result is alpha*s, so any read of C
    // would leave NaN and fail the bit comparison.
    for (real_case cs : {real_case::NN, real_case::NT, real_case::TN, real_case::TT})
        check_register_block(cs, variant::beta0, 8, 1.0f, 0.0f, true);
}

// ---- keys and tables ----

TEST(SmallKernelKeys, KeyParts) {
    // Size parts as expected here: (rows-1) shifted by 10, (cols-1) shifted by 5, plus depth; NN
    // 12x4 gives 11 and 3, TT 4x12 gives 3 and 11.
    const int nn_size = (11 << 10) + (3 << 5) + 8, tt_size = (3 << 10) + (11 << 5) + 8;
    EXPECT_EQ(get_kernel_key<float>(trans_nn, order_nmk, 12, 4, 8, 1.0f, 1.0f), 0x30000 + nn_size);
    // Same shape with alpha 2 and beta 2, both "other", adds nothing above the size part.
    EXPECT_EQ(get_kernel_key<float>(trans_nn, order_nmk, 12, 4, 8, 2.0f, 2.0f), nn_size);
    EXPECT_EQ(get_kernel_key<float>(trans_tt, order_mnk, 4, 12, 8, 2.5f, 0.5f), 0x1b0000 + tt_size);
    // The same NN shape under order_nkm, alpha 1 and beta 0, for double, gets its own high part.
    EXPECT_EQ(get_kernel_key<double>(trans_nn, order_nkm, 12, 4, 8, 1.0, 0.0), 0x18000 + 0x8000 + nn_size);
    // Value classes: NaN alpha is "other", -0 beta is zero.
    EXPECT_EQ(get_kernel_key<float>(trans_nt, order_nmk, 12, 4, 8, nan_f, -0.0f), 0x90000 + 0x60000 + nn_size);
    // TN's 5x3 block enters as 4 and 2.
    EXPECT_EQ(get_kernel_key<float>(trans_tn, order_nmk, 5, 3, 8, 1.0f, 3.0f),
              0x120000 + 0x48000 + (4 << 10) + (2 << 5) + 8);
    // A register block taller than 32 rows aborts with the quoted assertion instead of producing a
    // key.
    EXPECT_DEATH(get_kernel_key<float>(trans_nn, order_nmk, 33, 4, 8, 1.0f, 1.0f), "rblock_m <= 32");
}

TEST(SmallKernelKeys, TablesSelectTheKernelByBeta) {
    struct row {
        real_case cs;
        trans_t trans;
        l_order_t order;
        int bm, bn;
    };
    const row rows[] = {{real_case::NN, trans_nn, order_nmk, 12, 4},
                        {real_case::NT, trans_nt, order_nmk, 12, 4},
                        {real_case::TN, trans_tn, order_nmk, 5, 3},
                        {real_case::TT, trans_tt, order_mnk, 4, 12}};
    // Both float tables must hold the same selection.
    for (const simple_map<float>* table : {&kernel_table_generic_s, &kernel_table_braxen_s}) {
        // Rows from 24 up to 99 are expected to be unused: key 0 and no kernel.
        for (int r = 24; r < 100; ++r) {
            EXPECT_EQ(table->rows[r].key, 0);
            EXPECT_EQ(table->rows[r].kernel, nullptr);
        }
        // alpha must not change the choice, NaN included; only beta's class does.
        for (const row& r : rows)
            for (float alpha : {1.0f, 2.0f, -3.0f, nan_f}) {
                // Rebuilds the key with depth 8 for each beta.
                auto lookup = [&](float beta) {
                    return (*table)[get_kernel_key<float>(r.trans, r.order, r.bm, r.bn, 8, alpha, beta)];
                };
                EXPECT_EQ(lookup(1.0f), kernel_of(r.cs, variant::beta1));
                EXPECT_EQ(lookup(0.0f), kernel_of(r.cs, variant::beta0));
                // -0 counts as zero and so takes the kernel that does not read C.
                EXPECT_EQ(lookup(-0.0f), kernel_of(r.cs, variant::beta0));
                EXPECT_EQ(lookup(0.5f), kernel_of(r.cs, variant::general));
                EXPECT_EQ(lookup(nan_f), kernel_of(r.cs, variant::general));
                // get_kernel must agree with the table lookup.
                EXPECT_EQ(get_kernel<float>(r.trans, r.order, r.bm, r.bn, 8, alpha, 0.0f),
                          kernel_of(r.cs, variant::beta0));
            }
    }
    // A key the table does not hold aborts; the pattern "0" matches any death message containing a
    // zero.
    EXPECT_DEATH((void)kernel_table_generic_s[12345], "0");
}

// The expected offsets show which of x, y, z is the row and which the column of C for each loop
// order.
TEST(SmallFramework, LoopPositionOffsets) {
    // C offsets of (x, y, z) = (1, 2, 3) with ld 100, per order.
    EXPECT_EQ(get_Cij(order_nmk, 100, 1, 2, 3), 2 + 100 * 1);
    EXPECT_EQ(get_Cij(order_mnk, 100, 1, 2, 3), 1 + 100 * 2);
    EXPECT_EQ(get_Cij(order_nkm, 100, 1, 2, 3), 3 + 100 * 1);
    EXPECT_EQ(get_Cij(order_knm, 100, 1, 2, 3), 3 + 100 * 2);
    EXPECT_EQ(get_Cij(order_mkn, 100, 1, 2, 3), 1 + 100 * 3);
    EXPECT_EQ(get_Cij(order_kmn, 100, 1, 2, 3), 2 + 100 * 3);
    // An order outside the six yields offset 0.
    EXPECT_EQ(get_Cij(l_order_t(7), 100, 1, 2, 3), 0);
    // Operand offsets under order 1, position (i, j, p) = (1, 2, 3).
    EXPECT_EQ(offset_notrans_a(order_mnk, 100, 1, 2, 3), 1 + 100 * 3);
    EXPECT_EQ(offset_trans_a(order_mnk, 100, 1, 2, 3), 3 + 100 * 1);
    EXPECT_EQ(offset_notrans_b(order_mnk, 100, 1, 2, 3), 3 + 100 * 2);
    EXPECT_EQ(offset_trans_b(order_mnk, 100, 1, 2, 3), 2 + 100 * 3);
    EXPECT_EQ(offset_trans_b(l_order_t(7), 100, 1, 2, 3), 0);
}

// ---- the framework's pieces, depth blocks and thread answer ----

struct piece {
    // Sizes and the A, B and C offsets in elements from the record_* bases, plus the beta the
    // piece received.
    kernel_inttype m, n, k, a, b, c;
    float beta;
    // Defaulted equality compares beta exactly, so a piece that gets 0.5 where 1 is expected
    // fails.
    bool operator==(const piece&) const = default;
};
// File-scope state, since record_piece is passed as a plain function pointer; each test clears
// recorded and sets the bases before calling the driver.
std::vector<piece> recorded;
const float* record_a;
const float* record_b;
float* record_c;
// Stands in for the unrolled routine: it computes nothing, ignores alpha and the leading
// dimensions, and only logs the piece.
void record_piece(kernel_inttype m, kernel_inttype n, kernel_inttype k, float, const float* A, kernel_inttype,
                  const float* B, kernel_inttype, float beta, float* C, kernel_inttype) {
    recorded.push_back({m, n, k, A - record_a, B - record_b, C - record_c, beta});
}
// Read by thread_answer; ThreadAnswerAboveOneStillComputes raises it to 4 and restores 1
// afterwards.
int answer_threads = 1;
int thread_answer(kernel_inttype, kernel_inttype, kernel_inttype) { return answer_threads; }
// c2 60 and c3 240 are both larger than any dimension used with these options, and no_tile returns
// its first argument, so tiling never cuts the problem.
kernel_inttype c2_block() { return 60; }
kernel_inttype c3_block() { return 240; }
kernel_inttype no_tile(kernel_inttype a, kernel_inttype) { return a; }

// Positional aggregate, so the values must follow gemm_small_options' field order; 12, 4 and 8 are
// the NN register block's rows, columns and depth.
gemm_small_options<float> recording_nn_options() {
    return {offset_notrans_a,
            offset_notrans_b,
            trans_nn,
            order_nmk,
            record_piece,
            &gemm_small_driver<float>,
            12,
            4,
            8,
            c2_block,
            c3_block,
            no_tile,
            no_tile,
            no_tile,
            thread_answer};
}

// Element model of an NN product computed entirely by register blocks with depth blocks of kc.
std::vector<float> nn_block_model(int m, int n, int k, int kc, float alpha, const float* A, int lda, const float* B,
                                  int ldb, float beta, std::vector<float> c, int ldc) {
    // Depth is split into blocks of kc, each summed separately and then applied to C.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i)
            for (int p0 = 0; p0 < k; p0 += kc) {
                // A + p0*lda starts at column p0 of A and B + p0 at row p0 of B.
                const float s = block_sum(real_case::NN, std::min(kc, k - p0), A + p0 * lda, lda, B + p0, ldb, i, j);
                // Only the first depth block applies beta; later ones add onto C. E.g. k 480, kc
                // 240 with beta 0: p0 0 uses beta0 and p0 240 uses beta1.
                const variant v = p0 > 0 || beta == 1.0f ? variant::beta1
                                  : beta == 0.0f         ? variant::beta0
                                                         : variant::general;
                c[i + j * ldc] = block_update(v, s, c[i + j * ldc], alpha, beta);
            }
    return c;
}

// 30, 10 and 20 split into whole blocks of 24, 8 and 16 (two 12-row, two 4-column and two 8-deep
// steps) with remainders 6, 2 and 4.
TEST(SmallFramework, PiecesOfThirtyByTenByTwenty) {
    const int m = 30, n = 10, k = 20, lda = 31, ldb = 21, ldc = 33;
    const auto a = zintu_test::random_data<float>(lda * k, 1), b = zintu_test::random_data<float>(ldb * n, 2);
    const auto c0 = zintu_test::random_data<float>(ldc * n, 3);
    auto c = c0;
    recorded.clear();
    record_a = a.data(), record_b = b.data(), record_c = c.data();
    const auto options = recording_nn_options();
    gemm_small_driver<float>(1, 1, m, n, k, 1.5f, a.data(), lda, b.data(), ldb, 0.5f, c.data(), ldc, options);
    // Only (24, 8, 16) reaches the kernels; the others go to the unrolled routine in this order.
    const std::vector<piece> want = {
        {24, 8, 4, 16 * lda, 16, 0, 1.0f},
        {6, 8, 16, 24, 0, 24, 0.5f},
        {6, 8, 4, 24 + 16 * lda, 16, 24, 1.0f},
        {24, 2, 16, 0, 8 * ldb, 8 * ldc, 0.5f},
        {24, 2, 4, 16 * lda, 16 + 8 * ldb, 8 * ldc, 1.0f},
        {6, 2, 16, 24, 8 * ldb, 24 + 8 * ldc, 0.5f},
        {6, 2, 4, 24 + 16 * lda, 16 + 8 * ldb, 24 + 8 * ldc, 1.0f},
    };
    // The first remainder is the 4-deep tail of the whole block: column 16 of A, row 16 of B, beta
    // 1 because the kernels already applied 0.5 over depth 0 to 15.
    EXPECT_EQ(recorded, want);
    // record_piece writes nothing, so the 24x8 corner holds only the kernels' 16-deep result; kc
    // 240 exceeds 16, giving one depth block.
    const auto model = nn_block_model(24, 8, 16, 240, 1.5f, a.data(), lda, b.data(), ldb, 0.5f, c0, ldc);
    // Only the first 24 rows of the first 8 columns are kernel output.
    for (int j = 0; j < 8; ++j) EXPECT_TRUE(bits_equal(c.data() + j * ldc, model.data() + j * ldc, 24)) << j;
}

TEST(SmallFramework, SmallOrEmptyProblems) {
    const auto a = zintu_test::random_data<float>(100, 1);
    std::vector<float> c(64, 3.0f);
    recorded.clear();
    // A and B share one buffer, so both bases point to it.
    record_a = record_b = a.data(), record_c = c.data();
    const auto options = recording_nn_options();
    // Below one register block: one unrolled piece.
    gemm_small_driver<float>(1, 1, 8, 4, 8, 1.0f, a.data(), 8, a.data(), 8, 0.0f, c.data(), 8, options);
    // m 8 is below the 12-row register block, so the whole product becomes a single piece with the
    // caller's beta 0.
    EXPECT_EQ(recorded, (std::vector<piece>{{8, 4, 8, 0, 0, 0, 0.0f}}));
    // An empty dimension: nothing at all, C not even scaled.
    recorded.clear();
    // Passes 0, 1 and 2 zero m, n and k in turn; beta 0 would zero C if any scaling happened.
    for (int empty = 0; empty < 3; ++empty)
        gemm_small_driver<float>(1, 1, empty == 0 ? 0 : 12, empty == 1 ? 0 : 4, empty == 2 ? 0 : 8, 1.0f, a.data(), 12,
                                 a.data(), 8, 0.0f, c.data(), 12, options);
    EXPECT_TRUE(recorded.empty());
    // C still all 3 shows the driver returns before touching C when any dimension is empty.
    EXPECT_EQ(c, std::vector<float>(64, 3.0f));
}

// A thread answer above 1 still computes the product, on the calling thread.
TEST(SmallFramework, ThreadAnswerAboveOneStillComputes) {
    // Exactly one register block, so the kernels do all the work.
    const int m = 12, n = 4, k = 8;
    const auto a = zintu_test::random_data<float>(m * k, 1), b = zintu_test::random_data<float>(k * n, 2);
    std::vector<float> c(m * n, 0.0f);
    // The model is taken from the all-zero C before the driver overwrites it.
    const auto model = nn_block_model(m, n, k, 240, 1.0f, a.data(), m, b.data(), k, 0.0f, c, m);
    recorded.clear();
    // Restored right after the call so later tests see one thread.
    answer_threads = 4;
    gemm_small_driver<float>(1, 1, m, n, k, 1.0f, a.data(), m, b.data(), k, 0.0f, c.data(), m, recording_nn_options());
    answer_threads = 1;
    EXPECT_TRUE(bits_equal(c.data(), model.data(), c.size()));
}

// Depth blocks of c3 (reduced to whole register blocks): beta on the first, beta 1 on the others;
// with beta 0 and NaN in C, the first block does not read C.
TEST(SmallFramework, DepthBlocksApplyBetaOnce) {
    struct depth_case {
        int k;
        // The expected kc shows the rule: 20 becomes 16, while 7 and -3 both become one 8-deep
        // step.
        long c3;  // override, 0: the built-in 240
        int kc;
        float beta;
    };
    for (const depth_case dc : {depth_case{480, 0, 240, 0.0f}, depth_case{24, 7, 8, 0.5f}, depth_case{40, 20, 16, 1.0f},
                                depth_case{16, -3, 8, 2.0f}}) {
        const int m = 24, n = 8, lda = m + 1, ldb = dc.k + 2, ldc = m + 3;
        const auto a = zintu_test::random_data<float>(lda * dc.k, 7), b = zintu_test::random_data<float>(ldb * n, 8);
        auto c = zintu_test::random_data<float>(ldc * n, 9);
        // Only the beta-0 case gets a NaN, which must vanish if the first depth block ignores C.
        if (dc.beta == 0.0f) c[5] = nan_f;
        const auto model = nn_block_model(m, n, dc.k, dc.kc, 0.75f, a.data(), lda, b.data(), ldb, dc.beta, c, ldc);
        // The override is cleared right after the call so later cases and tests see the built-in
        // 240.
        zintu_sgemm_set_c3_block_generic(dc.c3);
        sgemm_small_generic_aarch64(zintu::ZINTU_NOTRANS, zintu::ZINTU_NOTRANS, m, n, dc.k, 0.75f, a.data(), lda,
                                    b.data(), ldb, dc.beta, c.data(), ldc);
        zintu_sgemm_set_c3_block_generic(0);
        EXPECT_TRUE(bits_equal(c.data(), model.data(), c.size())) << "k " << dc.k << " c3 " << dc.c3;
    }
}

// ---- tuning getters and setters ----

TEST(SmallTuning, BlockAndTileGetters) {
    using getter = kernel_inttype (*)();
    const getter c2[4] = {sgemm_get_c2_block_nn_generic, sgemm_get_c2_block_nt_generic, sgemm_get_c2_block_tn_generic,
                          sgemm_get_c2_block_tt_generic};
    const getter c3[4] = {sgemm_get_c3_block_nn_generic, sgemm_get_c3_block_nt_generic, sgemm_get_c3_block_tn_generic,
                          sgemm_get_c3_block_tt_generic};
    // Built-in values per case, in the order nn, nt, tn, tt.
    const kernel_inttype c2_default[4] = {60, 12, 24, 84}, c3_default[4] = {240, 120, 240, 240};
    // One setter overrides all four cases at once.
    zintu_sgemm_set_c2_block_generic(100);
    zintu_sgemm_set_c3_block_generic(7);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c2[i](), 100);
        EXPECT_EQ(c3[i](), 7);
    }
    // 0 brings back each case's own default.
    zintu_sgemm_set_c2_block_generic(0);
    zintu_sgemm_set_c3_block_generic(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c2[i](), c2_default[i]);
        EXPECT_EQ(c3[i](), c3_default[i]);
    }

    // With override 5 the expected value is 15, five times the first argument 3.
    EXPECT_EQ(sgemm_get_m_tile_tn_generic(3, 99), 120);
    zintu_sgemm_set_m_tile_generic(5);
    EXPECT_EQ(sgemm_get_m_tile_tn_generic(3, 99), 15);
    zintu_sgemm_set_m_tile_generic(0);
    EXPECT_EQ(sgemm_get_n_tile_nn_generic(2, 0), 32);
    EXPECT_EQ(sgemm_get_k_tile_tt_generic(2, 0), 384);
    // Even a 1000-cubed product is answered with one thread.
    EXPECT_EQ(get_num_threads_generic(1000, 1000, 1000), 1);

    // The braxen set is separate: the same defaults, its own overrides.
    zintu_sgemm_set_c2_block_braxen(36);
    // The braxen override must not leak into the generic getter, which still returns 84.
    EXPECT_EQ(sgemm_get_c2_block_tt_braxen(), 36);
    EXPECT_EQ(sgemm_get_c2_block_tt_generic(), 84);
    zintu_sgemm_set_c2_block_braxen(0);
    EXPECT_EQ(sgemm_get_c2_block_tt_braxen(), 84);
    EXPECT_EQ(get_num_threads_braxen(1, 1, 1), 1);
}

// ---- end to end through sgemm_ ----

struct e2e_shape {
    // Sizes m, n, k of one end-to-end product.
    int m, n, k;
};
// Whole blocks of each case, partial blocks in every dimension, shapes below one register block,
// and a product just under the NN cube.
const e2e_shape e2e_shapes[] = {{24, 8, 16}, {10, 9, 24}, {8, 24, 32},  {30, 10, 20}, {37, 29, 45},
                                {5, 13, 7},  {64, 3, 9},  {48, 48, 48}, {17, 2, 300}};

// seed advances per call, so every shape, transposition and alpha/beta pair gets fresh data.
TEST(SmallSgemm, EveryTranspositionAgainstReference) {
    std::uint32_t seed = 100;
    for (const e2e_shape s : e2e_shapes)
        for (char ta : {'N', 'T'})
            for (char tb : {'N', 'T'})
                for (const auto& ab : {std::pair{1.0f, 0.0f}, std::pair{-0.5f, 1.0f}, std::pair{2.0f, 0.25f}}) {
                    // The pairs cover beta 0, beta 1 with a negative alpha, and a general beta.
                    const auto r = zintu_test::gemm_with_reference<float>(
                        ta, tb, s.m, s.n, s.k, ab.first, ab.second, 2, 3, 1,
                        [](std::size_t n, std::uint32_t sd) { return zintu_test::random_data<float>(n, sd); }, seed++,
                        1);
                    // Loose comparison, since the reference need not sum in the kernels' order;
                    // the bound grows with k.
                    EXPECT_TRUE(zintu_test::near(r.got.data(), r.want.data(), r.got.size(),
                                                 4 * zintu_test::gemm_tolerance<float>(s.k)))
                        << ta << tb << " " << s.m << "x" << s.n << "x" << s.k;
                }
}

// Whole register blocks through the entry point: exactly the kernels' arithmetic; 'C' is 'T'.
TEST(SmallSgemm, WholeBlocksBitExact) {
    // 36, 12 and 24 are whole multiples of 12, 4 and 8, so no remainder piece runs and kc 240
    // leaves a single depth block.
    const int m = 36, n = 12, k = 24, lda = 40, ldb = 30, ldc = 37;
    const auto a = zintu_test::random_data<float>(lda * k, 1), b = zintu_test::random_data<float>(ldb * n, 2);
    auto c = zintu_test::random_data<float>(ldc * n, 3);
    const auto model = nn_block_model(m, n, k, 240, 1.25f, a.data(), lda, b.data(), ldb, -0.5f, c, ldc);
    // Same seed as c, so got starts from the model's initial C.
    auto got = zintu_test::random_data<float>(ldc * n, 3);
    const char n_letter = 'N';
    const float alpha = 1.25f, beta = -0.5f;
    ::gemm<float>(&n_letter, &n_letter, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, got.data(), &ldc);
    EXPECT_TRUE(bits_equal(got.data(), model.data(), got.size()));

    // TT with 'C' for either operand: the same bits as 'T'.
    const int tm = 8, tn = 24, tk = 16, tlda = 20, tldb = 30, tldc = 9;
    // A is stored k x m (16 x 8, lda 20) and B n x k (24 x 16, ldb 30), as TT requires.
    const auto ta = zintu_test::random_data<float>(tlda * tm, 5), tb = zintu_test::random_data<float>(tldb * tk, 6);
    const auto c0 = zintu_test::random_data<float>(tldc * tn, 7);
    auto want = c0;
    const char t = 'T';
    ::gemm<float>(&t, &t, &tm, &tn, &tk, &alpha, ta.data(), &tlda, tb.data(), &tldb, &beta, want.data(), &tldc);
    // letters and letters+1 pass the first and second character as the two transposition flags.
    for (const char* letters : {"CT", "TC", "CC"}) {
        auto have = c0;
        ::gemm<float>(letters, letters + 1, &tm, &tn, &tk, &alpha, ta.data(), &tlda, tb.data(), &tldb, &beta,
                      have.data(), &tldc);
        EXPECT_TRUE(bits_equal(have.data(), want.data(), have.size())) << letters;
    }
}

// Operands that end at a guard page: no kernel of any case reads beyond its k-deep part.
TEST(SmallSgemm, NoReadBeyondTheOperands) {
    for (char ta : {'N', 'T'})
        for (char tb : {'N', 'T'})
            for (const e2e_shape s : {e2e_shape{24, 12, 16}, e2e_shape{29, 14, 21}}) {
                const bool at = ta == 'T', bt = tb == 'T';
                // Each leading dimension is one beyond the minimum, and stored_extent makes the
                // last needed element the last element before the guard page.
                const int lda = (at ? s.k : s.m) + 1, ldb = (bt ? s.n : s.k) + 1, ldc = s.m;
                guarded_buffer<float> a(stored_extent(at, s.m, s.k, lda)), b(stored_extent(bt, s.k, s.n, ldb));
                fill_random(a.data(), a.size(), 1);
                fill_random(b.data(), b.size(), 2);
                // beta 0 with a zero C, so only the product is compared.
                std::vector<float> c(std::size_t(ldc) * s.n, 0.0f), want = c;
                const float alpha = 1.0f, beta = 0.0f;
                ::gemm<float>(&ta, &tb, &s.m, &s.n, &s.k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(),
                              &ldc);
                zintu_test::gemm_reference<float>(ta, tb, s.m, s.n, s.k, alpha, a.data(), lda, b.data(), ldb, beta,
                                                  want.data(), ldc);
                EXPECT_TRUE(
                    zintu_test::near(c.data(), want.data(), c.size(), 4 * zintu_test::gemm_tolerance<float>(s.k)));
            }
}

// The same end-to-end tests with the tevane_m4 target bound, in a child process.
TEST(SmallSgemm, TevaneTarget) {
    // The child runs with ZINTU_TARGET set, so it skips this test instead of spawning again.
    if (std::getenv("ZINTU_TARGET")) GTEST_SKIP() << "already the child";
    // Reruns this program on only SmallSgemm and SmallTarget with the target forced and
    // ZINTU_TARGET_VERBOSE removed from the environment.
    const auto r = zintu_test::run_process(
        {zintu_test::test_program("test_gemm_small"), "--gtest_filter=SmallSgemm.*:SmallTarget.*"},
        {{"ZINTU_TARGET", "ZINTU_TEVANE_M4"}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    // Four passes: the three other SmallSgemm tests and TheRequestedTarget, with this one skipped
    // in the child.
    EXPECT_NE(r.out.find("[  PASSED  ] 4 tests"), std::string::npos) << r.out;
}

// Without the forced setting, the chosen target must not be tevane_m4.
TEST(SmallTarget, TheRequestedTarget) {
    const char* requested = std::getenv("ZINTU_TARGET");
    if (requested && std::string(requested) == "ZINTU_TEVANE_M4")
        EXPECT_EQ(zintu_ifunc_choose_target(), ZINTU_TEVANE_M4);
    else
        EXPECT_NE(zintu_ifunc_choose_target(), ZINTU_TEVANE_M4);
}

}  // namespace
