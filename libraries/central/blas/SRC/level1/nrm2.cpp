// Euclidean norms snrm2_, dnrm2_, scnrm2_, dznrm2_: the unit nrm2 (entry points), with the
// thread-count hooks and per-target getter (the unit nrm2_spec) and the public getter and its
// binding (the binding unit nrm2_spec_chooser).
//
// dnrm2_ at unit stride takes dnrm2_kernel through its bound getter; every other case runs the
// one-pass scaled sum of squares here. An increment of zero or less gives 0 without reading x;
// n = 1 gives the magnitude of the element unscaled. Complex vectors count each real and each
// imaginary part as one value.
//
// The scaled sum keeps scale (largest magnitude so far), ssq (sum of squares over scale^2) and
// r = 1/scale: a value above the scale rescales ssq by (old/new)^2 and adds 1; any other nonzero
// value adds (v*r)^2 with one fused multiply-add. Two cases are mended over that recurrence:
// - a scale whose reciprocal overflows (a subnormal below 2^-1024, or 2^-128 in single
//   precision) scales by division, so tiny vectors have a finite, correct norm;
// - a NaN result of a sequence that holds an infinity and no NaN (infinity times a zero
//   reciprocal, or two infinities in one block of the kernel) becomes +infinity.
#include "level1/nrm2.h"

#include <cmath>
#include <complex>
#include <limits>

#include "level1/level1_frame.h"
#include "zintu/forwarders.h"

namespace {

using zintu::blas1::is_complex_v;

// The i-th value of the sequence: element i of a real vector, part i % 2 of element i / 2 of a
// complex one.
template <class T>
auto value(const T* x, kernel_inttype incx, kernel_inttype i) {
    if constexpr (is_complex_v<T>) {
        const auto* parts = reinterpret_cast<const typename T::value_type*>(x + (i / 2) * incx);
        return parts[i % 2];
    } else {
        return x[i * incx];
    }
}

template <class T>
constexpr kernel_inttype values_per_element = is_complex_v<T> ? 2 : 1;

template <class T>
auto scaled_norm(kernel_inttype n, const T* x, kernel_inttype incx) {
    using R = typename zintu::remove_complex<T>::type;
    R scale = 0, ssq = 0, r = 0;
    bool divide = false;  // r overflowed: scale by division
    const kernel_inttype count = n * values_per_element<T>;
    for (kernel_inttype i = 0; i < count; ++i) {
        const R v = value(x, incx, i);
        if (v == 0) continue;
        const R a = std::fabs(v);
        if (a > scale) {
            const R t = scale / a;
            ssq = std::fma(ssq * t, t, R(1));
            scale = a;
            r = R(1) / a;
            divide = std::isinf(r);
        } else {
            const R u = divide ? v / scale : v * r;
            ssq = std::fma(u, u, ssq);
        }
    }
    return scale * std::sqrt(ssq);
}

// A NaN norm of values without NaN came from infinities: the norm is +infinity.
template <class T, class R>
R infinity_if_no_nan(R norm, kernel_inttype n, const T* x, kernel_inttype incx) {
    if (!std::isnan(norm)) return norm;
    for (kernel_inttype i = 0; i < n * values_per_element<T>; ++i)
        if (std::isnan(value(x, incx, i))) return norm;
    return std::numeric_limits<R>::infinity();
}

template <class T>
auto norm(const int* n_, const T* x, const int* incx_) {
    using R = typename zintu::remove_complex<T>::type;
    const kernel_inttype n = zintu::blas1::widen(n_), incx = zintu::blas1::widen(incx_);
    zintu::blas1::request_threads(zintu::nrm2_get_num_threads<T>(n, incx));
    if constexpr (std::is_same_v<T, double>) {
        if (incx == 1) {
            if (nrm2_kernel_t* kernel = zintu_nrm2_get_kernel<double>(1, false)) {
                if (n <= 0) return 0.0;
                if (n == 1) return std::fabs(x[0]);
                return infinity_if_no_nan(kernel(n, x, 1), n, x, 1);
            }
        }
    }
    if (n <= 0 || incx <= 0) return R(0);
    if (n == 1) return std::abs(x[0]);
    return infinity_if_no_nan(scaled_norm(n, x, incx), n, x, incx);
}

}  // namespace

namespace zintu {
template <class T>
int nrm2_get_num_threads(kernel_inttype, kernel_inttype) {
    return 1;
}
#define ZINTU_NRM2_HOOK(p, T) template int nrm2_get_num_threads<T>(kernel_inttype, kernel_inttype);
ZINTU_LEVEL1_TYPES(ZINTU_NRM2_HOOK)
#undef ZINTU_NRM2_HOOK
}  // namespace zintu

template <>
nrm2_kernel_t* zintu_nrm2_get_kernel_generic<double>(kernel_inttype incx, bool) {
    return incx == 1 ? &dnrm2_kernel : nullptr;
}

namespace {
// Start-up binding: the generic getter whatever the target (the decision is still asked).
constexpr zintu::bind::binding<&zintu::bind::choose<zintu::bind::variant<
    zintu::clag::spec::generic_aarch64_machine_spec, &zintu_nrm2_get_kernel_generic<double>>>>
    zintu_nrm2_get_kernel_double_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_nrm2_get_kernel_double_fptr);
}  // namespace

template <>
nrm2_kernel_t* zintu_nrm2_get_kernel<double>(kernel_inttype incx, bool flag) {
    return zintu_nrm2_get_kernel_double_fptr(incx, flag);
}

extern "C" {
float snrm2_(const int* n, const float* x, const int* incx) { return norm(n, x, incx); }
double dnrm2_(const int* n, const double* x, const int* incx) { return norm(n, x, incx); }
float scnrm2_(const int* n, const std::complex<float>* x, const int* incx) { return norm(n, x, incx); }
double dznrm2_(const int* n, const std::complex<double>* x, const int* incx) { return norm(n, x, incx); }
}
