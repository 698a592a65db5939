// The atomic tiny-GEMM dispatch: a product whose element type, pair of operations and exact sizes
// m, n, k have a fully unrolled kernel is computed by that kernel alone. The kernels, the
// catalogue of their shapes and the lookup tables of find_atomic are produced at build
// time by tools/gen_atomic_kernels.py. Used by the GEMM chain's atomic strategy and the GEMM front
// ends' lookup before the chain.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "common/blas_internal.h"

namespace zintu {

// Every atomic kernel: C := alpha*op(A)*op(B) + beta*C for the case and shape fixed by its name.
// Leading dimensions are in elements; a complex factor arrives as its real and imaginary parts.
template <class T>
using atomic_kernel_t = void(const T* A, long lda, const T* B, long ldb, T* C, long ldc, T alpha, T beta);

// The lookup of the kernels of one element type (generated): case_of[4*codeA + codeB] is the
// case of a pair of codes 0 .. 3 (an empty case when a code is none of 1, 2, 3); rows holds, per
// case, rows_m by 16 entries (m - 1, n - 1): the position of kernel (m, n, 1) in kernels times
// 256 plus the largest k, 0 when there is no kernel.
template <class T>
struct atomic_tables {
    std::uint64_t rows_m;
    const std::uint8_t* case_of;
    const std::uint32_t* rows;
    atomic_kernel_t<T>* const* kernels;
};

extern const atomic_tables<float> atomic_tables_s;
extern const atomic_tables<double> atomic_tables_d;
extern const atomic_tables<std::complex<float>> atomic_tables_c;
extern const atomic_tables<std::complex<double>> atomic_tables_z;

// The tables of T's kernels (tables), for the element types that have atomic kernels.
template <class T>
struct atomic_tables_of {};
template <>
struct atomic_tables_of<float> {
    static constexpr const atomic_tables<float>& tables = atomic_tables_s;
};
template <>
struct atomic_tables_of<double> {
    static constexpr const atomic_tables<double>& tables = atomic_tables_d;
};
template <>
struct atomic_tables_of<std::complex<float>> {
    static constexpr const atomic_tables<std::complex<float>>& tables = atomic_tables_c;
};
template <>
struct atomic_tables_of<std::complex<double>> {
    static constexpr const atomic_tables<std::complex<double>>& tables = atomic_tables_z;
};

// Whether T has tables, decided by the type (whether its specialisation above names them), not by
// comparing an address with null: with gcc's null-pointer sanitizers that is no constant
// expression.
template <class T>
inline constexpr bool has_atomic_tables = requires { atomic_tables_of<T>::tables; };

// The one kernel of (T, case of transa and transb, m, n, k), or null when there is none. Codes and
// sizes are compared at their full width; whatever the tables do not hold misses.
template <class T>
[[gnu::always_inline]] inline atomic_kernel_t<T>* find_atomic(zintu_trans transa, zintu_trans transb, long m, long n,
                                                              long k) {
    if constexpr (has_atomic_tables<T>) {
        const atomic_tables<T>& t = atomic_tables_of<T>::tables;
        const std::uint32_t ca = std::uint32_t(transa), cb = std::uint32_t(transb);
        const std::uint64_t mi = std::uint64_t(m) - 1, ni = std::uint64_t(n) - 1, ki = std::uint64_t(k) - 1;
        if ((ca | cb) > 3 || mi >= t.rows_m || ni >= 16) return nullptr;
        const std::uint32_t row = t.rows[(t.case_of[ca * 4 + cb] * t.rows_m + mi) * 16 + ni];
        if (ki >= (row & 0xff)) return nullptr;
        return t.kernels[(row >> 8) + ki];
    } else {
        (void)transa, (void)transb, (void)m, (void)n, (void)k;
        return nullptr;
    }
}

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
