// What the symmetric and Hermitian level-2 routines share: the option test of their uplo
// argument, the argument-error report, the beta pass over y and the complex helpers of the
// Hermitian forms.
//
// Vector starts are formed in 64 bits from the sign-extended arguments, so a span
// (n - 1) * |inc| beyond the 32-bit range still lands on the caller's logical first element.
#pragma once
#include <complex>
#include <cstring>

#include "level1_frame.h"
#include "level1_routines.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag::sym {

// uplo names a triangle ("U" or "L", either case).
inline bool uplo_valid(const char* uplo) { return lsame_(uplo, "U") || lsame_(uplo, "L"); }
// The first character with bit 0x20 cleared is 'L'.
inline bool lower(const char* uplo) { return (*uplo & ~0x20) == 'L'; }

// Reports the 1-based position info of the first invalid argument as name (six characters).
inline void report(const char* name, int info) { xerbla_(name, &info, 6); }

// y := beta*y over n elements from the logical first element y0 with increment incy: beta 0
// stores zeros (the old contents, NaN and infinities included, do not survive), beta 1 leaves y
// as it is (a complex multiplication by one would turn an infinite part's partner into NaN),
// any other beta multiplies every element.
template <class T>
void beta_pass(kernel_inttype n, const T& beta, T* y0, kernel_inttype incy) {
    if (n <= 0) return;
    if (blas1::is_zero(beta)) {
        if (incy == 1) {
            if constexpr (blas1::is_complex_v<T>) std::memset(static_cast<void*>(y0), 0, sizeof(T) * n);
            else geset<T>(T(0), n, 1, y0, n);
        } else {
            for (kernel_inttype i = 0; i < n; ++i) y0[i * incy] = T(0);
        }
        return;
    }
    if (blas1::is_one(beta)) return;
    scal_run<T, T>(n, beta, blas1::lowest_address(y0, n, incy), incy);
}

// (re(a), 0): a diagonal element of a Hermitian matrix as the routines read it.
template <class T>
T real_part(const T& a) {
    if constexpr (blas1::is_complex_v<T>) return T(a.real(), 0);
    else return a;
}

template <class T>
T conj_if(const T& a, bool conj) {
    if constexpr (blas1::is_complex_v<T>) return conj ? std::conj(a) : a;
    else return a;
}

}  // namespace zintu::clag::sym
