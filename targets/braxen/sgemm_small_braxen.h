// The braxen target's own part of its single-precision small route: the NN driver, which cuts
// only the depth and hands each depth block whole to the straight-line kernel, and its depth block.
// The rest of the route (the framework cases NT, TN and TT, the tuning variables and setters) is
// made in level3/small like the generic route's; braxen's table (tuning.h beside this file) names
// this driver.
#pragma once
#include "kernel_types.h"
#include "targets/transposition.h"

namespace zintu::gemm {

// C := alpha*A*B + beta*C for A and B as stored (both codes 1).
void sgemm_small_nn_braxen(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                           float alpha, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb,
                           float beta, float* C, kernel_inttype ldc);
// Depth block of the NN driver for a column stride lda of A (a multiple of 4, at least 8).
kernel_inttype braxen_nn_depth_block(kernel_inttype lda);

}  // namespace zintu::gemm
