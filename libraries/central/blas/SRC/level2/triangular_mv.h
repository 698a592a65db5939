// What TRMV and TBMV share: the work copy of x (its n logical elements, contiguous, at the start
// of the calling thread's scratch buffer; every read of x goes to the copy, so the product can be
// written straight into x in any order). Included by trmv.cpp and tbmv.cpp, which check their
// option letters (uplo U/L, trans N/T/C, diag U/N) with triangular_option_error.
#pragma once
#include <cstdint>

#include "element_traits.h"
#include "level1/level1_frame.h"
#include "common/scratch_memory.h"
#include "option_letters.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

// The first invalid option letter of TRMV and TBMV as its argument position (uplo 1, trans 2,
// diag 3), or 0 when all three are valid.
inline int triangular_option_error(const char* uplo, const char* trans, const char* diag) {
    if (!uplo_valid(uplo)) return 1;
    if (!trans_valid(trans)) return 2;
    if (!diag_valid(diag)) return 3;
    return 0;
}

// Copies the n logical elements from xs (the logical first one) with stride incx. A failed growth
// of the buffer is its fatal assertion, before anything is read or written.
template <class T>
T* take_work_copy(const T* xs, kernel_inttype n, kernel_inttype incx) {
    T* const w = get_memory<T>(static_cast<std::uint64_t>(n));
    if constexpr (!is_complex_v<T>) {
        if (incx == 1) {
            ::gecpy<T>(n, 1, xs, 0, w, 0);
            return w;
        }
    }
    for (kernel_inttype i = 0; i < n; ++i) w[i] = xs[i * incx];
    return w;
}

}  // namespace zintu::clag
