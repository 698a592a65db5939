// The unrolled NT kernels (A as stored, B transposed): their instance table and entry point. The
// instances are explicit instantiations in sgemm_unrolled_NT_inner.cpp and _middle.cpp.
#include "unrolled/sgemm_unrolled_table.h"

namespace zintu::gemm {

ZINTU_SGEMM_UNROLLED_CASE(NT, unrolled_kernel_NT_nmk, unrolled_kernel_NT_nkm, 4, sgemm_unrolled_entry)

}  // namespace zintu::gemm
