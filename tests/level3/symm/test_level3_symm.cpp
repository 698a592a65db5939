// SYMM and HEMM: argument errors and quick returns of the six entry points, results against the
// reference twins for both sides and triangles (with the default blocks, small overridden blocks
// and at the edges of the tuned blocks), the unstored triangle and the Hermitian diagonal's
// imaginary parts never read, and the packers that expand a stored triangle bit for bit against a
// model.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "common/scratch_memory.h"
#include "level3/symm/symm_frontend_impl.h"
#include "xerbla_capture.h"
#include "zintu/blas.h"
#include "zintu/gemm_overrides.h"

namespace {

using zintu_test::real_t;
using zintu_test::xerbla_calls;
using zintu_test::xerbla_reset;
using zc = std::complex<float>;
using zd = std::complex<double>;

template <class T>
using symm_fn = void (*)(const char*, const char*, const int*, const int*, const T*, const T*, const int*, const T*,
                         const int*, const T*, T*, const int*, int, int);

template <class T>
struct routine {
    const char* name;  // as reported to xerbla_
    bool hermitian;
    symm_fn<T> library, reference;
};

template <class T>
std::vector<routine<T>> routines() {
    if constexpr (std::is_same_v<T, float>) return {{"SSYMM ", false, &ssymm_, &ssymm_reference_}};
    else if constexpr (std::is_same_v<T, double>) return {{"DSYMM ", false, &dsymm_, &dsymm_reference_}};
    else if constexpr (std::is_same_v<T, zc>)
        return {{"CSYMM ", false, &csymm_, &csymm_reference_}, {"CHEMM ", true, &chemm_, &chemm_reference_}};
    else return {{"ZSYMM ", false, &zsymm_, &zsymm_reference_}, {"ZHEMM ", true, &zhemm_, &zhemm_reference_}};
}

template <class T>
T scalar(double re, double im) {
    if constexpr (zintu_test::is_complex_v<T>) return T(real_t<T>(re), real_t<T>(im));
    else return T(re);
}

template <class T>
T conj_of(const T& v) {
    if constexpr (zintu_test::is_complex_v<T>) return T(v.real(), -v.imag());
    else return v;
}

// Values in [-1, 1) from a linear congruential sequence: cheap enough under emulation for the
// large operands of the block-edge cases.
template <class T>
std::vector<T> lcg_data(std::size_t count, std::uint32_t seed) {
    std::vector<T> v(count);
    std::uint32_t x = seed;
    const auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return real_t<T>(std::int32_t(x) >> 8) * real_t<T>(1.0 / (1 << 23));
    };
    for (auto& e : v) {
        if constexpr (zintu_test::is_complex_v<T>) {
            const real_t<T> re = next();
            e = T(re, next());
        } else {
            e = next();
        }
    }
    return v;
}

// Whole-matrix element (i, j) of an order-k matrix lies in the stored triangle of uplo (diagonal
// included).
inline bool stored(char uplo, int i, int j) { return uplo == 'L' ? i >= j : i <= j; }

// One call: A (order ka = m for side 'L', n for 'R') with leading dimension ka + pad, B and C
// m by n with leading dimension m + pad, values in [-1, 1).
template <class T>
struct symm_call {
    char side, uplo;
    int m, n, ka, lda, ldb, ldc;
    T alpha, beta;
    std::vector<T> a, b, c;

    symm_call(char side_, char uplo_, int m_, int n_, int pad, T alpha_, T beta_, std::uint32_t seed)
        : side(side_), uplo(uplo_), m(m_), n(n_), ka(side_ == 'L' ? m_ : n_), lda(ka + pad), ldb(m_ + pad),
          ldc(m_ + pad), alpha(alpha_), beta(beta_) {
        a = lcg_data<T>(std::size_t(lda) * std::max(ka, 1), seed);
        b = lcg_data<T>(std::size_t(ldb) * std::max(n, 1), seed + 1);
        c = lcg_data<T>(std::size_t(ldc) * std::max(n, 1), seed + 2);
    }

    // A made the full symmetric or Hermitian matrix of its lower triangle (whatever uplo says):
    // the upper triangle its mirror, conjugated for a Hermitian matrix, whose diagonal is real.
    void make_whole(bool hermitian) {
        for (int j = 0; j < ka; ++j)
            for (int i = 0; i <= j; ++i) {
                const T lower = a[j + std::size_t(i) * lda];
                a[i + std::size_t(j) * lda] = i == j && hermitian ? T(std::real(lower))
                                              : hermitian         ? conj_of(lower)
                                                                  : lower;
            }
    }
    // NaN in every element that must not be read: the unstored triangle, a Hermitian diagonal's
    // imaginary parts.
    void poison(bool hermitian) {
        const real_t<T> nan = std::numeric_limits<real_t<T>>::quiet_NaN();
        for (int j = 0; j < ka; ++j)
            for (int i = 0; i < ka; ++i) {
                T& e = a[i + std::size_t(j) * lda];
                if (i == j && hermitian) {
                    if constexpr (zintu_test::is_complex_v<T>) e = T(e.real(), nan);
                } else if (!stored(uplo, i, j)) {
                    e = scalar<T>(nan, nan);
                }
            }
    }

