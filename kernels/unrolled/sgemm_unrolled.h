// Unrolled single-precision kernels for the pieces of a small product that the register-block
// kernels of the small-matrix path do not take, and the choice of one instance per piece.
//
// One kernel template computes C := alpha*op(A)*op(B) + beta*C on an m by n block in place, on
// column-major operands read where they lie. It is written once over:
//   - the layout of A and of B (as stored or transposed),
//   - the loop kind: depth innermost (sums from +0 in registers, alpha and beta applied once when
//     C is written) or depth in the middle (alpha folded into the shared operand, every element
//     of C starts from beta*C, or +0 when beta is 0, and is brought up to date per depth group),
//   - the blocking: Un columns by Um groups of four rows (NN, NT, TN), or Um rows by Un groups of
//     four columns (TT); in both the four lanes of a vector are four rows of one column of C, so C
//     moves in vectors and a transposed A is gathered lane by lane,
//   - the update rule of the depth-innermost kind: two cases (t = alpha*s; beta == 0 ? t :
//     fma(C, beta, t)) or six (alpha == 1 and beta == 0, 1 or other, tested once per call),
// and over the unroll factors <Un, Um, Uk>: columns (TT: groups of four columns), groups of four
// rows (TT: rows) and depth steps per step of their loops. The factors change only the order in
// which elements are visited: every element of C is one chain of fused multiply-adds in
// increasing depth, the same in every lane, also in the vector of the rows left over after the
// last whole group of four, so every instance whose factors suit the sizes gives the same bits.
//
// A kernel covers whole blocks only: n a multiple of Un (TT: m of Um), m div 4 a multiple of Um
// (TT: n div 4 of Un), k a multiple of Uk; work beyond the last whole block is not done. Nothing
// outside the m by n block of C and the blocks of A and B is read or written; C is not read when
// beta compares equal to 0.
//
// This header holds the kernel template and the family definitions; the family units
// (sgemm_unrolled_<pair>_inner.cpp, _middle.cpp; TT also split by Un, _inner_un1.cpp ...) include
// it and instantiate the families explicitly, so no unit compiles all of a pair's instances. The
// tables and the choice are in sgemm_unrolled_table.h.
#pragma once
#include <cstdint>

#include "unrolled/sgemm_unrolled_table.h"
#include "vector_ops.h"

namespace zintu::gemm {

namespace unrolled {

enum class layout { plain, trans };
enum class loop_kind { depth_inner, depth_middle };
enum class blocking { rows, cols };
enum class update_rule { two_case, six_case };

using V = kernels::vec<float>;
using D = kernels::vec<double>;
using f4 = V::type;

// The first N lanes from p[0 .. N-1]; the other lanes are 0.
template <int N>
ZINTU_KERNEL_INLINE f4 load_run(const float* p) {
    if constexpr (N == 4) {
        return V::load(p);
    } else if constexpr (N == 1) {
        return V::set_lane(*p, V::zero(), kernels::lane<0>);
    } else {
        f4 v = V::combine(V::load_half(p), V::dup_half(0.0f));
        if constexpr (N == 3) v = V::load_lane(p + 2, v, kernels::lane<2>);
        return v;
    }
}
template <int N>
ZINTU_KERNEL_INLINE void store_run(float* p, f4 v) {
    if constexpr (N == 4) {
        V::store(p, v);
    } else if constexpr (N == 1) {
        V::store_lane<0>(p, v);
    } else {
        V::store_half(p, V::low(v));
        if constexpr (N == 3) V::store_lane<2>(p + 2, v);
    }
}
// Lane L (L < N) from p[L * stride]; the other lanes are 0.
template <int N>
ZINTU_KERNEL_INLINE f4 load_strided(const float* p, kernel_inttype stride) {
    f4 v = V::zero();
    kernels::unroll<N>([&](auto L) ZINTU_KERNEL_LAMBDA {
        v = V::load_lane(p + L * stride, v, kernels::lane<decltype(L)::value>);
    });
    return v;
}
// The operands of a kernel: lanes run along the rows i of C, the depth l, the columns j. X = op(A)
// is the operand whose four lanes differ (element (i, l)), Y = op(B) the one shared by the lanes.
//   XGather:  X(i, l) at X[l + i * ldx] (four lanes gathered one by one), else X[i + l * ldx]
//   YAlongJ:  Y(l, j) at Y[j + l * ldy], else Y[l + j * ldy]
template <bool XGather, bool YAlongJ>
struct frame {
    const float* x;
    kernel_inttype ldx;
    const float* y;
    kernel_inttype ldy;
    float* c;
    kernel_inttype ldc;

