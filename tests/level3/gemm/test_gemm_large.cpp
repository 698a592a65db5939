// The large-matrix driver: its grid split, alignment rule and barrier, and whole products reached
// through a problem description that does not allow the sequential driver. With a 1 by 1 grid
// (and with one grid row) it computes block for block what the sequential driver computes, so the
// two are compared bit for bit, with test kernels and small blocks and with the real kernels under
// small block-size overrides; C without unit row stride is checked against the reference twins.
#include <atomic>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "level3/gemm/gemm_chain.h"
#include "gemm_test_kernels.h"
#include "reference.h"
#include "zintu/gemm_overrides.h"

using namespace zintu::clag;

// A target tag with scalar test kernels, small blocks and a grid of one row and Cols columns.
template <int Cols>
struct hook_machine_spec {};

namespace zintu::clag::spec {
template <class T, int Cols>
struct tuning<problem_type::gemm, T, hook_machine_spec<Cols>> {
    static auto build(const gemm_problem_context<T, hook_machine_spec<Cols>>&) {
        generic_kernel_spec<T> ks;
        if constexpr (std::is_same_v<T, double>) ks = {&zintu_test::recording_kernel<double>, 8, 6, 1, 1, 1, true, true};
        else ks = {&zintu_test::scalar_kernel<float, 4, 4>, 4, 4, 4, 3, 2, true, true};
        return make_gemm_spec<T, hook_machine_spec<Cols>>(ks, 7, 16, 7, 12, 64, {1, Cols});
    }
};
}  // namespace zintu::clag::spec

