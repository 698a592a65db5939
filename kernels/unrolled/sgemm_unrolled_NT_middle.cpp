// The unrolled NT kernels (A as stored, B transposed) with the depth in the middle: the 64 instances of
// unrolled_kernel_NT_nkm<Un, Um, Uk>, factors 1 to 4, for the table in sgemm_unrolled_NT.cpp.
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_INSTANCES_F4(unrolled_kernel_NT_nkm)

}  // namespace zintu::gemm
