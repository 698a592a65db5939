// Matrix copy, set and scale kernels for double, single and half elements: bit-exact results
// (-0.0, NaN payloads, signalling NaNs) over a table of shapes covering the one-by-one head, whole
// 64-byte blocks and leading-dimension gaps, with sources and destinations ending at a guard page
// and the rows beyond m checked untouched; non-positive sizes touch nothing; half scaling matches a
// software model of the correctly rounded half-precision product for every half pattern.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "guarded_buffer.h"
#include "half_model.h"
#include "zintu/matrix_kernels.h"

namespace {

using i64 = std::int64_t;
using zintu_test::guarded_buffer;

// The processor's multiply with alpha as the first operand (see half_multiply): NaN operands
// decide by the fixed rule, everything else is the one IEEE product.
template <class F, class B>
B model_multiply(B alpha, B x, B sign, B inf, B quiet) {
    auto nan = [&](B b) { return B(b & ~sign) > inf; };
    auto signalling = [&](B b) { return nan(b) && !(b & quiet); };
    if (signalling(alpha)) return alpha | quiet;
    if (signalling(x)) return x | quiet;
    if (nan(alpha)) return alpha;
    if (nan(x)) return x;
    F a, v;
    std::memcpy(&a, &alpha, sizeof a);
    std::memcpy(&v, &x, sizeof v);
    const F p = a * v;
    B r;
    std::memcpy(&r, &p, sizeof r);
    return r;
}

template <class E>
struct kernels;

template <>
struct kernels<double> {
    using bits = std::uint64_t;
    static constexpr auto copy = dgecpy;
    static constexpr auto set = dgeset;
    static constexpr auto scale = dgescal_out_of_place;
    static bits multiply(bits a, bits x) {
        return model_multiply<double, bits>(a, x, 0x8000000000000000u, 0x7ff0000000000000u, 0x0008000000000000u);
    }
    // -0.0, quiet and signalling NaNs with payloads, infinities, a subnormal, ordinary values.
    static std::vector<bits> specials() {
        return {0x8000000000000000u, 0x0000000000000000u, 0x7ff800000000beefu, 0xfff4000000001234u,
                0x7ff0000000000001u, 0x7ff0000000000000u, 0xfff0000000000000u, 0x000fffffffffffffu,
                0x3ff8000000000000u, 0xc00a000000000000u, 0x7fefffffffffffffu, 0x0010000000000000u};
    }
};

template <>
struct kernels<float> {
    using bits = std::uint32_t;
    static constexpr auto copy = sgecpy;
    static constexpr auto set = sgeset;
    static constexpr auto scale = sgescal_out_of_place;
    static bits multiply(bits a, bits x) {
        return model_multiply<float, bits>(a, x, 0x80000000u, 0x7f800000u, 0x00400000u);
    }
    static std::vector<bits> specials() {
        return {0x80000000u, 0x00000000u, 0x7fc0beefu, 0xffa01234u, 0x7f800001u, 0x7f800000u,
                0xff800000u, 0x007fffffu, 0x3fc00000u, 0xc0500000u, 0x7f7fffffu, 0x00800000u};
    }
};

template <>
struct kernels<__fp16> {
    using bits = std::uint16_t;
    static constexpr auto copy = hgecpy;
    static constexpr auto set = hgeset;
    static constexpr auto scale = hgescal_out_of_place;
    static bits multiply(bits a, bits x) { return zintu_test::half_multiply(a, x); }
    static std::vector<bits> specials() {
        return {0x8000u, 0x0000u, 0x7e55u, 0xfd12u, 0x7c01u, 0x7c00u,
                0xfc00u, 0x03ffu, 0x3e00u, 0xc280u, 0x7bffu, 0x0001u};
    }
};

template <class E>
E from_bits(typename kernels<E>::bits b) {
    E e;
    std::memcpy(&e, &b, sizeof e);
    return e;
}

template <class E>
class MatrixKernels : public ::testing::Test {};
using element_types = ::testing::Types<double, float, __fp16>;
TYPED_TEST_SUITE(MatrixKernels, element_types);

TYPED_TEST(MatrixKernels, CopySetAndScaleAreBitExact) {
    using E = TypeParam;
    using K = kernels<E>;
    using bits = typename K::bits;
    constexpr bits sentinel = bits(0xA5A5A5A5A5A5A5A5u);
    const std::vector<bits> specials = K::specials();
    std::mt19937_64 rng(42);
    // Heads of every piece size, exact blocks, and blocks with heads (E is 8, 16 or 32).
    const i64 rows[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100};
    int variant = 0;
    for (i64 m : rows)
        for (i64 n : {1, 3})
            for (i64 gap : {0, 5}) {
                ++variant;
                const i64 lda = m + gap, ldb = m + (variant % 3 == 0 ? 0 : 2);
                const i64 a_len = (n - 1) * lda + m, b_len = (n - 1) * ldb + m;
                guarded_buffer<bits> a(a_len), b(b_len);
                for (i64 i = 0; i < a_len; ++i)
                    a[i] = rng() % 3 == 0 ? specials[rng() % specials.size()] : bits(rng());
                SCOPED_TRACE(::testing::Message() << "m=" << m << " n=" << n << " lda=" << lda << " ldb=" << ldb);

                // Every element of the block against expect(i, j); the rows m to ldb - 1 keep the sentinel.
                auto check = [&](auto expect, const char* what) {
                    for (i64 j = 0; j < n; ++j)
                        for (i64 i = 0; i < ldb && j * ldb + i < b_len; ++i) {
                            const bits want = i < m ? expect(i, j) : sentinel;
                            if (b[j * ldb + i] != want) {
                                ADD_FAILURE() << what << ": element (" << i << ", " << j << ") is 0x" << std::hex
                                              << +b[j * ldb + i] << ", expected 0x" << +want;
                                return;
                            }
                        }
                };
                const E* src = reinterpret_cast<const E*>(a.data());
                E* dst = reinterpret_cast<E*>(b.data());

                b.fill(sentinel);
                K::copy(m, n, src, lda, dst, ldb);
                check([&](i64 i, i64 j) { return a[j * lda + i]; }, "copy");

                const bits set_value = specials[variant % 4];  // -0.0, +0.0 and NaNs with payloads
                b.fill(sentinel);
                K::set(from_bits<E>(set_value), m, n, dst, ldb);
                check([&](i64, i64) { return set_value; }, "set");

                const bits alpha = variant % 5 == 0 ? specials[rng() % specials.size()] : bits(rng());
                b.fill(sentinel);
                K::scale(from_bits<E>(alpha), m, n, src, lda, dst, ldb);
                auto scaled = [&](i64 i, i64 j) { return K::multiply(alpha, a[j * lda + i]); };
                check(scaled, "scale");

                // In place: B = A, ldb = lda.
                if (ldb == lda) {
                    for (i64 i = 0; i < a_len; ++i) b[i] = a[i];
                    K::scale(from_bits<E>(alpha), m, n, dst, ldb, dst, ldb);
                    check(scaled, "scale in place");
                }
            }
}

TYPED_TEST(MatrixKernels, NonPositiveSizesAreNoWork) {
    using E = TypeParam;
    using K = kernels<E>;
    // Both blocks are empty buffers right before an inaccessible page: any access faults.
    guarded_buffer<E> a(0, zintu_test::guard_side::before), b(0, zintu_test::guard_side::before);
    const E one = from_bits<E>(K::specials()[8]);
    const i64 sizes[][2] = {{0, 4}, {4, 0}, {-1, 4}, {4, -1}, {-3, -3}, {0, 0}};
    for (const auto& s : sizes) {
        K::copy(s[0], s[1], a.data(), 8, b.data(), 8);
        K::set(one, s[0], s[1], b.data(), 8);
        K::scale(one, s[0], s[1], a.data(), 8, b.data(), 8);
    }
}

TEST(HalfScale, EveryPatternMatchesTheRoundedProduct) {
    // All 65536 half patterns as a 63-row matrix (each column runs the 31-element head through every
    // piece size, then one block), scaled by alphas that reach overflow, subnormal results, exact
    // ties, infinities and every kind of NaN.
    const std::uint16_t alphas[] = {0x0000, 0x8000, 0x3c00, 0xbc00, 0x3800, 0x4200, 0x7bff, 0xfbff, 0x0400,
                                    0x0001, 0x03ff, 0x3555, 0x3c01, 0x1400, 0x5bff, 0x7c00, 0xfc00, 0x7e00,
                                    0x7e55, 0xfd12, 0x7c01, 0x2e66, 0xc7ff};
    constexpr i64 m = 63, n = (65536 + m - 1) / m;
    std::vector<std::uint16_t> a(m * n), b(m * n);
    for (i64 i = 0; i < m * n; ++i) a[i] = static_cast<std::uint16_t>(i);
    for (std::uint16_t alpha : alphas) {
        hgescal_out_of_place(from_bits<__fp16>(alpha), m, n, reinterpret_cast<const __fp16*>(a.data()), m,
                             reinterpret_cast<__fp16*>(b.data()), m);
        int failures = 0;
        for (i64 i = 0; i < m * n && failures < 5; ++i) {
            const std::uint16_t want = zintu_test::half_multiply(alpha, a[i]);
            if (b[i] != want) {
                ++failures;
                ADD_FAILURE() << std::hex << "alpha 0x" << alpha << " x 0x" << a[i] << ": 0x" << b[i]
                              << ", expected 0x" << want;
            }
        }
    }
}

}  // namespace
