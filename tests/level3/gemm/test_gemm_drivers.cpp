// The kernel call stage, C staging and the two in-cache drivers, run with test kernels: a
// recording kernel shows the block structure and the beta each call gets, a scalar kernel gives
// numeric results through the whole front end and chain.
#include <cmath>
#include <complex>
#include <cstdint>
#include <array>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "level3/frame/gemm_drivers.h"
#include "level3/gemm/gemm_frontend_impl.h"
#include "gemm_test_kernels.h"
#include "reference.h"

using namespace zintu::clag;
using zintu_test::recorded_calls;
using zintu_test::recording_base;
using zintu_test::recording_kernel;
using zintu_test::recording_snapshots;

// A target tag whose tuned specs name the scalar test kernels, with small blocks so that modest
// sizes cross every block boundary.
struct test_machine_spec {};

namespace zintu::clag::spec {

template <class T>
gemm_tuned_routine_spec<T, test_machine_spec> small_block_spec(generic_kernel_spec<T> ks, std::int64_t l1_cntg,
                                                               std::int64_t l1_strd, std::int64_t l2_strd) {
    return make_gemm_spec<T, test_machine_spec>(ks, l1_cntg, l1_strd, l1_cntg, l2_strd, 64, {1, 1});
}

template <>
struct tuning<problem_type::gemm, double, test_machine_spec> {
    static auto build(const gemm_problem_context<double, test_machine_spec>& p) {
        if (p.n <= 2)
            return small_block_spec<double>({&zintu_test::scalar_kernel<double, 20, 2>, 20, 2, 1, 1, 1, false, true},
                                            10, 16, 12);
        return small_block_spec<double>({&zintu_test::scalar_kernel<double, 8, 6>, 8, 6, 1, 1, 1, true, true}, 10,
                                        16, 12);
    }
};
template <>
struct tuning<problem_type::gemm, float, test_machine_spec> {
    static auto build(const gemm_problem_context<float, test_machine_spec>&) {
        return small_block_spec<float>({&zintu_test::scalar_kernel<float, 4, 4>, 4, 4, 4, 3, 2, true, true}, 9, 24,
                                       16);
    }
};
template <class T, int MR, int NR>
generic_kernel_spec<T> complex_test_record(zintu_trans ta, zintu_trans tb, std::int64_t b_group) {
    using zintu_test::scalar_kernel;
    const bool ca = ta == ZINTU_TRANS_C, cb = tb == ZINTU_TRANS_C;
    packed_kernel_t<T>* k = ca ? (cb ? &scalar_kernel<T, MR, NR, true, true> : &scalar_kernel<T, MR, NR, true, false>)
                               : (cb ? &scalar_kernel<T, MR, NR, false, true> : &scalar_kernel<T, MR, NR, false, false>);
    return {k, MR, NR, 1, 1, b_group, false, false};
}
template <>
struct tuning<problem_type::gemm, std::complex<float>, test_machine_spec> {
    static auto build(const gemm_problem_context<std::complex<float>, test_machine_spec>& p) {
        return small_block_spec(complex_test_record<std::complex<float>, 4, 2>(p.transa, p.transb, 5), 7, 8, 20);
    }
};
template <>
struct tuning<problem_type::gemm, std::complex<double>, test_machine_spec> {
    static auto build(const gemm_problem_context<std::complex<double>, test_machine_spec>& p) {
        return small_block_spec(complex_test_record<std::complex<double>, 4, 4>(p.transa, p.transb, 1), 5, 8, 8);
    }
};

}  // namespace zintu::clag::spec