    // N lanes of X: rows i .. i+N-1 at depth l.
    template <int N>
    ZINTU_KERNEL_INLINE f4 x_lanes(kernel_inttype i, kernel_inttype l) const {
        if constexpr (XGather)
            return load_strided<N>(x + l + i * ldx, ldx);
        else
            return load_run<N>(x + i + l * ldx);
    }
    // The Uk vectors of N lanes of X at depths l0 .. l0+Uk-1. Four gathered rows take their runs
    // along the depth and are transposed in registers.
    template <int N, int Uk>
    ZINTU_KERNEL_INLINE void x_block(f4* xv, kernel_inttype i, kernel_inttype l0) const {
        if constexpr (XGather && N == 4 && Uk >= 2) {
            const float* p = x + l0 + i * ldx;
            if constexpr (Uk == 4) {
                const f4 r0 = V::load(p), r1 = V::load(p + ldx), r2 = V::load(p + 2 * ldx),
                         r3 = V::load(p + 3 * ldx);
                const D::type t0 = D::from(V::trn1(r0, r1)), t1 = D::from(V::trn2(r0, r1)),
                              t2 = D::from(V::trn1(r2, r3)), t3 = D::from(V::trn2(r2, r3));
                xv[0] = V::from(D::zip1(t0, t2));
                xv[1] = V::from(D::zip1(t1, t3));
                xv[2] = V::from(D::zip2(t0, t2));
                xv[3] = V::from(D::zip2(t1, t3));
            } else {
                const f4 r01 = V::combine(V::load_half(p), V::load_half(p + ldx)),
                         r23 = V::combine(V::load_half(p + 2 * ldx), V::load_half(p + 3 * ldx));
                xv[0] = V::uzp1(r01, r23);
                xv[1] = V::uzp2(r01, r23);
                if constexpr (Uk == 3) xv[2] = load_strided<4>(p + 2, ldx);
            }
        } else {
            kernels::unroll<Uk>([&](auto d) ZINTU_KERNEL_LAMBDA { xv[d] = x_lanes<N>(i, l0 + d); });
        }
    }
    // The shared block of a depth group at l0 and column group at j0: Y(l0 + d, j0 + u) is lane
    // y_lane(u) of vector y_vec<Un>(u, d). Along j a depth step takes ceil(Un / 4) vectors.
    template <int Un>
    static constexpr int y_width = (Un + 3) / 4;
    template <int Un, int Uk>
    static constexpr int y_vectors = YAlongJ ? Uk * y_width<Un> : Un;
    template <int Un>
    static constexpr int y_vec(int u, int d) { return YAlongJ ? d * y_width<Un> + u / 4 : u; }
    static constexpr int y_lane(int u, int d) { return YAlongJ ? u % 4 : d; }
    template <int Un, int Uk>
    ZINTU_KERNEL_INLINE void load_y(f4* yv, kernel_inttype l0, kernel_inttype j0) const {
        if constexpr (YAlongJ)
            kernels::unroll<Uk>([&](auto d) ZINTU_KERNEL_LAMBDA {
                kernels::unroll<y_width<Un>>([&](auto w) ZINTU_KERNEL_LAMBDA {
                    constexpr int lanes = Un - 4 * decltype(w)::value < 4 ? Un - 4 * decltype(w)::value : 4;
                    yv[d * y_width<Un> + w] = load_run<lanes>(y + j0 + 4 * w + (l0 + d) * ldy);
                });
            });
        else
            kernels::unroll<Un>([&](auto u) ZINTU_KERNEL_LAMBDA { yv[u] = load_run<Uk>(y + l0 + (j0 + u) * ldy); });
    }
    // N lanes of C: rows i .. i+N-1 of column j.
    ZINTU_KERNEL_INLINE float* c_at(kernel_inttype i, kernel_inttype j) const { return c + i + j * ldc; }
    template <int N>
    ZINTU_KERNEL_INLINE f4 load_c(const float* p) const { return load_run<N>(p); }
    template <int N>
    ZINTU_KERNEL_INLINE void store_c(float* p, f4 v) const { store_run<N>(p, v); }
};

// How the finished sums of the depth-innermost kind reach C: one of six rules, fixed per call.
enum finish : int {
    alpha1_beta1,   // C + s
    alpha_beta1,    // fma(C, s, alpha): C + alpha*s, one rounding
    alpha1_beta0,   // s
    alpha_beta0,    // alpha*s
    alpha1_beta,    // fma(s, C, beta): s + beta*C, one rounding
    alpha_beta,     // fma(alpha*s, C, beta), alpha*s rounded first
};
template <update_rule Rule>
ZINTU_KERNEL_INLINE finish finish_of(float alpha, float beta) {
    if constexpr (Rule == update_rule::two_case) {
        return beta == 0.0f ? alpha_beta0 : alpha_beta;
    } else {
        const bool one = alpha == 1.0f;
        if (beta == 0.0f) return one ? alpha1_beta0 : alpha_beta0;
        if (beta == 1.0f) return one ? alpha1_beta1 : alpha_beta1;
        return one ? alpha1_beta : alpha_beta;
    }
}
template <finish F>
ZINTU_KERNEL_INLINE f4 finished(f4 s, f4 c, float alpha, float beta) {
    if constexpr (F == alpha1_beta1) return V::add(c, s);
    if constexpr (F == alpha_beta1) return V::fma(c, s, V::dup(alpha));
    if constexpr (F == alpha1_beta0) return s;
    if constexpr (F == alpha_beta0) return V::mul(s, alpha);
    if constexpr (F == alpha1_beta) return V::fma(s, c, V::dup(beta));
    if constexpr (F == alpha_beta) return V::fma(V::mul(s, alpha), c, V::dup(beta));
}
template <finish F>
inline constexpr bool reads_c = F != alpha1_beta0 && F != alpha_beta0;

// Writes Nv vectors of N lanes, vector v starting at ptr[v], by rule F.
template <finish F, int N, int Nv, class Frame>
ZINTU_KERNEL_INLINE void write_back(const Frame& fr, float* const* ptr, const f4* s, float alpha, float beta) {
    kernels::unroll<Nv>([&](auto v) ZINTU_KERNEL_LAMBDA {
        f4 c = V::zero();
        if constexpr (reads_c<F>) c = fr.template load_c<N>(ptr[v]);
        fr.template store_c<N>(ptr[v], finished<F>(s[v], c, alpha, beta));
    });
}
template <update_rule Rule, int N, int Nv, class Frame>
ZINTU_KERNEL_INLINE void write_back(finish f, const Frame& fr, float* const* ptr, const f4* s, float alpha,
                                    float beta) {
    if constexpr (Rule == update_rule::two_case) {
        if (f == alpha_beta0)
            write_back<alpha_beta0, N, Nv>(fr, ptr, s, alpha, beta);
        else
            write_back<alpha_beta, N, Nv>(fr, ptr, s, alpha, beta);
    } else {
        switch (f) {
            case alpha1_beta1: write_back<alpha1_beta1, N, Nv>(fr, ptr, s, alpha, beta); break;
            case alpha_beta1: write_back<alpha_beta1, N, Nv>(fr, ptr, s, alpha, beta); break;
            case alpha1_beta0: write_back<alpha1_beta0, N, Nv>(fr, ptr, s, alpha, beta); break;
            case alpha_beta0: write_back<alpha_beta0, N, Nv>(fr, ptr, s, alpha, beta); break;
            case alpha1_beta: write_back<alpha1_beta, N, Nv>(fr, ptr, s, alpha, beta); break;
            default: write_back<alpha_beta, N, Nv>(fr, ptr, s, alpha, beta); break;
        }
    }
}

// Depth innermost: per column group, row blocks of Um vectors, then the rows left over after the
// last whole group of four as one vector of R lanes.
template <update_rule Rule, int Un, int Um, int Uk, class Frame>
ZINTU_KERNEL_INLINE void depth_inner(const Frame& fr, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                                     float alpha, float beta) {
    if (m <= 0) return;
    const finish f = finish_of<Rule>(alpha, beta);
    const int m32 = int(m);
    const int rest = m32 % 4;
    const kernel_inttype first_rest = m32 - rest;
    // One block of G vectors of N lanes starting at row i.
    auto block = [&]<int N, int G>(kernel_inttype i, kernel_inttype j0) ZINTU_KERNEL_LAMBDA {
        f4 s[Un * G];
        kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA { s[v] = V::zero(); });
        for (kernel_inttype l0 = 0; l0 < k - (Uk - 1); l0 += Uk) {
            f4 yv[Frame::template y_vectors<Un, Uk>];
            fr.template load_y<Un, Uk>(yv, l0, j0);
            kernels::unroll<G>([&](auto q) ZINTU_KERNEL_LAMBDA {
                f4 xv[Uk];
                fr.template x_block<N, Uk>(xv, i + 4 * q, l0);
                kernels::unroll<Uk>([&](auto d) ZINTU_KERNEL_LAMBDA {
                    const f4 x = xv[d];
                    kernels::unroll<Un>([&](auto u) ZINTU_KERNEL_LAMBDA {
                        constexpr int yvec = Frame::template y_vec<Un>(decltype(u)::value, decltype(d)::value);
                        constexpr int ylane = Frame::y_lane(decltype(u)::value, decltype(d)::value);
                        s[u * G + q] = V::fma_lane<ylane>(s[u * G + q], x, yv[yvec]);
                    });
                });
            });
        }
        float* ptr[Un * G];
        kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA {
            ptr[v] = fr.c_at(i + 4 * (v % G), j0 + v / G);
        });
        write_back<Rule, N, Un * G>(f, fr, ptr, s, alpha, beta);
    };
    for (kernel_inttype j0 = 0; j0 < n - (Un - 1); j0 += Un) {
        for (kernel_inttype i0 = 0; i0 < m - (4 * Um - 1); i0 += 4 * Um)
            block.template operator()<4, Um>(i0, j0);
        kernels::dispatch<1, 3>(rest, [&](auto r) ZINTU_KERNEL_LAMBDA {
            block.template operator()<decltype(r)::value, 1>(first_rest, j0);
        });
    }
}

