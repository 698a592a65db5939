// The frame side of SYMM and HEMM: the three target instances of each front end compute the same
// bits, the chain stages a C without unit row stride apart from the packed operands, and the
// packers that expand a stored triangle bit for bit against a model (with the views' read rules).
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "level3/symm/symm_frontend_impl.h"
#include "reference.h"
#include "symm_call.h"
#include "zintu/blas.h"

namespace {

using namespace zintu_test::symm;
using zintu_test::real_t;
using zintu_test::scalar;

// The three target instances of a front end compute the same bits (but braxen's double, which
// has a kernel of its own).
template <class T, bool Hermitian, class MS>
constexpr zintu::clag::symm_front_end_t<T>* front_end() {
    if constexpr (Hermitian) return &zintu::clag::hemm<true, int, T, T, T, MS>;
    else return &zintu::clag::symm<true, int, T, T, T, MS>;
}

template <class T, bool Hermitian>
void check_target_instances() {
    using namespace zintu::clag::spec;
    constexpr zintu::clag::symm_front_end_t<T>* instances[3] = {
        front_end<T, Hermitian, generic_aarch64_machine_spec>(), front_end<T, Hermitian, tevane_m4_machine_spec>(),
        front_end<T, Hermitian, braxen_machine_spec>()};
    for (const char side : {'L', 'R'}) {
        symm_call<T> call(side, 'U', 23, 19, 2, scalar<T>(1.25, 0.5), scalar<T>(-0.5, 1), 5);
        std::vector<T> out[3];
        for (int t = 0; t < 3; ++t) {
            out[t] = call.c;
            instances[t](&call.side, &call.uplo, &call.m, &call.n, &call.alpha, call.a.data(), &call.lda,
                         call.b.data(), &call.ldb, &call.beta, out[t].data(), &call.ldc);
        }
        EXPECT_TRUE(zintu_test::bits_equal(out[1].data(), out[0].data(), out[0].size())) << side;
        if constexpr (std::is_same_v<T, double>)
            EXPECT_TRUE(zintu_test::near(out[2].data(), out[0].data(), out[0].size(), zintu_test::gemm_tolerance<T>(23)));
        else
            EXPECT_TRUE(zintu_test::bits_equal(out[2].data(), out[0].data(), out[0].size())) << side;
    }
}

TEST(Symm, TargetInstances) {
    check_target_instances<float, false>();
    check_target_instances<double, false>();
    check_target_instances<zc, false>();
    check_target_instances<zd, false>();
    check_target_instances<zc, true>();
    check_target_instances<zd, true>();
}

// C without unit row stride reaches the chain only from inside the library: its blocks are staged
// in a part of the arena of their own, so the packed operands stay intact.
TEST(Symm, ChainStagesStridedC) {
    using namespace zintu::clag;
    using generic = spec::generic_aarch64_machine_spec;
    const int m = 37, n = 29, rs = 3;
    for (const char side : {'L', 'R'}) {
        symm_call<double> call(side, 'L', m, n, 0, 0.75, -1.5, 9);
        const auto want = call.run(&dsymm_reference_);
        std::vector<double> c(std::size_t(rs) * m * n, NAN);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i) c[std::size_t(rs) * (i + m * j)] = call.c[i + std::size_t(m) * j];
        auto p = detail::describe_symm<double, generic>(&side, "L", m, n, &call.alpha, call.a.data(), call.lda,
                                                        call.b.data(), call.ldb, &call.beta, c.data(), m);
        p.C = {c.data(), rs, std::int64_t(rs) * m};
        gemm<double, spec::problem_type::symm, generic>(p);
        std::vector<double> got(std::size_t(m) * n);
        for (std::size_t e = 0; e < got.size(); ++e) {
            got[e] = c[rs * e];
            for (int g = 1; g < rs; ++g) ASSERT_TRUE(std::isnan(c[rs * e + g])) << "gap written at " << e;
        }
        EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(), zintu_test::gemm_tolerance<double>(m))) << side;
    }
}
// ---------------------------------------------------------------------------------------------
// The expanding packers against a model: every packed element (padding included) of blocks of a
// 21 by 21 structured view, for both orientations and triangle codes, both panel layouts and the
// kernels' panel widths, bit for bit.

