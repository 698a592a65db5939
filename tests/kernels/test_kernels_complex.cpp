// Single- and double-complex NEON packed-panel kernels against a scalar model of their arithmetic:
// split A panels, whole-element B panels, C := C + alpha*op(A)*op(B) with beta left to the caller.
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gemm/packed_kernels.h"
#include "guarded_buffer.h"
#include "kernel_check.h"
#include "reference.h"

namespace {

using zintu_test::c_block;
using zintu_test::guarded_buffer;

// The conjugation variants by their sign table: real accumulator + ar*br then (re2) ai*bi,
// imaginary accumulator (im1) ar*bi then (im2) ai*br.
struct variant {
    const char* name;
    bool conj_a, conj_b;
    int re2, im1, im2;
};
constexpr variant variants[] = {
    {"TN", false, false, -1, +1, +1},
    {"CN", true, false, +1, +1, -1},
    {"TC", false, true, +1, -1, +1},
    {"CC", true, true, -1, -1, -1},
};

template <class R>
struct family;

template <>
struct family<float> {
    static constexpr long nr = 2, b_group = 5, depth_block = 512;
    static constexpr bool fused_re_product = false;  // t_im = sr*aim, then + si*are
    static packed_kernel_t<std::complex<float>>* kernel(const variant& v) {
        if (v.conj_a) return v.conj_b ? cgemm_large_kernel_CC_nmk : cgemm_large_kernel_CN_nmk;
        return v.conj_b ? cgemm_large_kernel_TC_nmk : cgemm_large_kernel_TN_nmk;
    }
};

template <>
struct family<double> {
    static constexpr long nr = 4, b_group = 1, depth_block = 0;  // whole depth at once
    static constexpr bool fused_re_product = true;  // t_im = si*are, then + sr*aim
    static packed_kernel_t<std::complex<double>>* kernel(const variant& v) {
        if (v.conj_a) return v.conj_b ? zgemm_vanilla_big_CC : zgemm_vanilla_big_CN;
        return v.conj_b ? zgemm_vanilla_big_TC : zgemm_vanilla_big_TN;
    }
};

constexpr long mr = 4;

template <class R>
struct problem {
    using T = std::complex<R>;
    long m, n, k;
    std::vector<T> a, b;  // A m by k, B k by n, column-major

    problem(long m_, long n_, long k_, std::uint32_t seed, bool integers = false)
        : m(m_), n(n_), k(k_),
          a(integers ? zintu_test::integer_data<T>(std::size_t(m * k), seed)
                     : zintu_test::random_data<T>(std::size_t(m * k), seed)),
          b(integers ? zintu_test::integer_data<T>(std::size_t(k * n), seed + 1)
                     : zintu_test::random_data<T>(std::size_t(k * n), seed + 1)) {}

    T A(long i, long p) const { return a[std::size_t(i + p * m)]; }
    T B(long p, long j) const { return b[std::size_t(p + j * k)]; }

    // Split A panels of 4 rows; rows beyond m hold NaN, which only feeds accumulators never stored.
    void pack_a(guarded_buffer<T>& out) const {
        R* f = reinterpret_cast<R*>(out.data());
        const long panels = (m + mr - 1) / mr;
        for (long q = 0; q < panels; ++q)
            for (long p = 0; p < k; ++p)
                for (long r = 0; r < mr; ++r) {
                    const long i = q * mr + r;
                    const T v = i < m ? A(i, p) : zintu_test::sentinel_value<T>();
                    f[q * 8 * k + 8 * p + r] = v.real();
                    f[q * 8 * k + 8 * p + 4 + r] = v.imag();
                }
    }
    static long a_size(long m, long k) { return (m + mr - 1) / mr * mr * k; }

    static long b_cols(long n) {
        const long w = family<R>::nr * family<R>::b_group;
        return (n + w - 1) / w * w;
    }
    void pack_b(guarded_buffer<T>& out) const {
        zintu_test::pack_panels(out, b_cols(n), family<R>::nr, k, [&](long j, long p) {
            return j < n ? B(p, j) : zintu_test::sentinel_value<T>();
        });
    }

