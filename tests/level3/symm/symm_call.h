// The operands of one SYMM / HEMM call for the SYMM test programs (test_level3_symm.cpp,
// test_level3_symm_frame.cpp): values from a cheap linear congruential sequence, the whole
// symmetric or Hermitian matrix, the poisoned unstored triangle, and the call through any routine
// of the classic signature.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include "reference.h"
#include "triangular_options.h"

namespace zintu_test::symm {

using zc = std::complex<float>;
using zd = std::complex<double>;

template <class T>
using symm_fn = void (*)(const char*, const char*, const int*, const int*, const T*, const T*, const int*, const T*,
                         const int*, const T*, T*, const int*, int, int);

template <class T>
T conj_of(const T& v) {
    if constexpr (zintu_test::is_complex_v<T>) return T(v.real(), -v.imag());
    else return v;
}

// Values in [-1, 1) from a linear congruential sequence: cheap enough under emulation for the
// large operands of the block-edge cases.
template <class T>
std::vector<T> lcg_data(std::size_t count, std::uint32_t seed) {
    std::vector<T> v(count);
    std::uint32_t x = seed;
    const auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return real_t<T>(std::int32_t(x) >> 8) * real_t<T>(1.0 / (1 << 23));
    };
    for (auto& e : v) {
        if constexpr (zintu_test::is_complex_v<T>) {
            const real_t<T> re = next();
            e = T(re, next());
        } else {
            e = next();
        }
    }
    return v;
}

// One call: A (order ka = m for side 'L', n for 'R') with leading dimension ka + pad, B and C
// m by n with leading dimension m + pad, values in [-1, 1).
template <class T>
struct symm_call {
    char side, uplo;
    int m, n, ka, lda, ldb, ldc;
    T alpha, beta;
    std::vector<T> a, b, c;

    symm_call(char side_, char uplo_, int m_, int n_, int pad, T alpha_, T beta_, std::uint32_t seed)
        : side(side_), uplo(uplo_), m(m_), n(n_), ka(side_ == 'L' ? m_ : n_), lda(ka + pad), ldb(m_ + pad),
          ldc(m_ + pad), alpha(alpha_), beta(beta_) {
        a = lcg_data<T>(std::size_t(lda) * std::max(ka, 1), seed);
        b = lcg_data<T>(std::size_t(ldb) * std::max(n, 1), seed + 1);
        c = lcg_data<T>(std::size_t(ldc) * std::max(n, 1), seed + 2);
    }

    // A made the full symmetric or Hermitian matrix of its lower triangle (whatever uplo says):
    // the upper triangle its mirror, conjugated for a Hermitian matrix, whose diagonal is real.
    void make_whole(bool hermitian) {
        for (int j = 0; j < ka; ++j)
            for (int i = 0; i <= j; ++i) {
                const T lower = a[j + std::size_t(i) * lda];
                a[i + std::size_t(j) * lda] = i == j && hermitian ? T(std::real(lower))
                                              : hermitian         ? conj_of(lower)
                                                                  : lower;
            }
    }
    // NaN in every element that must not be read: the unstored triangle, a Hermitian diagonal's
    // imaginary parts.
    void poison(bool hermitian) {
        const real_t<T> nan = std::numeric_limits<real_t<T>>::quiet_NaN();
        for (int j = 0; j < ka; ++j)
            for (int i = 0; i < ka; ++i) {
                T& e = a[i + std::size_t(j) * lda];
                if (i == j && hermitian) {
                    if constexpr (zintu_test::is_complex_v<T>) e = T(e.real(), nan);
                } else if (!stored(uplo, i, j)) {
                    e = scalar<T>(nan, nan);
                }
            }
    }

    std::vector<T> run(symm_fn<T> f) const {
        std::vector<T> out = c;
        f(&side, &uplo, &m, &n, &alpha, a.data(), &lda, b.data(), &ldb, &beta, out.data(), &ldc, 1, 1);
        return out;
    }
};

}  // namespace zintu_test::symm