// Depth in the middle: per column group and depth group, the shared values scaled by alpha (with
// ScaleX the lane values instead, once per row block), then every row block and the left-over
// rows brought up to date in C.
template <bool ScaleX, int Un, int Um, int Uk, class Frame>
ZINTU_KERNEL_INLINE void depth_middle(const Frame& fr, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                                      float alpha, float beta) {
    if (k - (Uk - 1) <= 0 || n - (Un - 1) <= 0 || m <= 0) return;
    const int m32 = int(m);
    const int rest = m32 % 4;
    const kernel_inttype first_rest = m32 - rest;
    const bool beta_zero = beta == 0.0f;
    for (kernel_inttype j0 = 0; j0 < n - (Un - 1); j0 += Un) {
        for (kernel_inttype l0 = 0; l0 < k - (Uk - 1); l0 += Uk) {
            f4 yv[Frame::template y_vectors<Un, Uk>];
            fr.template load_y<Un, Uk>(yv, l0, j0);
            if constexpr (!ScaleX)
                kernels::unroll<Frame::template y_vectors<Un, Uk>>(
                    [&](auto v) ZINTU_KERNEL_LAMBDA { yv[v] = V::mul(yv[v], alpha); });
            // 0: start from +0; 1: from beta*C; 2: from C.
            const int start = l0 != 0 ? 2 : beta_zero ? 0 : 1;
            auto block = [&]<int N, int G>(kernel_inttype i) ZINTU_KERNEL_LAMBDA {
                float* ptr[Un * G];
                f4 t[Un * G];
                kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA {
                    ptr[v] = fr.c_at(i + 4 * (v % G), j0 + v / G);
                });
                if (start == 0) {
                    kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA { t[v] = V::zero(); });
                } else if (start == 1) {
                    kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA {
                        t[v] = V::mul(fr.template load_c<N>(ptr[v]), beta);
                    });
                } else {
                    kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA { t[v] = fr.template load_c<N>(ptr[v]); });
                }
                kernels::unroll<G>([&](auto q) ZINTU_KERNEL_LAMBDA {
                    f4 xv[Uk];
                    fr.template x_block<N, Uk>(xv, i + 4 * q, l0);
                    kernels::unroll<Uk>([&](auto d) ZINTU_KERNEL_LAMBDA {
                        f4 x = xv[d];
                        if constexpr (ScaleX) x = V::mul(x, alpha);
                        kernels::unroll<Un>([&](auto u) ZINTU_KERNEL_LAMBDA {
                            constexpr int yvec = Frame::template y_vec<Un>(decltype(u)::value, decltype(d)::value);
                            constexpr int ylane = Frame::y_lane(decltype(u)::value, decltype(d)::value);
                            t[u * G + q] = V::fma_lane<ylane>(t[u * G + q], x, yv[yvec]);
                        });
                    });
                });
                kernels::unroll<Un * G>([&](auto v) ZINTU_KERNEL_LAMBDA { fr.template store_c<N>(ptr[v], t[v]); });
            };
            for (kernel_inttype i0 = 0; i0 < m - (4 * Um - 1); i0 += 4 * Um) block.template operator()<4, Um>(i0);
            kernels::dispatch<1, 3>(rest, [&](auto r) ZINTU_KERNEL_LAMBDA {
                block.template operator()<decltype(r)::value, 1>(first_rest);
            });
        }
    }
}

