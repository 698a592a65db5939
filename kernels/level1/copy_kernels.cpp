// COPY kernels, y := x, moving raw bits (no arithmetic touches the elements). The unit-stride
// kernels copy the leading n mod B elements one at a time, then blocks of 64 bytes (four 128-bit
// loads, then four 128-bit stores), counting n down; no prefetch. The strided kernels copy one
// element per step at the given increments.
#include <complex>
#include <cstring>

#include "level1/level1_support.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu::kernels;
using namespace zintu::kernels::level1;

template <class R>
ZINTU_KERNEL_INLINE void copy_unit(kernel_inttype n, const R* x, R* y) {
    using V = vec<R>;
    constexpr int L = V::lanes, B = 4 * L;
    for (kernel_inttype lead = n % B; lead > 0; --lead) *y++ = *x++;
    for (n -= n % B; n > 0; n -= B, x += B, y += B) {
        store4(y, load4(x));
    }
}

template <class T>
ZINTU_KERNEL_INLINE void copy_with_inc(kernel_inttype n, const T* x, kernel_inttype incx, T* y, kernel_inttype incy) {
    for (; n > 0; --n, x += incx, y += incy) std::memcpy(y, x, sizeof(T));
}

}  // namespace

#define ZINTU_COPY_KERNELS(p, T)                                                                         \
    void p##copy_kernel(kernel_inttype n, const T* x, kernel_inttype, T* y, kernel_inttype) {            \
        copy_unit(n, x, y);                                                                              \
    }                                                                                                    \
    void p##copy_kernel_with_inc(kernel_inttype n, const T* x, kernel_inttype incx, T* y, kernel_inttype incy) { \
        copy_with_inc(n, x, incx, y, incy);                                                              \
    }

extern "C" {
ZINTU_COPY_KERNELS(s, float)
ZINTU_COPY_KERNELS(d, double)
void zcopy_kernel_with_inc(kernel_inttype n, const std::complex<double>* x, kernel_inttype incx,
                           std::complex<double>* y, kernel_inttype incy) {
    copy_with_inc(n, x, incx, y, incy);
}
}
