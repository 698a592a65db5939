// Internal operations of the interleaved-batch interface (layout in zintu/interleave_batch.h).
// All integers are 64-bit; nothing here checks what the entry points have already checked. The
// templates are defined, with their double instances, in interleave_batch_gemm.cpp; the QR test
// calls them directly.
#pragma once
#include "common/blas_internal.h"
#include "interleave_batch/interleave_batch_kernels.h"
#include "zintu/interleave_batch.h"

namespace zintu::interleave_batch {

// Splits the lanes into chunks of 16, 16, ..., then at most one each of 8, 4, 2 and 1 lanes, and
// multiplies every chunk over all batches with the SIMD kernel (a, b and c advanced by the
// chunk's first lane). A is read by (k_stride_a, m_stride_a), B by (k_stride_b, n_stride_b).
template <class T>
void do_gemm(kernel_inttype lane_count, kernel_inttype batch_count, kernel_inttype m, kernel_inttype n,
             kernel_inttype k, T alpha, const T* a, kernel_inttype batch_stride_a,
             kernel_inttype k_stride_a, kernel_inttype m_stride_a, const T* b,
             kernel_inttype batch_stride_b, kernel_inttype k_stride_b, kernel_inttype n_stride_b, T beta,
             T* c, kernel_inttype batch_stride_c, kernel_inttype row_stride_c,
             kernel_inttype col_stride_c);

// The batched matrix-vector product after the option letter has been decoded: checks the rest of
// the arguments, clears y when beta == 0 and runs do_gemm with one output column.
template <class T>
zintu_status gemv(kernel_inttype lane_count, kernel_inttype batch_count, zintu_trans trans,
                  kernel_inttype m, kernel_inttype n, T alpha, const T* a, kernel_inttype batch_stride_a,
                  kernel_inttype row_stride_a, kernel_inttype col_stride_a, const T* x,
                  kernel_inttype batch_stride_x, kernel_inttype inc_x, T beta, T* y,
                  kernel_inttype batch_stride_y, kernel_inttype inc_y);

// First step of applying a reflector to interleaved matrices: w(j) := A(0, j) + sum_{i >= 1}
// v(i)*A(i, j) for every column and lane (entry 0 of v counts as 1 and is not read). Rejects more
// than 64 lanes; sizes and strides are otherwise the caller's responsibility.
template <class T>
zintu_status gemv_qr(kernel_inttype lane_count, kernel_inttype col_count, kernel_inttype row_count,
                     const T* a, kernel_inttype col_stride_a, kernel_inttype row_stride_a, const T* v,
                     kernel_inttype inc_v, T* w, kernel_inttype inc_w);

}  // namespace zintu::interleave_batch
