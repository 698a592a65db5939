// The unrolled single-complex kernels for op(A) = A, op(B) = B^T: the entry, its dispatcher and
// the 64 instances.
#include "unrolled/cgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_CGEMM_UNROLLED_ENTRY(N, T)

}  // namespace zintu::gemm
