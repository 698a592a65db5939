// Index of the first element of largest magnitude: isamax_, idamax_, icamax_, izamax_.
//
// Each entry point jumps through a pointer bound at start-up to the target's instance of
// zintu::clag::iamax, which takes the unit-stride kernel for incx = 1 and the portable fallback
// for every other increment; both give 0 for n <= 0 or incx <= 0. The fallback never chooses a
// NaN magnitude (best < m is false for NaN), so a vector of zeros and NaNs gives 1.
#include <complex>

#include "level1/iamax_kernels.h"
#include "level1/level1_frame.h"
#include "targets/targets.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu {

template <class T>
iamax_result<typename remove_complex<T>::type> iamax_fallback(kernel_inttype n, const T* x, kernel_inttype incx) {
    using R = typename remove_complex<T>::type;
    if (n <= 0 || incx <= 0) return {0, R(0)};
    R best = 0;
    kernel_inttype index = 1;
    for (kernel_inttype i = 1; i <= n; ++i) {
        const T& v = x[(i - 1) * incx];
        R m;
        if constexpr (blas1::is_complex_v<T>) m = std::fabs(v.real()) + std::fabs(v.imag());
        else m = std::fabs(v);
        if (best < m) best = m, index = i;
    }
    return {index, best};
}

namespace clag {

template <class T, class MS>
int iamax(const int* n_, const T* x, const int* incx_) {
    const kernel_inttype incx = blas1::widen(incx_), n = blas1::widen(n_);
    const auto found = incx == 1
                           ? blas1::per_type<T>(isamax_kernel, idamax_kernel, icamax_kernel, izamax_kernel)(n, x, incx)
                           : iamax_fallback<T>(n, x, incx);
    return static_cast<int>(found.index);
}

}  // namespace clag
}  // namespace zintu

// The entry points, each with its binding zintu_clag_<name>fptr to zintu::clag::iamax of the decided target.
#define ZINTU_IAMAX_ENTRY(name, T)                                                                                \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::iamax, T)>> \
        zintu_clag_##name##fptr{};                                                                                \
    extern "C" int name(const int* n, const T* x, const int* incx) {                                              \
        return zintu_clag_##name##fptr(n, x, incx);                                                               \
    }
ZINTU_IAMAX_ENTRY(isamax_, float)
ZINTU_IAMAX_ENTRY(idamax_, double)
ZINTU_IAMAX_ENTRY(icamax_, std::complex<float>)
ZINTU_IAMAX_ENTRY(izamax_, std::complex<double>)
#undef ZINTU_IAMAX_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_isamax_fptr,
                      zintu_clag_idamax_fptr, zintu_clag_icamax_fptr, zintu_clag_izamax_fptr);

#define ZINTU_IAMAX_FALLBACK(p, T)                                                                               \
    template iamax_result<zintu::remove_complex<T>::type> zintu::iamax_fallback<T>(kernel_inttype, const T*,    \
                                                                                   kernel_inttype);
ZINTU_LEVEL1_TYPES(ZINTU_IAMAX_FALLBACK)
#undef ZINTU_IAMAX_FALLBACK
