// Real GEMV kernels for unit increments (single and double precision).
//
// Untransposed: y itself is the accumulator. Blocks of 8 columns keep x_j .. x_j+7 in registers
// and sweep y in row steps (single: 16 rows to the last multiple of 16, then 8 and 4 rows once
// each where needed; double: 8 rows to the last multiple of 32, 4 rows to 16, 2 rows to 8), each
// step adding the 8 columns in order with one fused multiply-add each; the last rows one by one.
// The remaining columns go one at a time with the same steps. Every y_i therefore ends as the fused
// ascending chain over all columns, whatever the blocking. When m > 6000 the block sweeps prefetch
// every column 128 bytes ahead (twice in the widest step).
//
// Transposed: one accumulator register per column; blocks of 14 columns (8 for the parallel
// double kernel) share each load of x. Lane k collects the rows i = k (mod lanes) in ascending
// order over the vector steps (single: 16, 8, 4 rows; double: 8, 4, 2 rows); the rows left over
// are added into lane 0 one by one. Reduction: (l0 + l1) + (l2 + l3) or l0 + l1. Output:
// y_j := alpha*dot when beta == 0, else y_j := fma(alpha, dot, y_j). When m > 200 the block sweeps
// prefetch each column 128 bytes ahead; every block (column) prefetches the start of the next one.
#include "gemm/tile_support.h"
#include "level2/gemv_kernels.h"
#include "vector_ops.h"

namespace {

using namespace zintu::kernels;

constexpr int ahead = 128;

// The row sweep of the untransposed kernels: vector steps, then single rows.
template <class R, class Step, class One>
ZINTU_KERNEL_INLINE void sweep_n(kernel_inttype m, Step&& step, One&& one) {
    kernel_inttype i = 0;
    if constexpr (vec<R>::lanes == 4) {
        i = row_steps<16>(i, m & ~kernel_inttype(15), step);
        i = row_steps<8>(i, m & ~kernel_inttype(7), step);
        i = row_steps<4>(i, m & ~kernel_inttype(3), step);
    } else {
        i = row_steps<8>(i, m & ~kernel_inttype(31), step);
        i = row_steps<4>(i, m & ~kernel_inttype(15), step);
        i = row_steps<2>(i, m & ~kernel_inttype(7), step);
    }
    for (; i < m; ++i) one(i);
}

// The vector steps of the transposed kernels; returns the first row left for lane 0.
template <class R, class Step>
ZINTU_KERNEL_INLINE kernel_inttype sweep_t(kernel_inttype m, Step&& step) {
    constexpr int L = vec<R>::lanes;
    kernel_inttype i = 0;
    i = row_steps<4 * L>(i, m & ~kernel_inttype(4 * L - 1), step);
    i = row_steps<2 * L>(i, m & ~kernel_inttype(2 * L - 1), step);
    i = row_steps<L>(i, m & ~kernel_inttype(L - 1), step);
    return i;
}

template <class R, bool Prefetch>
void gemv_n(kernel_inttype m, kernel_inttype n, const R* a, kernel_inttype lda, const R* x, R* y) {
    using V = vec<R>;
    using reg = typename V::type;
    constexpr int L = V::lanes, widest = 4 * L, cols = 8;
    constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;
    kernel_inttype j = 0;
    for (; j + cols <= n; j += cols) {
        const R* col[cols];
        unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA { col[c] = a + (j + c) * lda; });
        reg xv[cols / L];
        unroll<cols / L>([&](auto g) ZINTU_KERNEL_LAMBDA { xv[g] = V::load(x + j + g * L); });
        sweep_n<R>(
            m,
            [&](kernel_inttype i, auto rows) ZINTU_KERNEL_LAMBDA {
                constexpr int regs = rows / L;
                reg acc[regs];
                unroll<regs>([&](auto r) ZINTU_KERNEL_LAMBDA { acc[r] = V::load(y + i + r * L); });
                unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
                    prefetch<plan>(col[c] + i, ahead);
                    if constexpr (rows == widest) prefetch<plan>(col[c] + i, ahead);
                    unroll<regs>([&](auto r) ZINTU_KERNEL_LAMBDA {
                        acc[r] = V::template fma_lane<c % L>(acc[r], V::load(col[c] + i + r * L), xv[c / L]);
                    });
                });
                unroll<regs>([&](auto r) ZINTU_KERNEL_LAMBDA { V::store(y + i + r * L, acc[r]); });
            },
            [&](kernel_inttype i) ZINTU_KERNEL_LAMBDA {
                R s = y[i];
                unroll<cols>([&](auto c) ZINTU_KERNEL_LAMBDA { s = V::fma(s, col[c][i], x[j + c]); });
                y[i] = s;
            });
    }
    for (; j < n; ++j) {
        const R* const c0 = a + j * lda;
        const R xj = x[j];
        sweep_n<R>(
            m,
            [&](kernel_inttype i, auto rows) ZINTU_KERNEL_LAMBDA {
                unroll<rows / L>([&](auto r) ZINTU_KERNEL_LAMBDA {
                    V::store(y + i + r * L, V::fma(V::load(y + i + r * L), V::load(c0 + i + r * L), xj));
                });
            },
            [&](kernel_inttype i) ZINTU_KERNEL_LAMBDA { y[i] = V::fma(y[i], c0[i], xj); });
    }
}

