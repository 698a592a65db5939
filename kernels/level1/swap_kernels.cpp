// Unit-stride exchange: the leading n mod E elements one at a time (E elements make 64 bytes),
// then blocks of 64 bytes of x and 64 bytes of y in ascending order, all eight 16-byte loads of a
// block before its eight stores, with read prefetches 512 bytes ahead of both after the stores.
// Single-complex elements move as one 8-byte word, like doubles.
#include "level1/swap_kernels.h"

#include <cstring>

namespace {

using i64 = kernel_inttype;

template <class W>
void exchange(i64 n, W* x, W* y) {
    constexpr i64 per_block = 64 / sizeof(W);
    W* const end = x + n;
    for (i64 i = n % per_block; i > 0; --i, ++x, ++y) {
        const W a = *x, b = *y;
        *x = b;
        *y = a;
    }
    for (; x != end; x += per_block, y += per_block) {
        double* xd = reinterpret_cast<double*>(x);
        double* yd = reinterpret_cast<double*>(y);
        const float64x2x4_t a = vld1q_f64_x4(xd), b = vld1q_f64_x4(yd);  // bits only
        vst1q_f64_x4(xd, b);
        vst1q_f64_x4(yd, a);
        __builtin_prefetch(reinterpret_cast<const char*>(x) + 512, 0, 3);
        __builtin_prefetch(reinterpret_cast<const char*>(y) + 512, 0, 3);
    }
}

}  // namespace

extern "C" {
void sswap_kernel(kernel_inttype n, float* x, float* y) { exchange(n, x, y); }
void dswap_kernel(kernel_inttype n, double* x, double* y) { exchange(n, x, y); }
void cswap_kernel(kernel_inttype n, std::complex<float>* x, std::complex<float>* y) {
    exchange(n, reinterpret_cast<double*>(x), reinterpret_cast<double*>(y));
}
void zswap_kernel(kernel_inttype n, std::complex<double>* x, std::complex<double>* y) { exchange(n, x, y); }
}
