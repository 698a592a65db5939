// The unrolled NN kernels (A and B as stored): their instance table and entry point. The
// instances are explicit instantiations in sgemm_unrolled_NN_inner.cpp and _middle.cpp.
#include "unrolled/sgemm_unrolled_table.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(NN, unrolled_kernel_NN_nmk, unrolled_kernel_NN_nkm, 4, sgemm_unrolled_entry)

}  // namespace zintu::gemm
