// Sums of magnitudes sasum_, dasum_, scasum_, dzasum_: the unit asum (entry points), with the
// per-target hooks and getters (the unit asum_spec) and their public stubs and start-up bindings
// (the binding unit asum_spec_chooser).
//
// The entry asks its bound thread-count hook, fetches its kernel through the bound getter with
// the raw increment, returns 0 for n <= 0 or an increment of zero or less (x is not read), takes
// the unit-stride kernel for incx = 1, and otherwise sums here: the first n mod 6 terms into p0,
// then six partial sums p0 .. p5 over groups of six, added as ((((p0+p1)+p2)+p3)+p4)+p5. The term
// of a complex element is |Re| + |Im|.
#include "level1/asum.h"

#include <cmath>

#include "level1/level1_frame.h"

namespace {

template <class T>
auto term(const T& v) {
    if constexpr (zintu::blas1::is_complex_v<T>) return std::fabs(v.real()) + std::fabs(v.imag());
    else return std::fabs(v);
}

template <class T>
auto six_sums(kernel_inttype n, const T* x, kernel_inttype incx) {
    using R = typename zintu::remove_complex<T>::type;
    R p[6] = {};
    kernel_inttype i = 0;
    for (; i < n % 6; ++i) p[0] = p[0] + term(x[i * incx]);
    if (n <= 5) return p[0];
    for (; i < n; i += 6)
        for (int j = 0; j < 6; ++j) p[j] = p[j] + term(x[(i + j) * incx]);
    return ((((p[0] + p[1]) + p[2]) + p[3]) + p[4]) + p[5];
}

template <class T>
asum_kernel_t<T>* select_kernel(kernel_inttype incx) {
    return incx == 1 ? zintu::blas1::per_type<T>(sasum_kernel, dasum_kernel, scasum_kernel, dzasum_kernel) : nullptr;
}

template <class T, int (*Hook)(kernel_inttype, kernel_inttype)>
auto asum(const int* n_, const T* x, const int* incx_) {
    using R = typename zintu::remove_complex<T>::type;
    const kernel_inttype n = zintu::blas1::widen(n_), incx = zintu::blas1::widen(incx_);
    zintu::blas1::request_threads(Hook(n, incx));
    asum_kernel_t<T>* kernel = zintu_asum_get_kernel<T>(incx);
    if (n <= 0 || incx <= 0) return R(0);
    if (kernel) return kernel(n, x, incx);
    return six_sums(n, x, incx);
}

}  // namespace

// ---- Per-target getters and hooks, their bindings and public forwarders ----------------------

#define ZINTU_ASUM_FPTR(p, T) zintu_##p##asum_get_kernel_fptr
ZINTU_LEVEL1_GETTER(ZINTU_LEVEL1_TARGETS, ZINTU_ASUM_TYPES, ZINTU_ASUM_FPTR, asum_kernel_t<T>*, zintu_asum_get_kernel,
                    (kernel_inttype incx), (incx), (select_kernel<T>(incx)))
#undef ZINTU_ASUM_FPTR

ZINTU_LEVEL1_HOOKS(ZINTU_ASUM_TYPES, asum, (kernel_inttype n, kernel_inttype incx), (n, incx))

// Start-up group, in this order: the thread-count hooks, then the getters, each s, d, sc, dz.
ZINTU_BIND_AT_STARTUP(zintu_sasum_get_num_threads_fptr, zintu_dasum_get_num_threads_fptr,
                      zintu_scasum_get_num_threads_fptr, zintu_dzasum_get_num_threads_fptr, zintu_sasum_get_kernel_fptr,
                      zintu_dasum_get_kernel_fptr, zintu_scasum_get_kernel_fptr, zintu_dzasum_get_kernel_fptr);

#define ZINTU_ASUM_ENTRY(name, T, hook)                                                                       \
    typename zintu::remove_complex<T>::type name(const int* n, const T* x, const int* incx) {                 \
        return asum<T, hook>(n, x, incx);                                                                     \
    }
extern "C" {
ZINTU_ASUM_ENTRY(sasum_, float, zintu_sasum_get_num_threads)
ZINTU_ASUM_ENTRY(dasum_, double, zintu_dasum_get_num_threads)
ZINTU_ASUM_ENTRY(scasum_, std::complex<float>, zintu_scasum_get_num_threads)
ZINTU_ASUM_ENTRY(dzasum_, std::complex<double>, zintu_dzasum_get_num_threads)
}
#undef ZINTU_ASUM_ENTRY
