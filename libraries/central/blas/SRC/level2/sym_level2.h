// What the symmetric and Hermitian level-2 routines share: the option test of their uplo
// argument, the argument-error report, the beta pass over y and the complex helpers of the
// Hermitian forms.
//
// Vector starts are formed in 64 bits from the sign-extended arguments, so a span
// (n - 1) * |inc| beyond the 32-bit range still lands on the caller's logical first element.
#pragma once
#include <complex>
#include <cstring>

#include "complex_product.h"
#include "level1/level1_frame.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag::sym {

// uplo names a triangle ("U" or "L", either case).
inline bool uplo_valid(const char* uplo) { return lsame_(uplo, "U") || lsame_(uplo, "L"); }
// The first character with bit 0x20 cleared is 'L'.
inline bool lower(const char* uplo) { return (*uplo & ~0x20) == 'L'; }

// Reports the 1-based position info of the first invalid argument as name (six characters).
inline void report(const char* name, int info) { xerbla_(name, &info, 6); }

// The beta passes over the n elements of y from the logical first element y0 with increment incy.
// A zero beta stores zeros, so the old contents (NaN and infinities included) do not survive;
// multiplying by beta is one product per element, a complex beta of exactly one leaving y as it is
// (scalar_product). SYMV multiplies only when beta is not zero; GBMV, HEMV, SBMV and HBMV
// multiply the zeros again.
enum class after_zero { keep, multiply };

template <class T>
void beta_pass(kernel_inttype n, const T& beta, T* y0, kernel_inttype incy, after_zero then) {
    if (n <= 0) return;
    const bool zero = blas1::is_zero(beta);
    if (zero) {
        if (incy == 1) {
            if constexpr (blas1::is_complex_v<T>) std::memset(static_cast<void*>(y0), 0, sizeof(T) * n);
            else geset<T>(T(0), n, 1, y0, n);
        } else {
            for (kernel_inttype i = 0; i < n; ++i) y0[i * incy] = T(0);
        }
        if (then == after_zero::keep) return;
    }
    for (kernel_inttype i = 0; i < n; ++i) y0[i * incy] = scalar_product(beta, y0[i * incy]);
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
