// SCAL, x := alpha*x: the entry points, bound at start-up to a per-target instance of scal_impl,
// which picks its kernel from the increment; the zero-increment routine and the unit-stride
// kernels of the complex-by-real forms. GEMV scales y and its alpha*x chunks through the typed
// forwarder scal; AXPBY hands its alpha = 0 case to scal_run.
#include "level1/level1_routines.h"
#include "targets/targets.h"
#include "zintu/blas.h"

using zintu::blas1::per_type;

namespace zintu {
namespace {

// x[0] multiplied by alpha n times, every intermediate rounded; stored once.
template <class T, class S>
void scal_impl_inc0(kernel_inttype n, S alpha, T* x, kernel_inttype) {
    T v = x[0];
    for (kernel_inttype i = 0; i < n; ++i) {
        if constexpr (std::is_same_v<T, S>) v = blas1::mul(alpha, v);
        else v = T(v.real() * alpha, v.imag() * alpha);
    }
    x[0] = v;
}

// The complex-by-real forms at unit stride: 2n consecutive reals.
void csscal_kernel_generic(kernel_inttype n, float alpha, std::complex<float>* x, kernel_inttype) {
    sscal_kernel(2 * n, alpha, reinterpret_cast<float*>(x), 1);
}
void zdscal_kernel_generic(kernel_inttype n, double alpha, std::complex<double>* x, kernel_inttype) {
    dscal_kernel(2 * n, alpha, reinterpret_cast<double*>(x), 1);
}

}  // namespace

namespace clag {

template <class T, class S>
void scal_run(kernel_inttype n, S alpha, T* x, kernel_inttype incx) {
    scal_kernel_t<T, S>* kernel;
    if constexpr (std::is_same_v<T, S>) {
        kernel = incx == 1   ? per_type<T>(&sscal_kernel, &dscal_kernel, &cscal_kernel, &zscal_kernel)
                 : incx == 0 ? &scal_impl_inc0<T, S>
                             : per_type<T>(&sscal_kernel_with_inc, &dscal_kernel_with_inc, &cscal_kernel_with_inc,
                                           &zscal_kernel_with_inc);
    } else {
        kernel = incx == 1   ? per_type<T>(nullptr, nullptr, &csscal_kernel_generic, &zdscal_kernel_generic)
                 : incx == 0 ? &scal_impl_inc0<T, S>
                             : per_type<T>(nullptr, nullptr, &csscal_kernel_with_inc, &zdscal_kernel_with_inc);
    }
    if (n <= 0 || blas1::is_one(alpha)) return;
    kernel(n, alpha, blas1::first_element(x, n, incx), incx);
}

// The whole routine on the classic arguments; one instance per target, all alike.
template <class T, class S, class MS>
void scal_impl(const int* n, const S* alpha, T* x, const int* incx) {
    scal_run<T, S>(blas1::widen(n), *alpha, x, blas1::widen(incx));
}

}  // namespace clag
}  // namespace zintu

// Each entry point with its binding zintu_clag_<name>fptr to zintu::clag::scal_impl of the decided target.
#define ZINTU_SCAL_ENTRY(name, T, S)                                                                                     \
    template void zintu::clag::scal_run<T, S>(kernel_inttype, S, T*, kernel_inttype);                                    \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::scal_impl, T, S)>> \
        zintu_clag_##name##fptr{};                                                                                       \
    extern "C" void name(const int* n, const S* alpha, T* x, const int* incx) {                                          \
        zintu_clag_##name##fptr(n, alpha, x, incx);                                                                      \
    }
ZINTU_SCAL_ENTRY(sscal_, float, float)
ZINTU_SCAL_ENTRY(dscal_, double, double)
ZINTU_SCAL_ENTRY(csscal_, std::complex<float>, float)
ZINTU_SCAL_ENTRY(cscal_, std::complex<float>, std::complex<float>)
ZINTU_SCAL_ENTRY(zdscal_, std::complex<double>, double)
ZINTU_SCAL_ENTRY(zscal_, std::complex<double>, std::complex<double>)
#undef ZINTU_SCAL_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, cs, c, zd, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_sscal_fptr, zintu_clag_dscal_fptr,
                      zintu_clag_csscal_fptr, zintu_clag_cscal_fptr, zintu_clag_zdscal_fptr, zintu_clag_zscal_fptr);
