// Complex GEMV kernels for unit increments (single and double complex), on split registers: every
// load of W consecutive complex elements (W = 4 single, 2 double) de-interleaves them into a
// register of real parts and one of imaginary parts, so row i sits in lane i mod W.
//
// A product of a matrix element a and a vector element v is added into (re, im) by four fused
// multiply-adds in this order: re += a.re*v.re, re -= a.im*v.im, im += a.re*v.im, im += a.im*v.re;
// the conjugating kernels flip the signs of the two a.im terms.
//
// Untransposed (y := y + A*x, x already scaled by alpha): blocks of 6 columns with x in registers,
// y the accumulator, swept in chunks (single: 16 rows to the last multiple of 32, 8 rows to 16,
// 4 rows to 8; double: 8 rows to 64, 4 to 32, 2 to 16; then single rows); the remaining columns
// one at a time. When m > 6000 the block sweeps prefetch each column 256 bytes ahead.
//
// Transposed (y := y + alpha*op(A)^T*x): blocks of 7 columns with a real and an imaginary
// accumulator each, x loaded once per chunk (single: 16, 8, 4 rows; double: 8, 4, 2 rows, to the
// last multiple of 4 rows); the last m mod 4 rows go into lane 0 one by one. Reduction
// (l0 + l1) + (l2 + l3) or l0 + l1 per part, then y_j += s*alpha in four fused steps. Every block
// (column) prefetches the start of the next one; when m > 200 the block sweeps also prefetch each
// column 128 bytes ahead.
#include "gemm/tile_support.h"
#include "level2/gemv_kernels.h"
#include "vector_ops.h"

namespace {

using namespace zintu::kernels;

// re/im += a*v (a conjugated when Conj) on vectors of parts, with v's parts as scalars or
// registers.
template <bool Conj, class V, class A, class X>
ZINTU_KERNEL_INLINE void complex_fma(A& re, A& im, A are, A aim, X vre, X vim) {
    re = V::fma(re, are, vre);
    if constexpr (Conj) re = V::fma(re, aim, vim);
    else re = V::fms(re, aim, vim);
    im = V::fma(im, are, vim);
    if constexpr (Conj) im = V::fms(im, aim, vre);
    else im = V::fma(im, aim, vre);
}

// The scalar form for single rows (fms as a fused multiply-add with the negated factor), fused
// in R's own precision: one rounding per step.
template <bool Conj, class R>
ZINTU_KERNEL_INLINE void complex_fma1(R& re, R& im, R are, R aim, R vre, R vim) {
    re = vec<R>::fma(re, are, vre);
    re = vec<R>::fma(re, Conj ? aim : -aim, vim);
    im = vec<R>::fma(im, are, vim);
    im = vec<R>::fma(im, Conj ? -aim : aim, vre);
}

template <class R>
ZINTU_KERNEL_INLINE const R* parts(const std::complex<R>* p) {
    return reinterpret_cast<const R*>(p);
}
template <class R>
ZINTU_KERNEL_INLINE R* parts(std::complex<R>* p) {
    return reinterpret_cast<R*>(p);
}

template <class R, bool Prefetch>
void gemv_n(kernel_inttype m, kernel_inttype n, const std::complex<R>* a, kernel_inttype lda,
            const std::complex<R>* x, std::complex<R>* y) {
    using C = vec<std::complex<R>>;
    using V = vec<R>;
    using split = typename C::split;
    constexpr int W = V::lanes, widest = 4 * W, cols = 6;
    constexpr int reach = W == 4 ? 2 : 8;  // a chunking's bound is a multiple of reach times its step
    constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;
    auto sweep = [&](auto&& step, auto&& one) ZINTU_KERNEL_LAMBDA {
        kernel_inttype i = 0;
        i = row_steps<4 * W>(i, m & ~kernel_inttype(reach * 4 * W - 1), step);
        i = row_steps<2 * W>(i, m & ~kernel_inttype(reach * 2 * W - 1), step);
        i = row_steps<W>(i, m & ~kernel_inttype(reach * W - 1), step);
        for (; i < m; ++i) one(i);
    };
    kernel_inttype j = 0;
    for (; j + cols <= n; j += cols) {
        const std::complex<R>* col[cols];
        R xr[cols], xi[cols];
        unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
            col[c] = a + (j + c) * lda;
            xr[c] = x[j + c].real();
            xi[c] = x[j + c].imag();
        });
        sweep(
            [&](kernel_inttype i, auto rows) ZINTU_KERNEL_LAMBDA {
                constexpr int g = rows / W;
                split acc[g];
                unroll<g>([&](auto r) ZINTU_KERNEL_LAMBDA { acc[r] = C::load_split(y + i + r * W); });
                unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
                    prefetch<plan>(col[c] + i + rows, 256);
                    if constexpr (rows == widest) prefetch<plan>(col[c] + i + rows, 320);
                    unroll<g>([&](auto r) ZINTU_KERNEL_LAMBDA {
                        const split av = C::load_split(col[c] + i + r * W);
                        complex_fma<false, V>(acc[r].val[0], acc[r].val[1], av.val[0], av.val[1], xr[c], xi[c]);
                    });
                });
                unroll<g>([&](auto r) ZINTU_KERNEL_LAMBDA { C::store_split(y + i + r * W, acc[r]); });
            },
            [&](kernel_inttype i) ZINTU_KERNEL_LAMBDA {
                R re = y[i].real(), im = y[i].imag();
                unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
                    complex_fma1<false>(re, im, col[c][i].real(), col[c][i].imag(), xr[c], xi[c]);
                });
                parts(y + i)[0] = re;
                parts(y + i)[1] = im;
            });
    }
    for (; j < n; ++j) {
        const std::complex<R>* const c0 = a + j * lda;
        const R xr = x[j].real(), xi = x[j].imag();
        sweep(
            [&](kernel_inttype i, auto rows) ZINTU_KERNEL_LAMBDA {
                unroll<rows / W>([&](auto r) ZINTU_KERNEL_LAMBDA {
                    split acc = C::load_split(y + i + r * W);
                    const split av = C::load_split(c0 + i + r * W);
                    complex_fma<false, V>(acc.val[0], acc.val[1], av.val[0], av.val[1], xr, xi);
                    C::store_split(y + i + r * W, acc);
                });
            },
            [&](kernel_inttype i) ZINTU_KERNEL_LAMBDA {
                R re = y[i].real(), im = y[i].imag();
                complex_fma1<false>(re, im, c0[i].real(), c0[i].imag(), xr, xi);
                parts(y + i)[0] = re;
                parts(y + i)[1] = im;
            });
    }
}

