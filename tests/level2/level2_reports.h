// Helpers shared by the GER / GERB and GBMV test programs: scalars by real and imaginary part, the
// routine name of an element type and the one xerbla_ report an argument error makes.
#pragma once
#include <complex>
#include <type_traits>

#include <gtest/gtest.h>

#include "reference.h"
#include "xerbla_capture.h"

namespace zintu_test {

// re + i*im for complex T, re for real T.
template <class T>
T scalar(double re, double im) {
    if constexpr (is_complex_v<T>) return T(real_t<T>(re), real_t<T>(im));
    else return T(re);
}

template <class T>
const char* letter_name(const char* s, const char* d, const char* c, const char* z) {
    return std::is_same_v<T, float> ? s : std::is_same_v<T, double> ? d : std::is_same_v<T, std::complex<float>> ? c : z;
}

inline void expect_one_report(const char* name, int position) {
    ASSERT_EQ(xerbla_calls().size(), 1u) << name << " " << position;
    EXPECT_EQ(xerbla_calls()[0].name, name);
    EXPECT_EQ(xerbla_calls()[0].info, position);
    EXPECT_EQ(xerbla_calls()[0].length, 6u);
}

}  // namespace zintu_test