// The kernel template. With blocking::rows (NN, NT, TN) Un counts columns and Um groups of four
// rows; with blocking::cols (TT) Un counts groups of four columns and Um rows: the whole row blocks
// (m rounded down to a multiple of Um) are taken in groups of four rows and a vector of the one to
// three rows left, the whole column blocks 4 Un columns at a time, then the columns from n - n % 4
// on one at a time. In both, the lanes of a vector are four rows of one column of C.
template <layout LA, layout LB, loop_kind Kind, blocking Blocks, update_rule Rule, int Un, int Um, int Uk>
ZINTU_KERNEL_INLINE void kernel(long m, long n, long k, float alpha, const float* A, unsigned long lda,
                                const float* B, unsigned long ldb, float beta, float* C, unsigned long ldc) {
    const kernel_inttype la = kernel_inttype(lda), lb = kernel_inttype(ldb), lc = kernel_inttype(ldc);
    using frame_t = frame<LA == layout::trans, LB == layout::trans>;
    constexpr bool middle = Kind == loop_kind::depth_middle;
    if constexpr (Blocks == blocking::rows) {
        const frame_t fr{A, la, B, lb, C, lc};
        if constexpr (middle)
            depth_middle<false, Un, Um, Uk>(fr, m, n, k, alpha, beta);
        else
            depth_inner<Rule, Un, Um, Uk>(fr, m, n, k, alpha, beta);
    } else {
        if (m - (Um - 1) <= 0 || n <= 0) return;
        const kernel_inttype rows = m - m % Um;
        const int n32 = int(n);
        const kernel_inttype first_rest = n32 - n32 % 4, whole = n / (4 * Un) * (4 * Un);
        auto columns = [&]<int W>(kernel_inttype j0, kernel_inttype count) ZINTU_KERNEL_LAMBDA {
            const kernel_inttype b0 = LB == layout::trans ? j0 : j0 * lb;
            const frame_t fr{A, la, B + b0, lb, C + j0 * lc, lc};
            if constexpr (middle)
                depth_middle<true, W, 1, Uk>(fr, rows, count, k, alpha, beta);
            else
                depth_inner<Rule, W, 1, Uk>(fr, rows, count, k, alpha, beta);
        };
        // The one to three columns from n - n % 4 on join the last whole block when they follow it.
        const int rest = int(n - first_rest);
        if (rest > 0 && whole == first_rest && whole >= 4 * Un) {
            columns.template operator()<4 * Un>(0, whole - 4 * Un);
            kernels::dispatch<1, 3>(rest, [&](auto r) ZINTU_KERNEL_LAMBDA {
                columns.template operator()<4 * Un + decltype(r)::value>(whole - 4 * Un, 4 * Un + r);
            });
        } else {
            columns.template operator()<4 * Un>(0, whole);
            kernels::dispatch<1, 3>(rest, [&](auto r) ZINTU_KERNEL_LAMBDA {
                columns.template operator()<decltype(r)::value>(first_rest, r);
            });
        }
    }
}

}  // namespace unrolled

