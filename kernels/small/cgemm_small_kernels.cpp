// Single-complex register-tile kernels of the small-matrix path, on unpacked operands.
//
//   NN        4 x 8 tile (4 column pairs), k and m blocks of 48 (a dimension below 72 whole);
//   NT, NC    8 x 6 tile (2 row groups, 3 column pairs), k and n blocks of 60;
//   TN, CN    4 x 8 tile, k and m blocks of 256 (a dimension below 300 whole);
//   TT, CT, TC, CC  8 x 4 tile with lanes along n, k and n blocks of 160 (below 192 whole).
//
// Per element and depth step the real accumulator takes ar*br and then ai*bi, the imaginary one
// ar*bi and then ai*br, each a fused multiply-add whose sign carries the conjugation; depth steps
// are summed in order. After each depth block C receives alpha*acc: the first block adds beta*C
// (or, for beta 0, writes without reading C), every later block adds the old C plainly. A pair of
// columns or a row group that repeats the previous one (at the edge of C) is computed but not
// stored. No operand is read beyond its k-deep part.
#include <algorithm>

#include "gemm/tile_support.h"
#include "vector_ops.h"

// The tiles fill the register file; the pre-allocation scheduler would stretch live ranges into
// spills.
#pragma GCC optimize("no-schedule-insns")
#include "small/small_kernels.h"

