// The unrolled TT kernels (both operands transposed): their instance table and entry point. The
// instances are explicit instantiations in sgemm_unrolled_TT_inner_un{1,2,3}.cpp and
// sgemm_unrolled_TT_middle_un{1,2,3}.cpp.
#include "unrolled/sgemm_unrolled_table.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(TT, unrolled_kernel_TT_mnk, unrolled_kernel_TT_mkn, 3, sgemm_unrolled_entry_TT)

}  // namespace zintu::gemm
