// The stages of the rank-k driver (SYRK, SYR2K, HERK, GEMMT): the crop stage on hand-worked
// blocks, and the whole stage pipeline with tiny block sizes and the scalar model kernel bit for
// bit against a plain model, the staging buffer never read before it is written.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/scratch_memory.h"
#include "gemm_test_kernels.h"
#include "level3/rankk/rankk_driver.h"
#include "reference.h"
#include "targets/targets.h"
#include "triangular_options.h"

namespace {

using namespace zintu_test;
using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

// ---- The crop stage on hand-worked blocks --------------------------------------------------------

using zintu::clag::compute_position;
using zintu::clag::general_view;
using zintu::clag::matrix_base;
using zintu::clag::symmetric_matrix;

struct crop_seen {
    int calls = 0;
    std::int64_t rows, cols, row_offset, col_offset, left_cols, left_col_offset, right_shift, right_width, pos_row,
        pos_col;
};

// A next stage that records what it receives (the right operand packed, panel width 4).
struct crop_recorder {
    crop_seen* seen;
    const double* right_base;
    template <class L, class R, class C>
    void operator()(const L& l, const R& r, C& c, compute_position pos, double, double) const {
        *seen = {seen->calls + 1, c.rows,      c.cols, c.row_offset, c.col_offset, l.cols, l.col_offset,
                 r.data - right_base, r.width, pos.row, pos.col};
    }
};

struct crop_case {
    std::int32_t triangle;
    std::int64_t ro, m, co, n, row_granule, column_granule;
    // expected: rows, cols, first row (within the block), first column
    std::int64_t rows, cols, rb, cb;
};

TEST(RankKStages, CropKeepsRowsAndColumnsThatMeetTheTriangle) {
    const crop_case cases[] = {
        {1, 10, 10, 0, 16, 1, 2, 10, 16, 0, 0},  // every row and column meets the triangle
        {1, 0, 24, 8, 16, 1, 2, 16, 16, 8, 0},   // rows 8... kept
        {2, 20, 4, 0, 40, 1, 2, 4, 24, 0, 16},   // first stored column 20, rounded down to 16
        {1, 0, 3, 0, 40, 1, 2, 3, 8, 0, 0},      // stored columns end before 3, rounded up to 8
        {1, 0, 4, 10, 8, 1, 2, 0, 0, 4, 0},      // wholly above the diagonal: empty
        {2, 20, 4, 0, 8, 1, 2, 0, 0, 0, 8},      // wholly below: empty
        {3, 20, 4, 0, 40, 1, 2, 4, 24, 0, 16},   // any code but 1 is upper
        {1, 7, 1, 7, 1, 1, 2, 1, 1, 0, 0},       // 1 x 1 on the diagonal
        {1, 0, 10, 5, 8, 4, 2, 6, 8, 4, 0},      // row granule 4
    };
    std::vector<double> storage(64 * 64), packed(4096);
    for (const crop_case& e : cases) {
        SCOPED_TRACE(::testing::Message() << "triangle " << e.triangle << " ro " << e.ro << " m " << e.m << " co "
                                          << e.co << " n " << e.n);
        crop_seen seen{};
        auto stage = zintu::clag::make_crop(e.row_granule, e.column_granule, crop_recorder{&seen, packed.data()});
        symmetric_matrix<matrix_base<double>> c{};
        static_cast<matrix_base<double>&>(c) =
            zintu::clag::make_general_matrix(storage.data(), 64, 64, 1, 64).block(e.ro, e.co, e.m, e.n);
        c.triangle = e.triangle;
        const auto left = zintu::clag::make_general_matrix<const double>(storage.data(), 5, e.m, 64, 1);
        zintu::clag::interleaved_matrix<double> right{packed.data(), 4, 5, zintu::clag::roundup(e.n, 8), 20};
        stage(left, right, c, compute_position{3, 4, 0, 0, {0, 1}}, 1.0, 0.0);
        ASSERT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.rows, e.rows);
        EXPECT_EQ(seen.cols, e.cols);
        EXPECT_EQ(seen.row_offset, e.ro + e.rb);
        EXPECT_EQ(seen.col_offset, e.co + e.cb);
        EXPECT_EQ(seen.left_cols, e.rows);
        EXPECT_EQ(seen.left_col_offset, e.rb);
        EXPECT_EQ(seen.right_shift, e.cb / 4 * 20);
        EXPECT_EQ(seen.pos_row, 3 + e.rb);
        EXPECT_EQ(seen.pos_col, 4 + e.cb);
    }
}

// ---- The whole pipeline with tiny blocks and the scalar model kernel -----------------------------

// Poisons the staging buffer of the next driver call, and fails when a kernel is handed a NaN.
bool nan_seen = false;

template <class T, int MR, int NR>
void checking_kernel(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m, kernel_inttype n,
                     kernel_inttype ldc, T alpha, T beta) {
    for (kernel_inttype j = 0; j < n; ++j)
        for (kernel_inttype i = 0; i < m; ++i)
            if (c[i + j * ldc] != c[i + j * ldc]) nan_seen = true;
    scalar_kernel<T, MR, NR>(a, b, c, k, m, n, ldc, alpha, beta);
}

