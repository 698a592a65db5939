// The unrolled single-complex kernels for op(A) = A^T, op(B) = B^T: the entry, its dispatcher and
// the 64 instances.
#include "unrolled/cgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_CGEMM_UNROLLED_ENTRY(T, T)

}  // namespace zintu::gemm