namespace {

using namespace zintu::kernels;
using cf = std::complex<float>;
using V = vec<float>;
using D = vec<double>;

template <bool Negate>
ZINTU_KERNEL_INLINE V::type fma_lane(V::type acc, V::type v, V::type s, auto l) {
    if constexpr (Negate)
        return V::fms_lane(acc, v, s, l);
    else
        return V::fma_lane(acc, v, s, l);
}

// The four multiply-adds of one step, A's parts as vectors and B's parts lanes br, bi of b.
template <bool ConjA, bool ConjB>
ZINTU_KERNEL_INLINE void step_a_vectors(V::type& re, V::type& im, V::type ar, V::type ai, V::type b,
                                        auto br, auto bi) {
    re = fma_lane<false>(re, ar, b, br);
    im = fma_lane<ConjB>(im, ar, b, bi);
    re = fma_lane<!(ConjA ^ ConjB)>(re, ai, b, bi);
    im = fma_lane<ConjA>(im, ai, b, br);
}

// The same with B's parts as vectors and A's parts lanes ar, ai of a.
template <bool ConjA, bool ConjB>
ZINTU_KERNEL_INLINE void step_b_vectors(V::type& re, V::type& im, V::type br, V::type bi, V::type a,
                                        auto ar, auto ai) {
    re = fma_lane<false>(re, br, a, ar);
    im = fma_lane<ConjB>(im, bi, a, ar);
    re = fma_lane<!(ConjA ^ ConjB)>(re, bi, a, ai);
    im = fma_lane<ConjA>(im, br, a, ai);
}

// How a depth block updates C.
enum class mode { first_beta_zero, first, later };

struct scalars {
    float ar, ai, br, bi;
    bool beta_zero;
    mode for_block(kernel_inttype block_start) const {
        return block_start != 0 ? mode::later : beta_zero ? mode::first_beta_zero : mode::first;
    }
};

scalars make_scalars(cf alpha, cf beta) {
    return {alpha.real(), alpha.imag(), beta.real(), beta.imag(), beta.real() == 0.0f && beta.imag() == 0.0f};
}

// Four consecutive elements of one column of C from the sums (re, im) of their rows. PlusZero: a
// beta-0 result is stored as t + 0 (a negative zero becomes +0).
template <bool PlusZero, class Mode>
ZINTU_KERNEL_INLINE void write_column(cf* c, V::type re, V::type im, const scalars& s, Mode) {
    float* cp = reinterpret_cast<float*>(c);
    V::type tr = V::fms(V::mul(re, s.ar), im, s.ai);
    V::type ti = V::fma(V::mul(re, s.ai), im, s.ar);
    if constexpr (Mode::value == mode::first_beta_zero) {
        if constexpr (PlusZero) {
            tr = V::add(tr, V::zero());
            ti = V::add(ti, V::zero());
        }
    } else {
        const float32x4x2_t old = vld2q_f32(cp);
        if constexpr (Mode::value == mode::first) {
            tr = V::fma(tr, old.val[0], s.br);
            ti = V::fma(ti, old.val[0], s.bi);
            tr = V::fms(tr, old.val[1], s.bi);
            ti = V::fma(ti, old.val[1], s.br);
        } else {
            tr = V::add(tr, old.val[0]);
            ti = V::add(ti, old.val[1]);
        }
    }
    vst2q_f32(cp, float32x4x2_t{{tr, ti}});
}

// Runs f with the update mode of the depth block starting at block_start as a compile-time value.
template <class F>
ZINTU_KERNEL_INLINE void with_mode(const scalars& s, kernel_inttype block_start, F&& f) {
    switch (s.for_block(block_start)) {
        case mode::first_beta_zero:
            f(std::integral_constant<mode, mode::first_beta_zero>{});
            break;
        case mode::first:
            f(std::integral_constant<mode, mode::first>{});
            break;
        default:
            f(std::integral_constant<mode, mode::later>{});
            break;
    }
}

// Blocks of a dimension d: the first is d when d < whole_below and `size` otherwise, every later
// one min(size, rest).
template <class F>
ZINTU_KERNEL_INLINE void for_blocks(kernel_inttype d, kernel_inttype whole_below, kernel_inttype size, F&& f) {
    kernel_inttype len = d < whole_below ? d : size;
    for (kernel_inttype s = 0; s < d; s += len) {
        len = s == 0 ? len : std::min(size, d - s);
        f(s, len);
    }
}

// Depth steps [p0, p0 + kc): two(p) for each pair of steps, then one(p) for a last single step.
template <class Two, class One>
ZINTU_KERNEL_INLINE void depth_pairs(kernel_inttype p0, kernel_inttype kc, Two&& two, One&& one) {
    kernel_inttype p = p0;
    for (; p + 2 <= p0 + kc; p += 2) two(p);
    if (p < p0 + kc) one(p);
}

// Depth blocks, each with its update mode, and inside each the blocks of a second dimension d2
// (the same block rule for both): f(mode, kb, kc, start, length).
template <class F>
ZINTU_KERNEL_INLINE void for_block_pairs(kernel_inttype k, kernel_inttype d2, kernel_inttype whole_below,
                                         kernel_inttype size, const scalars& s, F&& f) {
    for_blocks(k, whole_below, size, [&](kernel_inttype kb, kernel_inttype kc) {
        with_mode(s, kb, [&](auto md) {
            for_blocks(d2, whole_below, size, [&](kernel_inttype b2, kernel_inttype c2) { f(md, kb, kc, b2, c2); });
        });
    });
}

// ---- 4 x 8 tiles with lanes along the rows (NN, TN, CN) ----

// A's rows i..i+3 at depth p: as stored (a column of A) or transposed (four storage columns).
template <bool TransA>
struct a_rows {
    const float* base;  // element (row i, depth 0) as floats
    kernel_inttype ld;  // in floats
    // Steps p and p+1: (ar_p, ai_p, ar_p1, ai_p1). The lane is decltype(r)::value, a constant
    // expression: r itself converts to int through a call that gcc folds only when optimising.
    ZINTU_KERNEL_INLINE V::type4 two(kernel_inttype p) const {
        if constexpr (TransA) {
            V::type4 v{};
            unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA {
                v = vld4q_lane_f32(base + 2 * p + r * ld, v, decltype(r)::value);
            });
            return v;
        } else {
            const float32x4x2_t x = vld2q_f32(base + p * ld), y = vld2q_f32(base + (p + 1) * ld);
            return {{x.val[0], x.val[1], y.val[0], y.val[1]}};
        }
    }
    ZINTU_KERNEL_INLINE float32x4x2_t one(kernel_inttype p) const {
        if constexpr (TransA) {
            float32x4x2_t v{};
            unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA {
                v = vld2q_lane_f32(base + 2 * p + r * ld, v, decltype(r)::value);
            });
            return v;
        } else {
            return vld2q_f32(base + p * ld);
        }
    }
};

