// The unrolled single-complex kernels of the small-matrix path: C := alpha*op(A)*op(B) + beta*C
// on unpacked column-major operands, for the strips and corners that the register-tile kernels
// leave (or whole products too small for a tile).
//
// One kernel template serves the nine transposition pairs. An instance <TA, TB, Un, Um, Uk> walks
// C in blocks of Um rows by Un columns and the depth in groups of Uk steps; the dispatcher of a
// pair picks, from the divisibility of n, m and k, the one instance of its 64 whose factors divide
// the sizes (a constant table, one per pair, in that pair's own unit).
//
// Arithmetic of one element, fixed to the bit:
//  - sums: re and im start at +0.0; per depth step, in increasing depth, four fused steps
//    re += ar*br, re -/+= ai*bi, im +/-= ar*bi, im +/-= ai*br on the stored elements, where the
//    signs carry the conjugations (B conjugated flips the two products with bi, A conjugated the
//    two with ai);
//  - finishing: t = alpha*s by form 1 (the products with si rounded first) or form 2 (the
//    products with sr rounded first), then beta one: C + t by plain additions; beta zero: t, C not
//    read; any other beta: fma(-bi, c.im, fma(br, c.re, t.re)), fma(br, c.im, fma(bi, c.re, t.im)).
//    The paired-row instances (finishing<...>::paired) instead fold alpha*s into C with chained
//    fused steps for beta one and zero and use form 2 otherwise. Which instance uses which form
//    is the table in `finishing` below.
//
// The block is computed in vector lanes along its rows or its columns (the longer side); each
// lane keeps its element's chains exactly, so the lane choice never changes a result.
#pragma once
#include <array>
#include <complex>
#include <cstdint>
#include <cstring>
#include <utility>

#include "unrolled/unrolled_kernels.h"
#include "vector_ops.h"

namespace zintu::gemm {

using cgemm_unrolled_fn = void(std::int64_t m, std::int64_t n, std::int64_t k, std::complex<float> alpha,
                               const std::complex<float>* A, std::uint64_t lda, const std::complex<float>* B,
                               std::uint64_t ldb, std::complex<float> beta, std::complex<float>* C,
                               std::uint64_t ldc);
using cgemm_unrolled_table = std::array<cgemm_unrolled_fn*, 64>;

// Unroll digit of a size (signed value): 3 if divisible by 4, else 2 if by 3, else 1 if even,
// else 0. The factor is digit + 1.
constexpr int cgemm_unrolled_digit(std::int64_t s) {
    return s % 4 == 0 ? 3 : s % 3 == 0 ? 2 : s % 2 == 0 ? 1 : 0;
}

// Table slot of the instance for sizes m, n, k: 16*(Un-1) + 4*(Um-1) + (Uk-1).
constexpr int cgemm_unrolled_slot(std::int64_t m, std::int64_t n, std::int64_t k) {
    return 16 * cgemm_unrolled_digit(n) + 4 * cgemm_unrolled_digit(m) + cgemm_unrolled_digit(k);
}

// The 64-entry tables of the nine pairs (for tests; the entries use them through
// run_unrolled_impl). Letters 'N', 'T', 'C'.
const cgemm_unrolled_table& cgemm_unrolled_instances(char ta, char tb);

// The NN entry's path for row counts divisible by 8 (blocks of 8 rows by 2 or 1 columns).
void cgemm_unrolled_NN_rows8(std::int64_t m, std::int64_t n, std::int64_t k, std::complex<float> alpha,
                             const std::complex<float>* A, std::uint64_t lda, const std::complex<float>* B,
                             std::uint64_t ldb, std::complex<float> beta, std::complex<float>* C, std::uint64_t ldc);

namespace cgemm_unrolled_detail {

using FV = kernels::vec<float>;
using DV = kernels::vec<double>;
using kernels::lane;

enum class beta_class { one, zero, general };

// How an instance finishes its elements.
template <char TA, char TB, int Un, int Um>
struct finishing {
    // alpha*s folded into C by chained fused steps (form 2 for any other beta): NN with two or four
    // rows per block, and the other pairs with A as stored and four rows per block.
    static constexpr bool paired = TA == 'N' && ((TB == 'N' && (Um == 2 || Um == 4)) || (TB != 'N' && Um == 4));
    // One row by four columns, beta neither zero nor one: t.re by form 2 (A as stored, or B
    // conjugated).
    static constexpr bool re_form2_general = Un == 4 && Um == 1 && (TA == 'N' || TB == 'C');
    // Four by four with A transposed and B conjugated, beta zero: the first column of each block
    // by form 2 in both parts.
    static constexpr bool first_column_form2_zero = Un == 4 && Um == 4 && TA != 'N' && TB == 'C';
};

// Block geometry and operand addressing of one instance (offsets in floats).
template <char TA, char TB, int Un, int Um>
struct geometry {
    static constexpr bool a_across = TA == 'N';  // a depth step's A elements adjacent across rows
    static constexpr bool b_across = TB != 'N';  // a depth step's B elements adjacent across columns
    // Lanes along the longer side of the block; on a tie, along the side whose elements are adjacent.
    static constexpr bool lanes_rows = Um > Un || (Um == Un && (a_across || !b_across));
    static constexpr int W = lanes_rows ? Um : Un;  // lanes
    static constexpr int O = lanes_rows ? Un : Um;  // broadcast elements per depth step
    static constexpr int V = (W + 3) / 4;           // vectors per lane group
    static constexpr bool lanes_adjacent = lanes_rows ? a_across : b_across;

