// Unit-stride AXPY kernels, y := alpha*x + y, with and without prefetching. Each handles the
// leading n mod B elements one at a time, then blocks of B elements (64 bytes of each vector):
// the leading elements round the product before adding it, the blocks fuse. The prefetching
// kernels ask for y and x 2048 bytes ahead in every block.
#include <cmath>
#include <complex>

#include "gemm/tile_support.h"
#include "vector_ops.h"
#include "zintu/level1_kernels.h"

namespace {

using namespace zintu::kernels;

constexpr int prefetch_bytes = 2048;

template <bool Prefetch>
constexpr prefetch_plan plan = Prefetch ? prefetch_plan::standard : prefetch_plan::none;

template <class R, bool Prefetch>
ZINTU_KERNEL_INLINE void axpy_real(kernel_inttype n, R alpha, const R* x, R* y) {
    using V = vec<R>;
    constexpr int L = V::lanes, B = 4 * L;
    const R* const end = x + n;
    for (kernel_inttype lead = n % B; lead > 0; --lead, ++x, ++y) *y = *y + *x * alpha;
    const auto a = V::dup(alpha);
    for (; x != end; x += B, y += B) {
        prefetch<plan<Prefetch>>(y, prefetch_bytes);
        prefetch<plan<Prefetch>>(x, prefetch_bytes);
        unroll<4>([&](auto i) ZINTU_KERNEL_LAMBDA {
            V::store(y + i * L, V::fma(V::load(y + i * L), V::load(x + i * L), a));
        });
    }
}

// One leading complex element: re = fma(ar, xr, -fl(ai*xi)), im = fma(ar, xi, fl(ai*xr)), added
// to y part by part.
template <class R>
ZINTU_KERNEL_INLINE void axpy_complex_single(R ar, R ai, const R* x, R* y) {
    const R re = std::fma(ar, x[0], -(ai * x[1]));
    const R im = std::fma(ar, x[1], ai * x[0]);
    y[0] = y[0] + re;
    y[1] = y[1] + im;
}

// Single complex: blocks of 8, x de-interleaved into real and imaginary parts;
// re = fl(xr*ar) - xi*ai, im = fl(xr*ai) + xi*ar (fused), then added to y.
template <bool Prefetch>
ZINTU_KERNEL_INLINE void caxpy(kernel_inttype n, std::complex<float> alpha, const std::complex<float>* xc,
                               std::complex<float>* yc) {
    using C = vec<std::complex<float>>;
    using V = vec<float>;
    const float ar = alpha.real(), ai = alpha.imag();
    const std::complex<float>* x = xc;
    std::complex<float>* y = yc;
    const std::complex<float>* const end = x + n;
    for (kernel_inttype lead = n % 8; lead > 0; --lead, ++x, ++y)
        axpy_complex_single(ar, ai, reinterpret_cast<const float*>(x), reinterpret_cast<float*>(y));
    const auto var = V::dup(ar), vai = V::dup(ai);
    while (x != end) {
        const auto x0 = C::load_split(x), x1 = C::load_split(x + 4);
        x += 8;
        prefetch<plan<Prefetch>>(y, prefetch_bytes);
        prefetch<plan<Prefetch>>(x, prefetch_bytes);
        auto y0 = C::load_split(y), y1 = C::load_split(y + 4);
        auto update = [&](const C::split& xv, C::split& yv) ZINTU_KERNEL_LAMBDA {
            const auto re = V::fms(V::mul(xv.val[0], var), xv.val[1], vai);
            const auto im = V::fma(V::mul(xv.val[0], vai), xv.val[1], var);
            yv.val[0] = V::add(yv.val[0], re);
            yv.val[1] = V::add(yv.val[1], im);
        };
        update(x0, y0);
        update(x1, y1);
        C::store_split(y, y0);
        C::store_split(y + 4, y1);
        y += 8;
    }
}

// Double complex: blocks of 4 counted down, one element per 2-lane vector:
// v = fl((ar, ai)*xr), v += (-ai, ar)*xi fused, y += v.
template <bool Prefetch>
ZINTU_KERNEL_INLINE void zaxpy(kernel_inttype n, std::complex<double> alpha, const std::complex<double>* xc,
                               std::complex<double>* yc) {
    using V = vec<double>;
    const double ar = alpha.real(), ai = alpha.imag();
    const double* x = reinterpret_cast<const double*>(xc);
    double* y = reinterpret_cast<double*>(yc);
    for (kernel_inttype lead = n % 4; lead > 0; --lead, x += 2, y += 2) axpy_complex_single(ar, ai, x, y);
    const V::type a = {ar, ai}, a_rot = {-ai, ar};
    for (kernel_inttype left = n - n % 4; left > 0; left -= 4) {
        V::type xv[4];
        unroll<4>([&](auto i) ZINTU_KERNEL_LAMBDA { xv[i] = V::load(x + 2 * i); });
        x += 8;
        prefetch<plan<Prefetch>>(y, prefetch_bytes);
        prefetch<plan<Prefetch>>(x, prefetch_bytes);
        unroll<4>([&](auto i) ZINTU_KERNEL_LAMBDA {
            const auto v = V::fma_lane<1>(V::mul_lane<0>(a, xv[i]), a_rot, xv[i]);
            V::store(y + 2 * i, V::add(V::load(y + 2 * i), v));
        });
        y += 8;
    }
}

template <class T, bool Prefetch>
ZINTU_KERNEL_INLINE void axpy_unit(kernel_inttype n, T alpha, const T* x, T* y) {
    if constexpr (std::is_same_v<T, std::complex<float>>) caxpy<Prefetch>(n, alpha, x, y);
    else if constexpr (std::is_same_v<T, std::complex<double>>) zaxpy<Prefetch>(n, alpha, x, y);
    else axpy_real<T, Prefetch>(n, alpha, x, y);
}

}  // namespace

#define ZINTU_AXPY_KERNELS(p, T)                                                                     \
    void p##axpy_kernel(kernel_inttype n, T alpha, const T* x, T* y, kernel_inttype, kernel_inttype) { \
        axpy_unit<T, true>(n, alpha, x, y);                                                          \
    }                                                                                                \
    void p##axpy_kernel_no_prefetch(kernel_inttype n, T alpha, const T* x, T* y, kernel_inttype,     \
                                    kernel_inttype) {                                                \
        axpy_unit<T, false>(n, alpha, x, y);                                                         \
    }

extern "C" {
ZINTU_AXPY_KERNELS(s, float)
ZINTU_AXPY_KERNELS(d, double)
ZINTU_AXPY_KERNELS(c, std::complex<float>)
ZINTU_AXPY_KERNELS(z, std::complex<double>)
}