// The families (their list and declarations in sgemm_unrolled_table.h).
#define ZINTU_SGEMM_UNROLLED_FAMILY(name, la, lb, kind, lanes, rule)                                             \
    template <int Un, int Um, int Uk>                                                                            \
    void name(long m, long n, long k, float alpha, const float* A, unsigned long lda, const float* B,            \
              unsigned long ldb, float beta, float* C, unsigned long ldc) {                                      \
        unrolled::kernel<unrolled::layout::la, unrolled::layout::lb, unrolled::loop_kind::kind,                   \
                         unrolled::blocking::lanes, unrolled::update_rule::rule, Un, Um, Uk>(m, n, k, alpha, A, \
                                                                                             lda, B, ldb, beta, \
                                                                                             C, ldc);            \
    }
ZINTU_SGEMM_UNROLLED_FAMILIES(ZINTU_SGEMM_UNROLLED_FAMILY)
#undef ZINTU_SGEMM_UNROLLED_FAMILY

// The explicit instances of a family for one Un: every Um and Uk from 1 to F (3 or 4). The family
// units hold them; the table units take their addresses.
#define ZINTU_SGEMM_UNROLLED_INSTANCE(family, un, um, uk)                                                         \
    template void family<un, um, uk>(long, long, long, float, const float*, unsigned long, const float*,          \
                                     unsigned long, float, float*, unsigned long);
