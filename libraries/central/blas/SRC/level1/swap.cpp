// Exchange of two vectors: sswap_, dswap_, cswap_, zswap_ (the unit swap, with the hooks and
// getters of the unit swap_spec, swap.h).
//
// One body for every target. The getter gives the unit-stride kernel for incx = incy = 1 and
// nothing otherwise; every other pair of increments is handled here, with the meaning of the n
// exchanges done one after the other in logical order:
// - both increments zero: x[0] and y[0] trade places once when n is odd;
// - one increment zero (the shift): the fixed element takes the other vector's logical last
//   element, that vector moves up by one place from its far end, and the old fixed element
//   enters at its logical first element;
// - both nonzero: the starts move to the logical first elements and the pairs are exchanged in
//   logical order.
#include <complex>
#include <utility>

#include "level1/swap.h"
#include "level1/level1_frame.h"
#include "zintu/blas.h"

#define ZINTU_SWAP_SPEC(p, T)                                                                         \
    int zintu_##p##swap_get_num_threads(kernel_inttype, kernel_inttype, kernel_inttype) {             \
        return 1;                                                                                     \
    }                                                                                                 \
    swap_kernel_t<T>* zintu_##p##swap_get_kernel(kernel_inttype incx, kernel_inttype incy) {           \
        return incx == 1 && incy == 1 ? &p##swap_kernel : nullptr;                                    \
    }
extern "C" {
ZINTU_LEVEL1_TYPES(ZINTU_SWAP_SPEC)
}
#undef ZINTU_SWAP_SPEC

namespace {

// fixed[0] and the n logical elements of v (from its logical first element, step inc) after n
// exchanges of fixed[0] with v_0, v_1, ..., v_(n-1).
template <class T>
void shift(kernel_inttype n, T* fixed, T* v, kernel_inttype inc) {
    v = zintu::blas1::first_element(v, n, inc);
    const T saved = *fixed;
    *fixed = v[(n - 1) * inc];
    for (kernel_inttype i = n - 2; i >= 0; --i) v[(i + 1) * inc] = v[i * inc];
    *v = saved;
}

template <class T, int (*Hook)(kernel_inttype, kernel_inttype, kernel_inttype),
          swap_kernel_t<T>* (*Getter)(kernel_inttype, kernel_inttype)>
void swap(const int* n_, T* x, const int* incx_, T* y, const int* incy_) {
    kernel_inttype n = zintu::blas1::widen(n_);
    const kernel_inttype incx = zintu::blas1::widen(incx_), incy = zintu::blas1::widen(incy_);
    zintu::blas1::request_threads(Hook(n, incx, incy));
    swap_kernel_t<T>* kernel = Getter(incx, incy);
    n = zintu::blas1::widen(n_);
    if (n <= 0) return;
    if (kernel) return kernel(n, x, y);
    if (incx == 0 && incy == 0) {
        if (n % 2) std::swap(*x, *y);
    } else if (incx == 0) {
        shift(n, x, y, incy);
    } else if (incy == 0) {
        shift(n, y, x, incx);
    } else {
        x = zintu::blas1::first_element(x, n, incx);
        y = zintu::blas1::first_element(y, n, incy);
        for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy) std::swap(*x, *y);
    }
}

}  // namespace

#define ZINTU_SWAP_ENTRY(name, T, hook, getter)                                                               \
    void name(const int* n, T* x, const int* incx, T* y, const int* incy) {                                   \
        swap<T, hook, getter>(n, x, incx, y, incy);                                                           \
    }
extern "C" {
ZINTU_SWAP_ENTRY(sswap_, float, zintu_sswap_get_num_threads, zintu_sswap_get_kernel)
ZINTU_SWAP_ENTRY(dswap_, double, zintu_dswap_get_num_threads, zintu_dswap_get_kernel)
ZINTU_SWAP_ENTRY(cswap_, std::complex<float>, zintu_cswap_get_num_threads, zintu_cswap_get_kernel)
ZINTU_SWAP_ENTRY(zswap_, std::complex<double>, zintu_zswap_get_num_threads, zintu_zswap_get_kernel)
}
#undef ZINTU_SWAP_ENTRY
