// Unit-stride AXPBY and WAXPBY kernels, w := alpha*x + beta*y (AXPBY: w is y; the conjugating
// kernels take conj(x)). Each handles the leading n mod B elements one at a time, then blocks of
// B elements (32 bytes of each vector for real types, 64 for complex ones) counted down to zero;
// no prefetching.
//   real, leading:  fl(x*alpha) + fl(y*beta)        real, blocks:  fma(y, beta, fl(x*alpha))
//   complex, every element, each step one fused operation on the previous value:
//     re = fl(xr*ar) - xi*ai + yr*br - yi*bi,  im = fl(xr*ai) + xi*ar + yr*bi + yi*br
//   conjugating: re = fl(xr*ar) + xi*ai ...,     im = fl(xr*ai) - xi*ar ...
// The AXPBY kernels take a complex beta of exactly (1, 0) as y itself: the chain then adds yr and yi
// and leaves out the products with beta's zero imaginary part.
#include <cmath>
#include <complex>

#include "vector_ops.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu::kernels;

// The chain's operations on one element (scalars) or on registers of real or imaginary parts.
template <class R>
struct chain_ops {
    using V = vec<R>;
    using VT = typename V::type;
    static ZINTU_KERNEL_INLINE VT mul(VT a, VT b) { return V::mul(a, b); }
    static ZINTU_KERNEL_INLINE VT fma(VT acc, VT a, VT b) { return V::fma(acc, a, b); }
    static ZINTU_KERNEL_INLINE VT fms(VT acc, VT a, VT b) { return V::fms(acc, a, b); }
    static ZINTU_KERNEL_INLINE R mul(R a, R b) { return a * b; }
    static ZINTU_KERNEL_INLINE R fma(R acc, R a, R b) { return std::fma(a, b, acc); }
    static ZINTU_KERNEL_INLINE R fms(R acc, R a, R b) { return std::fma(-a, b, acc); }
};

// BetaOne: beta is exactly (1, 0) and y enters as it is: the steps with beta's imaginary part are
// left out and y's parts are added (fma(y, 1, acc) is the same sum), so an infinite part of y does
// not meet a zero.
template <class R, bool Conj, bool BetaOne = false, class S>
ZINTU_KERNEL_INLINE void complex_chain(S& re, S& im, S xr, S xi, S yr, S yi, S ar, S ai, S br, S bi) {
    using O = chain_ops<R>;
    re = O::mul(xr, ar);
    im = O::mul(xr, ai);
    if constexpr (Conj) {
        re = O::fma(re, xi, ai);
        im = O::fms(im, xi, ar);
    } else {
        re = O::fms(re, xi, ai);
        im = O::fma(im, xi, ar);
    }
    if constexpr (BetaOne) {
        re = O::fma(re, yr, br);
        im = O::fma(im, yi, br);
    } else {
        re = O::fms(O::fma(re, yr, br), yi, bi);
        im = O::fma(O::fma(im, yr, bi), yi, br);
    }
}

template <class R>
ZINTU_KERNEL_INLINE void waxpby_real(kernel_inttype n, R alpha, const R* x, R beta, const R* y, R* w) {
    using V = vec<R>;
    constexpr int L = V::lanes, B = 2 * L;
    for (kernel_inttype lead = n % B; lead > 0; --lead) *w++ = *x++ * alpha + *y++ * beta;
    const auto a = V::dup(alpha), b = V::dup(beta);
    for (kernel_inttype left = n - n % B; left > 0; left -= B, x += B, y += B, w += B)
        unroll<2>([&](auto i) ZINTU_KERNEL_LAMBDA {
            V::store(w + i * L, V::fma(V::mul(V::load(x + i * L), a), V::load(y + i * L), b));
        });
}