namespace {

template <class T>
T nan_value() {
    return T(std::numeric_limits<zintu_test::real_t<T>>::quiet_NaN());
}

using zintu_test::values_equal;

// ---------------------------------------------------------------------------------------------
// Kernel call stage.

template <class T>
struct exec_case {
    const char* what;
    std::int64_t depth_word, product_word;
    bool applies_beta;
    T beta;
    T beta_passed;
    std::vector<T> c_before_kernel;  // the 3 by 2 block the kernel finds
};

template <class T>
void run_exec_cases(const std::vector<T>& c0, const std::vector<exec_case<T>>& cases) {
    for (const auto& tc : cases) {
        std::vector<T> c = c0;  // 3 by 2 block in columns of 4: row 3 is a gap
        general_view<T> view = make_general_matrix(c.data(), 3, 2, 1, 4);
        interleaved_matrix<T> pa{nullptr, 8, 13, 8, 104}, pb{nullptr, 6, 13, 6, 78};
        compute_position pos{};
        pos.depth = tc.depth_word;
        pos.product = tc.product_word;
        recorded_calls<T>.clear();
        recording_base<T> = c.data();
        recording_snapshots<T> = true;
        make_kernel_exec(&recording_kernel<T>, tc.applies_beta)(pa, pb, view, pos, T(3), tc.beta);
        ASSERT_EQ(recorded_calls<T>.size(), 1u) << tc.what;
        const auto& call = recorded_calls<T>[0];
        EXPECT_EQ(call.k, 13) << tc.what;
        EXPECT_EQ(call.m, 3) << tc.what;
        EXPECT_EQ(call.n, 2) << tc.what;
        EXPECT_EQ(call.ldc, 4) << tc.what;
        EXPECT_EQ(call.c_offset, 0) << tc.what;
        EXPECT_TRUE(zintu_test::bits_equal(&call.alpha, std::vector<T>{T(3)}.data(), 1)) << tc.what;
        EXPECT_TRUE(zintu_test::bits_equal(&call.beta, &tc.beta_passed, 1)) << tc.what;
        EXPECT_TRUE(zintu_test::bits_equal(call.c_before.data(), tc.c_before_kernel.data(), 6)) << tc.what;
        EXPECT_TRUE(zintu_test::bits_equal(&c[3], &c0[3], 1)) << tc.what << ": gap row written";
    }
    recording_snapshots<T> = false;
}

TEST(KernelExec, BetaReachesEachElementOnce) {
    const double nan = nan_value<double>(), inf = std::numeric_limits<double>::infinity();
    const std::vector<double> c0 = {1, nan, inf, -7, 4, -5, 6, -7};
    const std::vector<double> c0_block = {1, nan, inf, 4, -5, 6};
    const std::vector<double> zeros(6, 0.0), negative_zeros(6, -0.0);
    const std::vector<double> doubled = {2, nan, inf, 8, -10, 12};
    run_exec_cases<double>(c0, {
        {"first block, beta 0: C cleared, kernel gets 1", 0, 0, true, 0.0, 1.0, zeros},
        {"first block, beta -0: C set to -0", 0, 0, true, -0.0, 1.0, negative_zeros},
        {"first block, kernel applies beta", 0, 0, true, 0.5, 0.5, c0_block},
        {"first block, kernel without beta: C scaled first", 0, 0, false, 2.0, 2.0, doubled},
        {"first block, beta NaN is not 0", 0, 0, true, nan, nan, c0_block},
        {"later depth block: beta 1, C untouched", 672, 0, true, 0.0, 1.0, c0_block},
        {"product set: not a first block", 0, 1, false, 2.0, 1.0, c0_block},
    });
}

template <class R>
void check_complex_prescaling() {
    using C = std::complex<R>;
    const R nan = nan_value<R>(), inf = std::numeric_limits<R>::infinity();
    const std::vector<C> c0 = {{1, 2}, {inf, nan}, {-3, 0}, {9, 9}, {0, -1}, {2, 2}, {-4, 5}, {9, 9}};
    const std::vector<C> block = {{1, 2}, {inf, nan}, {-3, 0}, {0, -1}, {2, 2}, {-4, 5}};
    // (0, 1)*C: exact on the finite elements; the fast product of (inf, NaN) is NaN in both parts,
    // and the runtime's product recovers the infinity.
    const std::vector<C> times_i = {{-2, 1}, {nan, inf}, {R(-0.0), -3}, {1, 0}, {-2, 2}, {-5, -4}};
    // (1, 0)*(inf, NaN): fast product (NaN, NaN), runtime product (inf, NaN).
    const std::vector<C> times_one = {{1, 2}, {inf, nan}, {-3, 0}, {0, -1}, {2, 2}, {-4, 5}};
    run_exec_cases<C>(c0, {
        {"complex beta 0 clears (keeping the signs of beta's zeros)", 0, 0, false, C(R(-0.0), 0), C(1, 0),
         std::vector<C>(6, C(R(-0.0), 0))},
        {"complex beta (0, 1) scales first", 0, 0, false, C(0, 1), C(0, 1), times_i},
        {"complex beta 1 still multiplies", 0, 0, false, C(1, 0), C(1, 0), times_one},
        {"complex later block", 5, 0, false, C(2, 0), C(1, 0), block},
    });
}

// The vectorised column scaling gives the products of the element-by-element form, bit for bit,
// with non-finite values at every position of a vector group and every tail length.
template <class R>
void check_contiguous_scaling() {
    using C = std::complex<R>;
    const R nan = nan_value<R>(), inf = std::numeric_limits<R>::infinity();
    const C betas[] = {C(R(0.75), R(-1.5)), C(1, 0), C(0, 1), C(R(-2.5), R(0.125))};
    for (int count = 0; count <= 11; ++count)
        for (int special = -1; special < count; ++special)
            for (const C beta : betas) {
                auto x = zintu_test::random_data<C>(std::size_t(count), 40 + count);
                if (special >= 0) x[special] = special % 2 ? C(inf, nan) : C(R(0), inf);
                auto want = x;
                for (auto& w : want) w = zintu::complex_product(beta, w);
                zintu::scale_contiguous(x.data(), count, beta);
                EXPECT_TRUE(zintu_test::bits_equal(x.data(), want.data(), x.size()))
                    << "count " << count << " special " << special << " beta " << beta;
            }
}

TEST(KernelExec, ContiguousComplexScaling) {
    check_contiguous_scaling<float>();
    check_contiguous_scaling<double>();
}

TEST(KernelExec, ComplexBlocksArePrescaled) {
    check_complex_prescaling<float>();
    check_complex_prescaling<double>();
}

// ---------------------------------------------------------------------------------------------
// C staging.

// Writes C(i, j) := 1000*C(i, j) + 10*i + j through its own leading dimension.
void marking_kernel(const double*, const double*, double* c, kernel_inttype, kernel_inttype m, kernel_inttype n,
                    kernel_inttype ldc, double, double) {
    for (kernel_inttype j = 0; j < n; ++j)
        for (kernel_inttype i = 0; i < m; ++i) c[i + j * ldc] = 1000 * c[i + j * ldc] + 10 * i + j;
}

TEST(CCopy, StagesBlocksWithoutUnitRowStride) {
    struct row {
        std::int64_t rows, cols, rs, cs;
    } rows[] = {{3, 2, 2, 100}, {1, 5, 5, 1}, {4, 3, 3, 1}, {2, 2, 1, 7}};
    for (const auto& r : rows) {
        std::vector<double> c(400);
        for (std::size_t i = 0; i < c.size(); ++i) c[i] = double(i % 97);
        std::vector<double> want = c;
        for (std::int64_t j = 0; j < r.cols; ++j)
            for (std::int64_t i = 0; i < r.rows; ++i) {
                double& w = want[i * r.rs + j * r.cs];
                w = 1000 * w + 10 * i + j;
            }
        std::vector<double> staging(64, nan_value<double>());
        general_view<double> view = make_general_matrix(c.data(), r.rows, r.cols, r.rs, r.cs);
        const auto stage = make_c_copy(buffer_pool<double>{staging.data(), 1, std::int64_t(staging.size() * 8)},
                                       make_kernel_exec(&marking_kernel, true));
        interleaved_matrix<double> pa{nullptr, 8, 1, 8, 8}, pb{nullptr, 6, 1, 6, 6};
        compute_position later{};
        later.depth = 1;
        stage(pa, pb, view, later, 1.0, 1.0);
        EXPECT_TRUE(zintu_test::bits_equal(c.data(), want.data(), c.size()))
            << r.rows << "x" << r.cols << " strides " << r.rs << "," << r.cs;
    }
}

// ---------------------------------------------------------------------------------------------
// Resident stages: the blocks they cut and the positions they hand on.

// What a stage below a resident stage received: the block position, the operand block it was
// given (as offsets into the whole operand), the packed B's data offset and depth (A side only),
// and the C block.
struct stage_call {
    std::int64_t row, col, depth;        // position
    std::int64_t op_row, op_col, rows, cols;  // operand block
    std::int64_t b_shift, b_depth;       // packed B relative to the one the stage got
    std::int64_t c_row, c_col, c_rows, c_cols;
    bool operator==(const stage_call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const stage_call& s) {
    return os << "pos (" << s.row << "," << s.col << "," << s.depth << ") block at (" << s.op_row << "," << s.op_col
              << ") " << s.rows << "x" << s.cols << " packed B +" << s.b_shift << " depth " << s.b_depth << " C at ("
              << s.c_row << "," << s.c_col << ") " << s.c_rows << "x" << s.c_cols;
}

template <which_matrix W>
struct recording_stage {
    std::vector<stage_call>* calls;
    const double* b_base;

