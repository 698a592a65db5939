// AXPBY, y := alpha*x + beta*y: the classic entry points, the OpenBLAS-signature adaptors, the
// per-target kernel getters and thread-count hooks with their start-up bindings, and the portable
// kernels for increments other than (1, 1) (the units axpby_spec and axpby_spec_chooser). GBMV,
// GERB, TRMV, TBMV, SYMV and HEMV fetch their column kernels from zintu_axpby_get_kernel.
#include "level1/level1_routines.h"
#include "zintu/blas.h"
#include "zintu_assert.h"

using zintu::blas1::add;
using zintu::blas1::mul;
using zintu::blas1::per_type;

// ---- Portable kernels -------------------------------------------------------------------------
// Real types: fl(p) is a product rounded on its own, every other step one fused multiply-add.
// Complex types: products with the recovering complex product, sums part by part; a beta of
// exactly (1, 0) leaves y's element as it is (scalar_product), so (inf, 0) keeps its zero partner.

namespace zintu {

// y[0] := alpha*x[0] + beta*y[0], n times; y[0] is written back also for n <= 0.
template <class T>
void axpby_inc00(kernel_inttype n, T alpha, const T* x, T beta, T* y, kernel_inttype, kernel_inttype) {
    const T t = mul(alpha, x[0]);
    T v = y[0];
    for (kernel_inttype i = 0; i < n; ++i) {
        if constexpr (blas1::is_complex_v<T>) v = add(scalar_product(beta, v), t);
        else v = std::fma(beta, v, t);
    }
    y[0] = v;
}

// y[i] := beta*y[i] + t with t = alpha*x[0] formed once.
template <class T>
void axpby_incx0(kernel_inttype n, T alpha, const T* x, T beta, T* y, kernel_inttype, kernel_inttype incy) {
    const T t = mul(alpha, x[0]);
    for (kernel_inttype i = 0; i < n; ++i, y += incy) {
        if constexpr (blas1::is_complex_v<T>) *y = add(scalar_product(beta, *y), t);
        else *y = std::fma(*y, beta, t);
    }
}

// The running value of y[0] stays in a register and is stored once (also for n <= 0).
template <class T>
void axpby_incy0(kernel_inttype n, T alpha, const T* x, T beta, T* y, kernel_inttype incx, kernel_inttype) {
    T v = y[0];
    for (kernel_inttype i = 0; i < n; ++i, x += incx) {
        if constexpr (blas1::is_complex_v<T>) v = add(scalar_product(beta, v), mul(alpha, *x));
        else v = std::fma(alpha, *x, beta * v);
    }
    y[0] = v;
}

template <class T>
void axpby_inc_else(kernel_inttype n, T alpha, const T* x, T beta, T* y, kernel_inttype incx, kernel_inttype incy) {
    for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy) {
        if constexpr (blas1::is_complex_v<T>) *y = add(scalar_product(beta, *y), mul(alpha, *x));
        else *y = std::fma(alpha, *x, beta * *y);
    }
}

// Any increments, zeros included; alpha*conj(x) is formed for every element.
template <class T>
void axpby_conj_inc_else(kernel_inttype n, T alpha, const T* x, T beta, T* y, kernel_inttype incx,
                         kernel_inttype incy) {
    for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy) *y = add(scalar_product(beta, *y), mul(alpha, std::conj(*x)));
}

}  // namespace zintu

// ---- The getters' choice (real types ignore conj) ---------------------------------------------

namespace {
template <class T>
axpby_kernel_t<T>* axpby_kernel_for(kernel_inttype incx, kernel_inttype incy, bool conj) {
    const bool unit = incx == 1 && incy == 1;
    if constexpr (zintu::blas1::is_complex_v<T>) {
        if (conj)
            return unit ? per_type<T>(nullptr, nullptr, &caxpby_conj_kernel, &zaxpby_conj_kernel)
                        : &zintu::axpby_conj_inc_else<T>;
    }
    if (unit) return per_type<T>(&saxpby_kernel, &daxpby_kernel, &caxpby_kernel, &zaxpby_kernel);
    if (incx == 0 && incy == 0) return &zintu::axpby_inc00<T>;
    if (incx == 0) return &zintu::axpby_incx0<T>;
    if (incy == 0) return &zintu::axpby_incy0<T>;
    return &zintu::axpby_inc_else<T>;
}
}  // namespace

// ---- Per-target getters and hooks, their bindings and public forwarders ------------------------

#define ZINTU_AXPBY_FPTR(p, T) zintu_##p##axpby_get_kernel_fptr
ZINTU_LEVEL1_GETTER(ZINTU_LEVEL1_TARGETS, ZINTU_LEVEL1_TYPES, ZINTU_AXPBY_FPTR, axpby_kernel_t<T>*,
                    zintu_axpby_get_kernel, (kernel_inttype incx, kernel_inttype incy, bool conj),
                    (incx, incy, conj), (axpby_kernel_for<T>(incx, incy, conj)))
#undef ZINTU_AXPBY_FPTR

ZINTU_LEVEL1_HOOKS(ZINTU_LEVEL1_TYPES, axpby, (kernel_inttype n, kernel_inttype incx, kernel_inttype incy), (n, incx, incy))

// Start-up group, in this order: the thread-count hooks, then the kernel getters, each s, d, c, z.
ZINTU_BIND_AT_STARTUP(zintu_saxpby_get_num_threads_fptr, zintu_daxpby_get_num_threads_fptr,
                      zintu_caxpby_get_num_threads_fptr, zintu_zaxpby_get_num_threads_fptr,
                      zintu_saxpby_get_kernel_fptr, zintu_daxpby_get_kernel_fptr, zintu_caxpby_get_kernel_fptr,
                      zintu_zaxpby_get_kernel_fptr);

