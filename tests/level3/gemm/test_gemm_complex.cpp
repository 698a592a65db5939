// cgemm_, zgemm_, cgemm3m_ and zgemm3m_ on random data against the reference routines: every
// transposition pair, sizes across the drivers' m, n and depth blocks and the single-complex
// kernel's 512-step depth blocks; and the same bits on the generic and tevane_m4 targets.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "subprocess.h"
#include "target_hash.h"
#include "zintu/forwarders.h"
#include "zintu/platform.h"

namespace {

struct shape {
    int m, n, k;
};

// single pack; m blocks of 16 with depth over 512; depth blocks of 672; n blocks of 600
const shape shapes[] = {{20, 20, 20}, {21, 10, 600}, {17, 3, 700}, {5, 610, 7}};

zintu_test::bits_hash hash;

template <class T>
void run_case(bool gemm3m, char ta, char tb, shape s, T alpha, T beta, std::uint32_t seed) {
    const auto r = zintu_test::gemm_with_reference<T>(ta, tb, s.m, s.n, s.k, alpha, beta, 1, 2, 3,
                                                      zintu_test::random_data<T>, seed, 1, gemm3m);
    // each part of an element sums 2k products of parts bounded by 1
    const double tol = zintu_test::gemm_tolerance<T>(2L * s.k) * (std::abs(alpha) + std::abs(beta) + 1.0);
    EXPECT_TRUE(zintu_test::near(r.got.data(), r.want.data(), r.got.size(), tol))
        << (gemm3m ? "gemm3m " : "gemm ") << ta << tb << " " << s.m << "x" << s.n << "x" << s.k;
    hash.mix(r.got);
}

template <class T>
void run_all() {
    using R = zintu_test::real_t<T>;
    const char letters[] = {'N', 'T', 'C'};
    std::uint32_t seed = 1;
    for (const shape& s : shapes)
        for (char ta : letters)
            for (char tb : letters) {
                run_case<T>(false, ta, tb, s, T(R(0.5), R(-1.25)), T(R(0.75), R(0.5)), seed);
                run_case<T>(true, ta, tb, s, T(R(-1), R(0.25)), T(R(0), R(0)), seed + 5);
                seed += 11;
            }
}

// Prints the decided target and a hash of every result, for the test below.
TEST(ComplexGemm, RandomDataWithinRoundingOfReference) {
    hash = {};
    run_all<std::complex<float>>();
    run_all<std::complex<double>>();
    zintu_test::print_target_hash("complex-gemm", hash);
}

// Every target takes the same complex kernels and block sizes: the same bits on both.
TEST(ComplexGemm, SameBitsOnGenericAndTevane) {
    zintu_test::expect_same_hash_on_forced_targets("test_gemm_complex", "ComplexGemm.RandomDataWithinRoundingOfReference",
                                                   "complex-gemm");
}

}  // namespace
