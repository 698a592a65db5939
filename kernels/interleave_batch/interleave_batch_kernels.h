// SIMD kernels of the interleaved-batch interface. Every operand is interleaved: the lanes of one
// element lie in consecutive doubles, and every pointer below already points at the first lane the
// kernel works on. Strides and sizes count doubles; none is checked here.
#pragma once
#include "vector_ops.h"

namespace zintu::interleave_batch {

// C(q, i, j) := alpha * sum_p A(q, i, p) * B(q, p, j) + beta * C(q, i, j) for chunk_width
// consecutive lanes, q < batch_count, i < m, j < n, p < k, with
//   A(q, i, p) at a + q*batch_stride_a + i*m_stride_a + p*k_stride_a + lane,
//   B(q, p, j) at b + q*batch_stride_b + p*k_stride_b + j*n_stride_b + lane,
//   C(q, i, j) at c + q*batch_stride_c + i*row_stride_c + j*col_stride_c + lane.
// Every lane sums with one fma per depth step in increasing p from 0. The result is then formed as
//   width 1:      t := alpha*acc, C := fma(beta, C, t)
//   other widths: t := beta*C,    C := fma(alpha, acc, t).
// chunk_width is 1, 2, 4, 8, 16, or any other even width up to 64.
void dgemm_neon(kernel_inttype chunk_width, kernel_inttype batch_count, kernel_inttype m,
                kernel_inttype n, kernel_inttype k, double alpha, const double* a,
                kernel_inttype batch_stride_a, kernel_inttype k_stride_a, kernel_inttype m_stride_a,
                const double* b, kernel_inttype batch_stride_b, kernel_inttype k_stride_b,
                kernel_inttype n_stride_b, double beta, double* c, kernel_inttype batch_stride_c,
                kernel_inttype row_stride_c, kernel_inttype col_stride_c);

// w(j) := A(0, j) + sum_{i = 1}^{row_count - 1} v(i) * A(i, j) for every column j < col_count and
// every lane, one fma per row in increasing i (entry 0 of v is never read). A(i, j) lies at
// a + i*row_stride_a + j*col_stride_a + lane, v(i) at v + i*inc_v + lane, w(j) at w + j*inc_w + lane.
// lane_count is even and at most 64.
void dgemv_qr_neon(kernel_inttype lane_count, kernel_inttype col_count, kernel_inttype row_count,
                   const double* a, kernel_inttype row_stride_a, kernel_inttype col_stride_a,
                   const double* v, kernel_inttype inc_v, double* w, kernel_inttype inc_w);

// The same sum for any lane_count from 1 to 64, worked two lanes at a time in a local array with
// an odd last lane on its own.
void dgemv_qr_any_width(kernel_inttype lane_count, kernel_inttype col_count, kernel_inttype row_count,
                        const double* a, kernel_inttype row_stride_a, kernel_inttype col_stride_a,
                        const double* v, kernel_inttype inc_v, double* w, kernel_inttype inc_w);

// A(0, j) := fma(-tau, w(j), A(0, j)) and, for 1 <= i < row_count, A(i, j) := fma(-tau, v(i)*w(j),
// A(i, j)) (the product rounded first), for every column j < col_count and every lane; tau holds
// one value per lane, contiguous. lane_count is even.
void dger_qr_neon(kernel_inttype lane_count, kernel_inttype row_count, kernel_inttype col_count,
                  const double* tau, const double* v, kernel_inttype inc_v, const double* w,
                  kernel_inttype inc_w, double* a, kernel_inttype row_stride_a,
                  kernel_inttype col_stride_a);

}  // namespace zintu::interleave_batch
