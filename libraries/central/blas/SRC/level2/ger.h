// What the rank-1 updates (GER, GERU, GERC and GERB) share: the checks of their arguments.
#pragma once
#include <algorithm>

#include "vector_ops.h"

namespace zintu::ger {

// The 1-based position of the first failing check, or 0: m < 0 (1), n < 0 (2), incx = 0 (5),
// incy = 0 (7), lda < max(1, m) (lda_position: 9 for GER, 10 for GERB).
inline int argument_error(kernel_inttype m, kernel_inttype n, kernel_inttype incx, kernel_inttype incy,
                          kernel_inttype lda, int lda_position) {
    if (m < 0) return 1;
    if (n < 0) return 2;
    if (incx == 0) return 5;
    if (incy == 0) return 7;
    if (lda < std::max<kernel_inttype>(1, m)) return lda_position;
    return 0;
}

}  // namespace zintu::ger
