// AXPY, y := alpha*x + y: the classic entry points, the OpenBLAS-signature adaptors, the per-target
// kernel getters and thread-count hooks with their start-up bindings, and the portable kernel for
// increments other than (1, 1) (the units axpy_spec and axpy_spec_chooser). GER, GERB, SBMV, HBMV
// and the rank updates fetch their column kernels from zintu_axpy_get_kernel.
#include "level1/level1_routines.h"
#include "zintu/blas.h"
#include "zintu_assert.h"

using zintu::blas1::per_type;

// ---- Portable kernel and the getters' choice ------------------------------------------------

namespace zintu {
// The sequential loop, element 0 first; an increment of 0 re-reads or re-writes one element.
template <class T>
void axpy_inc_else(kernel_inttype n, T alpha, const T* x, T* y, kernel_inttype incx, kernel_inttype incy) {
    for (kernel_inttype i = 0; i < n; ++i, x += incx, y += incy) *y = blas1::mul_add(alpha, *x, *y);
}
}  // namespace zintu

namespace {
template <class T, bool Prefetch>
axpy_kernel_t<T>* axpy_kernel_for(kernel_inttype incx, kernel_inttype incy) {
    if (incx == 1 && incy == 1) {
        if constexpr (Prefetch) return per_type<T>(&saxpy_kernel, &daxpy_kernel, &caxpy_kernel, &zaxpy_kernel);
        else
            return per_type<T>(&saxpy_kernel_no_prefetch, &daxpy_kernel_no_prefetch, &caxpy_kernel_no_prefetch,
                               &zaxpy_kernel_no_prefetch);
    }
    return &zintu::axpy_inc_else<T>;
}
}  // namespace

// ---- Per-target getters and hooks, their bindings and public forwarders ----------------------

#define ZINTU_AXPY_FPTR(p, T) zintu_##p##axpy_get_kernel_fptr
#define ZINTU_AXPY_NP_FPTR(p, T) zintu_##p##axpy_get_kernel_np_fptr
ZINTU_LEVEL1_GETTER(ZINTU_LEVEL1_TARGETS, ZINTU_LEVEL1_TYPES, ZINTU_AXPY_FPTR, axpy_kernel_t<T>*, zintu_axpy_get_kernel,
                    (kernel_inttype incx, kernel_inttype incy), (incx, incy), (axpy_kernel_for<T, true>(incx, incy)))
ZINTU_LEVEL1_GETTER(ZINTU_LEVEL1_TARGETS, ZINTU_LEVEL1_TYPES, ZINTU_AXPY_NP_FPTR, axpy_kernel_t<T>*,
                    zintu_axpy_get_kernel_no_prefetch, (kernel_inttype incx, kernel_inttype incy), (incx, incy),
                    (axpy_kernel_for<T, false>(incx, incy)))
#undef ZINTU_AXPY_FPTR
#undef ZINTU_AXPY_NP_FPTR

ZINTU_LEVEL1_HOOKS(ZINTU_LEVEL1_TYPES, axpy, (kernel_inttype n, kernel_inttype incx, kernel_inttype incy), (n, incx, incy))

// Start-up group, in this order: the thread-count hooks, the kernel getters, the getters without
// prefetch, each s, d, c, z.
ZINTU_BIND_AT_STARTUP(zintu_saxpy_get_num_threads_fptr, zintu_daxpy_get_num_threads_fptr,
                      zintu_caxpy_get_num_threads_fptr, zintu_zaxpy_get_num_threads_fptr,
                      zintu_saxpy_get_kernel_fptr, zintu_daxpy_get_kernel_fptr, zintu_caxpy_get_kernel_fptr,
                      zintu_zaxpy_get_kernel_fptr, zintu_saxpy_get_kernel_np_fptr, zintu_daxpy_get_kernel_np_fptr,
                      zintu_caxpy_get_kernel_np_fptr, zintu_zaxpy_get_kernel_np_fptr);

#define ZINTU_AXPY_INSTANCES(p, T) \
    template void zintu::axpy_inc_else<T>(kernel_inttype, T, const T*, T*, kernel_inttype, kernel_inttype);
