// The unrolled NT kernels (A as stored, B transposed): their instance table and entry point.
#include "level3/small/gemm_small.h"
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(NT, unrolled_kernel_NT_nmk, unrolled_kernel_NT_nkm, 4, sgemm_unrolled_entry)

}  // namespace zintu::gemm
