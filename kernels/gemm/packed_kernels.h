// Packed-panel matrix-multiply kernels. Every kernel multiplies a packed A block (panels of mr
// rows, each depth step holding its mr lanes side by side) by a packed B block (panels of nr
// columns) and merges the product into the column-major m by n C block at C (row stride 1):
//   real and half kernels:  C := alpha*A*B + beta*C
//   complex NEON kernels:   C := C + alpha*A*B   (beta is applied by the caller)
#pragma once
#include <complex>

#include "vector_ops.h"

template <class T>
using packed_kernel_t = void(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m,
                             kernel_inttype n, kernel_inttype ldc, T alpha, T beta);

#define ZINTU_PACKED_KERNEL(name, T)                                                        \
    void name(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m, kernel_inttype n, \
              kernel_inttype ldc, T alpha, T beta)

// The 20-row kernels also take the distances between consecutive A and B panels and the row and
// column at which the walk over the block starts.
template <class T>
using row20_kernel_t = void(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m, kernel_inttype n,
                            kernel_inttype a_panel_stride, kernel_inttype b_panel_stride, kernel_inttype ldc,
                            kernel_inttype row_start, kernel_inttype col_start, T alpha, T beta);

#define ZINTU_20_ROW_KERNEL(name, T)                                                                \
    void name(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m, kernel_inttype n,   \
              kernel_inttype a_panel_stride, kernel_inttype b_panel_stride, kernel_inttype ldc,     \
              kernel_inttype row_start, kernel_inttype col_start, T alpha, T beta)

extern "C" {

// Double, 8 by 6 register tile.
ZINTU_PACKED_KERNEL(dgemm_vanilla_big, double);
ZINTU_PACKED_KERNEL(dgemm_vanilla_big_no_prefetch, double);
ZINTU_PACKED_KERNEL(dgemm_braxen_big, double);

// Single, 12 by 8 register tile (three 4-row A panels, two 4-column B panels, depth granule 4).
ZINTU_PACKED_KERNEL(sgemm_vanilla_big, float);
ZINTU_PACKED_KERNEL(sgemm_vanilla_big_no_prefetch, float);

// 20-row tiles with explicit panel distances and start position.
ZINTU_20_ROW_KERNEL(dgemm_20x2_vanilla_no_prefetch_A, double);
ZINTU_20_ROW_KERNEL(dgemm_20x2_vanilla_no_prefetch_B, double);
ZINTU_20_ROW_KERNEL(sgemm_20x2_vanilla_no_prefetch_A, float);
ZINTU_20_ROW_KERNEL(sgemm_20x2_vanilla_no_prefetch_B, float);

// Half precision, 24 by 8 (needs the processor's half-precision arithmetic).
ZINTU_PACKED_KERNEL(hgemm_8_2_kernel, __fp16);

// Single complex: split 4-row A panels, 2-column B panels in groups of 5.
ZINTU_PACKED_KERNEL(cgemm_large_kernel_TN_nmk, std::complex<float>);
ZINTU_PACKED_KERNEL(cgemm_large_kernel_CN_nmk, std::complex<float>);
ZINTU_PACKED_KERNEL(cgemm_large_kernel_TC_nmk, std::complex<float>);
ZINTU_PACKED_KERNEL(cgemm_large_kernel_CC_nmk, std::complex<float>);

// Double complex: split 4-row A panels, 4-column B panels.
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_TN, std::complex<double>);
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_TC, std::complex<double>);
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_CN, std::complex<double>);
ZINTU_PACKED_KERNEL(zgemm_vanilla_big_CC, std::complex<double>);

// Scalable-vector kernels (tile height from the vector length).
ZINTU_PACKED_KERNEL(dgemm_sve_big, double);
ZINTU_PACKED_KERNEL(sgemm_sve_big, float);
ZINTU_PACKED_KERNEL(hgemm_sve_big, __fp16);
ZINTU_PACKED_KERNEL(cgemm_sve_big_X_X, std::complex<float>);
ZINTU_PACKED_KERNEL(cgemm_sve_big_X_C, std::complex<float>);
ZINTU_PACKED_KERNEL(cgemm_sve_big_C_X, std::complex<float>);
ZINTU_PACKED_KERNEL(cgemm_sve_big_C_C, std::complex<float>);
ZINTU_PACKED_KERNEL(zgemm_sve_big_X_X, std::complex<double>);
ZINTU_PACKED_KERNEL(zgemm_sve_big_X_C, std::complex<double>);
ZINTU_PACKED_KERNEL(zgemm_sve_big_C_X, std::complex<double>);
ZINTU_PACKED_KERNEL(zgemm_sve_big_C_C, std::complex<double>);

}  // extern "C"