using namespace zintu::clag;

template <class T, bool Hermitian>
struct packer_case {
    static constexpr int N = 21, ld = 23;
    std::vector<T> storage;

    packer_case() : storage(zintu_test::random_data<T>(ld * N, 21)) {
        if constexpr (zintu_test::is_complex_v<T>) storage[3 + 7 * ld] = T(0.5, 0);  // mirrors to (0.5, -0)
    }

    // The structure's element (i, j) of the view (rs, cs) with triangle code tri, from the model's
    // own rules; the unstored side is poisoned, so reading it shows.
    T model(std::int64_t rs, std::int64_t cs, int tri, int i, int j) const {
        const bool upper = tri == 2;
        auto at = [&](int p, int q) { return storage[p * rs + q * cs]; };
        if (i == j) return Hermitian ? T(std::real(at(i, i))) : at(i, i);
        const bool here = upper ? i < j : i > j;
        return here ? at(i, j) : Hermitian ? conj_of(at(j, i)) : at(j, i);
    }

    std::vector<T> poisoned(std::int64_t rs, std::int64_t cs, int tri) const {
        std::vector<T> s = storage;
        const real_t<T> nan = std::numeric_limits<real_t<T>>::quiet_NaN();
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                const bool kept = tri == 2 ? i <= j : i >= j;
                if (!kept) s[i * rs + j * cs] = scalar<T>(nan, nan);
                if (Hermitian && i == j) {
                    if constexpr (zintu_test::is_complex_v<T>) s[i * rs + j * cs] = T(s[i * rs + j * cs].real(), nan);
                }
            }
        return s;
    }

    template <class Interleaver>
    void check(std::int64_t W, std::int64_t granule, std::int64_t group) const {
        struct block {
            int r0, c0, h, w;
        } blocks[] = {{0, 0, 11, 11}, {4, 0, 2, 4}, {3, 4, 2, 3}, {0, 6, 3, 5}, {6, 0, 5, 3},
                      {2, 2, 1, 1},   {5, 5, 6, 6}, {0, 3, 4, 8}, {7, 2, 4, 5}, {1, 9, 0, 2},
                      {0, 4, 11, 3}, {1, 3, 9, 2},  {0, 0, 21, 21}, {2, 1, 19, 20}};
        for (const auto& [rs, cs] : {std::pair<std::int64_t, std::int64_t>{1, ld}, {ld, 1}})
            for (const int tri : {1, 2}) {
                const std::vector<T> data = poisoned(rs, cs, tri);
                const auto whole = make_stored_triangle<Hermitian>(
                    make_general_matrix<const T>(data.data(), N, N, rs, cs), tri);
                for (const auto& b : blocks) {
                    auto conv = make_convert<Interleaver, T>(W, 16, granule, group, true);
                    const auto view = whole.block(b.r0, b.c0, b.h, b.w);
                    std::vector<T> buffer(4 * N * N, scalar<T>(7, 7));
                    const auto packed = conv(view, buffer.data());
                    std::vector<T> want = buffer;
                    using R = real_t<T>;
                    for (std::int64_t c = 0; c < packed.width; ++c)
                        for (std::int64_t r = 0; r < packed.depth; ++r) {
                            const T v = r < b.h && c < b.w ? model(rs, cs, tri, b.r0 + int(r), b.c0 + int(c)) : T(0);
                            const std::int64_t lane = c % W, panel = c / W;
                            if constexpr (std::is_same_v<typename Interleaver::template packed<T>,
                                                         split_complex_matrix<T>>) {
                                R* out = reinterpret_cast<R*>(want.data()) + 2 * panel * packed.panel_size;
                                out[2 * r * W + lane] = v.real();
                                out[2 * r * W + W + lane] = v.imag();
                            } else {
                                want[panel * packed.panel_size + r * W + lane] = v;
                            }
                        }
                    EXPECT_TRUE(zintu_test::bits_equal(buffer.data(), want.data(), buffer.size()))
                        << (Hermitian ? "hermitian" : "symmetric") << " W " << W << " strides " << rs << "," << cs
                        << " code " << tri << " block " << b.r0 << "," << b.c0 << " " << b.h << "x" << b.w;
                }
            }
    }
};

