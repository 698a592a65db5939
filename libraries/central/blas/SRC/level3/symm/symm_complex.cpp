// SYMM and HEMM front ends, chains and pipelines of single- and double-complex elements, for every
// target tag.
#include "level3/symm/symm_frontend_impl.h"

namespace zintu::clag {
ZINTU_SYMM_FRONT_END_INSTANCES(symm, std::complex<float>)
ZINTU_SYMM_FRONT_END_INSTANCES(symm, std::complex<double>)
ZINTU_SYMM_FRONT_END_INSTANCES(hemm, std::complex<float>)
ZINTU_SYMM_FRONT_END_INSTANCES(hemm, std::complex<double>)

}  // namespace zintu::clag
