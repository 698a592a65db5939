// The unrolled NT kernels (A as stored, B transposed) with the depth innermost: the 64 instances of
// unrolled_kernel_NT_nmk<Un, Um, Uk>, factors 1 to 4, for the table in sgemm_unrolled_NT.cpp.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_NT_nmk, 4, 1)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_NT_nmk, 4, 2)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_NT_nmk, 4, 3)
ZINTU_SGEMM_UNROLLED_INSTANCES(unrolled_kernel_NT_nmk, 4, 4)

}  // namespace zintu::gemm