#define ZINTU_AXPBY_INSTANCES(p, T)                                                                           \
    template void zintu::axpby_inc00<T>(kernel_inttype, T, const T*, T, T*, kernel_inttype, kernel_inttype);    \
    template void zintu::axpby_incx0<T>(kernel_inttype, T, const T*, T, T*, kernel_inttype, kernel_inttype);    \
    template void zintu::axpby_incy0<T>(kernel_inttype, T, const T*, T, T*, kernel_inttype, kernel_inttype);    \
    template void zintu::axpby_inc_else<T>(kernel_inttype, T, const T*, T, T*, kernel_inttype, kernel_inttype);
ZINTU_LEVEL1_TYPES(ZINTU_AXPBY_INSTANCES)
#undef ZINTU_AXPBY_INSTANCES
template void zintu::axpby_conj_inc_else<std::complex<float>>(kernel_inttype, std::complex<float>,
                                                              const std::complex<float>*, std::complex<float>,
                                                              std::complex<float>*, kernel_inttype, kernel_inttype);
template void zintu::axpby_conj_inc_else<std::complex<double>>(kernel_inttype, std::complex<double>,
                                                               const std::complex<double>*, std::complex<double>,
                                                               std::complex<double>*, kernel_inttype, kernel_inttype);

// ---- The routine ------------------------------------------------------------------------------

namespace zintu::axpby {

// Quick exits (alpha = 0 scales y by beta through SCAL, beta = 1 is AXPY), the start moves and the
// kernel call. The thread count is not used.
template <class T>
void do_axpby(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T beta, T* y, kernel_inttype incy,
              int /*threads*/, axpby_kernel_t<T>* kernel) {
    if (n <= 0) return;
    if (blas1::is_zero(alpha)) return clag::scal_run<T, T>(n, beta, y, incy);
    if (blas1::is_one(beta)) return axpy::axpy<T>(n, alpha, x, incx, y, incy);
    ZINTU_ASSERT(kernel != nullptr);
    kernel(n, alpha, blas1::first_element(x, n, incx), beta, blas1::first_element(y, n, incy), incx, incy);
}

template <class T>
void axpby(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T beta, T* y, kernel_inttype incy) {
    const int threads = per_type<T>(&zintu_saxpby_get_num_threads, &zintu_daxpby_get_num_threads,
                                    &zintu_caxpby_get_num_threads, &zintu_zaxpby_get_num_threads)(n, incx, incy);
    blas1::request_threads(threads);
    axpby_kernel_t<T>* const kernel = zintu_axpby_get_kernel<T>(incx, incy, false);
    do_axpby(n, alpha, x, incx, beta, y, incy, threads, kernel);
}

}  // namespace zintu::axpby

// ---- Entry points and adaptors ----------------------------------------------------------------

using zintu::blas1::lowest_address;
using zintu::blas1::widen;

#define ZINTU_AXPBY_ENTRY(name, T)                                                                            \
    template void zintu::axpby::axpby<T>(kernel_inttype, T, const T*, kernel_inttype, T, T*, kernel_inttype); \
    extern "C" void name(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y,      \
                         const int* incy) {                                                                   \
        zintu::axpby::axpby<T>(widen(n), *alpha, x, widen(incx), *beta, y, widen(incy));                      \
    }
ZINTU_AXPBY_ENTRY(saxpby_, float)
ZINTU_AXPBY_ENTRY(daxpby_, double)
ZINTU_AXPBY_ENTRY(caxpby_, std::complex<float>)
ZINTU_AXPBY_ENTRY(zaxpby_, std::complex<double>)
#undef ZINTU_AXPBY_ENTRY

// The adaptors receive the logical first element; SCAL and AXPY get the lowest address, the kernel
// the caller's pointers. Sizes stay in 64 bits.
namespace {
template <class T>
int axpby_adaptor(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T beta, T* y, kernel_inttype incy) {
    zintu::axpby::axpby<T>(n, alpha, lowest_address(x, n, incx), incx, beta, lowest_address(y, n, incy), incy);
    return 0;
}
}  // namespace

extern "C" {
int saxpby_k(kernel_inttype n, float alpha, const float* x, kernel_inttype incx, float beta, float* y,
             kernel_inttype incy) {
    return axpby_adaptor(n, alpha, x, incx, beta, y, incy);
}
int daxpby_k(kernel_inttype n, double alpha, const double* x, kernel_inttype incx, double beta, double* y,
             kernel_inttype incy) {
    return axpby_adaptor(n, alpha, x, incx, beta, y, incy);
}
int caxpby_k(kernel_inttype n, float alpha_r, float alpha_i, const std::complex<float>* x, kernel_inttype incx,
             float beta_r, float beta_i, std::complex<float>* y, kernel_inttype incy) {
    return axpby_adaptor(n, std::complex<float>(alpha_r, alpha_i), x, incx, std::complex<float>(beta_r, beta_i), y,
                         incy);
}
int zaxpby_k(kernel_inttype n, double alpha_r, double alpha_i, const std::complex<double>* x, kernel_inttype incx,
             double beta_r, double beta_i, std::complex<double>* y, kernel_inttype incy) {
    return axpby_adaptor(n, std::complex<double>(alpha_r, alpha_i), x, incx, std::complex<double>(beta_r, beta_i),
                         y, incy);
}
}
