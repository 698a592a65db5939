// The reference twins of the level-1 routines (test-only archive libzintu_reference.a), and
// axpy_reference<T>, copy_reference<T> and scal_reference<T, S>, which reach the twin of T's
// precision as the typed forwarders reach the library's routines.
#pragma once
#include <complex>

#include "zintu/forwarders.h"

extern "C" {
#define ZINTU_LEVEL1_REFERENCE_PROTOTYPES(p, T)                                                             \
    void p##axpy_reference_(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy); \
    void p##scal_reference_(const int* n, const T* alpha, T* x, const int* incx);                          \
    void p##copy_reference_(const int* n, const T* x, const int* incx, T* y, const int* incy);
ZINTU_LEVEL1_REFERENCE_PROTOTYPES(s, float)
ZINTU_LEVEL1_REFERENCE_PROTOTYPES(d, double)
ZINTU_LEVEL1_REFERENCE_PROTOTYPES(c, std::complex<float>)
ZINTU_LEVEL1_REFERENCE_PROTOTYPES(z, std::complex<double>)
#undef ZINTU_LEVEL1_REFERENCE_PROTOTYPES
void csscal_reference_(const int* n, const float* alpha, std::complex<float>* x, const int* incx);
void zdscal_reference_(const int* n, const double* alpha, std::complex<double>* x, const int* incx);
}

template <class T>
void axpy_reference(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy);
template <class T>
void copy_reference(const int* n, const T* x, const int* incx, T* y, const int* incy);
template <class T, class S>
void scal_reference(const int* n, const S* alpha, T* x, const int* incx);

#define ZINTU_FORWARD_LEVEL1_REFERENCE(p, T)                                                             \
    template <>                                                                                          \
    inline void axpy_reference<T>(const int* n, const T* alpha, const T* x, const int* incx, T* y,      \
                                  const int* incy) {                                                     \
        p##axpy_reference_(n, alpha, x, incx, y, incy);                                                  \
    }                                                                                                    \
    template <>                                                                                          \
    inline void copy_reference<T>(const int* n, const T* x, const int* incx, T* y, const int* incy) {    \
        p##copy_reference_(n, x, incx, y, incy);                                                         \
    }
ZINTU_FORWARD_LEVEL1_REFERENCE(s, float)
ZINTU_FORWARD_LEVEL1_REFERENCE(d, double)
ZINTU_FORWARD_LEVEL1_REFERENCE(c, std::complex<float>)
ZINTU_FORWARD_LEVEL1_REFERENCE(z, std::complex<double>)
#undef ZINTU_FORWARD_LEVEL1_REFERENCE

#define ZINTU_FORWARD_SCAL_REFERENCE(name, T, S)                                                         \
    template <>                                                                                          \
    inline void scal_reference<T, S>(const int* n, const S* alpha, T* x, const int* incx) {              \
        name##_reference_(n, alpha, x, incx);                                                            \
    }
ZINTU_FORWARD_SCAL_REFERENCE(sscal, float, float)
ZINTU_FORWARD_SCAL_REFERENCE(dscal, double, double)
ZINTU_FORWARD_SCAL_REFERENCE(csscal, std::complex<float>, float)
ZINTU_FORWARD_SCAL_REFERENCE(cscal, std::complex<float>, std::complex<float>)
ZINTU_FORWARD_SCAL_REFERENCE(zdscal, std::complex<double>, double)
ZINTU_FORWARD_SCAL_REFERENCE(zscal, std::complex<double>, std::complex<double>)
#undef ZINTU_FORWARD_SCAL_REFERENCE
