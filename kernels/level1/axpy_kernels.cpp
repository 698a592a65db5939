// Unit-stride AXPY kernels, y := alpha*x + y, with and without prefetching. Each handles the
// leading n mod B elements one at a time, then blocks of B elements (64 bytes of each vector):
// the leading elements round the product before adding it, the blocks fuse. The prefetching
// kernels ask for y and x 2048 bytes ahead in every block.
#include <cmath>
#include <complex>

#include "level1/level1_support.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu::kernels;
using namespace zintu::kernels::level1;

constexpr int prefetch_bytes = 2048;

template <class R, bool Prefetch>
ZINTU_KERNEL_INLINE void axpy_real(kernel_inttype n, R alpha, const R* x, R* y) {
    using V = vec<R>;
    constexpr int L = V::lanes, B = 4 * L;
    const R* const end = x + n;
    for (kernel_inttype lead = n % B; lead > 0; --lead, ++x, ++y) *y = *y + *x * alpha;
    const auto a = V::dup(alpha);
    const auto block = [&]() ZINTU_KERNEL_LAMBDA {
        prefetch<plan<Prefetch>>(x, prefetch_bytes);
        prefetch<plan<Prefetch>>(y, prefetch_bytes);
        axpy_block_advance(x, y, a);
    };
    // Blocks in pairs after an odd one, so that the end test is paid once per two blocks.
    if ((n / B) & 1) block();
    while (x != end) {
        block();
        block();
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

// The complex kernels' frame: the leading n mod B elements singly, then block(x, y) on the
// real views until x reaches its end; block(x, y) advances both pointers.
template <int B, class R, class Block>
ZINTU_KERNEL_INLINE void axpy_complex(kernel_inttype n, std::complex<R> alpha, const std::complex<R>* xc,
                                      std::complex<R>* yc, Block&& block) {
    const R ar = alpha.real(), ai = alpha.imag();
    const R* x = reinterpret_cast<const R*>(xc);
    R* y = reinterpret_cast<R*>(yc);
    const R* const end = x + 2 * n;
    for (kernel_inttype lead = n % B; lead > 0; --lead, x += 2, y += 2) axpy_complex_single(ar, ai, x, y);
    while (x != end) block(x, y);
}

// Single complex: blocks of 8, x read de-interleaved into real and imaginary parts (one four-way
// load: even elements' parts, then odd elements' parts); re = fl(xr*ar) - xi*ai,
// im = fl(xr*ai) + xi*ar (fused), then added to y.
template <bool Prefetch>
ZINTU_KERNEL_INLINE void caxpy(kernel_inttype n, std::complex<float> alpha, const std::complex<float>* x,
                               std::complex<float>* y) {
    using V = vec<float>;
    const auto var = V::dup(alpha.real()), vai = V::dup(alpha.imag());
    axpy_complex<8>(n, alpha, x, y, [&](const float*& x, float*& y) ZINTU_KERNEL_LAMBDA {
        const float32x4x4_t xv = vld4q_f32(x);
        x += 16;
        prefetch<plan<Prefetch>>(y, prefetch_bytes);
        prefetch<plan<Prefetch>>(x, prefetch_bytes);
        float32x4x4_t yv = vld4q_f32(y);
        unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA {
            const auto xr = xv.val[2 * h], xi = xv.val[2 * h + 1];
            yv.val[2 * h] = V::add(yv.val[2 * h], V::fms(V::mul(xr, var), xi, vai));
            yv.val[2 * h + 1] = V::add(yv.val[2 * h + 1], V::fma(V::mul(xr, vai), xi, var));
        });
        vst4q_f32(y, yv);
        y += 16;
    });
}

// Double complex: blocks of 4, one element per 2-lane vector: v = fl((ar, ai)*xr),
// v += (-ai, ar)*xi fused, y += v.
template <bool Prefetch>
ZINTU_KERNEL_INLINE void zaxpy(kernel_inttype n, std::complex<double> alpha, const std::complex<double>* x,
                               std::complex<double>* y) {
    using V = vec<double>;
    const V::type a = {alpha.real(), alpha.imag()}, a_rot = {-alpha.imag(), alpha.real()};
    axpy_complex<4>(n, alpha, x, y, [&](const double*& x, double*& y) ZINTU_KERNEL_LAMBDA {
        const auto xv = load4(x);
        x += 8;
        prefetch<plan<Prefetch>>(y, prefetch_bytes);
        prefetch<plan<Prefetch>>(x, prefetch_bytes);
        auto yv = load4(y);
        unroll<4>([&](auto i) ZINTU_KERNEL_LAMBDA {
            yv.val[i] = V::add(yv.val[i], V::fma_lane<1>(V::mul_lane<0>(a, xv.val[i]), a_rot, xv.val[i]));
        });
        store4(y, yv);
        y += 8;
    });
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