    // C := C + alpha*S per depth block, with the variant's fused steps in the variant's order.
    std::vector<T> model(const variant& v, std::vector<T> c, T alpha, long depth_block) const {
        const R are = alpha.real(), aim = alpha.imag();
        const long blk = depth_block > 0 ? depth_block : k;
        for (long kk = 0; kk < k; kk += blk) {
            const long ke = std::min(k, kk + blk);
            for (long j = 0; j < n; ++j)
                for (long i = 0; i < m; ++i) {
                    R sr = 0, si = 0;
                    for (long p = kk; p < ke; ++p) {
                        const R ar = A(i, p).real(), ai = A(i, p).imag();
                        const R br = B(p, j).real(), bi = B(p, j).imag();
                        sr = std::fma(ar, br, sr);
                        sr = std::fma(v.re2 * ai, bi, sr);
                        si = std::fma(v.im1 * ar, bi, si);
                        si = std::fma(v.im2 * ai, br, si);
                    }
                    R tre = sr * are;
                    tre = std::fma(-si, aim, tre);
                    R tim;
                    if (family<R>::fused_re_product) {
                        tim = si * are;
                        tim = std::fma(sr, aim, tim);
                    } else {
                        tim = sr * aim;
                        tim = std::fma(si, are, tim);
                    }
                    T& e = c[std::size_t(i + j * m)];
                    e = T(e.real() + tre, e.imag() + tim);
                }
        }
        return c;
    }
};

// Packs the operands (NaN beyond the block's rows and columns), runs the variant on C = c0 with
// leading dimension ldc and NaN around the block, and compares the block with `want`. beta is
// NaN: the kernels never read it.
template <class R>
::testing::AssertionResult run(const problem<R>& pr, const variant& v, std::complex<R> alpha,
                               const std::vector<std::complex<R>>& c0, long ldc,
                               const std::vector<std::complex<R>>& want) {
    using T = std::complex<R>;
    guarded_buffer<T> pa(std::size_t(problem<R>::a_size(pr.m, pr.k)));
    guarded_buffer<T> pb(std::size_t(problem<R>::b_cols(pr.n) * pr.k));
    pr.pack_a(pa);
    pr.pack_b(pb);
    c_block<T> c(pr.m, pr.n, ldc);
    c.fill([&](long i, long j) { return c0[std::size_t(i + j * pr.m)]; });
    family<R>::kernel(v)(pa.data(), pb.data(), c.data(), pr.k, pr.m, pr.n, ldc, alpha, zintu_test::sentinel_value<T>());
    return c.matches(want) << " (" << v.name << " m=" << pr.m << " n=" << pr.n << " k=" << pr.k << ")";
}

// The same against the model.
template <class R>
::testing::AssertionResult run_model(const problem<R>& pr, const variant& v, std::complex<R> alpha, long ldc) {
    const auto c0 = zintu_test::random_data<std::complex<R>>(std::size_t(pr.m * pr.n), 99);
    return run(pr, v, alpha, c0, ldc, pr.model(v, c0, alpha, family<R>::depth_block));
}

template <class R>
class ComplexKernel : public ::testing::Test {};

using element_types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ComplexKernel, element_types);

// Tile remainders in both directions, depth tails of both parities, several tiles and, for single
// complex, depths across the 512-step blocks.
TYPED_TEST(ComplexKernel, EveryVariantMatchesTheModel) {
    struct shape { long m, n, k; };
    const shape shapes[] = {{1, 1, 1},  {4, 10, 1}, {5, 3, 2},   {3, 4, 2},    {1, 5, 3},    {8, 6, 5},
                            {3, 11, 7}, {7, 7, 4},  {13, 21, 33}, {9, 12, 600}, {2, 13, 1025}};
    std::uint32_t seed = 1;
    for (const auto& s : shapes) {
        const problem<TypeParam> pr(s.m, s.n, s.k, seed += 7);
        for (const auto& v : variants) EXPECT_TRUE(run_model(pr, v, {TypeParam(0.75), TypeParam(-1.25)}, s.m + 3));
    }
}

