// The unrolled TN kernels (A transposed, B as stored): their instance table and entry point. The
// instances are explicit instantiations in sgemm_unrolled_TN_inner.cpp and _middle.cpp.
#include "unrolled/sgemm_unrolled_table.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(TN, unrolled_kernel_TN_nmk, unrolled_kernel_TN_nkm, 4, sgemm_unrolled_entry)

}  // namespace zintu::gemm
