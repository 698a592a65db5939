// Block-size overrides: the sticky switch, setters that ignore sizes below 1, what reaches the
// tuned specs, and that blocking changes leave integer results alone.
#include <complex>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "level3/gemm/gemm_frontend_impl.h"
#include "gemm_test_kernels.h"
#include "level3/frame/gemm_tuning.h"
#include "reference.h"

using namespace zintu::clag;
using spec::generic_aarch64_machine_spec;
using spec::tevane_m4_machine_spec;

// A target tag with the generic double values and a scalar kernel that counts its calls.
struct counting_machine_spec {};
namespace {
int kernel_calls = 0;
void counting_kernel(const double* a, const double* b, double* c, kernel_inttype k, kernel_inttype m,
                     kernel_inttype n, kernel_inttype ldc, double alpha, double beta) {
    ++kernel_calls;
    zintu_test::scalar_kernel<double, 8, 6>(a, b, c, k, m, n, ldc, alpha, beta);
}
}  // namespace
namespace zintu::clag::spec {
template <>
struct tuning<problem_type::gemm, double, counting_machine_spec> {
    static auto build(const gemm_problem_context<double, counting_machine_spec>&) {
        return make_gemm_spec<double, counting_machine_spec>({&counting_kernel, 8, 6, 1, 1, 1, true, true}, 672, 16,
                                                             672, 600, 64, {1, 1});
    }
};
}  // namespace zintu::clag::spec

namespace {

template <class E, class MS>
spec::gemm_tuned_routine_spec<E, MS> spec_of(std::int64_t n = 9) {
    spec::gemm_problem_context<E, MS> p{};
    p.transa = p.transb = zintu::ZINTU_NOTRANS;
    p.m = 9;
    p.n = n;
    p.k = 9;
    p.num_threads = 1;
    return spec::build_gemm_tuned_spec(p);
}

// In declaration order: the store starts empty, and the first effective setter turns it on.
TEST(Overrides, StoreAndSpecs) {
    EXPECT_FALSE(use_overrides());
    EXPECT_FALSE(get_l1_cntg_override<double>());
    EXPECT_FALSE(get_c_block_align_override<__fp16>());
    EXPECT_FALSE(get_l2_strd_override<std::complex<float>>());

    // Sizes below 1 would stop the drivers' loops from advancing: ignored, the switch stays off.
    set_l1_cntg_override<double>(0L);
    set_l1_strd_override<double>(-16L);
    set_l2_cntg_override<float>(0L);
    set_l2_strd_override<std::complex<double>>(-1L);
    set_a_block_align_override<double>(-64);
    EXPECT_FALSE(use_overrides());
    EXPECT_FALSE(get_l1_cntg_override<double>());
    EXPECT_FALSE(get_l1_strd_override<double>());
    EXPECT_FALSE(get_a_block_align_override<double>());

    // An empty optional turns the switch on and changes no spec.
    set_l2_strd_override<double>(std::nullopt);
    EXPECT_TRUE(use_overrides());
    EXPECT_EQ((spec_of<double, generic_aarch64_machine_spec>().l2_strd), 600);

    set_l1_strd_override<double>(8L);
    const auto d = spec_of<double, generic_aarch64_machine_spec>();
    EXPECT_EQ(d.l1_strd, 8);
    EXPECT_EQ(d.l1_cntg, 672);
    EXPECT_EQ(d.l2_strd, 600);
    EXPECT_EQ(d.a_block_align, 64);
    EXPECT_EQ((spec_of<double, generic_aarch64_machine_spec>(2).l1_strd), 8);  // the 20 x 2 record too
    EXPECT_EQ((spec_of<float, generic_aarch64_machine_spec>().l1_strd), 24);    // other types untouched

    // Alignments replace the table's value also where it is 0; 0 itself is a valid alignment.
    set_b_block_align_override<float>(128);
    EXPECT_EQ((spec_of<float, tevane_m4_machine_spec>().b_block_align), 128);
    EXPECT_EQ((spec_of<float, tevane_m4_machine_spec>().a_block_align), 0);
    EXPECT_EQ((spec_of<float, generic_aarch64_machine_spec>().b_block_align), 128);
    set_a_block_align_override<double>(0);
    EXPECT_EQ((spec_of<double, generic_aarch64_machine_spec>().a_block_align), 0);

    set_l2_cntg_override<double>(5L);
    set_l1_strd_override<double>(std::nullopt);
    const auto d2 = spec_of<double, generic_aarch64_machine_spec>();
    EXPECT_EQ(d2.l2_cntg, 5);
    EXPECT_EQ(d2.l1_strd, 16);
    // The kernel and panel geometry are never overridden.
    EXPECT_EQ(d2.kernel_spec.mr, 8);
    EXPECT_EQ(d2.kernel_spec.nr, 6);
}

double run_product(int m, int n, int k, std::vector<double>& c) {
    const auto a = zintu_test::integer_data<double>(std::size_t(m) * k, 1);
    const auto b = zintu_test::integer_data<double>(std::size_t(k) * n, 2);
    c = zintu_test::integer_data<double>(std::size_t(m) * n, 3);
    auto want = c;
    const double alpha = 2, beta = -1;
    zintu_test::gemm_reference<double>('N', 'T', m, n, k, alpha, a.data(), m, b.data(), n, beta, want.data(), m);
    kernel_calls = 0;
    const char ta = 'N', tb = 'T';
    gemm<true, int, double, double, double, counting_machine_spec>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &m, b.data(),
                                                                   &n, &beta, c.data(), &m);
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i] != want[i]) return double(i);
    return -1;
}

TEST(Overrides, ChangeBlockingNotResults) {
    std::vector<double> c;
    set_l1_cntg_override<double>(std::nullopt);
    set_l1_strd_override<double>(std::nullopt);
    set_l2_strd_override<double>(std::nullopt);
    EXPECT_EQ(run_product(60, 40, 50, c), -1);
    EXPECT_EQ(kernel_calls, 4);  // m blocks of 16
    set_l1_cntg_override<double>(7L);
    set_l1_strd_override<double>(24L);
    set_l2_strd_override<double>(12L);
    set_l1_cntg_override<double>(0L);  // ignored: the 7 stays
    EXPECT_EQ(run_product(60, 40, 50, c), -1);
    EXPECT_EQ(kernel_calls, 4 * 8 * 3);  // n blocks x depth blocks x m blocks
    // Products for the single-pack driver do not consult the overrides.
    EXPECT_EQ(run_product(20, 20, 20, c), -1);
    EXPECT_EQ(kernel_calls, 1);
}

}  // namespace
