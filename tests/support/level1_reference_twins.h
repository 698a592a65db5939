// The reference twins of the level-1 routines (test-only archive libzintu_reference.a), and
// axpy_reference<T>, copy_reference<T>, scal_reference<T, S>, dotu_reference<T> .. rot_reference,
// which reach the twin of T's precision as the typed forwarders reach the library's routines.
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

// The twins of the dot products, norms, sums, index of maximum, exchange and rotation, and
// dotu_reference .. rot_reference, which reach them as the library's dotu .. rot reach its own.
extern "C" {
ZINTU_DOT_PROTOTYPE(sdot_reference_, float);
ZINTU_DOT_PROTOTYPE(ddot_reference_, double);
ZINTU_DOT_PROTOTYPE(cdotu_reference_, std::complex<float>);
ZINTU_DOT_PROTOTYPE(cdotc_reference_, std::complex<float>);
ZINTU_DOT_PROTOTYPE(zdotu_reference_, std::complex<double>);
ZINTU_DOT_PROTOTYPE(zdotc_reference_, std::complex<double>);

ZINTU_REDUCE_PROTOTYPE(snrm2_reference_, float, float);
ZINTU_REDUCE_PROTOTYPE(dnrm2_reference_, double, double);
ZINTU_REDUCE_PROTOTYPE(scnrm2_reference_, float, std::complex<float>);
ZINTU_REDUCE_PROTOTYPE(dznrm2_reference_, double, std::complex<double>);
ZINTU_REDUCE_PROTOTYPE(sasum_reference_, float, float);
ZINTU_REDUCE_PROTOTYPE(dasum_reference_, double, double);
ZINTU_REDUCE_PROTOTYPE(scasum_reference_, float, std::complex<float>);
ZINTU_REDUCE_PROTOTYPE(dzasum_reference_, double, std::complex<double>);
ZINTU_REDUCE_PROTOTYPE(isamax_reference_, int, float);
ZINTU_REDUCE_PROTOTYPE(idamax_reference_, int, double);
ZINTU_REDUCE_PROTOTYPE(icamax_reference_, int, std::complex<float>);
ZINTU_REDUCE_PROTOTYPE(izamax_reference_, int, std::complex<double>);

ZINTU_SWAP_PROTOTYPE(sswap_reference_, float);
ZINTU_SWAP_PROTOTYPE(dswap_reference_, double);
ZINTU_SWAP_PROTOTYPE(cswap_reference_, std::complex<float>);
ZINTU_SWAP_PROTOTYPE(zswap_reference_, std::complex<double>);

ZINTU_ROT_PROTOTYPE(srot_reference_, float, float, float);
ZINTU_ROT_PROTOTYPE(drot_reference_, double, double, double);
ZINTU_ROT_PROTOTYPE(csrot_reference_, std::complex<float>, float, float);
ZINTU_ROT_PROTOTYPE(crot_reference_, std::complex<float>, float, std::complex<float>);
ZINTU_ROT_PROTOTYPE(zdrot_reference_, std::complex<double>, double, double);
ZINTU_ROT_PROTOTYPE(zrot_reference_, std::complex<double>, double, std::complex<double>);

}

ZINTU_FORWARD_LEVEL1_FAMILIES(_reference)
ZINTU_FORWARD_LEVEL1_TYPES(_reference, _reference_)