// The dot products of W columns with x (one accumulator each), reduced.
template <class R, int W, bool Prefetch>
ZINTU_KERNEL_INLINE void column_dots(kernel_inttype m, const R* const* col, const R* x, R* sum) {
    using V = vec<R>;
    using reg = typename V::type;
    constexpr int L = V::lanes, widest = 4 * L;
    constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;
    reg acc[W];
    unroll<W>([&](auto c) ZINTU_KERNEL_LAMBDA { acc[c] = V::zero(); });
    const kernel_inttype done = sweep_t<R>(m, [&](kernel_inttype i, auto rows) ZINTU_KERNEL_LAMBDA {
        unroll<W>([&](auto c) ZINTU_KERNEL_LAMBDA {
            prefetch<plan>(col[c] + i, ahead);
            if constexpr (rows == widest) prefetch<plan>(col[c] + i, ahead);
        });
        if constexpr (rows == widest) {
            // x once; then each column's four registers together.
            reg xs[4];
            unroll<4>([&](auto g) ZINTU_KERNEL_LAMBDA { xs[g] = V::load(x + i + g * L); });
            unroll<W>([&](auto c) ZINTU_KERNEL_LAMBDA {
                unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA {
                    const reg a0 = V::load(col[c] + i + 2 * h * L), a1 = V::load(col[c] + i + (2 * h + 1) * L);
                    acc[c] = V::fma(V::fma(acc[c], a0, xs[2 * h]), a1, xs[2 * h + 1]);
                });
            });
        } else {
            unroll<rows / L>([&](auto g) ZINTU_KERNEL_LAMBDA {
                const reg xg = V::load(x + i + g * L);
                unroll<W>([&](auto c) ZINTU_KERNEL_LAMBDA {
                    acc[c] = V::fma(acc[c], V::load(col[c] + i + g * L), xg);
                });
            });
        }
    });
    unroll<W>([&](auto c) ZINTU_KERNEL_LAMBDA {
        R lane0 = V::template get_lane<0>(acc[c]);
        for (kernel_inttype i = done; i < m; ++i) lane0 = V::fma(lane0, col[c][i], x[i]);
        if constexpr (L == 4)
            sum[c] = (lane0 + V::template get_lane<1>(acc[c])) +
                     (V::template get_lane<2>(acc[c]) + V::template get_lane<3>(acc[c]));
        else
            sum[c] = lane0 + V::template get_lane<1>(acc[c]);
    });
}

