// Calls from a client's global constructor, before any initialiser of the library has run. This
// object precedes the library's archive in the static link, and .init_array runs in link order, so
// the constructor below runs first: every entry point and query it reaches must bind on its first
// call and answer as it does later.
#include <array>
#include <complex>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "targets/records.h"
#include "zintu/config.h"
#include "zintu/gemm_overrides.h"
#include "zintu/machine.h"
#include "zintu/platform.h"

namespace {

using zintu::clag::spec::sve_kernel_spec_guards;
using zintu_test::gemm_outcome;

struct shape {
    int m, n, k;
};
// One product for the unblocked driver, one for the blocked driver.
constexpr shape shapes[2] = {{7, 5, 3}, {40, 50, 60}};

// A product on small integers (exact in every type) through the library and the reference.
template <class T>
gemm_outcome<T> product(const shape& s, bool gemm3m = false) {
    using R = zintu_test::real_t<T>;
    T alpha, beta;
    if constexpr (zintu_test::is_complex_v<T>) alpha = T(R(2), R(-1)), beta = T(R(-1), R(3));
    else alpha = T(2), beta = T(-3);
    return zintu_test::gemm_with_reference<T>(gemm3m ? 'C' : 'T', 'N', s.m, s.n, s.k, alpha, beta, 1, 0, 2,
                                              [](std::size_t n, std::uint32_t seed) {
                                                  return zintu_test::integer_data<T>(n, seed);
                                              },
                                              7, 0, gemm3m);
}

struct early_calls {
    std::array<std::uint64_t, 11> guards_before{};  // the library's start-up marks, before our calls
    std::array<std::uint64_t, 11> guards_after{};
    std::vector<gemm_outcome<double>> d;
    std::vector<gemm_outcome<float>> s;
    std::vector<gemm_outcome<std::complex<float>>> c;
    std::vector<gemm_outcome<std::complex<double>>> z;
    zintu_ifunc_platform_t target{};
    zintu::machine::spec machine{};
    std::int64_t l1_double = 0, l1_complex_float = 0;
    std::uint64_t strategies = 0;

    early_calls() {
        std::copy(std::begin(sve_kernel_spec_guards), std::end(sve_kernel_spec_guards), guards_before.begin());
        // Settings made this early must outlive the library's start-up (and take effect).
        zintu::clag::set_l1_strd_override<double>(8L);
        zintu::gemm::config::set_x_block_override(96);
        d.push_back(product<double>(shapes[0]));  // the very first call into the library
        std::copy(std::begin(sve_kernel_spec_guards), std::end(sve_kernel_spec_guards), guards_after.begin());
        d.push_back(product<double>(shapes[1]));
        for (const shape& sh : shapes) {
            s.push_back(product<float>(sh));
            c.push_back(product<std::complex<float>>(sh));
            z.push_back(product<std::complex<double>>(sh));
        }
        c.push_back(product<std::complex<float>>(shapes[1], true));
        z.push_back(product<std::complex<double>>(shapes[1], true));
        machine = zintu::machine::get_spec();
        l1_double = zintu_get_system_l1_max_elements<double>();
        l1_complex_float = zintu_get_system_l1_max_elements<std::complex<float>>();
        strategies = zintu::gemm::config::get_strategy().to_ulong();
        target = zintu_ifunc_choose_target();
    }
} early;

TEST(EarlyCall, RanBeforeTheLibraryStartUp) {
    // The library's start-up initialiser marks the scalable-vector kernel records; unmarked
    // records show that it had not run when the constructor began.
    for (std::uint64_t g : early.guards_before) EXPECT_EQ(g, 0u);
    // The first binding made by a call marks them itself.
    for (std::uint64_t g : early.guards_after) EXPECT_EQ(g, 1u);
}

template <class T>
void expect_exact(const std::vector<gemm_outcome<T>>& results) {
    ASSERT_FALSE(results.empty());
    for (const auto& r : results) EXPECT_TRUE(zintu_test::values_equal(r.got.data(), r.want.data(), r.got.size()));
}

TEST(EarlyCall, EveryTypeComputesItsProduct) {
    expect_exact(early.d);
    expect_exact(early.s);
    expect_exact(early.c);
    expect_exact(early.z);
}

TEST(EarlyCall, QueriesAnswerAsAfterStartUp) {
    EXPECT_EQ(early.target, zintu_ifunc_choose_target());
    const auto machine = zintu::machine::get_spec();
    EXPECT_EQ(early.machine.alignment, machine.alignment);
    EXPECT_EQ(early.machine.size, machine.size);
    EXPECT_EQ(early.machine.core_threads, 1);
    EXPECT_EQ(early.machine.total_threads, 1);
    EXPECT_EQ(early.l1_double, zintu_get_system_l1_max_elements<double>());
    EXPECT_EQ(early.l1_complex_float, zintu_get_system_l1_max_elements<std::complex<float>>());
    EXPECT_EQ(early.strategies, 0x7Fu);
}

TEST(EarlyCall, SettingsMadeBeforeStartUpRemain) {
    EXPECT_TRUE(zintu::clag::use_overrides());
    EXPECT_EQ(zintu::clag::get_l1_strd_override<double>(), 8L);
    EXPECT_EQ(zintu::gemm::config::get_x_block_override(), 96u);
}

}  // namespace
