// The unrolled TT kernels (both operands transposed): their instance table and entry point.
#include "level3/small/gemm_small.h"
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(TT, unrolled_kernel_TT_mnk, unrolled_kernel_TT_mkn, 3, sgemm_unrolled_entry_TT)

}  // namespace zintu::gemm
