// Single- and double-complex packed-panel kernels: C := C + alpha * op(A) * op(B).
//
// A arrives split: every depth step of a 4-row panel holds the four real parts, then the four
// imaginary parts. B keeps its elements whole (real, imaginary). beta is applied by the caller
// before the first depth block, so these kernels never read it.
//
// Every accumulator takes two fused multiply-adds per depth step, the term with the real part of
// A first and the one with its imaginary part second; the conjugation variant decides which of
// the terms are subtracted (conj_rule).
#include <arm_neon.h>

#include "gemm/packed_kernels.h"
#include "gemm/tile_support.h"

namespace {

using zintu::kernels::prefetch;
using zintu::kernels::prefetch_plan;

using cf = std::complex<float>;
using zf = std::complex<double>;

template <bool ConjA, bool ConjB>
struct conj_rule {
    static constexpr bool re_second_sub = ConjA == ConjB;  // re: + ar*br, then -/+ ai*bi
    static constexpr bool im_first_sub = ConjB;            // im: -/+ ar*bi first
    static constexpr bool im_second_sub = ConjA;           //     then -/+ ai*br
};

template <bool Sub, int Lane>
[[gnu::always_inline]] inline float32x4_t fma_lane(float32x4_t acc, float32x4_t a, float32x4_t b) {
    if constexpr (Sub) return vfmsq_laneq_f32(acc, a, b, Lane);
    else return vfmaq_laneq_f32(acc, a, b, Lane);
}

template <bool Sub, int Lane>
[[gnu::always_inline]] inline float64x2_t fma_lane(float64x2_t acc, float64x2_t a, float64x2_t b) {
    if constexpr (Sub) return vfmsq_laneq_f64(acc, a, b, Lane);
    else return vfmaq_laneq_f64(acc, a, b, Lane);
}

// One depth step of one (row vector, column) pair: b holds the column's (br, bi) at lanes L, L+1.
template <class Rule, int L, class V>
[[gnu::always_inline]] inline void complex_mac(V& re, V& im, V ar, V ai, V b) {
    re = fma_lane<false, L>(re, ar, b);
    re = fma_lane<Rule::re_second_sub, L + 1>(re, ai, b);
    im = fma_lane<Rule::im_first_sub, L + 1>(im, ar, b);
    im = fma_lane<Rule::im_second_sub, L>(im, ai, b);
}

// ---------------------------------------------------------------------------------------------
// Single complex: 4 rows by 10 columns (five 2-column B panels), depth blocks of 512 steps with
// one update of C per block.

constexpr kernel_inttype c_depth_block = 512;
constexpr kernel_inttype c_panel_block = 512;

struct ctile {
    float32x4_t re[10];
    float32x4_t im[10];
};

template <class Rule>
[[gnu::always_inline]] inline void cgemm_step(ctile& t, const float* a, const float* b,
                                              kernel_inttype bs) {
    const float32x4_t ar = vld1q_f32(a);
    const float32x4_t ai = vld1q_f32(a + 4);
#pragma GCC unroll 5
    for (int q = 0; q < 5; ++q) {
        const float32x4_t bq = vld1q_f32(b + q * bs);
        complex_mac<Rule, 0>(t.re[2 * q], t.im[2 * q], ar, ai, bq);
        complex_mac<Rule, 2>(t.re[2 * q + 1], t.im[2 * q + 1], ar, ai, bq);
    }
}

template <int Row>
[[gnu::always_inline]] inline void scalar_add(float* col, float32x4_t tre, float32x4_t tim) {
    col[2 * Row] = col[2 * Row] + vgetq_lane_f32(tre, Row);
    col[2 * Row + 1] = col[2 * Row + 1] + vgetq_lane_f32(tim, Row);
}

// C += alpha * S over the tile's first `rows` rows and `cols` columns, element by element.
[[gnu::always_inline]] inline void cgemm_update(const ctile& t, cf* c, kernel_inttype ldc,
                                                kernel_inttype rows, kernel_inttype cols,
                                                float are, float aim) {
#pragma GCC unroll 10
    for (int j = 0; j < 10; ++j) {
        if (j >= cols) break;
        float32x4_t tre = vmulq_n_f32(t.re[j], are);
        tre = vfmsq_n_f32(tre, t.im[j], aim);
        float32x4_t tim = vmulq_n_f32(t.re[j], aim);
        tim = vfmaq_n_f32(tim, t.im[j], are);
        float* col = reinterpret_cast<float*>(c + j * ldc);
        scalar_add<0>(col, tre, tim);
        if (rows > 1) scalar_add<1>(col, tre, tim);
        if (rows > 2) scalar_add<2>(col, tre, tim);
        if (rows > 3) scalar_add<3>(col, tre, tim);
    }
}

template <bool ConjA, bool ConjB>
void cgemm_large(const cf* a_, const cf* b_, cf* c, kernel_inttype k, kernel_inttype m,
                 kernel_inttype n, kernel_inttype ldc, cf alpha) {
    using Rule = conj_rule<ConjA, ConjB>;
    const float* a = reinterpret_cast<const float*>(a_);
    const float* b = reinterpret_cast<const float*>(b_);
    const float are = alpha.real(), aim = alpha.imag();
    const kernel_inttype panels = (m + 3) / 4;
    const kernel_inttype col_panels = (n + 1) / 2;
    const kernel_inttype bs = 4 * k;  // floats from one B panel to the next

    for (kernel_inttype kk = 0; kk != k;) {
        const kernel_inttype kb = k - kk < c_depth_block ? k - kk : c_depth_block;
        for (kernel_inttype pb = 0; pb != panels;) {
            const kernel_inttype pe = panels - pb < c_panel_block ? panels : pb + c_panel_block;
            for (kernel_inttype g = 0; g < col_panels; g += 5) {
                const float* bg = b + g * bs + 4 * kk;
                for (kernel_inttype p = pb; p < pe; ++p) {
                    const float* ap = a + p * 8 * k + 8 * kk;
                    const float* bp = bg;
                    ctile t;
#pragma GCC unroll 10
                    for (int j = 0; j < 10; ++j) t.re[j] = t.im[j] = vdupq_n_f32(0.0f);
#pragma GCC unroll 2  // two depth steps per iteration; an odd count peels one step
                    for (kernel_inttype d = kb; d > 0; --d) {
                        cgemm_step<Rule>(t, ap, bp, bs);
                        ap += 8;
                        bp += 4;
                    }
                    cgemm_update(t, c + 4 * p + 2 * g * ldc, ldc, m - 4 * p, n - 2 * g, are, aim);
                }
            }
            pb = pe;
        }
        kk += kb;
    }
}

// ---------------------------------------------------------------------------------------------
// Double complex: 4 rows by 4 columns, the whole depth in one pass, prefetching ahead in A, B
// and C.

struct ztile {
    // per column: rows 0-1 real, rows 0-1 imaginary, rows 2-3 real, rows 2-3 imaginary
    float64x2_t re01[4], im01[4], re23[4], im23[4];
};

struct zstep {
    float64x2_t ar01, ar23, ai01, ai23, b[4];
};

[[gnu::always_inline]] inline zstep zgemm_load(const double* a, const double* b) {
    return {vld1q_f64(a),     vld1q_f64(a + 2),     vld1q_f64(a + 4),     vld1q_f64(a + 6),
            {vld1q_f64(b), vld1q_f64(b + 2), vld1q_f64(b + 4), vld1q_f64(b + 6)}};
}

template <class Rule>
[[gnu::always_inline]] inline void zgemm_step(ztile& t, const zstep& s) {
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        complex_mac<Rule, 0>(t.re01[j], t.im01[j], s.ar01, s.ai01, s.b[j]);
        complex_mac<Rule, 0>(t.re23[j], t.im23[j], s.ar23, s.ai23, s.b[j]);
    }
}