namespace {

using generic = spec::generic_aarch64_machine_spec;

// ---------------------------------------------------------------------------------------------
// Grid split, alignment, barrier.

TEST(ParallelSplit, PartsBlocksAndShares) {
    struct row {
        std::int64_t extent, block, parts;
        parallel_split want;
        std::vector<std::pair<std::int64_t, std::int64_t>> shares;  // (first, count) per part
    } rows[] = {
        {10, 4, 2, {2, 1, 10, 1, 4}, {{0, 8}, {8, 2}}},
        {5, 4, 3, {2, 1, 5, 0, 4}, {{0, 4}, {4, 1}}},
        {0, 4, 2, {0, 0, 0, 0, 4}, {}},
        {10, 4, 3, {3, 1, 10, 0, 4}, {{0, 4}, {4, 4}, {8, 2}}},  // three members packing B
        {23, 2, 4, {4, 3, 23, 0, 2}, {{0, 6}, {6, 6}, {12, 6}, {18, 5}}},
    };
    for (const auto& r : rows) {
        const parallel_split s = make_parallel_split(r.extent, r.block, r.parts, 99);
        const std::string what = std::to_string(r.extent) + "/" + std::to_string(r.block) + "/" + std::to_string(r.parts);
        EXPECT_EQ(s.parts, r.want.parts) << what;
        EXPECT_EQ(s.blocks_per_part, r.want.blocks_per_part) << what;
        EXPECT_EQ(s.extent, r.want.extent) << what;
        EXPECT_EQ(s.extra_blocks, r.want.extra_blocks) << what;
        EXPECT_EQ(s.block, r.want.block) << what;
        ASSERT_EQ(std::size_t(s.parts), r.shares.size()) << what;
        for (std::int64_t i = 0; i < s.parts; ++i) {
            EXPECT_EQ(s.first(i), r.shares[i].first) << what << " part " << i;
            EXPECT_EQ(s.count(i), r.shares[i].second) << what << " part " << i;
        }
    }
    const parallel_split t = trivial_split(17);
    EXPECT_EQ(t.first(0), 0);
    EXPECT_EQ(t.count(0), 17);
}

TEST(AlignTo, OddMultiplesAndNoAlignment) {
    auto at = [](std::uintptr_t a) { return reinterpret_cast<unsigned char*>(a); };
    const std::uintptr_t q = 128 * 1000;
    EXPECT_EQ(align_to(at(q), 64), at(q + 64));          // even multiple: moves by 64
    EXPECT_EQ(align_to(at(q + 1), 64), at(q + 64));      // next odd multiple
    EXPECT_EQ(align_to(at(q + 64), 64), at(q + 64));     // already an odd multiple
    EXPECT_EQ(align_to(at(q + 65), 64), at(q + 192));
    EXPECT_EQ(align_to(at(q + 3), 16), at(q + 16));
    // 0 and 1 mean no alignment: never an odd address.
    EXPECT_EQ(align_to(at(q + 8), 0), at(q + 8));
    EXPECT_EQ(align_to(at(q + 8), 1), at(q + 8));
    double* d = reinterpret_cast<double*>(q + 8);
    EXPECT_EQ(align_to(d, 1), d);
}

TEST(Barrier, OneMemberNeverWaits) {
    synchronisation s(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s(), 0);
    EXPECT_EQ(s.generation.load(), 3);
    EXPECT_EQ(s.arrived.load(), 0);
}

TEST(Barrier, MembersMeetEveryCycle) {
    constexpr int members = 3, cycles = 200;
    synchronisation s(members - 1);
    std::atomic<int> done_in_cycle[cycles] = {};
    std::atomic<int> orders[cycles] = {};
    std::atomic<bool> early{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < members; ++t)
        threads.emplace_back([&] {
            for (int c = 0; c < cycles; ++c) {
                done_in_cycle[c].fetch_add(1);
                orders[c].fetch_add(1 << (3 * int(s())));
                // Nobody leaves a cycle before all have arrived in it.
                if (done_in_cycle[c].load() != members) early = true;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(early.load());
    for (int c = 0; c < cycles; ++c) EXPECT_EQ(orders[c].load(), 1 + 8 + 64) << "cycle " << c;  // orders 0, 1, 2
    EXPECT_EQ(s.generation.load(), cycles);
}

// ---------------------------------------------------------------------------------------------
// Whole products.

template <class T, class MS>
struct hook_problem {
    int m, n, k;
    bool ta, tb;
    std::int64_t c_rs, c_cs;  // C strides
    std::vector<T> a, b, c;
    spec::gemm_problem_context<T, MS> p{};

    hook_problem(int m_, int n_, int k_, bool ta_, bool tb_, T alpha, T beta, std::int64_t rs, std::int64_t cs,
                 std::uint32_t seed)
        : m(m_), n(n_), k(k_), ta(ta_), tb(tb_), c_rs(rs), c_cs(cs) {
        a = zintu_test::random_data<T>(std::size_t(m) * k, seed);
        b = zintu_test::random_data<T>(std::size_t(k) * n, seed + 1);
        c = zintu_test::random_data<T>(std::size_t(std::max<std::int64_t>(1, (m - 1) * rs + (n - 1) * cs + 1)), seed + 2);
        if (beta == T(0)) c[0] = T(std::numeric_limits<zintu_test::real_t<T>>::quiet_NaN());
        p.transa = ta ? zintu::ZINTU_TRANS_T : zintu::ZINTU_NOTRANS;
        p.transb = tb ? zintu::ZINTU_TRANS_T : zintu::ZINTU_NOTRANS;
        p.m = m, p.n = n, p.k = k, p.alpha = alpha, p.beta = beta;
        // A stored m x k (lda m) or transposed k x m (lda k); B k x n (ldb k) or n x k (ldb n).
        p.A = ta ? spec::operand_desc<const T>{a.data(), 1, k} : spec::operand_desc<const T>{a.data(), m, 1};
        p.B = tb ? spec::operand_desc<const T>{b.data(), n, 1} : spec::operand_desc<const T>{b.data(), 1, k};
        p.C = {c.data(), rs, cs};
        p.allow_sequential = 0;
        p.num_threads = 1;
        c0 = c;
    }

    // The same C through the reference twin (C copied to column-major and back).
    std::vector<T> reference() const {
        std::vector<T> cm(std::size_t(m) * n), out = c0;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) cm[i + j * m] = c0[i * c_rs + j * c_cs];
        zintu_test::gemm_reference<T>(ta ? 'T' : 'N', tb ? 'T' : 'N', m, n, k, p.alpha, a.data(), ta ? k : m, b.data(),
                                      tb ? n : k, p.beta, cm.data(), std::max(1, m));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) out[i * c_rs + j * c_cs] = cm[i + j * m];
        return out;
    }
    std::vector<T> c0;  // C as given
};

struct shape {
    int m, n, k;
    bool ta, tb;
};
// Remainders of every block (l1_cntg 7, l1_strd 16, l2_strd 12 in the hook spec; the overrides
// below), the single-block case and exact multiples.
const shape shapes[] = {{5, 4, 3, false, false},   {16, 12, 7, false, true},  {40, 30, 60, true, false},
                        {33, 25, 15, true, true},  {1, 13, 22, false, false}, {17, 1, 9, true, false},
                        {24, 36, 14, false, false}};

// Runs driver S on problem h.
template <class S, class T, class MS>
std::vector<T> run(const hook_problem<T, MS>& h) {
    hook_problem<T, MS> copy = h;
    copy.p.C.data = copy.c.data();
    gemm_iface<S>{}(copy.p);
    return copy.c;
}

// Float with the scalar kernel of the hook spec: the large driver (also with one grid row of three
// columns) equals the sequential driver bit for bit, beta 0 drops the NaN.
TEST(LargeDriver, EqualsSequentialDriverBitForBit) {
    for (const auto& s : shapes)
        for (const float beta : {0.0f, 1.0f, -1.5f}) {
            const std::string what = std::to_string(s.m) + "x" + std::to_string(s.n) + "x" + std::to_string(s.k) +
                                     (s.ta ? " T" : " N") + (s.tb ? "T" : "N") + " beta " + std::to_string(beta);
            hook_problem<float, hook_machine_spec<1>> one(s.m, s.n, s.k, s.ta, s.tb, 0.75f, beta, 1, s.m + 3, 11);
            const auto seq = run<gemm_sequential>(one);
            const auto large = run<gemm_large<true>>(one);
            EXPECT_TRUE(zintu_test::bits_equal(large.data(), seq.data(), seq.size())) << what;
            EXPECT_TRUE(zintu_test::near(large.data(), one.reference().data(), seq.size(),
                                         zintu_test::gemm_tolerance<float>(s.k)))
                << what;
            hook_problem<float, hook_machine_spec<3>> row(s.m, s.n, s.k, s.ta, s.tb, 0.75f, beta, 1, s.m + 3, 11);
            const auto on_row = run<gemm_large<true>>(row);
            EXPECT_TRUE(zintu_test::bits_equal(on_row.data(), seq.data(), seq.size())) << what << ", 1 x 3 grid";
        }
}

// The kernel calls of the two drivers are the same, block for block, and beta reaches only the
// blocks at depth 0.
TEST(LargeDriver, SameKernelCallsAndBetaOnce) {
    hook_problem<double, hook_machine_spec<1>> h(40, 30, 20, false, false, 1.0, 0.5, 1, 41, 3);
    zintu_test::recording_base<double> = h.c.data();
    zintu_test::recorded_calls<double>.clear();
    gemm_iface<gemm_sequential>{}(h.p);
    const auto seq = zintu_test::recorded_calls<double>;
    zintu_test::recorded_calls<double>.clear();
    gemm_iface<gemm_large<true>>{}(h.p);
    const auto large = zintu_test::recorded_calls<double>;
    // 3 column blocks x 3 depth blocks x 3 row blocks.
    ASSERT_EQ(large.size(), 27u);
    ASSERT_EQ(large.size(), seq.size());
    for (std::size_t i = 0; i < large.size(); ++i) {
        EXPECT_EQ(large[i].k, seq[i].k) << i;
        EXPECT_EQ(large[i].m, seq[i].m) << i;
        EXPECT_EQ(large[i].n, seq[i].n) << i;
        EXPECT_EQ(large[i].c_offset, seq[i].c_offset) << i;
        EXPECT_EQ(large[i].beta, seq[i].beta) << i;
    }
    int with_beta = 0;
    for (const auto& c : large) with_beta += c.beta == 0.5;
    EXPECT_EQ(with_beta, 9);  // the first depth block of each of the 9 C blocks
}

// A description that does not allow the sequential driver reaches the large driver through the
// chain; C without unit row stride is staged block by block.
TEST(LargeDriver, ChainHookAndStridedC) {
    struct row {
        std::int64_t rs, cs;
    } strides[] = {{1, 43}, {31, 1}, {2, 90}};
    for (const auto& st : strides)
        for (const double beta : {0.0, 2.0}) {
            hook_problem<double, generic> h(40, 30, 60, true, false, -0.5, beta, st.rs, st.cs, 21);
            zintu::clag::gemm<double, spec::problem_type::gemm, generic>(h.p);
            const auto want = h.reference();
            EXPECT_TRUE(zintu_test::near(h.c.data(), want.data(), want.size(), zintu_test::gemm_tolerance<double>(60)))
                << "C strides " << st.rs << "," << st.cs << " beta " << beta;
        }
}

// The real kernels of the generic target under small block-size overrides: every element type
// equals the sequential driver bit for bit and the reference within rounding.
template <class T>
void check_real_kernels_with_overrides() {
    set_l1_cntg_override<T>(9);
    set_l1_strd_override<T>(13);
    set_l2_strd_override<T>(10);
    for (const auto& s : shapes)
        for (const T beta : {T(0), T(1), T(-1.5)}) {
            hook_problem<T, generic> h(s.m, s.n, s.k, s.ta, s.tb, T(0.75), beta, 1, s.m + 2, 5);
            const auto seq = run<gemm_sequential>(h);
            const auto large = run<gemm_large<true>>(h);
            EXPECT_TRUE(zintu_test::bits_equal(large.data(), seq.data(), seq.size()))
                << s.m << "x" << s.n << "x" << s.k;
            EXPECT_TRUE(zintu_test::near(large.data(), h.reference().data(), seq.size(),
                                         zintu_test::gemm_tolerance<T>(s.k)))
                << s.m << "x" << s.n << "x" << s.k;
        }
    set_l1_cntg_override<T>({});
    set_l1_strd_override<T>({});
    set_l2_strd_override<T>({});
}

TEST(LargeDriver, RealKernelsUnderOverrides) {
    check_real_kernels_with_overrides<float>();
    check_real_kernels_with_overrides<double>();
    check_real_kernels_with_overrides<std::complex<float>>();
    check_real_kernels_with_overrides<std::complex<double>>();
}

// The generic double spec of a one-thread problem with more than two columns.
spec::gemm_tuned_routine_spec<double, generic> one_thread_spec() {
    spec::gemm_problem_context<double, generic> p{};
    p.n = 4;
    p.num_threads = 1;
    return spec::tuning<spec::problem_type::gemm, double, generic>::build(p);
}

// Where the packed A block lands: at an odd multiple of the A alignment, and, for an alignment
// override of 0 or 1, at the arena's own (even) alignment, never at an odd address.
const double* seen_a = nullptr;
void address_kernel(const double* a, const double*, double*, kernel_inttype, kernel_inttype, kernel_inttype,
                    kernel_inttype, double, double) {
    seen_a = a;
}

TEST(LargeDriver, AlignmentOfThePackedBlocks) {
    for (const std::int64_t align : {0, 1, 64, 256}) {
        auto spec = one_thread_spec();
        spec.kernel_spec.kernel = &address_kernel;
        spec.a_block_align = spec.b_block_align = spec.c_block_align = align;
        std::vector<double> a(64, 1.0), b(64, 1.0), c(64, 0.0);
        const auto av = make_general_matrix<const double>(a.data(), 4, 4, 4, 1);
        const auto bv = make_general_matrix<const double>(b.data(), 4, 4, 1, 4);
        auto cv = make_general_matrix(c.data(), 4, 4, 1, 4);
        gemm_large<true>{}.impl(spec, av, bv, cv, 1.0, 0.0);
        const auto address = reinterpret_cast<std::uintptr_t>(seen_a);
        if (align > 1) EXPECT_EQ(address % (2 * align), std::uintptr_t(align)) << align;
        else EXPECT_EQ(address % 8, 0u) << align;
    }
}

// k = 0 or n = 0: the pipeline is not called and C keeps even a NaN; m = 0 leaves C alone.
TEST(LargeDriver, EmptyProductsWriteNothing) {
    const auto spec = one_thread_spec();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> a(64, 1.0), b(64, 1.0);
    struct row {
        int m, n, k;
    } rows[] = {{4, 4, 0}, {4, 0, 4}, {0, 4, 4}};
    for (const auto& r : rows) {
        std::vector<double> c(16, nan);
        const auto av = make_general_matrix<const double>(a.data(), r.k, r.m, 4, 1);
        const auto bv = make_general_matrix<const double>(b.data(), r.k, r.n, 1, 4);
        auto cv = make_general_matrix(c.data(), r.m, r.n, 1, 4);
        gemm_large<true>{}.impl(spec, av, bv, cv, 1.0, 0.0);
        for (double x : c) EXPECT_TRUE(std::isnan(x)) << r.m << "x" << r.n << "x" << r.k;
    }
}

}  // namespace
