// The atomic tiny-GEMM dispatch: a product whose element type, pair of operations and exact sizes
// m, n, k have a fully unrolled kernel is computed by that kernel alone. The kernels, the
// catalogue of their shapes and the body of each dispatch_atomic instance are produced at build
// time by tools/gen_atomic_kernels.py.
#pragma once
#include <complex>
#include <cstdint>

#include "blas_internal.h"

namespace zintu {

// Every atomic kernel: C := alpha*op(A)*op(B) + beta*C for the case and shape fixed by its name.
// Leading dimensions are in elements; a complex factor arrives as its real and imaginary parts.
template <class T>
using atomic_kernel_t = void(const T* A, long lda, const T* B, long ldb, T* C, long ldc, T alpha, T beta);

// Calls the one kernel of (T, case of transa and transb, m, n, k) with the remaining arguments
// unchanged and returns true; returns false, touching nothing, when there is none.
template <class T>
bool dispatch_atomic(zintu_trans transa, zintu_trans transb, long m, long n, long k, const T* A, long lda,
                     const T* B, long ldb, T* C, long ldc, T alpha, T beta);

template <>
bool dispatch_atomic<float>(zintu_trans, zintu_trans, long, long, long, const float*, long, const float*, long,
                            float*, long, float, float);
template <>
bool dispatch_atomic<double>(zintu_trans, zintu_trans, long, long, long, const double*, long, const double*, long,
                             double*, long, double, double);
template <>
bool dispatch_atomic<std::complex<float>>(zintu_trans, zintu_trans, long, long, long, const std::complex<float>*,
                                          long, const std::complex<float>*, long, std::complex<float>*, long,
                                          std::complex<float>, std::complex<float>);
template <>
bool dispatch_atomic<std::complex<double>>(zintu_trans, zintu_trans, long, long, long, const std::complex<double>*,
                                           long, const std::complex<double>*, long, std::complex<double>*, long,
                                           std::complex<double>, std::complex<double>);

}  // namespace zintu