// The lines 256 to 448 bytes past a depth step: the four steps after the next three. A depth
// step of a panel is 64 bytes, so once the tile has requested them for its first step, the next
// step adds only its line at 448: every line of the range is requested once.
[[gnu::always_inline]] inline void prefetch_ahead(const double* p) {
    prefetch<prefetch_plan::standard>(p, 256);
    prefetch<prefetch_plan::standard>(p, 320);
    prefetch<prefetch_plan::standard>(p, 384);
    prefetch<prefetch_plan::standard>(p, 448);
}

[[gnu::always_inline]] inline void prefetch_next_line(const double* p) { prefetch<prefetch_plan::standard>(p, 448); }

// alpha * (sr, si): t_re = sr*are - si*aim (product rounded, then fused), t_im = si*are + sr*aim.
[[gnu::always_inline]] inline void zgemm_alpha(float64x2_t sr, float64x2_t si, float64x2_t alpha,
                                               float64x2_t& tre, float64x2_t& tim) {
    tre = vmulq_laneq_f64(sr, alpha, 0);
    tre = vfmsq_laneq_f64(tre, si, alpha, 1);
    tim = vmulq_laneq_f64(si, alpha, 0);
    tim = vfmaq_laneq_f64(tim, sr, alpha, 1);
}

[[gnu::always_inline]] inline void zadd_pair(zf* c, float64x2_t tre, float64x2_t tim) {
    double* p = reinterpret_cast<double*>(c);
    float64x2x2_t v = vld2q_f64(p);
    v.val[0] = vaddq_f64(v.val[0], tre);
    v.val[1] = vaddq_f64(v.val[1], tim);
    vst2q_f64(p, v);
}

