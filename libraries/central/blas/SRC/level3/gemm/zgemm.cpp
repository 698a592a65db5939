// Matrix-multiply front ends, chain and drivers of std::complex<double> elements, for every target tag
// (instances; level3_binding.cpp binds them).
#include "level3/gemm/gemm_frontend_impl.h"

namespace zintu::clag {
ZINTU_GEMM_FRONT_END_INSTANCES(gemm, std::complex<double>)
ZINTU_GEMM_FRONT_END_INSTANCES(gemm3m, std::complex<double>)
}  // namespace zintu::clag
