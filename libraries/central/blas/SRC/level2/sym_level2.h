// What the symmetric and Hermitian level-2 routines (SYMV, HEMV, SBMV, HBMV, the rank updates) and
// GBMV share: the beta pass over y and the real diagonal of the Hermitian forms. Their option
// letters and argument reports are those of option_letters.h and argument_check.h.
//
// Vector starts are formed in 64 bits from the sign-extended arguments, so a span
// (n - 1) * |inc| beyond the 32-bit range still lands on the caller's logical first element.
#pragma once
#include <complex>

#include "complex_product.h"
#include "element_traits.h"
#include "level1/level1_frame.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag::sym {

// The beta passes over the n elements of y from the logical first element y0 with increment incy.
// A zero beta stores zeros, so the old contents (NaN and infinities included) do not survive;
// multiplying by beta is one product per element, a complex beta of exactly one leaving y as it is
// (the rule of scalar_product, tested once per pass). SYMV multiplies only when beta is not zero; GBMV, HEMV, SBMV and HBMV
// multiply the zeros again.
enum class after_zero { keep, multiply };

template <class T>
void beta_pass(kernel_inttype n, const T& beta, T* y0, kernel_inttype incy, after_zero then) {
    if (n <= 0) return;
    const bool zero = is_zero(beta);
    if (zero) {
        blas1::clear_vector(y0, n, incy);
        if (then == after_zero::keep) return;
    }
    // A complex beta of exactly one leaves every element as it is (a real one still multiplies).
    if constexpr (is_complex_v<T>)
        if (is_one(beta)) return;
    for (kernel_inttype i = 0; i < n; ++i) y0[i * incy] = blas1::mul(beta, y0[i * incy]);
}

// (re(a), 0): a diagonal element of a Hermitian matrix as the routines read it.
template <class T>
T real_part(const T& a) {
    if constexpr (is_complex_v<T>) return T(a.real(), 0);
    else return a;
}

}  // namespace zintu::clag::sym