// One 4 x 8 tile over depth steps [p0, p0 + kc). bcol[c]: column c of B (as floats, depth 0);
// ccol[c]: its C column at row i; store[c]: whether column c is written.
template <bool TransA, bool ConjA, bool PlusZero>
ZINTU_KERNEL_INLINE void tile_4x8(const a_rows<TransA>& a, const float* const (&bcol)[8], cf* const (&ccol)[8],
                                  const bool (&store)[8], kernel_inttype p0, kernel_inttype kc, const scalars& s,
                                  auto md) {
    V::type re[8], im[8];
    unroll<8>([&](auto c) ZINTU_KERNEL_LAMBDA { re[c] = im[c] = V::zero(); });
    depth_pairs(
        p0, kc,
        [&](kernel_inttype p) ZINTU_KERNEL_LAMBDA {
            const V::type4 av = a.two(p);
            unroll<8>([&](auto c) ZINTU_KERNEL_LAMBDA {
                V::type b = V::load(bcol[c] + 2 * p);
                opaque(b);
                step_a_vectors<ConjA, false>(re[c], im[c], av.val[0], av.val[1], b, lane<0>, lane<1>);
                step_a_vectors<ConjA, false>(re[c], im[c], av.val[2], av.val[3], b, lane<2>, lane<3>);
            });
        },
        [&](kernel_inttype p) ZINTU_KERNEL_LAMBDA {
            const float32x4x2_t av = a.one(p);
            unroll<8>([&](auto c) ZINTU_KERNEL_LAMBDA {
                const V::type b = V::combine(V::load_half(bcol[c] + 2 * p), V::zero_half());
                step_a_vectors<ConjA, false>(re[c], im[c], av.val[0], av.val[1], b, lane<0>, lane<1>);
            });
        });
    unroll<8>([&](auto c) ZINTU_KERNEL_LAMBDA {
        if (store[c]) write_column<PlusZero>(ccol[c], re[c], im[c], s, md);
    });
}

// Column pair starts of an 8-column group at j: a pair at or beyond n repeats the one before it.
ZINTU_KERNEL_INLINE void pair_columns(kernel_inttype j, kernel_inttype n, kernel_inttype (&col)[8], bool (&store)[8]) {
    kernel_inttype start = j;
    for (int q = 0; q < 4; ++q) {
        const kernel_inttype s = q == 0 ? j : (j + 2 * q < n ? j + 2 * q : start);
        const bool fresh = q == 0 || s != start;
        start = s;
        col[2 * q] = s, col[2 * q + 1] = s + 1;
        store[2 * q] = store[2 * q + 1] = fresh;
    }
}

template <bool TransA, bool ConjA>
void kernel_4x8(kernel_inttype m, kernel_inttype n, kernel_inttype k, cf alpha, const cf* A, kernel_inttype lda,
                const cf* B, kernel_inttype ldb, cf beta, cf* C, kernel_inttype ldc) {
    // NN: blocks of 48, whole below 72; TN and CN: blocks of 256, whole below 300.
    constexpr kernel_inttype whole_below = TransA ? 300 : 72, size = TransA ? 256 : 48;
    constexpr bool plus_zero = TransA;
    const scalars s = make_scalars(alpha, beta);
    const float* af = reinterpret_cast<const float*>(A);
    const float* bf = reinterpret_cast<const float*>(B);
    for_block_pairs(k, m, whole_below, size, s,
                    [&](auto md, kernel_inttype kb, kernel_inttype kc, kernel_inttype mb, kernel_inttype mc) {
                        for (kernel_inttype j = 0; j < n;) {
                            kernel_inttype col[8];
                            bool store[8];
                            pair_columns(j, n, col, store);
                            const float* bcol[8];
                            cf* ccol[8];
                            for (int c = 0; c < 8; ++c)
                                bcol[c] = bf + 2 * col[c] * ldb, ccol[c] = C + mb + col[c] * ldc;
                            for (kernel_inttype i = mb; i < mb + mc; i += 4) {
                                const a_rows<TransA> a{af + 2 * i * (TransA ? lda : 1), 2 * lda};
                                tile_4x8<TransA, ConjA, plus_zero>(a, bcol, ccol, store, kb, kc, s, md);
                                for (int c = 0; c < 8; ++c) ccol[c] += 4;
                            }
                            j = col[6] + 2;
                        }
                    });
}

