// The unrolled TT kernels (both operands transposed) with the depth innermost: the 9 instances of
// unrolled_kernel_TT_mnk<2, Um, Uk> (2 groups of four columns), Um and Uk 1 to 3, for the table in
// sgemm_unrolled_TT.cpp. The TT instances are the dearest to compile, so each Un has its own unit.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_TT_mnk, 3, 2)

}  // namespace zintu::gemm
