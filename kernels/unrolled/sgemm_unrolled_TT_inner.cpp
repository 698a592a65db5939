// The unrolled TT kernels (both operands transposed) with the depth innermost: the 27 instances of
// unrolled_kernel_TT_mnk<Un, Um, Uk>, factors 1 to 3, for the table in sgemm_unrolled_TT.cpp.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TT_mnk, 3, 1)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TT_mnk, 3, 2)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TT_mnk, 3, 3)

}  // namespace zintu::gemm