    std::vector<T> run(symm_fn<T> f) const {
        std::vector<T> out = c;
        f(&side, &uplo, &m, &n, &alpha, a.data(), &lda, b.data(), &ldb, &beta, out.data(), &ldc, 1, 1);
        return out;
    }
};

// The blocks of every driver stage set small for T, restored on destruction.
template <class T>
struct small_blocks {
    small_blocks(long depth, long m_block, long n_block) {
        zintu::clag::set_l1_cntg_override<T>(depth);
        zintu::clag::set_l1_strd_override<T>(m_block);
        zintu::clag::set_l2_strd_override<T>(n_block);
    }
    ~small_blocks() {
        zintu::clag::set_l1_cntg_override<T>({});
        zintu::clag::set_l1_strd_override<T>({});
        zintu::clag::set_l2_strd_override<T>({});
    }
};

// Both sides and triangles of every routine of T on a few shapes: the result with NaN in the
// unstored triangle (and in a Hermitian diagonal's imaginary parts) matches the reference twin
// within rounding and the result on the whole matrix bit for bit; the whole matrix given by its
// lower or its upper triangle gives the same bits.
template <class T>
void check_against_twins(const char* blocks) {
    struct shape {
        int m, n;
    } shapes[] = {{37, 29}, {5, 40}, {40, 3}, {1, 1}, {16, 17}};
    const T alpha = scalar<T>(0.75, -0.5);
    for (const auto& r : routines<T>())
        for (const char side : {'L', 'R'})
            for (const auto& s : shapes)
                for (const T beta : {scalar<T>(-1.5, 0.25), scalar<T>(0, 0)}) {
                    std::vector<T> whole[2];
                    for (const char uplo : {'L', 'U'}) {
                        const std::string where = std::string(blocks) + " " + r.name + side + uplo + " " +
                                                  std::to_string(s.m) + "x" + std::to_string(s.n) +
                                                  (beta == T(0) ? " beta 0" : "");
                        symm_call<T> call(side, uplo, s.m, s.n, 3, alpha, beta, 1000u + s.m + 7u * s.n);
                        if (beta == T(0)) call.c[0] = scalar<T>(NAN, 0);  // dropped, not scaled
                        call.make_whole(r.hermitian);
                        whole[uplo == 'U'] = call.run(r.library);
                        call.poison(r.hermitian);
                        const auto got = call.run(r.library), want = call.run(r.reference);
                        EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(),
                                                     zintu_test::gemm_tolerance<T>(call.ka)))
                            << where;
                        EXPECT_TRUE(zintu_test::bits_equal(got.data(), whole[uplo == 'U'].data(), got.size()))
                            << where;
                    }
                    EXPECT_TRUE(zintu_test::bits_equal(whole[0].data(), whole[1].data(), whole[0].size()))
                        << r.name << side << " " << s.m << "x" << s.n;
                }
}

TEST(Symm, AgainstTwinsDefaultBlocks) {
    check_against_twins<float>("default");
    check_against_twins<double>("default");
    check_against_twins<zc>("default");
    check_against_twins<zd>("default");
}

// Depth blocks of 9, m blocks of 13 and n blocks of 10: blocks of the structured operand lie in
// the stored triangle, across the diagonal, touch it and lie in the mirrored triangle, on both
// operand sides; beta acts on the first depth block only.
template <class T>
void check_small_blocks() {
    small_blocks<T> guard(9, 13, 10);
    check_against_twins<T>("small blocks");
}

TEST(Symm, AgainstTwinsSmallBlocks) {
    check_small_blocks<float>();
    check_small_blocks<double>();
    check_small_blocks<zc>();
    check_small_blocks<zd>();
}

// The edges of the tuned blocks on the cheap orientation: side 'L' with two columns around the
// depth block (k = m), side 'R' with two rows around the n block (k = n).
template <class T>
void check_block_edges(int depth_block, int n_block) {
    const T alpha = scalar<T>(-0.5, 0.25), beta = scalar<T>(0.5, -1);
    for (const auto& r : routines<T>()) {
        for (const int m : {depth_block - 1, depth_block, depth_block + 1}) {
            const char uplo = m % 2 ? 'U' : 'L';
            symm_call<T> call('L', uplo, m, 2, 1, alpha, beta, 77u + m);
            call.poison(r.hermitian);
            const auto got = call.run(r.library), want = call.run(r.reference);
            EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(), zintu_test::gemm_tolerance<T>(m)))
                << r.name << "L" << uplo << " m " << m;
        }
        for (const int n : {n_block - 1, n_block, n_block + 1}) {
            const char uplo = n % 2 ? 'L' : 'U';
            symm_call<T> call('R', uplo, 2, n, 1, alpha, beta, 99u + n);
            call.poison(r.hermitian);
            const auto got = call.run(r.library), want = call.run(r.reference);
            EXPECT_TRUE(zintu_test::near(got.data(), want.data(), got.size(), zintu_test::gemm_tolerance<T>(n)))
                << r.name << "R" << uplo << " n " << n;
        }
    }
}

