// The unrolled TN kernels (A transposed, B as stored) with the depth in the middle: the 64 instances of
// unrolled_kernel_TN_nkm<Un, Um, Uk>, factors 1 to 4, for the table in sgemm_unrolled_TN.cpp.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TN_nkm, 4, 1)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TN_nkm, 4, 2)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TN_nkm, 4, 3)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TN_nkm, 4, 4)

}  // namespace zintu::gemm
