// The dot-product entry points sdot_ .. zdotc_ with their template instances and pointers (the
// binding unit clag_dot_chooser), their public kernel getters and thread-number functions (the
// binding unit dot_spec_chooser), the per-target getters (the unit dot_spec) and the strided
// fallbacks. TRMV, SYMV, HEMV, SBMV and HBMV fetch their kernels from zintu_dot_get_kernel.
//
// An entry point fetches its kernel from the getter bound to the decided target with the raw
// increments (also for n <= 0), then jumps through a second bound pointer into the instance of
// dotu_common or dotc_common of that target, which returns zero for n < 0, moves the start of a
// vector with a non-positive increment to its highest-addressed element (only when n > 0: an
// empty vector is not touched, so no pointer is formed from it) and calls the kernel. The three
// instances of every template and getter behave identically.
#include "level1/dot.h"

#include <complex>

#include "level1/level1_frame.h"
#include "targets/targets.h"
#include "zintu/blas.h"

namespace {

using zintu::blas1::is_complex_v;

// The term of one element pair in the strided loops: x*y, x*conj(y)... as named below. Real types
// fuse the product into the running sum; complex types form it with complex_product (fast form,
// Annex G when a part is NaN) and add its parts. complex_product(p, q) has real part
// fma(p_re, q_re, -(p_im*q_im)) and imaginary part fma(p_re, q_im, p_im*q_re); the runtime's product
// is symmetric in its operands, so the order below only fixes which products are fused.
enum class term {
    y_times_x,       // fma(b, c, a*d) in the imaginary part: the plain fallback
    x_times_y,       // fma(a, d, b*c): dotu_common's own loop
    y_times_conj_x,  // conjugating fallback and dotc_common's own loop
};

template <term Term, class T>
T strided_sum(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy) {
    T s{};
    for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy) {
        if constexpr (!is_complex_v<T>) {
            s = std::fma(*x, *y, s);
        } else {
            T p;
            if constexpr (Term == term::y_times_x) p = zintu::complex_product(*y, *x);
            else if constexpr (Term == term::x_times_y) p = zintu::complex_product(*x, *y);
            else p = zintu::complex_product(*y, std::conj(*x));
            s = zintu::blas1::add(s, p);
        }
    }
    return s;
}

template <class T>
dot_kernel_t<T>* select_kernel(kernel_inttype incx, kernel_inttype incy, bool conj) {
    const bool unit = incx == 1 && incy == 1;
    if constexpr (is_complex_v<T>) {
        if (conj) return unit ? zintu::blas1::per_type<T>(nullptr, nullptr, cdot_conj_kernel, zdot_conj_kernel)
                              : &zintu::dot_conj_inc_else<T>;
    }
    return unit ? zintu::blas1::per_type<T>(sdot_kernel, ddot_kernel, cdot_kernel, zdot_kernel)
                : &zintu::dot_inc_else<T>;
}

}  // namespace

namespace zintu {

template <class T>
T dot_inc_else(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy) {
    return strided_sum<term::y_times_x>(n, x, y, incx, incy);
}
template <class T>
T dot_conj_inc_else(kernel_inttype n, const T* x, const T* y, kernel_inttype incx, kernel_inttype incy) {
    return strided_sum<term::y_times_conj_x>(n, x, y, incx, incy);
}

namespace dot {

// The common routine of sdot_, ddot_, cdotu_, zdotu_ (Conj false) and cdotc_, zdotc_ (Conj true).
template <bool Conj, class T>
T dot_common(const int* n_, const T* x, const int* incx_, const T* y, const int* incy_, dot_kernel_t<T>* kernel) {
    const kernel_inttype n = blas1::widen(n_);
    if (n < 0) return T{};
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    x = blas1::first_element(x, n, incx);
    y = blas1::first_element(y, n, incy);
    if (kernel) return kernel(n, x, y, incx, incy);
    // No kernel (the getters always give one): one pass in element order.
    return strided_sum<Conj ? term::y_times_conj_x : term::x_times_y>(n, x, y, incx, incy);
}

template <class T, class R, class MS>
R dotu_common(const int* n, const T* x, const int* incx, const T* y, const int* incy, dot_kernel_t<T>* kernel) {
    return dot_common<false>(n, x, incx, y, incy, kernel);
}
template <class T, class R, class MS>
R dotc_common(const int* n, const T* x, const int* incx, const T* y, const int* incy, dot_kernel_t<T>* kernel) {
    return dot_common<true>(n, x, incx, y, incy, kernel);
}

}  // namespace dot
}  // namespace zintu

// ---- Per-target getters and thread-number functions, their bindings and public forwarders -------
// Every target of the list has its instances; they compute alike. The entry points and
// zintu_dot_get_kernel share one getter pointer per type.

#define ZINTU_DOT_TYPE_NAMES(X, ...)                                  \
    X(float, float __VA_OPT__(, ) __VA_ARGS__)                       \
    X(double, double __VA_OPT__(, ) __VA_ARGS__)                     \
    X(complex_float, std::complex<float> __VA_OPT__(, ) __VA_ARGS__) \
    X(complex_double, std::complex<double> __VA_OPT__(, ) __VA_ARGS__)