[[gnu::always_inline]] inline void zadd_one(zf* c, float64x2_t tre, float64x2_t tim) {
    double* p = reinterpret_cast<double*>(c);
    p[0] = p[0] + vgetq_lane_f64(tre, 0);
    p[1] = p[1] + vgetq_lane_f64(tim, 0);
}

[[gnu::always_inline]] inline void zgemm_update(const ztile& t, zf* c, kernel_inttype ldc,
                                                kernel_inttype rows, kernel_inttype cols,
                                                float64x2_t alpha) {
    if (rows >= 4 && cols >= 4) {
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            float64x2_t tre, tim;
            zgemm_alpha(t.re01[j], t.im01[j], alpha, tre, tim);
            zadd_pair(c + j * ldc, tre, tim);
            zgemm_alpha(t.re23[j], t.im23[j], alpha, tre, tim);
            zadd_pair(c + j * ldc + 2, tre, tim);
        }
        return;
    }
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        if (j >= cols) break;
        zf* col = c + j * ldc;
        float64x2_t tre01, tim01, tre23, tim23;
        zgemm_alpha(t.re01[j], t.im01[j], alpha, tre01, tim01);
        zgemm_alpha(t.re23[j], t.im23[j], alpha, tre23, tim23);
        if (rows >= 4) {
            zadd_pair(col + 2, tre23, tim23);
            zadd_pair(col, tre01, tim01);
        } else if (rows >= 2) {
            zadd_pair(col, tre01, tim01);
        }
        if (rows == 1) zadd_one(col, tre01, tim01);
        if (rows == 3) zadd_one(col + 2, tre23, tim23);
    }
}

template <bool ConjA, bool ConjB>
void zgemm_big(const zf* a_, const zf* b_, zf* c, kernel_inttype k, kernel_inttype m,
               kernel_inttype n, kernel_inttype ldc, zf alpha_) {
    using Rule = conj_rule<ConjA, ConjB>;
    const double* a = reinterpret_cast<const double*>(a_);
    const double* b = reinterpret_cast<const double*>(b_);
    const float64x2_t alpha = {alpha_.real(), alpha_.imag()};
    for (kernel_inttype j = 0; j < n; j += 4) {
        const double* bj = b + j * 2 * k;
        for (kernel_inttype i = 0; i < m; i += 4) {
            const double* ap = a + i * 2 * k;
            const double* bp = bj;
            zf* ct = c + i + j * ldc;
            prefetch_ahead(ap);
            prefetch_ahead(bp);
            for (int jj = 0; jj < 4; ++jj) prefetch<prefetch_plan::standard, 2>(ct + jj * ldc, 64);

            ztile t;
#pragma GCC unroll 4
            for (int jj = 0; jj < 4; ++jj)
                t.re01[jj] = t.im01[jj] = t.re23[jj] = t.im23[jj] = vdupq_n_f64(0.0);
#pragma GCC unroll 2
            for (kernel_inttype d = k - 1; d > 0; --d) {
                const zstep s = zgemm_load(ap, bp);
                ap += 8;
                bp += 8;
                prefetch_next_line(ap);
                prefetch_next_line(bp);
                zgemm_step<Rule>(t, s);
            }
            for (int jj = 0; jj < 4; ++jj) prefetch<prefetch_plan::standard>(ct + jj * ldc, 0);
            zgemm_step<Rule>(t, zgemm_load(ap, bp));
            zgemm_update(t, ct, ldc, m - i, n - j, alpha);
        }
    }
}

}  // namespace

extern "C" {

ZINTU_PACKED_KERNEL(cgemm_large_kernel_TN_nmk, cf) { (void)beta; cgemm_large<false, false>(a, b, c, k, m, n, ldc, alpha); }
ZINTU_PACKED_KERNEL(cgemm_large_kernel_CN_nmk, cf) { (void)beta; cgemm_large<true, false>(a, b, c, k, m, n, ldc, alpha); }
ZINTU_PACKED_KERNEL(cgemm_large_kernel_TC_nmk, cf) { (void)beta; cgemm_large<false, true>(a, b, c, k, m, n, ldc, alpha); }
ZINTU_PACKED_KERNEL(cgemm_large_kernel_CC_nmk, cf) { (void)beta; cgemm_large<true, true>(a, b, c, k, m, n, ldc, alpha); }

ZINTU_PACKED_KERNEL(zgemm_vanilla_big_TN, zf) { (void)beta; zgemm_big<false, false>(a, b, c, k, m, n, ldc, alpha); }
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_TC, zf) { (void)beta; zgemm_big<false, true>(a, b, c, k, m, n, ldc, alpha); }
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_CN, zf) { (void)beta; zgemm_big<true, false>(a, b, c, k, m, n, ldc, alpha); }
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_CC, zf) { (void)beta; zgemm_big<true, true>(a, b, c, k, m, n, ldc, alpha); }

}  // extern "C"
