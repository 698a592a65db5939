// What the rank-1 updates share: the check of their arguments, for GER, GERU and GERC (ger.cpp) and
// GERB (gerb.cpp).
#pragma once
#include <algorithm>

#include "argument_check.h"
#include "vector_ops.h"

namespace zintu::ger {

// Checks in reference order and reports the first failure under name: m < 0 (1), n < 0 (2),
// incx = 0 (5), incy = 0 (7), lda < max(1, m) (lda_position: 9 for GER, 10 for GERB). True when
// all are valid.
inline bool param_check(kernel_inttype m, kernel_inttype n, kernel_inttype incx, kernel_inttype incy,
                        kernel_inttype lda, int lda_position, const char* name) {
    int info = 0;
    if (m < 0) info = 1;
    else if (n < 0) info = 2;
    else if (incx == 0) info = 5;
    else if (incy == 0) info = 7;
    else if (lda < std::max<kernel_inttype>(1, m)) info = lda_position;
    return info == 0 || argument_error(name, info);
}

}  // namespace zintu::ger