    // Offset of op(A)(i, p) and op(B)(p, j).
    static std::uint64_t a_off(std::uint64_t i, std::uint64_t p, std::uint64_t lda) {
        return 2 * (TA == 'N' ? i + p * lda : p + i * lda);
    }
    static std::uint64_t b_off(std::uint64_t p, std::uint64_t j, std::uint64_t ldb) {
        return 2 * (TB == 'N' ? p + j * ldb : j + p * ldb);
    }
};

#define ZINTU_UNROLL _Pragma("GCC unroll 16")

// Up to four complex elements as a vector of real parts and one of imaginary parts (lane w from
// p[w]); `adjacent` when p[w] = p[0] + 2w.
template <int L, bool Adjacent>
ZINTU_KERNEL_INLINE float32x4x2_t gather(const float* const* p) {
    if constexpr (Adjacent && L == 4) {
        return vld2q_f32(p[0]);
    } else if constexpr (Adjacent && L == 2) {
        const FV::type q = FV::load(p[0]);
        return {{FV::uzp1(q, q), FV::uzp2(q, q)}};
    } else {
        DV::type q[2] = {DV::zero(), DV::zero()};
        ZINTU_UNROLL
        for (int w = 0; w < L; ++w) {
            double x;
            std::memcpy(&x, p[w], sizeof x);
            q[w / 2] = w % 2 == 0 ? DV::set_lane(x, q[w / 2], lane<0>) : DV::set_lane(x, q[w / 2], lane<1>);
        }
        const FV::type lo = FV::from(q[0]), hi = FV::from(q[1]);
        return {{FV::uzp1(lo, hi), FV::uzp2(lo, hi)}};
    }
}

// The inverse of gather: lane w of (re, im) to p[w].
template <int L, bool Adjacent>
ZINTU_KERNEL_INLINE void scatter(float* const* p, FV::type re, FV::type im) {
    if constexpr (Adjacent && L == 4) {
        vst2q_f32(p[0], float32x4x2_t{{re, im}});
    } else if constexpr (Adjacent && L == 2) {
        FV::store(p[0], FV::zip1(re, im));
    } else {
        const DV::type q[2] = {DV::from(FV::zip1(re, im)), DV::from(FV::zip2(re, im))};
        ZINTU_UNROLL
        for (int w = 0; w < L; ++w) {
            const double x = w % 2 == 0 ? DV::get_lane(q[w / 2], lane<0>) : DV::get_lane(q[w / 2], lane<1>);
            std::memcpy(p[w], &x, sizeof x);
        }
    }
}

// op(x, y, d[lane]) added to (Sub false) or subtracted from (Sub true) acc in one fused step.
template <bool Sub, int Lane>
ZINTU_KERNEL_INLINE FV::type step(FV::type acc, FV::type x, FV::half d) {
    return Sub ? FV::fms_lane(acc, x, d, lane<Lane>) : FV::fma_lane(acc, x, d, lane<Lane>);
}

// One block at (i0, j0): sums over the whole depth, then the finishing of every element.
template <char TA, char TB, int Un, int Um, int Uk, beta_class BC, class Fin>
ZINTU_KERNEL_INLINE void block(int i0, int j0, int k, const float* A, std::uint64_t lda, const float* B,
                               std::uint64_t ldb, float* C, std::uint64_t ldc, FV::type ar, FV::type ai,
                               FV::type br, FV::type bi) {
    using G = geometry<TA, TB, Un, Um>;
    constexpr int W = G::W, O = G::O, V = G::V;
    constexpr bool conj_a = TA == 'C', conj_b = TB == 'C';
    constexpr int last = W - 4 * (V - 1);  // lanes of the last vector of a group

    const float* lp[V][4];
    const float* op[O];
    ZINTU_UNROLL
    for (int w = 0; w < W; ++w)
        lp[w / 4][w % 4] = G::lanes_rows ? A + G::a_off(i0 + w, 0, lda) : B + G::b_off(0, j0 + w, ldb);
    ZINTU_UNROLL
    for (int o = 0; o < O; ++o)
        op[o] = G::lanes_rows ? B + G::b_off(0, j0 + o, ldb) : A + G::a_off(i0 + o, 0, lda);
    const std::uint64_t lstep = G::lanes_rows ? G::a_off(0, 1, lda) : G::b_off(1, 0, ldb);
    const std::uint64_t ostep = G::lanes_rows ? G::b_off(1, 0, ldb) : G::a_off(0, 1, lda);

    FV::type re[O][V], im[O][V];
    ZINTU_UNROLL
    for (int o = 0; o < O; ++o) {
        ZINTU_UNROLL
        for (int v = 0; v < V; ++v) re[o][v] = im[o][v] = FV::zero();
    }

    for (int p0 = 0; p0 < k; p0 += Uk) {
        ZINTU_UNROLL
        for (int u = 0; u < Uk; ++u) {
            float32x4x2_t x[V];
            ZINTU_UNROLL
            for (int v = 0; v < V; ++v)
                x[v] = v + 1 < V ? gather<4, G::lanes_adjacent>(lp[v]) : gather<last, G::lanes_adjacent>(lp[v]);
            ZINTU_UNROLL
            for (int w = 0; w < W; ++w) lp[w / 4][w % 4] += lstep;
            ZINTU_UNROLL
            for (int o = 0; o < O; ++o) {
                const FV::half d = FV::load_half(op[o]);
                op[o] += ostep;
                ZINTU_UNROLL
                for (int v = 0; v < V; ++v) {
                    const FV::type xr = x[v].val[0], xi = x[v].val[1];
                    // Lanes along rows: x is a, d is b; along columns: x is b, d is a.
                    FV::type r = step<false, 0>(re[o][v], xr, d);   // ar*br
                    r = step<conj_a == conj_b, 1>(r, xi, d);           // ai*bi
                    FV::type s = im[o][v];
                    if constexpr (G::lanes_rows) {
                        s = step<conj_b, 1>(s, xr, d);  // ar*bi
                        s = step<conj_a, 0>(s, xi, d);  // ai*br
                    } else {
                        s = step<conj_b, 0>(s, xi, d);  // ar*bi
                        s = step<conj_a, 1>(s, xr, d);  // ai*br
                    }
                    re[o][v] = r;
                    im[o][v] = s;
                }
            }
        }
    }

    // Finishing: vector (o, v) holds the elements (o, lanes 4v ..) of the block.
    constexpr bool c_adjacent = G::lanes_rows;
    ZINTU_UNROLL
    for (int o = 0; o < O; ++o) {
        ZINTU_UNROLL
        for (int v = 0; v < V; ++v) {
            float* cp[4];
            ZINTU_UNROLL
            for (int w = 0; w < 4; ++w) {
                const std::uint64_t i = G::lanes_rows ? i0 + 4 * v + w : i0 + o;
                const std::uint64_t j = G::lanes_rows ? j0 + o : j0 + 4 * v + w;
                cp[w] = C + 2 * (i + j * ldc);
            }
            float32x4x2_t c = {{FV::zero(), FV::zero()}};
            if constexpr (BC != beta_class::zero)
                c = v + 1 < V ? gather<4, c_adjacent>(cp) : gather<last, c_adjacent>(cp);
            const FV::type sr = re[o][v], si = im[o][v];
            FV::type out_r, out_i;
            if constexpr (Fin::paired) {
                if constexpr (BC == beta_class::general) {
                    const FV::type tr = FV::fms(FV::mul(ar, sr), ai, si);
                    const FV::type ti = FV::fma(FV::mul(ai, sr), ar, si);
                    out_r = FV::fms(FV::fma(tr, br, c.val[0]), bi, c.val[1]);
                    out_i = FV::fma(FV::fma(ti, bi, c.val[0]), br, c.val[1]);
                } else {
                    out_r = FV::fms(FV::fma(c.val[0], ar, sr), ai, si);
                    out_i = FV::fma(FV::fma(c.val[1], ai, sr), ar, si);
                }
            } else {
                const FV::type tr1 = FV::fma(FV::neg(FV::mul(ai, si)), ar, sr);
                const FV::type ti1 = FV::fma(FV::mul(ar, si), ai, sr);
                FV::type tr = tr1, ti = ti1;
                if constexpr (BC == beta_class::general && Fin::re_form2_general) {
                    tr = FV::fms(FV::mul(ar, sr), ai, si);
                } else if constexpr (BC == beta_class::zero && Fin::first_column_form2_zero) {
                    const FV::type tr2 = FV::fms(FV::mul(ar, sr), ai, si);
                    const FV::type ti2 = FV::fma(FV::mul(ai, sr), ar, si);
                    if (G::lanes_rows) {
                        if (o == 0) tr = tr2, ti = ti2;
                    } else if (v == 0) {
                        tr = FV::copy_lane(tr1, tr2, lane<0>);
                        ti = FV::copy_lane(ti1, ti2, lane<0>);
                    }
                }
                if constexpr (BC == beta_class::one) {
                    out_r = FV::add(c.val[0], tr);
                    out_i = FV::add(c.val[1], ti);
                } else if constexpr (BC == beta_class::zero) {
                    out_r = tr;
                    out_i = ti;
                } else {
                    out_r = FV::fms(FV::fma(tr, br, c.val[0]), bi, c.val[1]);
                    out_i = FV::fma(FV::fma(ti, bi, c.val[0]), br, c.val[1]);
                }
            }
            if (v + 1 < V)
                scatter<4, c_adjacent>(cp, out_r, out_i);
            else
                scatter<last, c_adjacent>(cp, out_r, out_i);
        }
    }
}

// All blocks of an m by n product (sizes multiples of the factors). TT walks row blocks outermost,
// every other pair column blocks.
template <char TA, char TB, int Un, int Um, int Uk, beta_class BC, class Fin = finishing<TA, TB, Un, Um>>
void blocks(int m, int n, int k, std::complex<float> alpha, const std::complex<float>* __restrict A,
            std::uint64_t lda, const std::complex<float>* __restrict B, std::uint64_t ldb, std::complex<float> beta,
            std::complex<float>* __restrict C, std::uint64_t ldc) {
    const float* a = reinterpret_cast<const float*>(A);
    const float* b = reinterpret_cast<const float*>(B);
    float* c = reinterpret_cast<float*>(C);
    const FV::type ar = FV::dup(alpha.real()), ai = FV::dup(alpha.imag());
    const FV::type br = FV::dup(beta.real()), bi = FV::dup(beta.imag());
    auto one = [&](int i0, int j0) ZINTU_KERNEL_LAMBDA {
        block<TA, TB, Un, Um, Uk, BC, Fin>(i0, j0, k, a, lda, b, ldb, c, ldc, ar, ai, br, bi);
    };
    if constexpr (TA == 'T' && TB == 'T') {
        for (int i0 = 0; i0 < m; i0 += Um)
            for (int j0 = 0; j0 < n; j0 += Un) one(i0, j0);
    } else {
        for (int j0 = 0; j0 < n; j0 += Un)
            for (int i0 = 0; i0 < m; i0 += Um) one(i0, j0);
    }
}

}  // namespace cgemm_unrolled_detail

// The body of an instance, for beta exactly one or not. The beta-one body adds alpha*s to C; the
// other decides once between beta zero (C not read) and any other beta.
template <char TA, char TB, bool BetaIsOne, int Un, int Um, int Uk, class = void>
struct cgemm_unrolled_impl {
    static void impl(int m, int n, int k, std::complex<float> alpha, const std::complex<float>* __restrict A,
                     std::uint64_t lda, const std::complex<float>* __restrict B, std::uint64_t ldb,
                     std::complex<float> beta, std::complex<float>* __restrict C, std::uint64_t ldc) {
        using namespace cgemm_unrolled_detail;
        if (n <= 0 || m <= 0) return;
        if constexpr (BetaIsOne) {
            blocks<TA, TB, Un, Um, Uk, beta_class::one>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
        } else if (beta.real() == 0.0f && beta.imag() == 0.0f) {
            blocks<TA, TB, Un, Um, Uk, beta_class::zero>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
        } else {
            blocks<TA, TB, Un, Um, Uk, beta_class::general>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
        }
    }
};

// One instance: sizes multiples of its factors (or zero or less), taken as their low 32 bits.
template <char TA, char TB, int Un, int Um, int Uk>
static void cgemm_unrolled_kernel(std::int64_t m, std::int64_t n, std::int64_t k, std::complex<float> alpha,
                                  const std::complex<float>* __restrict A, std::uint64_t lda,
                                  const std::complex<float>* __restrict B, std::uint64_t ldb,
                                  std::complex<float> beta, std::complex<float>* __restrict C, std::uint64_t ldc) {
    if (beta.imag() == 0.0f && beta.real() == 1.0f)
        cgemm_unrolled_impl<TA, TB, true, Un, Um, Uk, void>::impl(int(m), int(n), int(k), alpha, A, lda, B, ldb,
                                                                   beta, C, ldc);
    else
        cgemm_unrolled_impl<TA, TB, false, Un, Um, Uk, void>::impl(int(m), int(n), int(k), alpha, A, lda, B, ldb,
                                                                    beta, C, ldc);
}

// The 64 instances of a pair, slot 16*(Un-1) + 4*(Um-1) + (Uk-1).
template <char TA, char TB>
constexpr cgemm_unrolled_table cgemm_unrolled_make_table() {
    return []<int... S>(std::integer_sequence<int, S...>) {
        return cgemm_unrolled_table{&cgemm_unrolled_kernel<TA, TB, (S >> 4) + 1, ((S >> 2) & 3) + 1, (S & 3) + 1>...};
    }(std::make_integer_sequence<int, 64>{});
}

// The dispatcher of a pair: the instance whose factors divide n, m and k, called with all eleven
// arguments. Only the unit of the pair instantiates it.
template <char TA, char TB, class... Args>
void run_unrolled_impl(std::int64_t s0, std::int64_t s1, std::int64_t s2, Args&&... rest) {
    static constexpr cgemm_unrolled_table table = cgemm_unrolled_make_table<TA, TB>();
    table[cgemm_unrolled_slot(s0, s1, s2)](s0, s1, s2, rest...);
}

// Defines the entry cgemm_unrolled_<TA><TB> and the table of a pair (in the pair's unit).
#define ZINTU_CGEMM_UNROLLED_TABLE(ta, tb)                                                                     \
    extern const cgemm_unrolled_table cgemm_unrolled_table_##ta##tb;                                           \
    const cgemm_unrolled_table cgemm_unrolled_table_##ta##tb = cgemm_unrolled_make_table<#ta[0], #tb[0]>();
#define ZINTU_CGEMM_UNROLLED_ENTRY(ta, tb)                                                                      \
    ZINTU_CGEMM_UNROLLED_TABLE(ta, tb)                                                                         \
    void cgemm_unrolled_##ta##tb(std::int64_t m, std::int64_t n, std::int64_t k, std::complex<float> alpha,    \
                                 const std::complex<float>* __restrict A, std::uint64_t lda,                 \
                                 const std::complex<float>* __restrict B, std::uint64_t ldb,                 \
                                 std::complex<float> beta, std::complex<float>* __restrict C, std::uint64_t ldc) { \
        run_unrolled_impl<#ta[0], #tb[0]>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);                       \
    }

}  // namespace zintu::gemm

#undef ZINTU_UNROLL
