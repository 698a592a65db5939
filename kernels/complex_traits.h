// Whether an element type is complex: zintu::is_complex<T> and zintu::is_complex_v<T>, true for
// std::complex<R>. The library's one definition: the kernels include it here, and the frame's
// vocabulary (libraries/central/common/element_traits.h) is built on it.
#pragma once
#include <complex>
#include <type_traits>

namespace zintu {

template <class T> struct is_complex : std::false_type {};
template <class R> struct is_complex<std::complex<R>> : std::true_type {};
template <class T> inline constexpr bool is_complex_v = is_complex<T>::value;

}  // namespace zintu
