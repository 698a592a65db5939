// The braxen target's NN driver of its single-precision small route: the depth is cut into blocks
// whose length shrinks as A's columns lie further apart, and each depth block goes whole to the
// straight-line kernel. The depth fit is braxen's table's (tuning.h beside this file).
#include "targets/braxen/sgemm_small_braxen.h"

#include <algorithm>
#include <cmath>

#include "small/small_kernels.h"
#include "targets/braxen/tuning.h"
#include "zintu_assert.h"

namespace zintu::gemm {

kernel_inttype braxen_nn_depth_block(kernel_inttype lda) {
    constexpr auto& fit = clag::spec::tuning_table<clag::spec::braxen_machine_spec>::sgemm_small_nn_depth;
    const double t = std::fma(std::log(double(lda)), fit.log_slope, fit.log_intercept);
    kernel_inttype kb = kernel_inttype(std::exp(t));
    if (kb % 4 != 0) kb = (kb & ~kernel_inttype(3)) + 4;
    return std::max<kernel_inttype>(kb, fit.least);
}

}  // namespace zintu::gemm

namespace {

// Depth blocks of kb (the last one stretched up to 1.5 kb rather than leaving a short rest); the
// first applies beta, the later ones add their partial products.
void sgemm_small_nn_mp1_braxen(zintu::zintu_trans transa, zintu::zintu_trans transb, kernel_inttype m, kernel_inttype n,
                               kernel_inttype k, float alpha, const float* A, kernel_inttype lda, const float* B,
                               kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    ZINTU_ASSERT(transa == zintu::ZINTU_NOTRANS && transb == zintu::ZINTU_NOTRANS);
    const kernel_inttype kb = zintu::gemm::braxen_nn_depth_block(lda);
    const kernel_inttype kb15 = kb + (kb >> 1);
    if (k < 1) return;
    for (kernel_inttype p = 0; p < k; p += kb) {
        const kernel_inttype rem = k - p;
        const kernel_inttype depth = rem > kb && rem <= kb15 ? rem : std::min(rem, kb);
        sgemm_small_kernel_nn_braxen(m, n, depth, alpha, A + p * lda, lda, B + p, ldb, p == 0 ? beta : 1.0f, C, ldc);
        if (depth == rem) break;
    }
}

}  // namespace

namespace zintu::gemm {

void sgemm_small_nn_braxen(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                           float alpha, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb,
                           float beta, float* C, kernel_inttype ldc) {
    sgemm_small_nn_mp1_braxen(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
}

}  // namespace zintu::gemm
