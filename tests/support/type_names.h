// The precision letter of an element type (s, d, c, z) and the names built on it, for the test
// programs and the probes (no GoogleTest here).
#pragma once
#include <complex>
#include <string>
#include <type_traits>

namespace zintu_test {

// The argument of T's precision among s, d, c and z alternatives.
template <class T, class S, class D, class C, class Z>
constexpr auto pick(S s, D d, C c, Z z) {
    if constexpr (std::is_same_v<T, float>) return s;
    else if constexpr (std::is_same_v<T, double>) return d;
    else if constexpr (std::is_same_v<T, std::complex<float>>) return c;
    else return z;
}

template <class T>
inline constexpr char type_letter = pick<T>('s', 'd', 'c', 'z');
template <class T>
inline constexpr char type_letter_upper = pick<T>('S', 'D', 'C', 'Z');

// T's routine of a family: typed_name<double>("gemv") is "dgemv", typed_name<float>("gemv", "_")
// is "sgemv_".
template <class T>
std::string typed_name(const char* family, const char* suffix = "") {
    return type_letter<T> + (family + std::string(suffix));
}

// The name xerbla_ reports: upper_typed_name<float>("TRMV", " ") is "STRMV ".
template <class T>
std::string upper_typed_name(const char* family, const char* suffix = "") {
    return type_letter_upper<T> + (family + std::string(suffix));
}

}  // namespace zintu_test
