// Interleaved batches: many small double-precision matrices of one shape computed at once.
//
// A batch holds `lane_count` matrices (the lanes) with the same element of every lane in
// consecutive doubles. Element (i, j) of lane l in batch b lies at
//
//     base + b*batch_stride + i*row_stride + j*col_stride + l
//
// so every stride must be at least `lane_count`; a row-major batch has row_stride = cols*lane_count
// and col_stride = lane_count. The strides of an operand that is not read (A and B of a multiply
// with k = 0, where that recipe gives 0) are not checked. An interleaved vector has one position index e: base +
// b*batch_stride + e*inc + l. Sizes, strides and offsets count doubles.
//
// Every entry point returns ZINTU_STATUS_OK (also when there is nothing to do) or
// ZINTU_STATUS_BAD_ARGUMENT, in which case nothing was written. A negative size or count, or a bad
// option letter, is a bad argument even when another size is 0. They print nothing, keep no state
// and allocate nothing. A call that would write through a null output pointer is rejected.
#ifndef ZINTU_INTERLEAVE_BATCH_H
#define ZINTU_INTERLEAVE_BATCH_H

#include "zintu/api.h"
#include "zintu/status.h"

ZINTU_EXTERN_C_BEGIN

// Copies the m by n plain matrix a (element (i, j) at a[i*row_stride_a + j*col_stride_a]) into
// lane `lane` of one batch of an interleaved matrix whose batch starts at ai. Other lanes are left
// alone. Elements are moved bit for bit.
ZINTU_API zintu_status zintu_dge_interleave(int lane_count, int lane, int m, int n, const double* a,
                                            int row_stride_a, int col_stride_a, double* ai, int row_stride_ai,
                                            int col_stride_ai) ZINTU_NOEXCEPT;

// The reverse copy: lane `lane` of the interleaved batch at ai into the plain matrix a.
ZINTU_API zintu_status zintu_dge_deinterleave(int lane_count, int lane, int m, int n, double* a,
                                              int row_stride_a, int col_stride_a, const double* ai,
                                              int row_stride_ai, int col_stride_ai) ZINTU_NOEXCEPT;

// For every batch and lane: C := alpha*op(A)*op(B) + beta*C, op(A) m by k, op(B) k by n, with
// trans_a/trans_b one of 'N', 'T', 'C' (either case; 'C' acts as 'T'). At most 64 lanes. Each
// element is the in-order fused dot product of its lane; beta == 0 clears C first, so whatever C
// held (NaN included) is ignored. C must not share storage with A or B.
ZINTU_API zintu_status zintu_dgemm_interleave_batch(int lane_count, int batch_count, char trans_a, char trans_b,
                                                    int m, int n, int k, double alpha, const double* a,
                                                    int batch_stride_a, int row_stride_a, int col_stride_a,
                                                    const double* b, int batch_stride_b, int row_stride_b,
                                                    int col_stride_b, double beta, double* c,
                                                    int batch_stride_c, int row_stride_c,
                                                    int col_stride_c) ZINTU_NOEXCEPT;

// For every batch and lane: y := alpha*op(A)*x + beta*y with A stored m by n; x has n entries and
// y m entries for 'N', the other way round for 'T' and 'C'. Increments must be at least
// lane_count (there is no walking backwards). At most 64 lanes.
ZINTU_API zintu_status zintu_dgemv_interleave_batch(int lane_count, int batch_count, char trans, int m, int n,
                                                    double alpha, const double* a, int batch_stride_a,
                                                    int row_stride_a, int col_stride_a, const double* x,
                                                    int batch_stride_x, int inc_x, double beta, double* y,
                                                    int batch_stride_y, int inc_y) ZINTU_NOEXCEPT;

ZINTU_EXTERN_C_END

#endif