ZINTU_LEVEL1_TYPES(ZINTU_AXPY_INSTANCES)
#undef ZINTU_AXPY_INSTANCES

// ---- The routine ----------------------------------------------------------------------------

namespace zintu::axpy {

// Quick exits, the start moves and the kernel call. The thread count is not used.
template <class T>
void do_axpy(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T* y, kernel_inttype incy,
             int /*threads*/, axpy_kernel_t<T>* kernel) {
    if (n <= 0 || blas1::is_zero(alpha)) return;
    ZINTU_ASSERT(kernel != nullptr);
    kernel(n, alpha, blas1::first_element(x, n, incx), blas1::first_element(y, n, incy), incx, incy);
}

template <class T>
void axpy(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T* y, kernel_inttype incy) {
    const int threads = per_type<T>(&zintu_saxpy_get_num_threads, &zintu_daxpy_get_num_threads,
                                    &zintu_caxpy_get_num_threads, &zintu_zaxpy_get_num_threads)(n, incx, incy);
    blas1::request_threads(threads);
    axpy_kernel_t<T>* const kernel = zintu_axpy_get_kernel<T>(incx, incy);
    do_axpy(n, alpha, x, incx, y, incy, threads, kernel);
}

}  // namespace zintu::axpy

// ---- Entry points and adaptors --------------------------------------------------------------

using zintu::blas1::lowest_address;
using zintu::blas1::widen;

#define ZINTU_AXPY_ENTRY(name, T)                                                                             \
    template void zintu::axpy::axpy<T>(kernel_inttype, T, const T*, kernel_inttype, T*, kernel_inttype);      \
    extern "C" void name(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy) {  \
        zintu::axpy::axpy<T>(widen(n), *alpha, x, widen(incx), y, widen(incy));                               \
    }
ZINTU_AXPY_ENTRY(saxpy_, float)
ZINTU_AXPY_ENTRY(daxpy_, double)
ZINTU_AXPY_ENTRY(caxpy_, std::complex<float>)
ZINTU_AXPY_ENTRY(zaxpy_, std::complex<double>)
#undef ZINTU_AXPY_ENTRY

// The adaptors receive the logical first element (OpenBLAS's convention); the routine takes the
// lowest address and moves back, so the kernel sees the caller's pointers. An empty call touches
// no vector, so no pointer is formed from them. Sizes stay in 64 bits.
namespace {
template <class T>
int axpy_adaptor(kernel_inttype n, T alpha, const T* x, kernel_inttype incx, T* y, kernel_inttype incy) {
    x = lowest_address(x, n, incx);
    y = lowest_address(y, n, incy);
    zintu::axpy::axpy<T>(n, alpha, x, incx, y, incy);
    return 0;
}
}  // namespace

extern "C" {
int saxpy_k(kernel_inttype n, kernel_inttype, kernel_inttype, float alpha, const float* x, kernel_inttype incx,
            float* y, kernel_inttype incy, float*, kernel_inttype) {
    return axpy_adaptor(n, alpha, x, incx, y, incy);
}
int daxpy_k(kernel_inttype n, kernel_inttype, kernel_inttype, double alpha, const double* x, kernel_inttype incx,
            double* y, kernel_inttype incy, double*, kernel_inttype) {
    return axpy_adaptor(n, alpha, x, incx, y, incy);
}
int caxpy_k(kernel_inttype n, kernel_inttype, kernel_inttype, float alpha_r, float alpha_i,
            const std::complex<float>* x, kernel_inttype incx, std::complex<float>* y, kernel_inttype incy,
            std::complex<float>*, kernel_inttype) {
    return axpy_adaptor(n, std::complex<float>(alpha_r, alpha_i), x, incx, y, incy);
}
int zaxpy_k(kernel_inttype n, kernel_inttype, kernel_inttype, double alpha_r, double alpha_i,
            const std::complex<double>* x, kernel_inttype incx, std::complex<double>* y, kernel_inttype incy,
            std::complex<double>*, kernel_inttype) {
    return axpy_adaptor(n, std::complex<double>(alpha_r, alpha_i), x, incx, y, incy);
}
}