TEST(Symm, TunedBlockEdges) {
    check_block_edges<float>(1440, 896);
    check_block_edges<double>(672, 600);
    check_block_edges<zc>(672, 600);
    check_block_edges<zd>(672, 600);
}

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
// Argument checks and quick returns.

struct bad_call {
    const char* side;
    const char* uplo;
    int m, n, lda, ldb, ldc;
    int info;  // 0: valid
};

template <class T>
void check_argument_errors() {
    const bad_call calls[] = {
        {"x", "q", 2, 2, 2, 2, 2, 1},      {"R", "q", 2, 2, 2, 2, 2, 2},   {"L", "U", -1, -1, 1, 1, 1, 3},
        {"L", "U", 2, -1, 2, 2, 2, 4},     {"R", "U", 3, 5, 4, 3, 3, 7},   {"L", "U", 3, 5, 3, 3, 3, 0},
        {"L", "L", 3, 1, 2, 3, 3, 7},      {"L", "L", 0, 2, 1, 0, 1, 9},   {"L", "L", 0, 2, 1, 1, 1, 0},
        {"R", "L", 4, 2, 2, 4, 3, 12},     {"r", "u", 2, 3, 3, 2, 2, 0},   {"Right", "Lower", 2, 3, 3, 2, 2, 0},
        {"l", "l", 2, 3, 2, 2, 2, 0},      {"R", "U", 0, 0, 0, 1, 1, 7},
    };
    for (const auto& r : routines<T>())
        for (const auto& bc : calls) {
            std::vector<T> a(64, T(1)), b(64, T(1)), c(64, scalar<T>(3, 1));
            const std::vector<T> c0 = c;
            const T alpha(0), beta(1);  // a valid call leaves C as it is
            xerbla_reset();
            r.library(bc.side, bc.uplo, &bc.m, &bc.n, &alpha, a.data(), &bc.lda, b.data(), &bc.ldb, &beta, c.data(),
                      &bc.ldc, 1, 1);
            const std::string where = std::string(r.name) + " " + bc.side + bc.uplo + " " + std::to_string(bc.m) +
                                      "," + std::to_string(bc.n) + " lda " + std::to_string(bc.lda);
            EXPECT_TRUE(zintu_test::bits_equal(c.data(), c0.data(), c.size())) << where;
            if (bc.info == 0) {
                EXPECT_TRUE(xerbla_calls().empty()) << where;
                continue;
            }
            ASSERT_EQ(xerbla_calls().size(), 1u) << where;
            EXPECT_EQ(xerbla_calls()[0].name, r.name) << where;
            EXPECT_EQ(xerbla_calls()[0].info, bc.info) << where;
            EXPECT_EQ(xerbla_calls()[0].length, 6u) << where;
        }
}

TEST(Symm, ArgumentErrorsBeforeQuickReturns) {
    check_argument_errors<float>();
    check_argument_errors<double>();
    check_argument_errors<zc>();
    check_argument_errors<zd>();
}

// Calls that multiply nothing: an empty C reads nothing (null operands) and takes no scratch
// memory, for SYMM and HEMM alike; alpha 0 clears, keeps or scales C without reading A or B.
template <class T>
void check_nothing_multiplied() {
    for (const auto& r : routines<T>()) {
        for (const char side : {'L', 'R'}) {
            std::thread([&] {
                const int m = 0, n = 5, one = 1, five = 5;
                const T alpha(1), beta(0);
                r.library(&side, "U", &m, &n, &alpha, nullptr, side == 'L' ? &one : &five, nullptr, &one, &beta,
                          nullptr, &one, 1, 1);
                r.library(&side, "U", &n, &m, &alpha, nullptr, &five, nullptr, &five, &beta, nullptr, &five, 1, 1);
                EXPECT_EQ(zintu::clag::get_buffer().capacity(), 0u) << r.name << side;
            }).join();
        }
        struct row {
            T alpha, beta;
            double want;  // multiple of the old C; NaN: C cleared
        } rows[] = {
            {scalar<T>(0, 0), scalar<T>(0, 0), NAN},   {scalar<T>(-0.0, 0), scalar<T>(1, -0.0), 1},
            {scalar<T>(0, -0.0), scalar<T>(2, 0), 2},
        };
        for (const auto& rw : rows) {
            const int m = 3, n = 4;
            std::vector<T> c = zintu_test::random_data<T>(12, 5);
            std::vector<T> want = c;
            for (auto& e : want) e = std::isnan(rw.want) ? T(0) : e * real_t<T>(rw.want);
            if (std::isnan(rw.want)) c[4] = scalar<T>(NAN, NAN);
            r.library("L", "L", &m, &n, &rw.alpha, nullptr, &m, nullptr, &m, &rw.beta, c.data(), &m, 1, 1);
            EXPECT_TRUE(zintu_test::bits_equal(c.data(), want.data(), c.size())) << r.name << " beta " << rw.beta;
        }
    }
}

TEST(Symm, NothingMultiplied) {
    check_nothing_multiplied<float>();
    check_nothing_multiplied<double>();
    check_nothing_multiplied<zc>();
    check_nothing_multiplied<zd>();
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
