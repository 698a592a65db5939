// The unrolled single-complex kernels for op(A) = A^H, op(B) = B^H: the entry, its dispatcher and
// the 64 instances.
#include "unrolled/cgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_CGEMM_UNROLLED_ENTRY(C, C)

}  // namespace zintu::gemm