template <class T>
using tiny_spec_t = zintu::clag::spec::generic_tuned_routine_spec<
    zintu::clag::spec::generic_routine_spec<zintu::clag::spec::generic_kernel_spec<T>,
                                            zintu::clag::spec::problem_type::syrk,
                                            zintu::clag::spec::generic_aarch64_machine_spec, T>,
    zintu::clag::spec::problem_type::syrk>;

// Blocks of a few granules: depth 5, two row groups, three column groups.
template <class T, int MR, int NR>
tiny_spec_t<T> tiny_spec(kernel_inttype k_granule, kernel_inttype a_group, kernel_inttype b_group) {
    tiny_spec_t<T> s{};
    s.kernel_spec = {&checking_kernel<T, MR, NR>, MR, NR, k_granule, a_group, b_group, false, !is_complex_v<T>};
    s.l1_cntg = 5 * k_granule;
    s.l1_strd = 2 * MR * a_group;
    s.l2_strd = 3 * NR * b_group;
    s.a_depth_outer = true;
    return s;
}

enum class output_kind { symmetric, hermitian, triangular };

// The pipeline on an n x n output against plain loops: beta once, the first product, the second
// one (Products 2); a Hermitian output reads its diagonal as real and ends with a real diagonal.
template <class T, int MR, int NR, output_kind O, int Products>
void pipeline_against_model(kernel_inttype k_granule, kernel_inttype a_group, kernel_inttype b_group, char uplo, int n,
                            int k, T alpha, T beta) {
    using namespace zintu::clag;
    const auto spec = tiny_spec<T, MR, NR>(k_granule, a_group, b_group);
    const int ldc = n + 2;
    const std::vector<T> a = integer_data<T>(std::size_t(k) * n + 1, 21), b = integer_data<T>(std::size_t(k) * n + 1, 22);
    std::vector<T> c = integer_data<T>(std::size_t(ldc) * n, 23);
    const auto left = make_general_matrix<const T>(a.data(), k, n, 1, k);
    const auto right = make_general_matrix<const T>(b.data(), k, n, n, 1);  // row-major k x n
    using base = matrix_base<T>;
    using OV = std::conditional_t<O == output_kind::symmetric, symmetric_matrix<base>,
                                  std::conditional_t<O == output_kind::hermitian, hermitian_matrix<base>,
                                                     triangular_matrix<base>>>;
    OV out = make_whole_view<OV>(c.data(), n, n, 1, ldc);
    out.triangle = uplo == 'L' ? 1 : 2;
    constexpr bool herm = O == output_kind::hermitian;

    std::vector<T> want = c;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (!stored(uplo, i, j)) continue;
            T& e = want[i + std::size_t(j) * ldc];
            T old = e;
            if constexpr (herm) if (i == j) old = T(old.real(), 0);
            T s1 = T(0), s2 = T(0);
            for (int p = 0; p < k; ++p) {
                s1 += left(p, i) * right(p, j);
                s2 += right(p, i) * left(p, j);
            }
            e = (beta == T(0) ? T(0) : beta * old) + alpha * s1 + (Products == 2 ? alpha * s2 : T(0));
            if constexpr (herm) if (i == j) e = T(e.real(), 0);
        }

    // Poison the arena: every stale element of the staging buffer is a NaN.
    const rankk_blocks<T> bl{spec.kernel_spec, spec.l1_cntg, spec.l1_strd, spec.l2_strd, true, false};
    T* arena = get_memory<T>(std::uint64_t(bl.arena_elements()));
    std::fill(arena, arena + bl.arena_elements(), T(std::nan("")));
    nan_seen = false;
    syrk_impl<Products>(spec, left, right, out, alpha, beta);
    EXPECT_FALSE(nan_seen) << "a kernel read a stale staging element";
    EXPECT_TRUE(bits_equal(c.data(), want.data(), c.size()))
        << "uplo " << uplo << " n " << n << " k " << k << " beta " << beta;
}

TEST(RankKStages, PipelineBitExactAgainstModel) {
    for (char uplo : {'L', 'U'})
        for (int n : {1, 9, 23, 40})
            for (int k : {3, 11}) {
                // Real geometries of the double and float kernels, the complex ones of single and
                // double complex (groups widen the crop's column step).
                pipeline_against_model<double, 8, 6, output_kind::symmetric, 1>(1, 1, 1, uplo, n, k, 2, -1);
                pipeline_against_model<double, 8, 6, output_kind::triangular, 1>(1, 1, 1, uplo, n, k, -1, 0);
                pipeline_against_model<double, 8, 6, output_kind::symmetric, 2>(1, 1, 1, uplo, n, k, 3, 2);
                pipeline_against_model<float, 4, 4, output_kind::triangular, 1>(4, 3, 2, uplo, n, k, 2, 3);
                pipeline_against_model<float, 4, 4, output_kind::symmetric, 2>(4, 3, 2, uplo, n, k, 1, 0);
                pipeline_against_model<cfloat, 4, 2, output_kind::symmetric, 1>(1, 1, 5, uplo, n, k, {1, 2}, {0, 1});
                pipeline_against_model<cfloat, 4, 2, output_kind::hermitian, 1>(1, 1, 5, uplo, n, k, 2, -3);
                pipeline_against_model<cdouble, 4, 4, output_kind::hermitian, 1>(1, 1, 1, uplo, n, k, -1, 0);
                pipeline_against_model<cdouble, 4, 4, output_kind::triangular, 2>(1, 1, 1, uplo, n, k, {2, 1}, {1, -1});
            }
}

}  // namespace