    template <class X, class Y, class CV>
    void operator()(const X& a, const Y& b, CV& c, compute_position pos, double, double) const {
        stage_call s{};
        s.row = pos.row, s.col = pos.col, s.depth = pos.depth;
        if constexpr (W == which_matrix::B) {
            s.op_row = b.row_offset, s.op_col = b.col_offset, s.rows = b.rows, s.cols = b.cols;
            EXPECT_EQ(a.row_offset, b.row_offset);
            EXPECT_EQ(a.rows, b.rows);
        } else {
            s.op_row = a.row_offset, s.op_col = a.col_offset, s.rows = a.rows, s.cols = a.cols;
            s.b_shift = b.data - b_base, s.b_depth = b.depth;
        }
        s.c_row = c.row_offset, s.c_col = c.col_offset, s.c_rows = c.rows, s.c_cols = c.cols;
        calls->push_back(s);
    }
};

TEST(ResidentStages, BlocksAndPositions) {
    std::vector<double> a(5 * 7), b(5 * 7), c(7 * 7);
    const auto av = make_general_matrix<const double>(a.data(), 5, 7, 7, 1);
    const auto bv = make_general_matrix<const double>(b.data(), 5, 7, 1, 5);
    auto cv = make_general_matrix(c.data(), 7, 7, 1, 7);
    const compute_position start{1, 10, 100, 0, {0, 0}};
    std::vector<stage_call> calls;

    // B side: 5 x 7 in blocks of 2 deep by 3 wide, column blocks outer; C columns and the
    // position's column and depth follow the block, its row stays.
    auto b_side = make_resident<which_matrix::B>(2, 3, false, recording_stage<which_matrix::B>{&calls, nullptr});
    b_side(av, bv, cv, start, 1.0, 1.0);
    const std::vector<stage_call> b_want = {
        {1, 10, 100, 0, 0, 2, 3, 0, 0, 0, 0, 7, 3}, {1, 10, 102, 2, 0, 2, 3, 0, 0, 0, 0, 7, 3},
        {1, 10, 104, 4, 0, 1, 3, 0, 0, 0, 0, 7, 3}, {1, 13, 100, 0, 3, 2, 3, 0, 0, 0, 3, 7, 3},
        {1, 13, 102, 2, 3, 2, 3, 0, 0, 0, 3, 7, 3}, {1, 13, 104, 4, 3, 1, 3, 0, 0, 0, 3, 7, 3},
        {1, 16, 100, 0, 6, 2, 1, 0, 0, 0, 6, 7, 1}, {1, 16, 102, 2, 6, 2, 1, 0, 0, 0, 6, 7, 1},
        {1, 16, 104, 4, 6, 1, 1, 0, 0, 0, 6, 7, 1},
    };
    EXPECT_EQ(calls, b_want);

    // A side: 5 x 7 in blocks of 3 deep by 4 wide, depth blocks outer, over a packed B of panel
    // width 6; C rows and the position's row and depth follow the block, the packed B moves to the
    // block's depth.
    calls.clear();
    std::vector<double> packed(6 * 5);
    const interleaved_matrix<double> pb{packed.data(), 6, 5, 6, 30};
    auto a_side =
        make_resident<which_matrix::A>(3, 4, true, recording_stage<which_matrix::A>{&calls, packed.data()});
    a_side(av, pb, cv, start, 1.0, 1.0);
    const std::vector<stage_call> a_want = {
        {1, 10, 100, 0, 0, 3, 4, 0, 3, 0, 0, 4, 7}, {5, 10, 100, 0, 4, 3, 3, 0, 3, 4, 0, 3, 7},
        {1, 10, 103, 3, 0, 2, 4, 18, 2, 0, 0, 4, 7}, {5, 10, 103, 3, 4, 2, 3, 18, 2, 4, 0, 3, 7},
    };
    EXPECT_EQ(calls, a_want);

    // Below both block sizes the operand goes on whole, position unchanged.
    calls.clear();
    auto whole = make_resident<which_matrix::A>(6, 8, true, recording_stage<which_matrix::A>{&calls, packed.data()});
    whole(av, pb, cv, start, 1.0, 1.0);
    EXPECT_EQ(calls, (std::vector<stage_call>{{1, 10, 100, 0, 0, 5, 7, 0, 5, 0, 0, 7, 7}}));
}

TEST(SequentialDriverDeathTest, CWithoutUnitRowStride) {
    const auto spec = spec::tuning<spec::problem_type::gemm, double, spec::generic_aarch64_machine_spec>::build({});
    std::vector<double> a(16), b(16), c(32);
    const auto av = make_general_matrix<const double>(a.data(), 4, 4, 4, 1);
    const auto bv = make_general_matrix<const double>(b.data(), 4, 4, 1, 4);
    auto cv = make_general_matrix(c.data(), 4, 4, 2, 8);
    EXPECT_DEATH(gemm_sequential{}.impl(spec, av, bv, cv, 1.0, 0.0), "c.row_stride == 1");
}

// The 20 x 2 adaptor hands the kernel whole panels (distances 20*k and 2*k) and the whole block:
// with two A panels and two B panels a wrong distance or start would give other values.
TEST(TwentyByTwoAdaptor, WholeBlockFromContiguousPanels) {
    const int m = 25, n = 3, k = 46, ldc = 27;
    const auto a = zintu_test::integer_data<double>(40 * k, 7);  // two 20-lane panels
    const auto b = zintu_test::integer_data<double>(4 * k, 8);   // two 2-lane panels
    auto c = zintu_test::integer_data<double>(ldc * n, 9), want = c;
    spec::dgemm_20x2_vanilla_no_prefetch_A_shim(a.data(), b.data(), c.data(), k, m, n, ldc, 2.0, -1.0);
    zintu_test::scalar_kernel<double, 20, 2>(a.data(), b.data(), want.data(), k, m, n, ldc, 2.0, -1.0);
    EXPECT_TRUE(values_equal(c.data(), want.data(), c.size()));
}

// ---------------------------------------------------------------------------------------------
// Sequential driver: block structure.

struct expected_call {
    kernel_inttype k, m, n;
    std::int64_t c_offset;
    double beta;
};

using generic = spec::generic_aarch64_machine_spec;
using tevane = spec::tevane_m4_machine_spec;

// Runs drive(A view, B view, C view) on a fresh thread over zero operands of an m by n by k
// product (A stored transposed when ta, B when tb, C with ldc m); returns the kernel calls and,
// in *request, the scratch request: a fresh thread starts with an empty buffer, so its size
// afterwards is the request.
template <class T, class Drive>
std::vector<zintu_test::kernel_call<T>> record_driver(int m, int n, int k, bool ta, bool tb, std::uint64_t* request,
                                                      Drive drive) {
    std::vector<T> a(std::size_t(m) * k + 1), b(std::size_t(k) * n + 1), c(std::size_t(m) * n + 1);
    // op(A) transposed: k x m; A stored m x k (lda m) or, transposed, k x m (lda k).
    const general_view<const T> av = ta ? make_general_matrix<const T>(a.data(), k, m, 1, k)
                                        : make_general_matrix<const T>(a.data(), k, m, m, 1);
    const general_view<const T> bv = tb ? make_general_matrix<const T>(b.data(), k, n, n, 1)
                                        : make_general_matrix<const T>(b.data(), k, n, 1, k);
    general_view<T> cv = make_general_matrix(c.data(), m, n, 1, m);
    recorded_calls<T>.clear();
    recording_base<T> = c.data();
    std::thread([&] {
        drive(av, bv, cv);
        if (request) *request = get_buffer().size();
    }).join();
    return recorded_calls<T>;
}

// The tuned spec of target MS for an m by n by k product, with the recording kernel.
template <class T, class MS>
spec::gemm_tuned_routine_spec<T, MS> recording_spec(int m, int n, int k) {
    spec::gemm_problem_context<T, MS> p{};
    p.transa = p.transb = zintu::ZINTU_NOTRANS;
    p.m = m;
    p.n = n;
    p.k = k;
    p.num_threads = 1;
    auto s = spec::tuning<spec::problem_type::gemm, T, MS>::build(p);
    s.kernel_spec.kernel = &recording_kernel<T>;
    return s;
}

// One sequential-driver call with the recording spec of target MS.
template <class T, class MS>
std::vector<zintu_test::kernel_call<T>> record_sequential(int m, int n, int k, bool ta, bool tb, T beta,
                                                          std::uint64_t* request = nullptr) {
    const auto spec = recording_spec<T, MS>(m, n, k);
    return record_driver<T>(m, n, k, ta, tb, request, [&](const auto& av, const auto& bv, auto& cv) {
        gemm_sequential{}.impl(spec, av, bv, cv, T(1), beta);
    });
}

void expect_calls(const std::vector<zintu_test::kernel_call<double>>& got, const std::vector<expected_call>& want,
                  std::int64_t ldc, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].k, want[i].k) << what << " call " << i;
        EXPECT_EQ(got[i].m, want[i].m) << what << " call " << i;
        EXPECT_EQ(got[i].n, want[i].n) << what << " call " << i;
        EXPECT_EQ(got[i].ldc, ldc) << what << " call " << i;
        EXPECT_EQ(got[i].c_offset, want[i].c_offset) << what << " call " << i;
        EXPECT_EQ(got[i].alpha, 1.0) << what << " call " << i;
        EXPECT_EQ(got[i].beta, want[i].beta) << what << " call " << i;
    }
}

