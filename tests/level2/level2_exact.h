// What the bit-exact level-2 test programs share (test_level2_exact_triangular.cpp,
// test_level2_exact_symmetric.cpp, test_level2_exact_gbmv.cpp): the routine names (type_names.h), the byte-for-byte
// comparison, the table of scalar cases, the typed fixture, and GEMV and the logical first element as the models call
// them. Each program runs once on the decided target and once forced to tevane_m4
// (tests/CMakeLists.txt).
//
// What the models keep from the library's own choices: a complex product whose scalar factor is
// exactly (1, 0) gives the other factor unchanged (beta*y, alpha*x_k, alpha*r and the like); GBMV
// with alpha 0 and beta 1 returns with y untouched; TRMV clears the elements of x with an infinite
// part before its panels (each gives its own product, not 0*inf), and every other old value meets
// the panels' zero beta as the square panel has it.
#pragma once
#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact_arith.h"
#include "level1_check.h"
#include "type_names.h"
#include "zintu/forwarders.h"
#include "zintu/level1.h"

namespace zintu_test::level2_exact {

namespace ex = zintu_test::exact;

// The typed fixture of the three programs (each declares its suite).
template <class T>
class Level2Exact : public ::testing::Test {};

// Every byte of the arrays (gaps of strided vectors included) equal.
template <class T>
void expect_same_bits(const std::vector<T>& got, const std::vector<T>& want, const std::string& what) {
    const std::size_t d = ex::differing(got, want);
    if (d == 0) return;
    std::size_t first = 0;
    while (std::memcmp(&got[first], &want[first], sizeof(T)) == 0) ++first;
    ADD_FAILURE() << what << ": " << d << " of " << got.size() << " elements differ (first " << first << ": got "
                  << got[first] << ", model " << want[first] << ")";
}

// ---- Scalars ------------------------------------------------------------------------------------

enum class scalars { general, alpha0, beta0, beta1, alpha1, alpha0_beta1 };
const scalars every_scalars[] = {scalars::general, scalars::alpha0, scalars::beta0,
                                 scalars::beta1,   scalars::alpha1, scalars::alpha0_beta1};

template <class T>
struct scalar_pair {
    T alpha, beta;
};

template <class T>
scalar_pair<T> alpha_beta(scalars s) {
    using R = real_t<T>;
    T alpha = T(R(0.75)), beta = T(R(-1.25));
    if constexpr (is_complex_v<T>) alpha = T(R(0.75), R(-0.5)), beta = T(R(-1.25), R(0.375));
    switch (s) {
    case scalars::general: break;
    case scalars::alpha0: alpha = T(0); break;
    case scalars::beta0: beta = T(0); break;
    case scalars::beta1: beta = T(1); break;
    case scalars::alpha1: alpha = T(1); break;
    case scalars::alpha0_beta1: alpha = T(0), beta = T(1); break;
    }
    return {alpha, beta};
}
inline std::string describe(scalars s) {
    const char* names[] = {"alpha, beta general", "alpha 0", "beta 0", "beta 1", "alpha 1", "alpha 0, beta 1"};
    return names[int(s)];
}

// ---- Services the models call as black boxes ---------------------------------------------------

// GEMV through the public entry point with the logical first element of each vector; a negative
// increment hands GEMV the element with the lowest address.
template <class T>
void gemv_call(char trans, long m, long n, T alpha, const T* a, long lda, const T* x, long incx, T beta, T* y,
               long incy) {
    const long lenx = trans == 'N' ? n : m, leny = trans == 'N' ? m : n;
    const T* xl = incx < 0 ? x + (lenx - 1) * incx : x;
    T* yl = incy < 0 ? y + (leny - 1) * incy : y;
    const int mi = int(m), ni = int(n), ld = int(lda), ix = int(incx), iy = int(incy);
    ::gemv<T>(&trans, &mi, &ni, &alpha, a, &ld, xl, &ix, &beta, yl, &iy);
}

template <class T>
T* first(std::vector<T>& v, long n, long inc) {
    return v.data() + offset(n, inc, 0);
}
template <class T>
const T* first(const std::vector<T>& v, long n, long inc) {
    return v.data() + offset(n, inc, 0);
}

}  // namespace zintu_test::level2_exact
