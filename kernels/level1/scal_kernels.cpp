// SCAL kernels, x := alpha*x. The unit-stride kernels scale the leading n mod B elements one at a
// time, then blocks of B elements (64 bytes) up to x + n, prefetching a fixed distance ahead of
// each block after storing it. Complex products are the four rounded products, then one
// subtraction and one addition, in the leading elements and the blocks alike. The strided kernels
// need n >= 1 and incx != 0.
#include <complex>

#include "complex_traits.h"
#include "level1/level1_support.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu::kernels;
using namespace zintu::kernels::level1;

template <class R>
ZINTU_KERNEL_INLINE void scale_complex_single(R ar, R ai, R* x) {
    const R xr = x[0], xi = x[1];
    x[0] = xr * ar - xi * ai;
    x[1] = xr * ai + xi * ar;
}

template <class R>
ZINTU_KERNEL_INLINE void scal_real(kernel_inttype n, R alpha, R* x) {
    using V = vec<R>;
    constexpr int L = V::lanes, B = 4 * L;
    R* const end = x + n;
    for (kernel_inttype lead = n % B; lead > 0; --lead, ++x) *x = *x * alpha;
    const auto a = V::dup(alpha);
    while (x != end) {
        auto v = load4(x);
        unroll<4>([&](auto i) ZINTU_KERNEL_LAMBDA { v.val[i] = V::mul(v.val[i], a); });
        store4(x, v);
        x += B;
        prefetch<prefetch_plan::standard>(x, 512 - 64);  // 512 bytes beyond the block just stored
    }
}

// Blocks of 8 single-complex or 4 double-complex elements, read as real and imaginary parts.
template <class R>
ZINTU_KERNEL_INLINE void scal_complex(kernel_inttype n, std::complex<R> alpha, std::complex<R>* x) {
    using C = vec<std::complex<R>>;
    using V = vec<R>;
    constexpr int E = V::lanes, B = 2 * E;  // elements per split load, per block
    const R ar = alpha.real(), ai = alpha.imag();
    std::complex<R>* const end = x + n;
    for (kernel_inttype lead = n % B; lead > 0; --lead, ++x) scale_complex_single(ar, ai, reinterpret_cast<R*>(x));
    const auto var = V::dup(ar), vai = V::dup(ai);
    for (; x != end; x += B) {
        unroll<2>([&](auto i) ZINTU_KERNEL_LAMBDA {
            auto v = C::load_split(x + E * i);
            const auto re = V::sub(V::mul(v.val[0], var), V::mul(v.val[1], vai));
            const auto im = V::add(V::mul(v.val[0], vai), V::mul(v.val[1], var));
            v.val[0] = re;
            v.val[1] = im;
            C::store_split(x + E * i, v);
        });
        prefetch<prefetch_plan::standard>(x, 2048);
    }
}

// One element per step at stride incx until the pointer reaches x + n*incx.
template <class T, class S>
ZINTU_KERNEL_INLINE void scal_with_inc(kernel_inttype n, S alpha, T* x, kernel_inttype incx) {
    T* const end = x + n * incx;
    do {
        if constexpr (zintu::is_complex_v<S>)
            scale_complex_single(alpha.real(), alpha.imag(), reinterpret_cast<typename S::value_type*>(x));
        else if constexpr (zintu::is_complex_v<T>)
            *x = T(x->real() * alpha, x->imag() * alpha);
        else
            *x = *x * alpha;
        x += incx;
    } while (x != end);
}

template <class T>
ZINTU_KERNEL_INLINE void scal_unit(kernel_inttype n, T alpha, T* x) {
    if constexpr (zintu::is_complex_v<T>) scal_complex(n, alpha, x);
    else scal_real(n, alpha, x);
}

}  // namespace

#define ZINTU_SCAL_KERNELS(p, T)                                                          \
    void p##scal_kernel(kernel_inttype n, T alpha, T* x, kernel_inttype) { scal_unit(n, alpha, x); } \
    void p##scal_kernel_with_inc(kernel_inttype n, T alpha, T* x, kernel_inttype incx) {  \
        scal_with_inc(n, alpha, x, incx);                                                 \
    }

extern "C" {
ZINTU_SCAL_KERNELS(s, float)
ZINTU_SCAL_KERNELS(d, double)
ZINTU_SCAL_KERNELS(c, std::complex<float>)
ZINTU_SCAL_KERNELS(z, std::complex<double>)
void csscal_kernel_with_inc(kernel_inttype n, float alpha, std::complex<float>* x, kernel_inttype incx) {
    scal_with_inc(n, alpha, x, incx);
}
void zdscal_kernel_with_inc(kernel_inttype n, double alpha, std::complex<double>* x, kernel_inttype incx) {
    scal_with_inc(n, alpha, x, incx);
}
}
