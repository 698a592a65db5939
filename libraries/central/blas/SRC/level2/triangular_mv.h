// What TRMV and TBMV share: the check of their three option letters, the letters' decoding, and the
// work copy of x (its n logical elements, contiguous, at the start of the calling thread's scratch
// buffer; every read of x goes to the copy, so the product can be written straight into x in any
// order).
#pragma once
#include <cstdint>

#include "level1/level1_frame.h"
#include "common/scratch_memory.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

// Copies the n logical elements from xs (the logical first one) with stride incx. A failed growth
// of the buffer is its fatal assertion, before anything is read or written.
template <class T>
T* take_work_copy(const T* xs, kernel_inttype n, kernel_inttype incx) {
    T* const w = get_memory<T>(static_cast<std::uint64_t>(n));
    if constexpr (!blas1::is_complex_v<T>) {
        if (incx == 1) {
            ::gecpy<T>(n, 1, xs, 0, w, 0);
            return w;
        }
    }
    for (kernel_inttype i = 0; i < n; ++i) w[i] = xs[i * incx];
    return w;
}

// The position of the first bad option letter (uplo U/L, trans N/T/C, diag U/N, either case), or 0.
inline int option_error(const char* uplo, const char* trans, const char* diag) {
    if (!lsame_(uplo, "U") && !lsame_(uplo, "L")) return 1;
    if (!lsame_(trans, "N") && !lsame_(trans, "T") && !lsame_(trans, "C")) return 2;
    if (!lsame_(diag, "U") && !lsame_(diag, "N")) return 3;
    return 0;
}

// An option letter without its case bit.
inline unsigned option_letter(const char* c) { return static_cast<unsigned char>(*c) & 0xDFu; }

}  // namespace zintu::clag