// The sums over op(A)(i, c)*x_i of W columns, reduced per part.
template <class R, int Cols, bool Conj, bool Prefetch>
ZINTU_KERNEL_INLINE void column_sums(kernel_inttype m, const std::complex<R>* const* col,
                                     const std::complex<R>* x, R* sre, R* sim) {
    using C = vec<std::complex<R>>;
    using V = vec<R>;
    using reg = typename V::type;
    using split = typename C::split;
    constexpr int W = V::lanes, widest = 4 * W;
    constexpr int reach = W == 4 ? 1 : 2;
    constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;
    reg re[Cols], im[Cols];
    unroll<Cols>([&](auto c) ZINTU_KERNEL_LAMBDA { re[c] = im[c] = V::zero(); });
    auto step = [&](kernel_inttype i, auto rows) ZINTU_KERNEL_LAMBDA {
        unroll<Cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
            prefetch<plan>(col[c] + i + rows, 128);
            if constexpr (rows == widest) prefetch<plan>(col[c] + i + rows, 192);
        });
        unroll<rows / W>([&](auto g) ZINTU_KERNEL_LAMBDA {
            const split xv = C::load_split(x + i + g * W);
            unroll<Cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
                const split av = C::load_split(col[c] + i + g * W);
                complex_fma<Conj, V>(re[c], im[c], av.val[0], av.val[1], xv.val[0], xv.val[1]);
            });
        });
    };
    kernel_inttype i = 0;
    i = row_steps<4 * W>(i, m & ~kernel_inttype(reach * 4 * W - 1), step);
    i = row_steps<2 * W>(i, m & ~kernel_inttype(reach * 2 * W - 1), step);
    i = row_steps<W>(i, m & ~kernel_inttype(reach * W - 1), step);
    unroll<Cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
        R r0 = V::template get_lane<0>(re[c]), i0 = V::template get_lane<0>(im[c]);
        for (kernel_inttype k = i; k < m; ++k)
            complex_fma1<Conj>(r0, i0, col[c][k].real(), col[c][k].imag(), x[k].real(), x[k].imag());
        if constexpr (W == 4) {
            sre[c] = (r0 + V::template get_lane<1>(re[c])) +
                     (V::template get_lane<2>(re[c]) + V::template get_lane<3>(re[c]));
            sim[c] = (i0 + V::template get_lane<1>(im[c])) +
                     (V::template get_lane<2>(im[c]) + V::template get_lane<3>(im[c]));
        } else {
            sre[c] = r0 + V::template get_lane<1>(re[c]);
            sim[c] = i0 + V::template get_lane<1>(im[c]);
        }
    });
}