template <class R, bool Conj, bool BetaOne>
ZINTU_KERNEL_INLINE void waxpby_complex(kernel_inttype n, std::complex<R> alpha, const std::complex<R>* x,
                                        std::complex<R> beta, const std::complex<R>* y, std::complex<R>* w) {
    using C = vec<std::complex<R>>;
    using V = vec<R>;
    constexpr int L = V::lanes, B = 2 * L;  // elements per split load, per block
    const R ar = alpha.real(), ai = alpha.imag(), br = beta.real(), bi = beta.imag();
    for (kernel_inttype lead = n % B; lead > 0; --lead, ++x, ++y, ++w) {
        R re, im;
        complex_chain<R, Conj, BetaOne>(re, im, x->real(), x->imag(), y->real(), y->imag(), ar, ai, br, bi);
        *w = {re, im};
    }
    const auto var = V::dup(ar), vai = V::dup(ai), vbr = V::dup(br), vbi = V::dup(bi);
    for (kernel_inttype left = n - n % B; left > 0; left -= B, x += B, y += B, w += B) {
        typename C::split xs[2], ys[2];
        unroll<2>([&](auto i) ZINTU_KERNEL_LAMBDA {
            xs[i] = C::load_split(x + i * L);
            ys[i] = C::load_split(y + i * L);
        });
        unroll<2>([&](auto i) ZINTU_KERNEL_LAMBDA {
            typename C::split out;
            complex_chain<R, Conj, BetaOne>(out.val[0], out.val[1], xs[i].val[0], xs[i].val[1], ys[i].val[0], ys[i].val[1],
                                   var, vai, vbr, vbi);
            C::store_split(w + i * L, out);
        });
    }
}

template <class T, bool Conj = false>
ZINTU_KERNEL_INLINE void waxpby_unit(kernel_inttype n, T alpha, const T* x, T beta, const T* y, T* w) {
    if constexpr (std::is_floating_point_v<T>) waxpby_real(n, alpha, x, beta, y, w);
    else waxpby_complex<typename T::value_type, Conj, false>(n, alpha, x, beta, y, w);
}

// AXPBY: a complex beta of exactly (1, 0) leaves y's elements as they are before alpha*x is added.
template <class T, bool Conj = false>
ZINTU_KERNEL_INLINE void axpby_unit(kernel_inttype n, T alpha, const T* x, T beta, T* y) {
    if constexpr (!std::is_floating_point_v<T>) {
        if (beta.real() == 1 && beta.imag() == 0) {
            waxpby_complex<typename T::value_type, Conj, true>(n, alpha, x, beta, y, y);
            return;
        }
    }
    waxpby_unit<T, Conj>(n, alpha, x, beta, y, y);
}

}  // namespace

#define ZINTU_AXPBY_KERNELS(p, T)                                                                            \
    void p##axpby_kernel(kernel_inttype n, T alpha, const T* x, T beta, T* y, kernel_inttype, kernel_inttype) { \
        axpby_unit(n, alpha, x, beta, y);                                                                    \
    }                                                                                                        \
    void p##waxpby_kernel(kernel_inttype n, T alpha, const T* x, T beta, const T* y, T* w, kernel_inttype,   \
                          kernel_inttype, kernel_inttype) {                                                  \
        waxpby_unit(n, alpha, x, beta, y, w);                                                                \
    }

extern "C" {
ZINTU_AXPBY_KERNELS(s, float)
ZINTU_AXPBY_KERNELS(d, double)
ZINTU_AXPBY_KERNELS(c, std::complex<float>)
ZINTU_AXPBY_KERNELS(z, std::complex<double>)
void caxpby_conj_kernel(kernel_inttype n, std::complex<float> alpha, const std::complex<float>* x,
                        std::complex<float> beta, std::complex<float>* y, kernel_inttype, kernel_inttype) {
    axpby_unit<std::complex<float>, true>(n, alpha, x, beta, y);
}
void zaxpby_conj_kernel(kernel_inttype n, std::complex<double> alpha, const std::complex<double>* x,
                        std::complex<double> beta, std::complex<double>* y, kernel_inttype, kernel_inttype) {
    axpby_unit<std::complex<double>, true>(n, alpha, x, beta, y);
}
}
