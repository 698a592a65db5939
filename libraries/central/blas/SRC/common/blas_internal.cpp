// blas_internal: the option letter of a transposition code (trans_to_c_ptr), for the GEMM chain's
// matrix-vector step.
#include "common/blas_internal.h"

#include "zintu_assert.h"

namespace zintu {

const char* trans_to_c_ptr(zintu_trans t) {
    switch (static_cast<int>(t)) {
    case 1: return "N";
    case 2: return "T";
    case 3: return "C";
    default: ZINTU_ASSERT(false);
    }
    return nullptr;
}

}  // namespace zintu