TEST(SequentialDriver, DemonstrationProductOnBothTargets) {
    std::uint64_t request = 0;
    const auto on_generic = record_sequential<double, generic>(50, 48, 46, false, false, 0.5, &request);
    expect_calls(on_generic, {{46, 16, 48, 0, 0.5}, {46, 16, 48, 16, 0.5}, {46, 16, 48, 32, 0.5}, {46, 2, 48, 48, 0.5}},
                 50, "generic");
    EXPECT_EQ(request, 2944u * 8);  // A block 46 x 16, B block 46 x 48
    const auto on_tevane = record_sequential<double, tevane>(50, 48, 46, false, false, 0.5, &request);
    expect_calls(on_tevane, {{46, 50, 48, 0, 0.5}}, 50, "tevane_m4");
    EXPECT_EQ(request, 4784u * 8);  // A block 46 x 56, B block 46 x 48
}

TEST(SequentialDriver, DepthAndColumnBlocks) {
    // m 40, n 1000, k 1000 on the generic blocks 672 / 16 / 600: n blocks outside, depth blocks
    // inside, m blocks innermost; beta only with depth offset 0.
    std::vector<expected_call> want;
    for (int jj : {0, 600})
        for (int kk : {0, 672})
            for (int ii : {0, 16, 32})
                want.push_back({kk == 0 ? 672 : 328, ii == 32 ? 8 : 16, jj == 0 ? 600 : 400, ii + jj * 40,
                                kk == 0 ? 0.25 : 1.0});
    auto calls = record_sequential<double, generic>(40, 1000, 1000, true, true, 0.25);
    expect_calls(calls, want, 40, "40x1000x1000");
    // A depth of exactly l1_cntg takes the loops and one more step makes a second block of depth 1.
    calls = record_sequential<double, generic>(20, 10, 673, false, true, 2.0);
    expect_calls(calls, {{672, 16, 10, 0, 2.0}, {672, 4, 10, 16, 2.0}, {1, 16, 10, 0, 1.0}, {1, 4, 10, 16, 1.0}}, 20,
                 "k 673");
    // n <= 2: the 20 x 2 record, A blocks of 16 rows in 20-lane panels.
    calls = record_sequential<double, generic>(40, 2, 30, true, false, 1.0);
    expect_calls(calls, {{30, 16, 2, 0, 1.0}, {30, 16, 2, 16, 1.0}, {30, 8, 2, 32, 1.0}}, 40, "n 2");
    // Empty operands make no kernel call.
    EXPECT_TRUE((record_sequential<double, generic>(0, 5, 5, false, false, 1.0).empty()));
    EXPECT_TRUE((record_sequential<double, generic>(5, 5, 0, false, false, 1.0).empty()));
}

