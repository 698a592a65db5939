// Single- and double-complex packed-panel kernels: C := C + alpha * op(A) * op(B).
//
// A arrives split: every depth step of a 4-row panel holds the four real parts, then the four
// imaginary parts. B keeps its elements whole (real, imaginary). beta is applied by the caller
// before the first depth block, so these kernels never read it.
//
// Every accumulator takes two fused multiply-adds per depth step, the term with the real part of
// A first and the one with its imaginary part second; the conjugation variant decides which of
// the terms are subtracted (conj_rule).
#include "gemm/packed_kernels.h"
#include "gemm/tile_support.h"
#include "vector_ops.h"

namespace {

using zintu::kernels::prefetch;
using zintu::kernels::prefetch_plan;
using zintu::kernels::vec;

using cf = std::complex<float>;
using zf = std::complex<double>;

template <bool ConjA, bool ConjB>
struct conj_rule {
    static constexpr bool re_second_sub = ConjA == ConjB;  // re: + ar*br, then -/+ ai*bi
    static constexpr bool im_first_sub = ConjB;            // im: -/+ ar*bi first
    static constexpr bool im_second_sub = ConjA;           //     then -/+ ai*br
};

using cv = vec<float>;
using zv = vec<double>;

// acc + a*b[Lane], or acc - a*b[Lane] when Sub.
template <class W, bool Sub, int Lane, class V>
[[gnu::always_inline]] inline V fma_lane(V acc, V a, V b) {
    if constexpr (Sub) return W::template fms_lane<Lane>(acc, a, b);
    else return W::template fma_lane<Lane>(acc, a, b);
}

// One depth step of one (row vector, column) pair: b holds the column's (br, bi) at lanes L, L+1.
template <class Rule, int L, class W, class V = typename W::type>
[[gnu::always_inline]] inline void complex_mac(V& re, V& im, V ar, V ai, V b) {
    re = fma_lane<W, false, L>(re, ar, b);
    re = fma_lane<W, Rule::re_second_sub, L + 1>(re, ai, b);
    im = fma_lane<W, Rule::im_first_sub, L + 1>(im, ar, b);
    im = fma_lane<W, Rule::im_second_sub, L>(im, ai, b);
}

// ---------------------------------------------------------------------------------------------
// Single complex: 4 rows by 10 columns (five 2-column B panels), depth blocks of 512 steps with
// one update of C per block.

constexpr kernel_inttype c_depth_block = 512;
constexpr kernel_inttype c_panel_block = 512;

struct ctile {
    cv::type re[10];
    cv::type im[10];
};

template <class Rule>
[[gnu::always_inline]] inline void cgemm_step(ctile& t, const float* a, const float* b,
                                              kernel_inttype bs) {
    const cv::type ar = cv::load(a);
    const cv::type ai = cv::load(a + 4);
#pragma GCC unroll 5
    for (int q = 0; q < 5; ++q) {
        const cv::type bq = cv::load(b + q * bs);
        complex_mac<Rule, 0, cv>(t.re[2 * q], t.im[2 * q], ar, ai, bq);
        complex_mac<Rule, 2, cv>(t.re[2 * q + 1], t.im[2 * q + 1], ar, ai, bq);
    }
}

template <int Row>
[[gnu::always_inline]] inline void scalar_add(float* col, cv::type tre, cv::type tim) {
    col[2 * Row] = col[2 * Row] + cv::get_lane<Row>(tre);
    col[2 * Row + 1] = col[2 * Row + 1] + cv::get_lane<Row>(tim);
}

// C += alpha * S over the tile's first `rows` rows and `cols` columns, element by element.
[[gnu::always_inline]] inline void cgemm_update(const ctile& t, cf* c, kernel_inttype ldc,
                                                kernel_inttype rows, kernel_inttype cols,
                                                float are, float aim) {
#pragma GCC unroll 10
    for (int j = 0; j < 10; ++j) {
        if (j >= cols) break;
        cv::type tre = cv::mul(t.re[j], are);
        tre = cv::fms(tre, t.im[j], aim);
        cv::type tim = cv::mul(t.re[j], aim);
        tim = cv::fma(tim, t.im[j], are);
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
                    for (int j = 0; j < 10; ++j) t.re[j] = t.im[j] = cv::zero();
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
    zv::type re01[4], im01[4], re23[4], im23[4];
};

struct zstep {
    zv::type ar01, ar23, ai01, ai23, b[4];
};

[[gnu::always_inline]] inline zstep zgemm_load(const double* a, const double* b) {
    return {zv::load(a),     zv::load(a + 2),     zv::load(a + 4),     zv::load(a + 6),
            {zv::load(b), zv::load(b + 2), zv::load(b + 4), zv::load(b + 6)}};
}

template <class Rule>
[[gnu::always_inline]] inline void zgemm_step(ztile& t, const zstep& s) {
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        complex_mac<Rule, 0, zv>(t.re01[j], t.im01[j], s.ar01, s.ai01, s.b[j]);
        complex_mac<Rule, 0, zv>(t.re23[j], t.im23[j], s.ar23, s.ai23, s.b[j]);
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
[[gnu::always_inline]] inline void zgemm_alpha(zv::type sr, zv::type si, zv::type alpha, zv::type& tre,
                                               zv::type& tim) {
    tre = zv::mul_lane<0>(sr, alpha);
    tre = zv::fms_lane<1>(tre, si, alpha);
    tim = zv::mul_lane<0>(si, alpha);
    tim = zv::fma_lane<1>(tim, sr, alpha);
}

// Two elements: C := C + (tre, tim), real and imaginary parts split into their own registers.
[[gnu::always_inline]] inline void zadd_pair(zf* c, zv::type tre, zv::type tim) {
    using zc = vec<zf>;
    zc::split v = zc::load_split(c);
    v.val[0] = zv::add(v.val[0], tre);
    v.val[1] = zv::add(v.val[1], tim);
    zc::store_split(c, v);
}

[[gnu::always_inline]] inline void zadd_one(zf* c, zv::type tre, zv::type tim) {
    double* p = reinterpret_cast<double*>(c);
    p[0] = p[0] + zv::get_lane<0>(tre);
    p[1] = p[1] + zv::get_lane<0>(tim);
}

[[gnu::always_inline]] inline void zgemm_update(const ztile& t, zf* c, kernel_inttype ldc,
                                                kernel_inttype rows, kernel_inttype cols,
                                                zv::type alpha) {
    if (rows >= 4 && cols >= 4) {
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            zv::type tre, tim;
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
        zv::type tre01, tim01, tre23, tim23;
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
    const zv::type alpha = {alpha_.real(), alpha_.imag()};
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
                t.re01[jj] = t.im01[jj] = t.re23[jj] = t.im23[jj] = zv::zero();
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