// Scheduled as written, so that the loads of a column's registers stay next to each other and pair.
template <class R, int Cols, bool Prefetch, bool BetaZero>
__attribute__((optimize("no-schedule-insns"))) void gemv_t(kernel_inttype m, kernel_inttype n, R alpha, const R* a, kernel_inttype lda, const R* x, R* y) {
    auto output = [&](R& yj, R dot) ZINTU_KERNEL_LAMBDA {
        if constexpr (BetaZero) yj = alpha * dot;
        else yj = vec<R>::fma(yj, alpha, dot);
    };
    kernel_inttype j = 0;
    for (; j + Cols <= n; j += Cols) {
        const R* col[Cols];
        unroll<Cols>([&](auto c) ZINTU_KERNEL_LAMBDA { col[c] = a + (j + c) * lda; });
        R sum[Cols];
        column_dots<R, Cols, Prefetch>(m, col, x, sum);
        unroll<Cols>([&](auto c) ZINTU_KERNEL_LAMBDA {
            prefetch<prefetch_plan::standard>(col[c] + Cols * lda, 0);
            output(y[j + c], sum[c]);
        });
    }
    for (; j < n; ++j) {
        const R* const col = a + j * lda;
        R sum;
        column_dots<R, 1, false>(m, &col, x, &sum);
        prefetch<prefetch_plan::standard>(col + lda, 0);
        output(y[j], sum);
    }
}

template <class R, int Cols>
void gemv_t_kernel(kernel_inttype m, kernel_inttype n, R alpha, const R* a, kernel_inttype lda, const R* x, R beta,
                   R* y) {
    const bool far = m > 200, store = beta == R(0);
    if (far) {
        if (store) gemv_t<R, Cols, true, true>(m, n, alpha, a, lda, x, y);
        else gemv_t<R, Cols, true, false>(m, n, alpha, a, lda, x, y);
    } else {
        if (store) gemv_t<R, Cols, false, true>(m, n, alpha, a, lda, x, y);
        else gemv_t<R, Cols, false, false>(m, n, alpha, a, lda, x, y);
    }
}

template <class R>
void gemv_n_kernel(kernel_inttype m, kernel_inttype n, const R* a, kernel_inttype lda, const R* x, R* y) {
    if (m > 6000) gemv_n<R, true>(m, n, a, lda, x, y);
    else gemv_n<R, false>(m, n, a, lda, x, y);
}

}  // namespace

extern "C" {

void sgemv_n_neon_kernel(kernel_inttype m, kernel_inttype n, float, const float* a, kernel_inttype lda,
                         const float* x, kernel_inttype, float, float* y, kernel_inttype) {
    gemv_n_kernel<float>(m, n, a, lda, x, y);
}
void dgemv_n_neon_kernel(kernel_inttype m, kernel_inttype n, double, const double* a, kernel_inttype lda,
                         const double* x, kernel_inttype, double, double* y, kernel_inttype) {
    gemv_n_kernel<double>(m, n, a, lda, x, y);
}
void sgemv_t_neon_kernel(kernel_inttype m, kernel_inttype n, float alpha, const float* a, kernel_inttype lda,
                         const float* x, kernel_inttype, float beta, float* y, kernel_inttype) {
    gemv_t_kernel<float, 14>(m, n, alpha, a, lda, x, beta, y);
}
void dgemv_t_neon_kernel_serial(kernel_inttype m, kernel_inttype n, double alpha, const double* a,
                                kernel_inttype lda, const double* x, kernel_inttype, double beta, double* y,
                                kernel_inttype) {
    gemv_t_kernel<double, 14>(m, n, alpha, a, lda, x, beta, y);
}
void dgemv_t_neon_kernel_parallel(kernel_inttype m, kernel_inttype n, double alpha, const double* a,
                                  kernel_inttype lda, const double* x, kernel_inttype, double beta, double* y,
                                  kernel_inttype) {
    gemv_t_kernel<double, 8>(m, n, alpha, a, lda, x, beta, y);
}

}
