// The atomic tiny-GEMM dispatch: a product whose element type, pair of operations and exact sizes
// m, n, k have a fully unrolled kernel is computed by that kernel alone. The kernels, the
// catalogue of their shapes and the body of each find_atomic instance are produced at build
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

// The one kernel of (T, case of transa and transb, m, n, k), or null when there is none.
template <class T>
atomic_kernel_t<T>* find_atomic(zintu_trans transa, zintu_trans transb, long m, long n, long k);

template <>
atomic_kernel_t<float>* find_atomic<float>(zintu_trans, zintu_trans, long, long, long);
template <>
atomic_kernel_t<double>* find_atomic<double>(zintu_trans, zintu_trans, long, long, long);
template <>
atomic_kernel_t<std::complex<float>>* find_atomic<std::complex<float>>(zintu_trans, zintu_trans, long, long, long);
template <>
atomic_kernel_t<std::complex<double>>* find_atomic<std::complex<double>>(zintu_trans, zintu_trans, long, long, long);

// Calls the one kernel of (T, case of transa and transb, m, n, k) with the remaining arguments
// unchanged and returns true; returns false, touching nothing, when there is none.
template <class T>
bool dispatch_atomic(zintu_trans transa, zintu_trans transb, long m, long n, long k, const T* A, long lda,
                     const T* B, long ldb, T* C, long ldc, T alpha, T beta) {
    atomic_kernel_t<T>* const kernel = find_atomic<T>(transa, transb, m, n, k);
    if (kernel == nullptr) return false;
    kernel(A, lda, B, ldb, C, ldc, alpha, beta);
    return true;
}

}  // namespace zintu