#define ZINTU_SGEMM_UNROLLED_UK3(family, un, um)   \
    ZINTU_SGEMM_UNROLLED_INSTANCE(family, un, um, 1) \
    ZINTU_SGEMM_UNROLLED_INSTANCE(family, un, um, 2) \
    ZINTU_SGEMM_UNROLLED_INSTANCE(family, un, um, 3)
#define ZINTU_SGEMM_UNROLLED_UK4(family, un, um) \
    ZINTU_SGEMM_UNROLLED_UK3(family, un, um)     \
    ZINTU_SGEMM_UNROLLED_INSTANCE(family, un, um, 4)
#define ZINTU_SGEMM_UNROLLED_UM3(family, un) \
    ZINTU_SGEMM_UNROLLED_UK3(family, un, 1)  \
    ZINTU_SGEMM_UNROLLED_UK3(family, un, 2)  \
    ZINTU_SGEMM_UNROLLED_UK3(family, un, 3)
#define ZINTU_SGEMM_UNROLLED_UM4(family, un) \
    ZINTU_SGEMM_UNROLLED_UK4(family, un, 1)  \
    ZINTU_SGEMM_UNROLLED_UK4(family, un, 2)  \
    ZINTU_SGEMM_UNROLLED_UK4(family, un, 3)  \
    ZINTU_SGEMM_UNROLLED_UK4(family, un, 4)
#define ZINTU_SGEMM_UNROLLED_INSTANCES(family, F, un) ZINTU_SGEMM_UNROLLED_UM##F(family, un)
// All 64 instances of a family with factors 1 to 4 (NN, NT, TN).
#define ZINTU_SGEMM_UNROLLED_INSTANCES_F4(family) \
    ZINTU_SGEMM_UNROLLED_INSTANCES(family, 4, 1)  \
    ZINTU_SGEMM_UNROLLED_INSTANCES(family, 4, 2)  \
    ZINTU_SGEMM_UNROLLED_INSTANCES(family, 4, 3)  \
    ZINTU_SGEMM_UNROLLED_INSTANCES(family, 4, 4)

}  // namespace zintu::gemm