TEST(SymmPacking, ExpandedBlocksMatchTheModel) {
    // The panel geometry of each kernel: first operand (split layout for complex), second operand.
    packer_case<float, false>{}.check<neon_interleave_split_complex>(4, 4, 3);
    packer_case<float, false>{}.check<neon_interleave>(4, 4, 2);
    packer_case<double, false>{}.check<neon_interleave_split_complex>(8, 1, 1);
    packer_case<double, false>{}.check<neon_interleave>(6, 1, 1);
    packer_case<zc, false>{}.check<neon_interleave_split_complex>(4, 1, 1);
    packer_case<zc, false>{}.check<neon_interleave>(2, 1, 5);
    packer_case<zd, false>{}.check<neon_interleave_split_complex>(4, 1, 1);
    packer_case<zd, false>{}.check<neon_interleave>(4, 1, 1);
    packer_case<zc, true>{}.check<neon_interleave_split_complex>(4, 1, 1);
    packer_case<zc, true>{}.check<neon_interleave>(2, 1, 5);
    packer_case<zd, true>{}.check<neon_interleave_split_complex>(4, 1, 1);
    packer_case<zd, true>{}.check<neon_interleave>(4, 1, 1);
}

// The read rules and the wholly-stored test of the views themselves.
TEST(SymmPacking, ViewsReadTheStoredTriangle) {
    const double nan = NAN;
    // 3 by 3, column-major: lower triangle stored, upper poisoned.
    const std::vector<double> s = {1, 2, 3, nan, 4, 5, nan, nan, 6};
    const auto lower = make_stored_triangle<false>(make_general_matrix<const double>(s.data(), 3, 3, 1, 3), 1);
    EXPECT_EQ(lower.value(0, 2), 3);
    EXPECT_EQ(lower.value(2, 0), 3);
    EXPECT_EQ(lower.value(1, 1), 4);
    const auto transposed = make_stored_triangle<false>(make_general_matrix<const double>(s.data(), 3, 3, 3, 1), 2);
    EXPECT_EQ(transposed.value(2, 0), 3);
    EXPECT_EQ(transposed.value(0, 1), 2);
    // Wholly stored: a symmetric block may touch the diagonal, a Hermitian one may not.
    const std::vector<zd> h(36, zd(1, 2));
    const auto up = make_stored_triangle<false>(make_general_matrix<const zd>(h.data(), 6, 6, 1, 6), 2);
    const auto hup = make_stored_triangle<true>(make_general_matrix<const zd>(h.data(), 6, 6, 1, 6), 2);
    EXPECT_TRUE(up.block(3, 4, 2, 2).wholly_stored());
    EXPECT_FALSE(hup.block(3, 4, 2, 2).wholly_stored());
    EXPECT_TRUE(hup.block(3, 5, 2, 1).wholly_stored());
    EXPECT_FALSE(up.block(4, 0, 2, 4).wholly_stored());
    EXPECT_TRUE(up.block(2, 2, 1, 1).wholly_stored());
    EXPECT_FALSE(hup.block(2, 2, 1, 1).wholly_stored());
    const zd d = hup.value(2, 2), m = hup.value(4, 1);
    EXPECT_EQ(d, zd(1, 0));
    EXPECT_EQ(m, zd(1, -2));
}

}  // namespace