// ---- 8 x 6 tiles with lanes along the rows (NT, NC) ----

template <bool ConjB>
void kernel_8x6(kernel_inttype m, kernel_inttype n, kernel_inttype k, cf alpha, const cf* A, kernel_inttype lda,
                const cf* B, kernel_inttype ldb, cf beta, cf* C, kernel_inttype ldc) {
    const scalars s = make_scalars(alpha, beta);
    const float* af = reinterpret_cast<const float*>(A);
    const float* bf = reinterpret_cast<const float*>(B);
    for_block_pairs(
        k, n, 61, 60, s, [&](auto md, kernel_inttype kb, kernel_inttype kc, kernel_inttype nb, kernel_inttype nc) {
            for (kernel_inttype i = 0; i != m;) {
                const kernel_inttype i2 = i + 4 < m ? i + 4 : i;
                const kernel_inttype rows[2] = {i, i2};
                for (kernel_inttype jj = 0; jj < nc; jj += 6) {
                    const kernel_inttype j = nb + jj;
                    const kernel_inttype j2 = j + 2 < n ? j + 2 : j;
                    const kernel_inttype j3 = j + 4 < n ? j + 4 : j2;
                    const kernel_inttype pairs[3] = {j, j2, j3};
                    V::type re[2][6], im[2][6];
                    unroll<2>([&](auto g) ZINTU_KERNEL_LAMBDA {
                        unroll<6>([&](auto c) ZINTU_KERNEL_LAMBDA { re[g][c] = im[g][c] = V::zero(); });
                    });
                    for (kernel_inttype p = kb; p < kb + kc; ++p) {
                        float32x4x2_t av[2];
                        unroll<2>([&](auto g) ZINTU_KERNEL_LAMBDA { av[g] = vld2q_f32(af + 2 * (rows[g] + p * lda)); });
                        unroll<3>([&](auto q) ZINTU_KERNEL_LAMBDA {
                            V::type b = V::load(bf + 2 * (pairs[q] + p * ldb));
                            opaque(b);
                            unroll<2>([&](auto g) ZINTU_KERNEL_LAMBDA {
                                step_a_vectors<false, ConjB>(re[g][2 * q], im[g][2 * q], av[g].val[0], av[g].val[1], b,
                                                             lane<0>, lane<1>);
                                step_a_vectors<false, ConjB>(re[g][2 * q + 1], im[g][2 * q + 1], av[g].val[0],
                                                             av[g].val[1], b, lane<2>, lane<3>);
                            });
                        });
                    }
                    unroll<2>([&](auto g) ZINTU_KERNEL_LAMBDA {
                        if (g == 1 && i2 == i) return;
                        unroll<3>([&](auto q) ZINTU_KERNEL_LAMBDA {
                            if (q > 0 && pairs[q] == pairs[q - 1]) return;
                            unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA {
                                write_column<true>(C + rows[g] + (pairs[q] + h) * ldc, re[g][2 * q + h],
                                                   im[g][2 * q + h], s, md);
                            });
                        });
                    });
                }
                i = i2 + 4;
            }
        });
}

// ---- 8 x 4 tiles with lanes along the columns (TT, CT, TC, CC) ----

// Rows of a 4 x 4 block (lanes along columns) to columns (lanes along rows).
ZINTU_KERNEL_INLINE void transpose4(V::type (&v)[4]) {
    const V::type t0 = V::trn1(v[0], v[1]), t1 = V::trn2(v[0], v[1]);
    const V::type t2 = V::trn1(v[2], v[3]), t3 = V::trn2(v[2], v[3]);
    auto d = [](V::type x) { return D::from(x); };
    v[0] = V::from(D::trn1(d(t0), d(t2)));
    v[1] = V::from(D::trn1(d(t1), d(t3)));
    v[2] = V::from(D::trn2(d(t0), d(t2)));
    v[3] = V::from(D::trn2(d(t1), d(t3)));
}

