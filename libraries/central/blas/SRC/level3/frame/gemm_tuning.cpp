// The thread grid of the packed matrix multiply (generic_gemm_get_threads), which the rows' grid
// rules of gemm_tuning.h ask.
#include "level3/frame/gemm_tuning.h"

namespace zintu::clag::spec {

std::pair<std::int64_t, std::int64_t> generic_gemm_get_threads(std::int64_t t) {
    switch (t) {
    case 14: return {2, 7};
    case 16: return {2, 8};
    case 28: return {4, 7};
    case 32: return {4, 8};
    case 56: return {7, 8};
    case 64: return {8, 8};
    default: break;
    }
    if (t % 2 != 0) return {1, t};
    return {2, t / 2};
}

}  // namespace zintu::clag::spec
