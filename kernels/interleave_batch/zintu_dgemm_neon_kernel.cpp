// The interleaved-batch matrix-multiply kernel: one element of C at a time, with the lanes of the
// chunk side by side in registers (two per NEON register, width 1 in a scalar register), and one
// fma per lane and depth step in increasing depth. The depth loop is unrolled per width; the
// single steps of the remainder come first, so the order of the sum never changes.
#include "interleave_batch/interleave_batch_kernels.h"
#include "interleave_batch/lane_block.h"

namespace zintu::interleave_batch {
namespace {

// C := t + alpha*acc with t := beta*C (widths 2 and up), or C := fma(beta, C, alpha*acc) (width 1).
template <int W>
inline void combine(const lane_block<W>& acc, double alpha, double beta, double* pc) {
    if constexpr (W == 1) {
        lane_block<1> t = acc;
        t.scale(alpha);
        t.fma(beta, lane_block<1>::load(pc));
        t.store(pc);
    } else {
        lane_block<W> t = lane_block<W>::load(pc);
        t.scale(beta);
        t.fma(alpha, acc);
        t.store(pc);
    }
}

// The chunk of W lanes with its accumulators in registers and the depth loop unrolled U times.
// UnitDepth: both inputs step by one double along the depth (one lane only), one counter indexes
// both.
template <int W, int U, bool UnitDepth>
void gemm_chunk(kernel_inttype batch_count, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                double alpha, const double* a, kernel_inttype batch_stride_a, kernel_inttype k_stride_a,
                kernel_inttype m_stride_a, const double* b, kernel_inttype batch_stride_b,
                kernel_inttype k_stride_b, kernel_inttype n_stride_b, double beta, double* c,
                kernel_inttype batch_stride_c, kernel_inttype row_stride_c, kernel_inttype col_stride_c) {
    const kernel_inttype sa = UnitDepth ? 1 : k_stride_a;
    const kernel_inttype sb = UnitDepth ? 1 : k_stride_b;
    for (kernel_inttype q = 0; q < batch_count; ++q) {
        for (kernel_inttype j = 0; j < n; ++j) {
            const double* b_col = b + q * batch_stride_b + j * n_stride_b;
            for (kernel_inttype i = 0; i < m; ++i) {
                lane_block<W> acc = lane_block<W>::zero();
                fma_chain<U>(acc, k, a + q * batch_stride_a + i * m_stride_a, sa, b_col, sb);
                combine<W>(acc, alpha, beta, c + q * batch_stride_c + i * row_stride_c + j * col_stride_c);
            }
        }
    }
}

// Any other even width up to 64: the accumulators in a local array, two lanes at a time, one
// depth step per turn.
void gemm_any_even_width(kernel_inttype width, kernel_inttype batch_count, kernel_inttype m,
                         kernel_inttype n, kernel_inttype k, double alpha, const double* a,
                         kernel_inttype batch_stride_a, kernel_inttype k_stride_a,
                         kernel_inttype m_stride_a, const double* b, kernel_inttype batch_stride_b,
                         kernel_inttype k_stride_b, kernel_inttype n_stride_b, double beta, double* c,
                         kernel_inttype batch_stride_c, kernel_inttype row_stride_c,
                         kernel_inttype col_stride_c) {
    double acc[64];
    for (kernel_inttype q = 0; q < batch_count; ++q) {
        for (kernel_inttype j = 0; j < n; ++j) {
            for (kernel_inttype i = 0; i < m; ++i) {
                for (kernel_inttype l = 0; l < width; ++l) acc[l] = 0.0;
                const double* pa = a + q * batch_stride_a + i * m_stride_a;
                const double* pb = b + q * batch_stride_b + j * n_stride_b;
                for (kernel_inttype p = 0; p < k; ++p) {
                    fma_lanes(acc, width, pa, pb);
                    pa += k_stride_a;
                    pb += k_stride_b;
                }
                double* pc = c + q * batch_stride_c + i * row_stride_c + j * col_stride_c;
                for (kernel_inttype l = 0; l < width; l += 2)
                    combine<2>(lane_block<2>::load(acc + l), alpha, beta, pc + l);
            }
        }
    }
}

}  // namespace

void dgemm_neon(kernel_inttype chunk_width, kernel_inttype batch_count, kernel_inttype m,
                kernel_inttype n, kernel_inttype k, double alpha, const double* a,
                kernel_inttype batch_stride_a, kernel_inttype k_stride_a, kernel_inttype m_stride_a,
                const double* b, kernel_inttype batch_stride_b, kernel_inttype k_stride_b,
                kernel_inttype n_stride_b, double beta, double* c, kernel_inttype batch_stride_c,
                kernel_inttype row_stride_c, kernel_inttype col_stride_c) {
    if (batch_count == 0 || n == 0 || m == 0) return;
#define ZINTU_GEMM_CHUNK(W, U, UNIT)                                                                  \
    gemm_chunk<W, U, UNIT>(batch_count, m, n, k, alpha, a, batch_stride_a, k_stride_a, m_stride_a, b, \
                           batch_stride_b, k_stride_b, n_stride_b, beta, c, batch_stride_c,           \
                           row_stride_c, col_stride_c)
    switch (chunk_width) {
    case 16: ZINTU_GEMM_CHUNK(16, 2, false); break;
    case 8: ZINTU_GEMM_CHUNK(8, 4, false); break;
    case 4: ZINTU_GEMM_CHUNK(4, 4, false); break;
    case 2: ZINTU_GEMM_CHUNK(2, 8, false); break;
    case 1:
        if (k_stride_a == 1 && k_stride_b == 1) ZINTU_GEMM_CHUNK(1, 8, true);
        else ZINTU_GEMM_CHUNK(1, 8, false);
        break;
    default:
        gemm_any_even_width(chunk_width, batch_count, m, n, k, alpha, a, batch_stride_a, k_stride_a,
                            m_stride_a, b, batch_stride_b, k_stride_b, n_stride_b, beta, c,
                            batch_stride_c, row_stride_c, col_stride_c);
        break;
    }
#undef ZINTU_GEMM_CHUNK
}

}  // namespace zintu::interleave_batch