#define ZINTU_DOT_GETTER_FPTR(type, T) zintu_dot_get_kernel_##type##_fptr
#define ZINTU_DOT_THREAD_NUM_FPTR(type, T) zintu_get_dot_thread_num_##type##_fptr
ZINTU_LEVEL1_GETTER(ZINTU_TARGETS, ZINTU_DOT_TYPE_NAMES, ZINTU_DOT_GETTER_FPTR, dot_kernel_t<T>*, zintu_dot_get_kernel,
                    (kernel_inttype incx, kernel_inttype incy, bool conj), (incx, incy, conj),
                    (select_kernel<T>(incx, incy, conj)))
ZINTU_LEVEL1_GETTER(ZINTU_TARGETS, ZINTU_DOT_TYPE_NAMES, ZINTU_DOT_THREAD_NUM_FPTR, kernel_inttype,
                    zintu_get_dot_thread_num, (kernel_inttype a, kernel_inttype b), (a, b), ((void)a, b))
#undef ZINTU_DOT_GETTER_FPTR
#undef ZINTU_DOT_THREAD_NUM_FPTR
#undef ZINTU_DOT_TYPE_NAMES

namespace {

// The entry-side pointers: each routine's instance of the decided target.
template <class T>
using dotu_binding = zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::dot::dotu_common, T, T)>>;
template <class T>
using dotc_binding = zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::dot::dotc_common, T, T)>>;

constexpr dotu_binding<float> zintu_clag_sdot_fptr{};
constexpr dotu_binding<double> zintu_clag_ddot_fptr{};
constexpr dotu_binding<std::complex<float>> zintu_clag_cdotu_fptr{};
constexpr dotc_binding<std::complex<float>> zintu_clag_cdotc_fptr{};
constexpr dotu_binding<std::complex<double>> zintu_clag_zdotu_fptr{};
constexpr dotc_binding<std::complex<double>> zintu_clag_zdotc_fptr{};
// Start-up group, in this order: the scalable-vector kernel records, the entry-side pointers (per
// type the routine, then the getter), then the thread-number functions.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_sdot_fptr,
                      zintu_dot_get_kernel_float_fptr, zintu_clag_ddot_fptr, zintu_dot_get_kernel_double_fptr,
                      zintu_clag_cdotu_fptr, zintu_clag_cdotc_fptr, zintu_clag_zdotu_fptr, zintu_clag_zdotc_fptr,
                      zintu_dot_get_kernel_complex_float_fptr, zintu_dot_get_kernel_complex_double_fptr,
                      zintu_get_dot_thread_num_float_fptr, zintu_get_dot_thread_num_double_fptr,
                      zintu_get_dot_thread_num_complex_float_fptr, zintu_get_dot_thread_num_complex_double_fptr);

template <class T>
constexpr auto getter_of = zintu::blas1::per_type<T>(zintu_dot_get_kernel_float_fptr, zintu_dot_get_kernel_double_fptr,
                                                     zintu_dot_get_kernel_complex_float_fptr,
                                                     zintu_dot_get_kernel_complex_double_fptr);

}  // namespace

#define ZINTU_DOT_INSTANCES(p, T) \
    template T zintu::dot_inc_else<T>(kernel_inttype, const T*, const T*, kernel_inttype, kernel_inttype);
ZINTU_LEVEL1_TYPES(ZINTU_DOT_INSTANCES)
#undef ZINTU_DOT_INSTANCES
template std::complex<float> zintu::dot_conj_inc_else<std::complex<float>>(kernel_inttype, const std::complex<float>*,
                                                                           const std::complex<float>*, kernel_inttype,
                                                                           kernel_inttype);
template std::complex<double> zintu::dot_conj_inc_else<std::complex<double>>(kernel_inttype,
                                                                             const std::complex<double>*,
                                                                             const std::complex<double>*,
                                                                             kernel_inttype, kernel_inttype);

// Entry points: getter first (with the raw increments), then the bound common routine.
#define ZINTU_DOT_ENTRY(name, T, conj, routine)                                                               \
    T name(const int* n, const T* x, const int* incx, const T* y, const int* incy) {                          \
        dot_kernel_t<T>* kernel = getter_of<T>(zintu::blas1::widen(incx), zintu::blas1::widen(incy), conj);   \
        return routine(n, x, incx, y, incy, kernel);                                                          \
    }

extern "C" {
ZINTU_DOT_ENTRY(sdot_, float, false, zintu_clag_sdot_fptr)
ZINTU_DOT_ENTRY(ddot_, double, false, zintu_clag_ddot_fptr)
ZINTU_DOT_ENTRY(cdotu_, std::complex<float>, false, zintu_clag_cdotu_fptr)
ZINTU_DOT_ENTRY(cdotc_, std::complex<float>, true, zintu_clag_cdotc_fptr)
ZINTU_DOT_ENTRY(zdotu_, std::complex<double>, false, zintu_clag_zdotu_fptr)
ZINTU_DOT_ENTRY(zdotc_, std::complex<double>, true, zintu_clag_zdotc_fptr)
}
