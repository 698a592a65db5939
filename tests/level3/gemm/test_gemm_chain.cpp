// The strategy chain's acceptance rules at their boundaries, and the tuned routine specs and
// kernel spec records the packed drivers receive.
#include <array>
#include <climits>
#include <complex>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "level3/gemm/gemm_chain.h"
#include "level3/frame/gemm_tuning.h"
#include "targets/records.h"
#include "zintu/blas.h"

using namespace zintu::clag;
using spec::braxen_machine_spec;
using spec::generic_aarch64_machine_spec;
using spec::tevane_m4_machine_spec;
using zintu::zintu_trans;

namespace {

// Single-letter shorthands for the three transposition codes, used in every shape table below.
constexpr zintu_trans N = zintu::ZINTU_NOTRANS, T = zintu::ZINTU_TRANS_T, C = zintu::ZINTU_TRANS_C;

// A problem as the tests state it: the pair of transposition codes for A and B, then m, n and k.
struct shape {
    zintu_trans ta, tb;
    std::int64_t m, n, k;
};

// Builds a problem context for element type E on machine MS. beta is fixed at 1, so only alpha,
// the row stride of C, allow_sequential and the thread count vary between calls.
template <class E, class MS = generic_aarch64_machine_spec>
spec::gemm_problem_context<E, MS> ctx(shape s, E alpha = E(1), std::int64_t c_row_stride = 1,
                                      std::int64_t allow_sequential = 1, std::int64_t threads = 1) {
    spec::gemm_problem_context<E, MS> p{};
    p.transa = s.ta;
    p.transb = s.tb;
    p.m = s.m;
    p.n = s.n;
    p.k = s.k;
    p.alpha = alpha;
    p.beta = E(1);
    // C gets a null base, the given row stride and m as its third field, so the cases here can
    // vary only C's stride.
    p.C = {nullptr, c_row_stride, s.m};
    p.allow_sequential = allow_sequential;
    p.num_threads = threads;
    return p;
}

// Failure label: both transposition codes printed as integers, then m x n x k.
std::string str(shape s) {
    return std::to_string(int(s.ta)) + std::to_string(int(s.tb)) + " " + std::to_string(s.m) + "x" +
           std::to_string(s.n) + "x" + std::to_string(s.k);
}

constexpr std::int64_t huge = INT_MAX;  // sizes come from 32-bit arguments

TEST(Chain, SetOrScale) {
    // k = 0 with the default alpha 1 is still taken: with an empty product, C only needs scaling.
    EXPECT_TRUE(blas3_set_or_scale::accepts(ctx<double>({N, N, 3, 3, 0})));
    EXPECT_TRUE(blas3_set_or_scale::accepts(ctx<double>({N, N, 3, 3, 5}, 0.0)));
    EXPECT_TRUE(blas3_set_or_scale::accepts(ctx<double>({N, N, 3, 3, 5}, -0.0)));
    // A NaN alpha is not zero, so it declines even though it compares unequal to everything.
    EXPECT_FALSE(blas3_set_or_scale::accepts(ctx<double>({N, N, 3, 3, 5}, std::nan(""))));
    // k = 1 with nonzero alpha has a product to add, so the step declines.
    EXPECT_FALSE(blas3_set_or_scale::accepts(ctx<double>({N, N, 3, 3, 1})));
    using Z = std::complex<double>;
    // Negative zero in the real part still counts as zero alpha for complex types.
    EXPECT_TRUE(blas3_set_or_scale::accepts(ctx<Z>({N, N, 3, 3, 5}, Z(-0.0, 0.0))));
    EXPECT_FALSE(blas3_set_or_scale::accepts(ctx<Z>({N, N, 3, 3, 5}, Z(0, 1))));
    // Any nonzero part declines, however small, so the test is exact equality with zero rather
    // than a tolerance.
    EXPECT_FALSE(blas3_set_or_scale::accepts(ctx<Z>({N, N, 3, 3, 5}, Z(1e-300, 0))));
}

// Each row pairs a degenerate shape with the expected accept result of the atomic, dot, GEMV and
// rank-update steps, all for single complex with alpha 1.
TEST(Chain, DegenerateShapes) {
    struct row {
        shape s;
        std::int64_t c_row_stride;
        bool atomic, dot, gemv, gerb;
    } rows[] = {
        {{N, N, 1, 1, 1000}, 1, true, true, true, false},
        {{C, C, 1, 1, 50}, 1, true, false, false, false},   // neither dot nor a GEMV form
        {{C, N, 1, 1, 50}, 1, true, true, true, false},     // column form (n = 1, B not conjugated)
        {{N, C, 1, 1, 50}, 1, true, true, false, false},
        {{C, T, 1, 5, 100}, 1, true, false, false, false},  // code 3 declines the row form
        {{T, N, 1, 5, 100}, 1, true, false, true, false},
        {{C, N, 5, 1, 100}, 1, true, false, true, false},
        {{N, C, 5, 1, 100}, 1, true, false, false, false},
        {{N, C, 50, 50, 1}, 1, true, false, false, true},
        {{C, N, 50, 50, 1}, 1, true, false, false, false},
        {{N, N, 50, 50, 1}, 2, false, false, false, false},  // C row stride 2: no atomic, no GERB
        {{N, N, 50, 50, 2}, 1, true, false, false, false},
    };
    for (const auto& r : rows) {
        // The third argument sets C's row stride. Only the row with stride 2 expects atomic and
        // GERB to decline.
        const auto p = ctx<std::complex<float>>(r.s, {1, 0}, r.c_row_stride);
        EXPECT_EQ(gemm_atomic::accepts(p), r.atomic) << str(r.s);
        EXPECT_EQ(blas3_dot::accepts(p), r.dot) << str(r.s);
        EXPECT_EQ(blas3_gemv::accepts(p), r.gemv) << str(r.s);
        EXPECT_EQ(blas3_gerb::accepts(p), r.gerb) << str(r.s);
        // No single-complex atomic kernel exists yet: the atomic step declines, the chain goes on.
        EXPECT_FALSE(gemm_atomic{}(p)) << str(r.s);
    }
}

template <class E, class MS>
void expect_small(shape s, bool accepted) {
    // Builds the context with default alpha, unit stride and one thread, so only the shape, E and
    // MS decide.
    EXPECT_EQ(gemm_small::accepts(ctx<E, MS>(s)), accepted) << str(s);
}

TEST(Chain, SmallPathThresholds) {
    using F = float;
    using CF = std::complex<float>;
    using G = generic_aarch64_machine_spec;
    using X = braxen_machine_spec;
    // float, generic and tevane_m4: strictly below the cube of the pair.
    expect_small<F, G>({N, N, 249, 250, 250}, true);
    // 250^3 sits exactly on the limit for the N,N pair; the row above it is one step below.
    expect_small<F, G>({N, N, 250, 250, 250}, false);
    // Each pair of lines brackets one transposition pair's limit: the first is one below, the
    // second hits it.
    expect_small<F, tevane_m4_machine_spec>({N, T, 475, 475, 474}, true);
    expect_small<F, tevane_m4_machine_spec>({N, C, 475, 475, 475}, false);
    expect_small<F, G>({T, N, 775, 775, 774}, true);
    expect_small<F, G>({C, N, 775, 775, 775}, false);
    expect_small<F, G>({T, T, 224, 224, 224}, true);
    expect_small<F, G>({T, C, 225, 225, 225}, false);
    // float, braxen: up to and including the bound.
    expect_small<F, X>({N, N, 26999999, 1, 1}, true);
    // On braxen the cut falls between 26999999 and 27000000, reached here through m alone with n =
    // k = 1.
    expect_small<F, X>({N, T, 27000000, 1, 1}, false);
    expect_small<F, X>({T, N, 20796874, 1, 1}, true);
    expect_small<F, X>({C, C, 20796875, 1, 1}, false);
    // single complex.
    expect_small<CF, G>({N, N, 524, 525, 525}, true);
    expect_small<CF, G>({N, N, 525, 525, 525}, false);
    expect_small<CF, G>({N, C, 300, 300, 299}, true);
    expect_small<CF, G>({N, T, 300, 300, 300}, false);
    // The product is 1450*1450*1449 = 3,046,522,500, so the size test must not use a narrow
    // integer.
    expect_small<CF, G>({C, N, 1450, 1450, 1449}, true);  // the product exceeds 32 bits
    expect_small<CF, G>({T, N, 1450, 1450, 1450}, false);
    expect_small<CF, G>({T, T, 825, 825, 824}, true);
    expect_small<CF, G>({C, T, 825, 825, 825}, false);
    expect_small<CF, X>({N, N, 17575999, 1, 1}, true);
    expect_small<CF, X>({N, N, 17576000, 1, 1}, false);
    expect_small<CF, X>({N, T, 19682999, 1, 1}, true);
    expect_small<CF, X>({T, N, 59319000, 1, 1}, false);
    expect_small<CF, X>({T, T, 26999999, 1, 1}, true);
    // never for double and double complex.
    expect_small<double, G>({N, N, 1, 1, 1}, false);
    expect_small<std::complex<double>, G>({N, N, 1, 1, 1}, false);
    // m*n*k beyond 64 bits does not wrap round to a small value.
    expect_small<F, G>({N, N, huge, huge, huge}, false);
    expect_small<CF, X>({T, T, huge, huge, huge}, false);
    // 2^16 * 2^16 * 2^12 = 2^44, which a 32-bit product would see as 0 and accept.
    expect_small<F, G>({N, N, 65536, 65536, 4096}, false);  // 2^44: wraps to 0 in 32 bits
}

TEST(Chain, PackedDrivers) {
    // Basic: (m*k + k*n) * element size <= 32767 and unit row stride of C.
    EXPECT_TRUE(gemm_basic::accepts(ctx<double>({N, N, 45, 46, 45})));   // 4095 elements
    // 32*64 + 64*32 = 4096 elements, times 8 = 32768, one byte over.
    EXPECT_FALSE(gemm_basic::accepts(ctx<double>({N, N, 32, 32, 64})));  // 4096
    EXPECT_TRUE(gemm_basic::accepts(ctx<double>({N, N, 20, 20, 20})));
    EXPECT_FALSE(gemm_basic::accepts(ctx<double>({N, N, 46, 46, 46})));
    // Same size as the accepted 20^3 case, but a C row stride of 2 declines it.
    EXPECT_FALSE(gemm_basic::accepts(ctx<double>({N, N, 20, 20, 20}, 1.0, 2)));
    // 8190 + 1 = 8191 floats, times 4 bytes = 32764; one more element gives 32768.
    EXPECT_TRUE(gemm_basic::accepts(ctx<float>({N, N, 8190, 1, 1})));   // 8191 elements
    EXPECT_FALSE(gemm_basic::accepts(ctx<float>({N, N, 8191, 1, 1})));
    EXPECT_TRUE(gemm_basic::accepts(ctx<std::complex<float>>({N, N, 4094, 1, 1})));
    // 32*32 + 32*32 = 2048 elements, times 16 bytes = 32768.
    EXPECT_FALSE(gemm_basic::accepts(ctx<std::complex<double>>({N, N, 32, 32, 32})));  // 32768 bytes
    // 2046 + 1 = 2047 elements, times 16 = 32752 bytes.
    EXPECT_TRUE(gemm_basic::accepts(ctx<std::complex<double>>({N, N, 2046, 1, 1})));
    // With huge sizes the byte count overflows; it must not wrap into range.
    EXPECT_FALSE(gemm_basic::accepts(ctx<std::complex<double>>({N, N, huge, huge, huge})));
    EXPECT_FALSE(gemm_basic::accepts(ctx<double>({N, N, huge, 1, huge})));
    // Sequential: allowed and unit row stride.
    EXPECT_TRUE(gemm_sequential::accepts(ctx<double>({N, N, huge, huge, huge})));
    EXPECT_FALSE(gemm_sequential::accepts(ctx<double>({N, N, 5, 5, 5}, 1.0, 1, 0)));
    // allow_sequential of 2 also declines, so of the values tried only exactly 1 is accepted.
    EXPECT_FALSE(gemm_sequential::accepts(ctx<double>({N, N, 5, 5, 5}, 1.0, 1, 2)));
    EXPECT_FALSE(gemm_sequential::accepts(ctx<double>({N, N, 5, 5, 5}, 1.0, 3)));
    // The large driver takes everything.
    EXPECT_TRUE(gemm_large<true>::accepts(ctx<double>({N, N, 5, 5, 5}, 1.0, 3, 0)));
}

TEST(TunedSpecs, ThreadGrid) {
    const struct {
        std::int64_t t, rows, cols;
    } rows[] = {{1, 1, 1},  {2, 2, 1},  {6, 2, 3},  {9, 1, 9},  {14, 2, 7}, {16, 2, 8},
                {28, 4, 7}, {32, 4, 8}, {56, 7, 8}, {64, 8, 8}, {30, 2, 15}, {7, 1, 7}};
    // In every row rows*cols equals t and rows <= cols. Nine threads give 1 by 9, not 3 by 3, so
    // the split is not simply the nearest square.
    for (const auto& r : rows) {
        const auto g = spec::generic_gemm_get_threads(r.t);
        EXPECT_EQ(g.first, r.rows) << r.t;
        EXPECT_EQ(g.second, r.cols) << r.t;
    }
}

// The expected contents of a tuned spec. One align value is checked against the A, B and C block
// alignments alike.
struct expected_spec {
    const void* kernel;
    std::int64_t mr, nr, k_granule, a_group, b_group;
    bool flag, applies_beta;
    std::int64_t l1_cntg, l1_strd, l2_cntg, l2_strd, align, grid_rows, grid_cols;
};

template <class S>
void expect_spec(const S& s, const expected_spec& e, const std::string& what) {
    // Kernel entry points are compared as untyped addresses, so one record type serves every
    // element type.
    EXPECT_EQ(reinterpret_cast<const void*>(s.kernel_spec.kernel), e.kernel) << what;
    EXPECT_EQ(s.kernel_spec.mr, e.mr) << what;
    EXPECT_EQ(s.kernel_spec.nr, e.nr) << what;
    EXPECT_EQ(s.kernel_spec.k_granule, e.k_granule) << what;
    EXPECT_EQ(s.kernel_spec.a_group, e.a_group) << what;
    EXPECT_EQ(s.kernel_spec.b_group, e.b_group) << what;
    EXPECT_EQ(s.kernel_spec.kernel_flag, e.flag) << what;
    EXPECT_EQ(s.kernel_spec.kernel_applies_beta, e.applies_beta) << what;
    EXPECT_EQ(s.l1_cntg, e.l1_cntg) << what;
    EXPECT_EQ(s.l1_strd, e.l1_strd) << what;
    EXPECT_EQ(s.l2_cntg, e.l2_cntg) << what;
    EXPECT_EQ(s.l2_strd, e.l2_strd) << what;
    EXPECT_EQ(s.a_block_align, e.align) << what;
    EXPECT_EQ(s.b_block_align, e.align) << what;
    EXPECT_EQ(s.c_block_align, e.align) << what;
    EXPECT_EQ(s.grid_rows, e.grid_rows) << what;
    EXPECT_EQ(s.grid_cols, e.grid_cols) << what;
    // Every spec built in these tests must use depth-outer order for A and not for B.
    EXPECT_TRUE(s.a_depth_outer) << what;
    EXPECT_FALSE(s.b_depth_outer) << what;
}

template <class E, class MS>
void check(shape s, std::int64_t threads, const expected_spec& e) {
    // Tuned specs are built with alpha 1, unit stride of C, sequential allowed, and only the
    // thread count given.
    expect_spec(spec::build_gemm_tuned_spec(ctx<E, MS>(s, E(1), 1, 1, threads)), e, str(s));
}

TEST(TunedSpecs, Double) {
    using G = generic_aarch64_machine_spec;
    using M4 = tevane_m4_machine_spec;
    using X = braxen_machine_spec;
    const void* big = reinterpret_cast<const void*>(&dgemm_vanilla_big);
    const void* nopf = reinterpret_cast<const void*>(&dgemm_vanilla_big_no_prefetch);
    const void* brx = reinterpret_cast<const void*>(&dgemm_braxen_big);
    const void* shim = reinterpret_cast<const void*>(&spec::dgemm_20x2_vanilla_no_prefetch_A_shim);
    // The demonstration product, and n = 2 against n = 3.
    check<double, G>({N, N, 50, 48, 46}, 1, {big, 8, 6, 1, 1, 1, true, true, 672, 16, 672, 600, 64, 1, 1});
    // n = 2 selects the 20 by 2 shim with its flag off. Six threads on generic give a 2 by 3 grid,
    // matching the ThreadGrid row for 6.
    check<double, G>({N, N, 50, 2, 46}, 6, {shim, 20, 2, 1, 1, 1, false, true, 672, 16, 672, 600, 64, 2, 3});
    // On tevane_m4 with n = 3 the no-prefetch kernel is used and the grid stays 1 by 1 despite six
    // threads; block alignment is 0 there.
    check<double, M4>({T, N, 50, 3, 46}, 6, {nopf, 8, 6, 1, 1, 1, true, true, 512, 200, 512, 1200, 0, 1, 1});
    check<double, M4>({N, T, 50, 2, 46}, 1, {shim, 20, 2, 1, 1, 1, false, true, 512, 200, 512, 1200, 0, 1, 1});
    // braxen: blocks by k band (closed at the top) and transposition pair; grid by the small-size rule.
    check<double, X>({N, N, 8, 8, 8}, 6, {brx, 8, 6, 1, 1, 1, true, true, 96, 16, 96, 600, 64, 1, 1});
    check<double, X>({N, N, 200, 4, 101}, 6, {brx, 8, 6, 1, 1, 1, true, true, 64, 96, 64, 600, 64, 2, 3});
    // The rows that follow vary k across 100, 1000, 2001, 4001 and 5000 and vary the pair, and
    // each picks its own L1 and L2 block numbers.
    check<double, X>({N, T, 50, 50, 100}, 1, {brx, 8, 6, 1, 1, 1, true, true, 192, 32, 192, 900, 64, 1, 1});
    check<double, X>({C, N, 50, 50, 4001}, 1, {brx, 8, 6, 1, 1, 1, true, true, 672, 16, 672, 600, 64, 1, 1});
    check<double, X>({T, C, 50, 50, 1000}, 1, {brx, 8, 6, 1, 1, 1, true, true, 496, 32, 496, 900, 64, 1, 1});
    check<double, X>({N, N, 50, 50, 2001}, 1, {brx, 8, 6, 1, 1, 1, true, true, 288, 72, 288, 600, 64, 1, 1});
    // n = 2 selects the shim on braxen as well, with block numbers of its own.
    check<double, X>({N, T, 50, 2, 5000}, 1, {shim, 20, 2, 1, 1, 1, false, true, 600, 1000, 600, 900, 64, 1, 1});
}

TEST(TunedSpecs, Float) {
    const void* vb = reinterpret_cast<const void*>(&sgemm_vanilla_big);
    const void* nopf = reinterpret_cast<const void*>(&sgemm_vanilla_big_no_prefetch);
    check<float, generic_aarch64_machine_spec>({N, N, 8, 8, 8}, 6,
                                               {vb, 4, 4, 4, 3, 2, true, true, 1440, 24, 1440, 896, 64, 2, 3});
    check<float, braxen_machine_spec>({T, T, 8, 8, 8}, 1,
                                      {vb, 4, 4, 4, 3, 2, true, true, 1440, 24, 1440, 896, 64, 1, 1});
    // tevane_m4: one thread for tiny products, else the description's request.
    const struct {
        shape s;
        std::int64_t rows, cols;
    } rows[] = {{{N, N, 8, 8, 8}, 1, 1},   {{N, N, 12, 12, 12}, 1, 1}, {{N, N, 128, 1, 1}, 1, 1},
                {{N, N, 200, 4, 4}, 2, 3}, {{N, N, 13, 13, 13}, 2, 3}, {{N, N, huge, huge, huge}, 2, 3}};
    // 12^3 = 1728 and 128x1x1 stay on one thread; 13^3 = 2197, 200x4x4 and huge sizes get the 2 by
    // 3 grid for six threads.
    for (const auto& r : rows)
        check<float, tevane_m4_machine_spec>(r.s, 6, {nopf, 4, 4, 4, 3, 2, true, true, 1362, 72, 1362, 1200, 0,
                                                      r.rows, r.cols});
}

// The kernels in the order TN, CN, TC, CC.
template <class E, class MS>
void check_complex(const std::array<const void*, 4>& kernels, std::int64_t nr, std::int64_t b_group) {
    // Unpacks the four kernels in the order TN, CN, TC, CC that the callers pass them.
    const auto [tn, cn, tc, cc] = kernels;
    const struct {
        zintu_trans ta, tb;
        const void* kernel;
    } rows[] = {{C, C, cc}, {C, T, cn}, {C, N, cn}, {N, C, tc}, {T, C, tc}, {T, T, tn}, {N, N, tn}};
    // A conjugated A picks CC or CN; otherwise a conjugated B picks TC; the remaining pairs, N,N
    // included, take TN. Complex kernels use mr 4, granule 1, flag off, and leave beta to the
    // driver.
    for (const auto& r : rows)
        check<E, MS>({r.ta, r.tb, 9, 9, 9}, 1, {r.kernel, 4, nr, 1, 1, b_group, false, false, 672, 16, 672, 600, 64, 1, 1});
}

TEST(TunedSpecs, Complex) {
    // Casts any function pointer to an untyped address for comparison.
    auto p = [](auto f) { return reinterpret_cast<const void*>(f); };
    const std::array<const void*, 4> c = {p(&cgemm_large_kernel_TN_nmk), p(&cgemm_large_kernel_CN_nmk),
                                          p(&cgemm_large_kernel_TC_nmk), p(&cgemm_large_kernel_CC_nmk)};
    const std::array<const void*, 4> z = {p(&zgemm_vanilla_big_TN), p(&zgemm_vanilla_big_CN), p(&zgemm_vanilla_big_TC),
                                          p(&zgemm_vanilla_big_CC)};
    // Single complex uses nr 2 and B grouping 5 on both generic and tevane_m4, with the same
    // blocks.
    check_complex<std::complex<float>, generic_aarch64_machine_spec>(c, 2, 5);
    check_complex<std::complex<float>, tevane_m4_machine_spec>(c, 2, 5);
    // Double complex uses nr 4 and B grouping 1 on tevane_m4 and braxen.
    check_complex<std::complex<double>, tevane_m4_machine_spec>(z, 4, 1);
    check_complex<std::complex<double>, braxen_machine_spec>(z, 4, 1);
}

TEST(KernelSpecRecords, ScalableVectorRecordsAreInert) {
    // Start-up has run the guarded step (the entry points' unit is linked in by this call): every
    // guard set, every mr 0, the rest as built.
    const int zero = 0, one = 1;
    const double unit = 1;
    // A zero-size dgemm_ call only makes sure the entry points, and with them the start-up step,
    // are part of the test binary; with m = n = k = 0 it computes nothing.
    dgemm_("N", "N", &zero, &zero, &zero, &unit, &unit, &one, &unit, &one, &unit, nullptr, &one);
    // Every guard is 1 after start-up, so the one-time step has already run.
    for (auto g : spec::sve_kernel_spec_guards) EXPECT_EQ(g, 1u);
    // An inert record has mr 0 but keeps its built nr, a granule of 1, its flag off and beta
    // applied by the kernel.
    auto expect_inert = [](const auto& ks, std::int64_t nr, const char* what) {
        EXPECT_EQ(ks.mr, 0) << what;
        EXPECT_EQ(ks.nr, nr) << what;
        EXPECT_EQ(ks.k_granule, 1) << what;
        EXPECT_FALSE(ks.kernel_flag) << what;
        EXPECT_TRUE(ks.kernel_applies_beta) << what;
    };
    expect_inert(spec::sve_hgemm_kernel_spec, 24, "hgemm");
    expect_inert(spec::sve_sgemm_kernel_spec, 12, "sgemm");
    expect_inert(spec::sve_dgemm_kernel_spec, 8, "dgemm");
    expect_inert(spec::sve_cgemm_CX_kernel_spec, 8, "cgemm CX");
    expect_inert(spec::sve_zgemm_XC_kernel_spec, 5, "zgemm XC");
    // The double-complex XC record still points at its kernel; only mr was cleared.
    EXPECT_EQ(reinterpret_cast<const void*>(spec::sve_zgemm_XC_kernel_spec.kernel),
              reinterpret_cast<const void*>(&zgemm_sve_big_X_C));
    // The step is one-time: a record given a value afterwards keeps it.
    spec::sve_dgemm_kernel_spec.mr = 24;
    // Because the guards are already set, running the step again leaves the 24 written above in
    // place.
    spec::initialise_sve_kernel_specs();
    EXPECT_EQ(spec::sve_dgemm_kernel_spec.mr, 24);
    // Puts mr back to 0 so that later tests still find the record inert.
    spec::sve_dgemm_kernel_spec.mr = 0;
    static_assert(sizeof(spec::generic_kernel_spec<double>) == 56);
    // Pins the layout: the 56-byte kernel record, nine 8-byte words and 8 more bytes, 136 in all.
    static_assert(sizeof(spec::gemm_tuned_routine_spec<double, generic_aarch64_machine_spec>) == 56 + 9 * 8 + 8);
}

}  // namespace