// y_j += s*alpha: y.re += s.re*alpha.re, y.re -= s.im*alpha.im, y.im += s.re*alpha.im,
// y.im += s.im*alpha.re, each fused in R's own precision.
template <class R>
ZINTU_KERNEL_INLINE void update(std::complex<R>& yj, R sre, R sim, R ar, R ai) {
    R re = yj.real(), im = yj.imag();
    re = vec<R>::fma(re, sre, ar);
    re = vec<R>::fma(re, -sim, ai);
    im = vec<R>::fma(im, sre, ai);
    im = vec<R>::fma(im, sim, ar);
    parts(&yj)[0] = re;
    parts(&yj)[1] = im;
}

template <class R, bool Conj, bool Prefetch>
void gemv_t(kernel_inttype m, kernel_inttype n, std::complex<R> alpha, const std::complex<R>* a,
            kernel_inttype lda, const std::complex<R>* x, std::complex<R>* y) {
    constexpr int cols = 7;
    const R ar = alpha.real(), ai = alpha.imag();
    kernel_inttype j = 0;
    for (; j + cols <= n; j += cols) {
        const std::complex<R>* col[cols];
        unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA { col[c] = a + (j + c) * lda; });
        R sre[cols], sim[cols];
        column_sums<R, cols, Conj, Prefetch>(m, col, x, sre, sim);
        unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
            prefetch<prefetch_plan::standard>(col[c] + cols * lda, 0);
        });
        unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA { update(y[j + c], sre[c], sim[c], ar, ai); });
    }
    for (; j < n; ++j) {
        const std::complex<R>* const col = a + j * lda;
        R sre, sim;
        column_sums<R, 1, Conj, false>(m, &col, x, &sre, &sim);
        prefetch<prefetch_plan::standard>(col + lda, 0);
        update(y[j], sre, sim, ar, ai);
    }
}

template <class R, bool Conj>
void gemv_t_kernel(kernel_inttype m, kernel_inttype n, std::complex<R> alpha, const std::complex<R>* a,
                   kernel_inttype lda, const std::complex<R>* x, std::complex<R>* y) {
    if (m > 200) gemv_t<R, Conj, true>(m, n, alpha, a, lda, x, y);
    else gemv_t<R, Conj, false>(m, n, alpha, a, lda, x, y);
}

template <class R>
void gemv_n_kernel(kernel_inttype m, kernel_inttype n, const std::complex<R>* a, kernel_inttype lda,
                   const std::complex<R>* x, std::complex<R>* y) {
    if (m > 6000) gemv_n<R, true>(m, n, a, lda, x, y);
    else gemv_n<R, false>(m, n, a, lda, x, y);
}

}  // namespace

#define ZINTU_COMPLEX_GEMV_KERNELS(p, R)                                                                        \
    void p##gemv_n_neon_kernel(kernel_inttype m, kernel_inttype n, std::complex<R>, const std::complex<R>* a, \
                               kernel_inttype lda, const std::complex<R>* x, kernel_inttype, std::complex<R>, \
                               std::complex<R>* y, kernel_inttype) {                                         \
        gemv_n_kernel<R>(m, n, a, lda, x, y);                                                                \
    }                                                                                                        \
    void p##gemv_t_neon_kernel(kernel_inttype m, kernel_inttype n, std::complex<R> alpha,                   \
                               const std::complex<R>* a, kernel_inttype lda, const std::complex<R>* x,       \
                               kernel_inttype, std::complex<R>, std::complex<R>* y, kernel_inttype) {        \
        gemv_t_kernel<R, false>(m, n, alpha, a, lda, x, y);                                                  \
    }                                                                                                        \
    void p##gemv_c_neon_kernel(kernel_inttype m, kernel_inttype n, std::complex<R> alpha,                   \
                               const std::complex<R>* a, kernel_inttype lda, const std::complex<R>* x,       \
                               kernel_inttype, std::complex<R>, std::complex<R>* y, kernel_inttype) {        \
        gemv_t_kernel<R, true>(m, n, alpha, a, lda, x, y);                                                   \
    }

extern "C" {
ZINTU_COMPLEX_GEMV_KERNELS(c, float)
ZINTU_COMPLEX_GEMV_KERNELS(z, double)
}
#undef ZINTU_COMPLEX_GEMV_KERNELS