// With small integers every product and sum is exact: the four variants compute A*B, conj(A)*B,
// A*conj(B) and conj(A)*conj(B).
TYPED_TEST(ComplexKernel, VariantsComputeTheirProducts) {
    using T = std::complex<TypeParam>;
    const problem<TypeParam> pr(6, 11, 9, 5, true);
    std::vector<T> c0(std::size_t(pr.m * pr.n));
    for (long j = 0; j < pr.n; ++j)
        for (long i = 0; i < pr.m; ++i) c0[std::size_t(i + j * pr.m)] = T(TypeParam(i), TypeParam(-j));
    for (const auto& v : variants) {
        std::vector<T> want = c0;
        for (long j = 0; j < pr.n; ++j)
            for (long i = 0; i < pr.m; ++i) {
                T s = 0;
                for (long p = 0; p < pr.k; ++p)
                    s += (v.conj_a ? std::conj(pr.A(i, p)) : pr.A(i, p)) * (v.conj_b ? std::conj(pr.B(p, j)) : pr.B(p, j));
                want[std::size_t(i + j * pr.m)] += T(2, 1) * s;
            }
        EXPECT_TRUE(run(pr, v, T(2, 1), c0, pr.m, want));
    }
}

// alpha 0 is not a shortcut: C is read and written, and an infinite sum turns its element NaN.
TYPED_TEST(ComplexKernel, AlphaZeroStillUpdatesC) {
    using T = std::complex<TypeParam>;
    problem<TypeParam> pr(5, 3, 2, 11);
    pr.a[0] = T(std::numeric_limits<TypeParam>::infinity(), 0);  // row 0, depth 0
    const std::vector<T> c0(15, T(1, 1));
    const auto want = pr.model(variants[0], c0, T(0, 0), family<TypeParam>::depth_block);
    EXPECT_TRUE(std::isnan(want[0].real()) && std::isnan(want[0].imag()) && want[1] == T(1, 1));
    for (const auto& v : variants) EXPECT_TRUE(run(pr, v, T(0, 0), c0, pr.m + 1, pr.model(v, c0, T(0, 0), family<TypeParam>::depth_block)));
}

// Single complex only: C takes one update per depth block of 512 steps (C + alpha*S1, then
// + alpha*S2), which rounds differently from one update with the whole sum.
TEST(SingleComplexKernel, UpdatesCOncePerDepthBlock) {
    using T = std::complex<float>;
    const problem<float> pr(6, 4, 600, 21);
    const T alpha(1.5f, 0.5f);
    const std::vector<T> c0(std::size_t(pr.m * pr.n), T(3.0f, -2.0f));
    const auto blocked = pr.model(variants[0], c0, alpha, 512);
    const auto single_pass = pr.model(variants[0], c0, alpha, 0);
    EXPECT_TRUE(run(pr, variants[0], alpha, c0, pr.m, blocked));
    EXPECT_FALSE(zintu_test::bits_equal(blocked.data(), single_pass.data(), blocked.size()))
        << "the case does not tell the two update schemes apart";
}

// The rows go in blocks of 512 panels, which changes no result: 2053 rows are 514 panels, a full
// block and a block of two panels ending in a partial one.
TEST(SingleComplexKernel, RowPanelBlocksDoNotChangeResults) {
    const problem<float> pr(2053, 3, 2, 31);
    EXPECT_TRUE(run_model(pr, variants[3], {-0.5f, 2.0f}, pr.m + 1));
}

TEST(SingleComplexKernel, EmptyCallsTouchNothing) {
    using T = std::complex<float>;
    c_block<T> c(4, 4, 4);
    c.fill([](long i, long j) { return T(float(i), float(j)); });
    const auto before = c.block();
    struct shape { long m, n, k; };
    for (const shape s : {shape{0, 4, 3}, shape{4, 0, 3}, shape{4, 4, 0}})
        for (const auto& v : variants)
            family<float>::kernel(v)(nullptr, nullptr, c.data(), s.k, s.m, s.n, 4, T(1, 0), T(0, 0));
    EXPECT_TRUE(c.matches(before));
}

}  // namespace
