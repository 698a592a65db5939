// COPY, y := x: the entry points, bound at start-up to a per-target instance of copy_impl, which
// picks its routine from the two increments; the zero-increment routines and the complex kernels,
// which travel as double-width words. GERB gathers a strided x through the typed forwarder copy.
#include <cstring>

#include "level1/level1_routines.h"
#include "targets/targets.h"
#include "zintu/blas.h"
#include "zintu_assert.h"

using zintu::blas1::per_type;

namespace zintu {
namespace {

// y[0] receives the last logical element of x (x from the adjusted start); nothing else moves.
template <class T>
void copy_impl_incy0(kernel_inttype n, const T* x, kernel_inttype incx, T* y, kernel_inttype) {
    std::memcpy(y, x + (n - 1) * incx, sizeof(T));
}

// x[0] read once and stored into every logical element of y.
template <class T>
void copy_impl_incx0(kernel_inttype n, const T* x, kernel_inttype, T* y, kernel_inttype incy) {
    T v;
    std::memcpy(&v, x, sizeof(T));
    if constexpr (sizeof(T) <= 8) {
        if (incy == 1 && n > 3) {
            // 16-byte stores of 4 singles or 2 doubles, then the rest singly.
            constexpr kernel_inttype per_store = 16 / sizeof(T);
            T block[per_store];
            for (auto& b : block) b = v;
            kernel_inttype i = 0;
            for (; i + per_store <= n; i += per_store) std::memcpy(y + i, block, 16);
            for (; i < n; ++i) std::memcpy(y + i, &v, sizeof(T));
            return;
        }
    }
    for (kernel_inttype i = 0; i < n; ++i, y += incy) std::memcpy(y, &v, sizeof(T));
}

// An 8-byte element is one double-width word.
void ccopy_kernel_generic(kernel_inttype n, const std::complex<float>* x, kernel_inttype incx,
                          std::complex<float>* y, kernel_inttype incy) {
    const double* xd = reinterpret_cast<const double*>(x);
    double* yd = reinterpret_cast<double*>(y);
    if (incx == 1 && incy == 1) dcopy_kernel(n, xd, 1, yd, 1);
    else dcopy_kernel_with_inc(n, xd, incx, yd, incy);
}

// Unit increments only: 2n doubles.
void zcopy_kernel_generic(kernel_inttype n, const std::complex<double>* x, kernel_inttype incx,
                          std::complex<double>* y, kernel_inttype incy) {
    ZINTU_ASSERT(incx == 1 && incy == 1);
    dcopy_kernel(2 * n, reinterpret_cast<const double*>(x), 1, reinterpret_cast<double*>(y), 1);
}

}  // namespace

namespace clag {

template <class T, class MS>
void copy_impl(const int* n_p, const T* x, const int* incx_p, T* y, const int* incy_p) {
    const kernel_inttype n = blas1::widen(n_p), incx = blas1::widen(incx_p), incy = blas1::widen(incy_p);
    const bool unit = incx == 1 && incy == 1;
    copy_kernel_t<T>* const kernel =
        unit        ? per_type<T>(&scopy_kernel, &dcopy_kernel, &ccopy_kernel_generic, &zcopy_kernel_generic)
        : incy == 0 ? &copy_impl_incy0<T>
        : incx == 0 ? &copy_impl_incx0<T>
                    : per_type<T>(&scopy_kernel_with_inc, &dcopy_kernel_with_inc, &ccopy_kernel_generic,
                                  &zcopy_kernel_with_inc);
    if (n <= 0) return;
    if (unit) return kernel(n, x, 1, y, 1);
    kernel(n, blas1::first_element(x, n, incx), incx, blas1::first_element(y, n, incy), incy);
}

}  // namespace clag
}  // namespace zintu

// The entry points, each with its binding zintu_clag_<name>fptr to zintu::clag::copy_impl of the decided target.
#define ZINTU_COPY_ENTRY(name, T)                                                                                     \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::copy_impl, T)>> \
        zintu_clag_##name##fptr{};                                                                                    \
    extern "C" void name(const int* n, const T* x, const int* incx, T* y, const int* incy) {                          \
        zintu_clag_##name##fptr(n, x, incx, y, incy);                                                                 \
    }
ZINTU_COPY_ENTRY(scopy_, float)
ZINTU_COPY_ENTRY(dcopy_, double)
ZINTU_COPY_ENTRY(ccopy_, std::complex<float>)
ZINTU_COPY_ENTRY(zcopy_, std::complex<double>)
#undef ZINTU_COPY_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_scopy_fptr, zintu_clag_dcopy_fptr,
                      zintu_clag_ccopy_fptr, zintu_clag_zcopy_fptr);
