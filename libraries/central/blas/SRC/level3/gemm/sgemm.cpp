// Matrix-multiply front ends, chain and drivers of float elements, for every target tag
// (instances; level3_binding.cpp binds them).
#include "level3/gemm/gemm_frontend_impl.h"

namespace zintu::clag {
ZINTU_GEMM_FRONT_END_INSTANCES(gemm, float)

}  // namespace zintu::clag
