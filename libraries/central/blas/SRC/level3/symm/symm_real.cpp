// SYMM front ends, chain and pipelines of single and double elements, for every target tag.
#include "level3/symm/symm_frontend_impl.h"

namespace zintu::clag {
ZINTU_SYMM_FRONT_END_INSTANCES(symm, float)
ZINTU_SYMM_FRONT_END_INSTANCES(symm, double)

}  // namespace zintu::clag
