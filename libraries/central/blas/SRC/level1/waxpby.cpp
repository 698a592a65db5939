// WAXPBY, w := alpha*x + beta*y: the classic entry points, the per-target kernel getters (a kernel
// for three unit increments only) and thread-count hooks with their start-up bindings. Every other
// increment runs the entry's own loops.
#include "level1/level1_routines.h"
#include "zintu/blas.h"

using zintu::blas1::add;
using zintu::blas1::mul;
using zintu::blas1::per_type;

namespace {

template <class T>
waxpby_kernel_t<T>* waxpby_kernel_for(kernel_inttype incx, kernel_inttype incy, kernel_inttype incw) {
    if (incx == 1 && incy == 1 && incw == 1)
        return per_type<T>(&swaxpby_kernel, &dwaxpby_kernel, &cwaxpby_kernel, &zwaxpby_kernel);
    return nullptr;
}

// alpha*x + beta*y: fma(alpha, x, fl(beta*y)) for real types, two products and part-wise sums for
// complex ones.
template <class T>
T waxpby_value(T alpha, T x, T beta, T y) {
    if constexpr (zintu::blas1::is_complex_v<T>) return add(mul(alpha, x), mul(beta, y));
    else return std::fma(alpha, x, beta * y);
}

}  // namespace

// The per-target hooks and getters of each type, their bindings and public forwarders.
ZINTU_LEVEL1_HOOKS(ZINTU_LEVEL1_TYPES, waxpby,
                   (kernel_inttype n, kernel_inttype incx, kernel_inttype incy, kernel_inttype incw),
                   (n, incx, incy, incw))
#define ZINTU_WAXPBY_GETTER(p, T)                                                                     \
    ZINTU_LEVEL1_FUNCTION(waxpby_kernel_t<T>*, zintu_##p##waxpby_get_kernel,                          \
                          (kernel_inttype incx, kernel_inttype incy, kernel_inttype incw), (incx, incy, incw), \
                          (waxpby_kernel_for<T>(incx, incy, incw)))
ZINTU_LEVEL1_TYPES(ZINTU_WAXPBY_GETTER)
#undef ZINTU_WAXPBY_GETTER

namespace {

// Start-up group, in this order: the thread-count hooks, then the kernel getters, each s, d, c, z.
ZINTU_BIND_AT_STARTUP(zintu_swaxpby_get_num_threads_fptr, zintu_dwaxpby_get_num_threads_fptr,
                      zintu_cwaxpby_get_num_threads_fptr, zintu_zwaxpby_get_num_threads_fptr,
                      zintu_swaxpby_get_kernel_fptr, zintu_dwaxpby_get_kernel_fptr, zintu_cwaxpby_get_kernel_fptr,
                      zintu_zwaxpby_get_kernel_fptr);

template <class T>
void waxpby_entry(const int* n_p, const T* alpha_p, const T* x, const int* incx_p, const T* beta_p, const T* y,
                  const int* incy_p, T* w, const int* incw_p) {
    using namespace zintu::blas1;
    const kernel_inttype n = widen(n_p), incx = widen(incx_p), incy = widen(incy_p), incw = widen(incw_p);
    request_threads(per_type<T>(&zintu_swaxpby_get_num_threads, &zintu_dwaxpby_get_num_threads,
                                &zintu_cwaxpby_get_num_threads, &zintu_zwaxpby_get_num_threads)(n, incx, incy, incw));
    waxpby_kernel_t<T>* const kernel = per_type<T>(&zintu_swaxpby_get_kernel, &zintu_dwaxpby_get_kernel,
                                                   &zintu_cwaxpby_get_kernel, &zintu_zwaxpby_get_kernel)(incx, incy, incw);
    if (n <= 0) return;
    const T alpha = *alpha_p, beta = *beta_p;
    if (incw == 0) {
        // Only the logical last element lands; with a negative increment it is the lowest one.
        w[0] = waxpby_value(alpha, x[incx >= 0 ? (n - 1) * incx : 0], beta, y[incy >= 0 ? (n - 1) * incy : 0]);
        return;
    }
    if (kernel) return kernel(n, alpha, x, beta, y, w, incx, incy, incw);
    x = first_element(x, n, incx);
    y = first_element(y, n, incy);
    w = first_element(w, n, incw);
    if (incx == 0) {
        const T t = mul(alpha, x[0]);
        for (kernel_inttype i = 0; i < n; ++i, y += incy, w += incw) {
            if constexpr (is_complex_v<T>) *w = add(mul(beta, *y), t);
            else *w = std::fma(beta, *y, t);
        }
        return;
    }
    for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy, w += incw) *w = waxpby_value(alpha, *x, beta, *y);
}

}  // namespace

#define ZINTU_WAXPBY_ENTRY(name, T)                                                                            \
    extern "C" void name(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, const T* y, \
                         const int* incy, T* w, const int* incw) {                                             \
        waxpby_entry<T>(n, alpha, x, incx, beta, y, incy, w, incw);                                            \
    }
ZINTU_WAXPBY_ENTRY(swaxpby_, float)
ZINTU_WAXPBY_ENTRY(dwaxpby_, double)
ZINTU_WAXPBY_ENTRY(cwaxpby_, std::complex<float>)
ZINTU_WAXPBY_ENTRY(zwaxpby_, std::complex<double>)
#undef ZINTU_WAXPBY_ENTRY
