// The unrolled TN kernels (A transposed, B as stored): their instance table and entry point.
#include "level3/small/gemm_small.h"
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(TN, unrolled_kernel_TN_nmk, unrolled_kernel_TN_nkm, 4, sgemm_unrolled_entry)

}  // namespace zintu::gemm