template <bool ConjA, bool ConjB>
void kernel_8x4(kernel_inttype m, kernel_inttype n, kernel_inttype k, cf alpha, const cf* A, kernel_inttype lda,
                const cf* B, kernel_inttype ldb, cf beta, cf* C, kernel_inttype ldc) {
    const scalars s = make_scalars(alpha, beta);
    const float* af = reinterpret_cast<const float*>(A);
    const float* bf = reinterpret_cast<const float*>(B);
    for_block_pairs(
        k, n, 192, 160, s, [&](auto md, kernel_inttype kb, kernel_inttype kc, kernel_inttype nb, kernel_inttype nc) {
            for (kernel_inttype i = 0; i < m; i += 8) {
                const kernel_inttype rows[2] = {i, i + 4 < m ? i + 4 : i};
                for (kernel_inttype j = nb; j < nb + nc; j += 4) {
                    // re[r], im[r]: row r of the tile (quad r / 4), lanes along the 4 columns.
                    V::type re[8], im[8];
                    unroll<8>([&](auto r) ZINTU_KERNEL_LAMBDA { re[r] = im[r] = V::zero(); });
                    const float* arow[8];
                    unroll<8>([&](auto r) ZINTU_KERNEL_LAMBDA { arow[r] = af + 2 * (rows[r / 4] + r % 4) * lda; });
                    const float* bp = bf + 2 * j;
                    depth_pairs(
                        kb, kc,
                        [&](kernel_inttype p) ZINTU_KERNEL_LAMBDA {
                            const float32x4x2_t b0 = vld2q_f32(bp + 2 * p * ldb),
                                                b1 = vld2q_f32(bp + 2 * (p + 1) * ldb);
                            unroll<8>([&](auto r) ZINTU_KERNEL_LAMBDA {
                                V::type a = V::load(arow[r] + 2 * p);
                                opaque(a);
                                step_b_vectors<ConjA, ConjB>(re[r], im[r], b0.val[0], b0.val[1], a, lane<0>,
                                                             lane<1>);
                                step_b_vectors<ConjA, ConjB>(re[r], im[r], b1.val[0], b1.val[1], a, lane<2>,
                                                             lane<3>);
                            });
                        },
                        [&](kernel_inttype p) ZINTU_KERNEL_LAMBDA {
                            const float32x4x2_t b0 = vld2q_f32(bp + 2 * p * ldb);
                            unroll<8>([&](auto r) ZINTU_KERNEL_LAMBDA {
                                const V::type a = V::combine(V::load_half(arow[r] + 2 * p), V::zero_half());
                                step_b_vectors<ConjA, ConjB>(re[r], im[r], b0.val[0], b0.val[1], a, lane<0>,
                                                             lane<1>);
                            });
                        });
                    unroll<2>([&](auto qd) ZINTU_KERNEL_LAMBDA {
                        if (qd == 1 && rows[1] == rows[0]) return;
                        V::type cr[4], ci[4];
                        unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA { cr[r] = re[4 * qd + r], ci[r] = im[4 * qd + r]; });
                        transpose4(cr);
                        transpose4(ci);
                        unroll<4>([&](auto c) ZINTU_KERNEL_LAMBDA {
                            write_column<false>(C + rows[qd] + (j + c) * ldc, cr[c], ci[c], s, md);
                        });
                    });
                }
            }
        });
}

}  // namespace

#define ZINTU_CGEMM_SMALL_KERNEL_DEFINE(name, instance)                                                             \
    extern "C" void name(kernel_inttype m, kernel_inttype n, kernel_inttype k, cf alpha, const cf* A,               \
                         kernel_inttype lda, const cf* B, kernel_inttype ldb, cf beta, cf* C, kernel_inttype ldc) { \
        instance(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);                                                     \
    }
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_NN_nmk, (kernel_4x8<false, false>))
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_TN_nmk, (kernel_4x8<true, false>))
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_CN_nmk, (kernel_4x8<true, true>))
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_NT_nmk, kernel_8x6<false>)
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_NC_nmk, kernel_8x6<true>)
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_TT_mnk, (kernel_8x4<false, false>))
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_CT_mnk, (kernel_8x4<true, false>))
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_TC_mnk, (kernel_8x4<false, true>))
ZINTU_CGEMM_SMALL_KERNEL_DEFINE(cgemm_small_kernel_CC_mnk, (kernel_8x4<true, true>))
