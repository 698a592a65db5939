// The unrolled NN kernels (A and B as stored) with the depth innermost: the 64 instances of
// unrolled_kernel_NN_nmk<Un, Um, Uk>, factors 1 to 4, for the table in sgemm_unrolled_NN.cpp.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES_F4(unrolled_kernel_NN_nmk)

}  // namespace zintu::gemm
