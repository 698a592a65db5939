// The reference twins: the netlib routines linked under the names name_reference_ (they check
// and compute exactly as the reference BLAS does). They live in the test-only archive
// libzintu_reference.a, not in the library. Hidden option lengths may be passed.
//
// gemm_reference<T> (and its siblings) reach the twin of T's precision, as the typed forwarders of
// zintu/forwarders.h reach the library's routines.
#pragma once
#include "zintu/blas.h"
#include "zintu/forwarders.h"

extern "C" {

#define ZINTU_GEMM_REFERENCE_PROTOTYPE(name, T)                                                  \
    void name(const char* transa, const char* transb, const int* m, const int* n, const int* k, \
              const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,           \
              const T* beta, T* c, const int* ldc, int transa_len = 1, int transb_len = 1)
ZINTU_GEMM_REFERENCE_PROTOTYPE(sgemm_reference_, float);
ZINTU_GEMM_REFERENCE_PROTOTYPE(dgemm_reference_, double);
ZINTU_GEMM_REFERENCE_PROTOTYPE(cgemm_reference_, std::complex<float>);
ZINTU_GEMM_REFERENCE_PROTOTYPE(zgemm_reference_, std::complex<double>);
#undef ZINTU_GEMM_REFERENCE_PROTOTYPE

#define ZINTU_GEMV_REFERENCE_PROTOTYPE(name, T)                                                      \
    void name(const char* trans, const int* m, const int* n, const T* alpha, const T* a, const int* lda, \
              const T* x, const int* incx, const T* beta, T* y, const int* incy, int trans_len = 1)
ZINTU_GEMV_REFERENCE_PROTOTYPE(sgemv_reference_, float);
ZINTU_GEMV_REFERENCE_PROTOTYPE(dgemv_reference_, double);
ZINTU_GEMV_REFERENCE_PROTOTYPE(cgemv_reference_, std::complex<float>);
ZINTU_GEMV_REFERENCE_PROTOTYPE(zgemv_reference_, std::complex<double>);
#undef ZINTU_GEMV_REFERENCE_PROTOTYPE

// Level-1 twins of the dot products, norms, sums, index of maximum, exchange and rotation.
#define ZINTU_DOT_REFERENCE_PROTOTYPE(name, T) \
    T name(const int* n, const T* x, const int* incx, const T* y, const int* incy)
ZINTU_DOT_REFERENCE_PROTOTYPE(sdot_reference_, float);
ZINTU_DOT_REFERENCE_PROTOTYPE(ddot_reference_, double);
ZINTU_DOT_REFERENCE_PROTOTYPE(cdotu_reference_, std::complex<float>);
ZINTU_DOT_REFERENCE_PROTOTYPE(cdotc_reference_, std::complex<float>);
ZINTU_DOT_REFERENCE_PROTOTYPE(zdotu_reference_, std::complex<double>);
ZINTU_DOT_REFERENCE_PROTOTYPE(zdotc_reference_, std::complex<double>);
#undef ZINTU_DOT_REFERENCE_PROTOTYPE

#define ZINTU_REDUCE_REFERENCE_PROTOTYPE(name, R, T) R name(const int* n, const T* x, const int* incx)
ZINTU_REDUCE_REFERENCE_PROTOTYPE(snrm2_reference_, float, float);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(dnrm2_reference_, double, double);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(scnrm2_reference_, float, std::complex<float>);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(dznrm2_reference_, double, std::complex<double>);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(sasum_reference_, float, float);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(dasum_reference_, double, double);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(scasum_reference_, float, std::complex<float>);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(dzasum_reference_, double, std::complex<double>);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(isamax_reference_, int, float);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(idamax_reference_, int, double);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(icamax_reference_, int, std::complex<float>);
ZINTU_REDUCE_REFERENCE_PROTOTYPE(izamax_reference_, int, std::complex<double>);
#undef ZINTU_REDUCE_REFERENCE_PROTOTYPE

#define ZINTU_SWAP_REFERENCE_PROTOTYPE(name, T) void name(const int* n, T* x, const int* incx, T* y, const int* incy)
ZINTU_SWAP_REFERENCE_PROTOTYPE(sswap_reference_, float);
ZINTU_SWAP_REFERENCE_PROTOTYPE(dswap_reference_, double);
ZINTU_SWAP_REFERENCE_PROTOTYPE(cswap_reference_, std::complex<float>);
ZINTU_SWAP_REFERENCE_PROTOTYPE(zswap_reference_, std::complex<double>);
#undef ZINTU_SWAP_REFERENCE_PROTOTYPE

#define ZINTU_ROT_REFERENCE_PROTOTYPE(name, T, C, S) \
    void name(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, const S* s)
ZINTU_ROT_REFERENCE_PROTOTYPE(srot_reference_, float, float, float);
ZINTU_ROT_REFERENCE_PROTOTYPE(drot_reference_, double, double, double);
ZINTU_ROT_REFERENCE_PROTOTYPE(csrot_reference_, std::complex<float>, float, float);
ZINTU_ROT_REFERENCE_PROTOTYPE(crot_reference_, std::complex<float>, float, std::complex<float>);
ZINTU_ROT_REFERENCE_PROTOTYPE(zdrot_reference_, std::complex<double>, double, double);
ZINTU_ROT_REFERENCE_PROTOTYPE(zrot_reference_, std::complex<double>, double, std::complex<double>);
#undef ZINTU_ROT_REFERENCE_PROTOTYPE

}

template <class T>
void gemm_reference(const char* transa, const char* transb, const int* m, const int* n, const int* k,
                    const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta,
                    T* c, const int* ldc);
#define ZINTU_FORWARD_GEMM_REFERENCE(T, routine)                                                       \
    template <>                                                                                       \
    inline void gemm_reference<T>(const char* transa, const char* transb, const int* m, const int* n, \
                                  const int* k, const T* alpha, const T* a, const int* lda,           \
                                  const T* b, const int* ldb, const T* beta, T* c, const int* ldc) {  \
        routine(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                        \
    }
ZINTU_FORWARD_GEMM_REFERENCE(float, sgemm_reference_)
ZINTU_FORWARD_GEMM_REFERENCE(double, dgemm_reference_)
ZINTU_FORWARD_GEMM_REFERENCE(std::complex<float>, cgemm_reference_)
ZINTU_FORWARD_GEMM_REFERENCE(std::complex<double>, zgemm_reference_)
#undef ZINTU_FORWARD_GEMM_REFERENCE

// Level-1 twins: dotu_reference .. rot_reference, as the library's dotu .. rot.
ZINTU_FORWARD_LEVEL1_FAMILIES(_reference)
ZINTU_FORWARD_LEVEL1_TYPES(_reference, _reference_)