TEST(SequentialDriver, DepthBlocksRoundedToTheGranule) {
    // float on tevane_m4: l1_cntg 1362 is not a multiple of 4, so the first block is packed 1364
    // deep and the second starts at depth 1362 (38 steps, packed 40 deep).
    const auto calls = record_sequential<float, tevane>(5, 3, 1400, false, false, 0.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].k, 1364);
    EXPECT_EQ(calls[0].beta, 1.0f);  // beta 0: C cleared before the call
    EXPECT_EQ(calls[1].k, 40);
    EXPECT_EQ(calls[1].beta, 1.0f);
}

// One basic-driver call with kernel spec ks and the recording kernel.
template <class T>
std::vector<zintu_test::kernel_call<T>> record_basic(spec::generic_kernel_spec<T> ks, int m, int n, int k, bool ta,
                                                     bool tb, T beta, std::uint64_t& request) {
    ks.kernel = &recording_kernel<T>;
    return record_driver<T>(m, n, k, ta, tb, &request, [&](const auto& av, const auto& bv, auto& cv) {
        gemm_basic::run<T>(ks, 672, av, bv, cv, T(1), beta);
    });
}

TEST(BasicDriver, OnePackOneCall) {
    std::uint64_t bytes = 0;
    // double 30 x 20 x 40 on the 8 x 6 record: depth 40, widths 32 and 24.
    const auto d = record_basic<double>(spec::generic_dgemm_kernel_spec, 30, 20, 40, false, false, 0.5, bytes);
    EXPECT_EQ(bytes, 2240u * 8);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].k, 40);
    EXPECT_EQ(d[0].m, 30);
    EXPECT_EQ(d[0].n, 20);
    EXPECT_EQ(d[0].beta, 0.5);
    // float 13 x 9 x 5 on 12 x 8 tiles: depth 8, widths 24 and 16; beta 0 clears C, passes 1.
    const auto f = record_basic<float>(spec::generic_sgemm_kernel_spec, 13, 9, 5, true, true, 0.0f, bytes);
    EXPECT_EQ(bytes, 320u * 4);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].k, 8);
    EXPECT_EQ(f[0].beta, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Numeric results through the front end, chain and drivers with the scalar kernels.

template <class T>
void check_numeric(const std::vector<std::array<int, 3>>& shapes) {
    const char letters[] = {'N', 'T', 'C'};
    std::uint32_t seed = 3;
    for (const auto& s : shapes)
        for (char ta : letters)
            for (char tb : letters)
                for (const T beta : {T(0), T(-2)}) {
                    const int m = s[0], n = s[1], k = s[2];
                    const bool nota = ta == 'N', notb = tb == 'N';
                    const int lda = (nota ? m : k) + 2, ldb = (notb ? k : n) + 1, ldc = m + 3;
                    const auto a = zintu_test::integer_data<T>(std::size_t(lda) * (nota ? k : m), seed);
                    const auto b = zintu_test::integer_data<T>(std::size_t(ldb) * (notb ? n : k), seed + 1);
                    auto c = zintu_test::integer_data<T>(std::size_t(ldc) * n, seed + 2);
                    if (beta == T(0)) c[1] = nan_value<T>();
                    auto want = c;
                    T alpha = T(3);
                    if constexpr (zintu_test::is_complex_v<T>) alpha = T(1, -1);
                    zintu_test::gemm_reference<T>(ta, tb, m, n, k, alpha, a.data(), lda, b.data(), ldb, beta,
                                                  want.data(), ldc);
                    zintu::clag::gemm<true, int, T, T, T, test_machine_spec>(&ta, &tb, &m, &n, &k, &alpha, a.data(),
                                                                            &lda, b.data(), &ldb, &beta, c.data(),
                                                                            &ldc);
                    EXPECT_TRUE(values_equal(c.data(), want.data(), c.size()))
                        << ta << tb << " " << m << "x" << n << "x" << k << " beta " << beta;
                    ++seed;
                }
}

// Sizes below and across the test blocks (depth 10, 9, 7, 5; m blocks 16, 24, 8; n blocks 12,
// 16, 20, 8), every remainder of the panel widths, single-pack sizes and blocked ones.
// The first shape of each list is too large for the single-pack driver.
TEST(DriverResults, Double) {
    check_numeric<double>({{70, 50, 40}, {900, 2, 5}, {37, 29, 23}, {41, 2, 21}, {23, 1, 11}, {5, 13, 3}});
}
TEST(DriverResults, Float) { check_numeric<float>({{90, 50, 60}, {13, 9, 5}, {25, 17, 9}, {3, 2, 1}}); }
TEST(DriverResults, ComplexFloat) { check_numeric<std::complex<float>>({{60, 50, 40}, {6, 11, 7}, {5, 41, 3}}); }
TEST(DriverResults, ComplexDouble) { check_numeric<std::complex<double>>({{40, 30, 30}, {7, 9, 5}, {4, 4, 4}}); }

}  // namespace
