// The element traits of the frame: is_complex / is_complex_v (defined once, in
// kernels/complex_traits.h, which the kernels share), the scalar tests of the quick exits (is_zero,
// is_one) and the optional conjugate conj_if. The real type of an element type is
// zintu::remove_complex (zintu/forwarders.h). Used by the level-1, level-2 and level-3 routines,
// the views, the stages and the complex product (complex_product.h).
#pragma once
#include <complex>

#include "complex_traits.h"

namespace zintu {

// Complex values compare part by part, so -0 counts as 0 and a NaN part never equals anything.
template <class T>
inline bool is_zero(const T& a) {
    if constexpr (is_complex_v<T>) return a.real() == 0 && a.imag() == 0;
    else return a == T(0);
}
template <class T>
inline bool is_one(const T& a) {
    if constexpr (is_complex_v<T>) return a.real() == 1 && a.imag() == 0;
    else return a == T(1);
}

// a, or its complex conjugate when conj is set (a sign flip of the imaginary part); real types: a.
template <class T>
inline T conj_if(const T& a, bool conj) {
    if constexpr (is_complex_v<T>) return conj ? std::conj(a) : a;
    else return a;
}

}  // namespace zintu
