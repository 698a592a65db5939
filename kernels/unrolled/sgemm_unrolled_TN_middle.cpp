// The unrolled TN kernels (A transposed, B as stored) with the depth in the middle: the 64 instances of
// unrolled_kernel_TN_nkm<Un, Um, Uk>, factors 1 to 4, for the table in sgemm_unrolled_TN.cpp.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES_F4(unrolled_kernel_TN_nkm)

}  // namespace zintu::gemm
