// Packed-panel kernels for tests of the packing stages and the drivers: a plain scalar kernel per
// panel geometry (the oracle of the real micro-kernels) and a recording kernel that logs its calls.
// Both have the common kernel signature. Packed A panel p (rows p*MR ...) starts at A + p*MR*k,
// packed B panel q at B + q*NR*k; depth step s of a panel holds its lanes side by side. Complex A
// is split: per depth step the MR real parts, then the MR imaginary parts.
#pragma once
#include <complex>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gemm/packed_kernels.h"
#include "reference.h"

namespace zintu_test {

// Element (i, p) of a packed A and (p, j) of a packed B.
template <class T, int MR>
T packed_a(const T* a, kernel_inttype k, kernel_inttype i, kernel_inttype p) {
    if constexpr (is_complex_v<T>) {
        const real_t<T>* r = reinterpret_cast<const real_t<T>*>(a) + 2 * ((i / MR) * MR * k + p * MR) + i % MR;
        return T(r[0], r[MR]);
    } else {
        return a[(i / MR) * MR * k + p * MR + i % MR];
    }
}
template <class T, int NR>
T packed_b(const T* b, kernel_inttype k, kernel_inttype p, kernel_inttype j) {
    return b[(j / NR) * NR * k + p * NR + j % NR];
}

// Real: C := alpha*S + beta*C. Complex: C := C + alpha*S with A (ConjA) and B (ConjB) conjugated;
// beta is not read. S sums the depth in order from zero, one fused step per product (real).
template <class T, int MR, int NR, bool ConjA = false, bool ConjB = false>
void scalar_kernel(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m, kernel_inttype n,
                   kernel_inttype ldc, T alpha, T beta) {
    for (kernel_inttype j = 0; j < n; ++j)
        for (kernel_inttype i = 0; i < m; ++i) {
            T s = T(0);
            for (kernel_inttype p = 0; p < k; ++p) {
                T x = packed_a<T, MR>(a, k, i, p), y = packed_b<T, NR>(b, k, p, j);
                if constexpr (is_complex_v<T>) {
                    if (ConjA) x = std::conj(x);
                    if (ConjB) y = std::conj(y);
                    s += x * y;
                } else {
                    s = std::fma(x, y, s);
                }
            }
            T& e = c[i + j * ldc];
            if constexpr (is_complex_v<T>) e += alpha * s;
            else e = alpha * s + beta * e;
        }
}

// One logged kernel call. c_offset is the distance of the C argument from recording_base<T>.
template <class T>
struct kernel_call {
    kernel_inttype k, m, n, ldc;
    T alpha, beta;
    std::int64_t c_offset;
    std::vector<T> c_before;  // the m by n block as the kernel found it (when snapshots are on)
};

template <class T> inline std::vector<kernel_call<T>> recorded_calls;
template <class T> inline const T* recording_base = nullptr;
template <class T> inline bool recording_snapshots = false;

template <class T>
void recording_kernel(const T*, const T*, T* c, kernel_inttype k, kernel_inttype m, kernel_inttype n,
                      kernel_inttype ldc, T alpha, T beta) {
    kernel_call<T> call{k, m, n, ldc, alpha, beta, c - recording_base<T>, {}};
    if (recording_snapshots<T>)
        for (kernel_inttype j = 0; j < n; ++j)
            for (kernel_inttype i = 0; i < m; ++i) call.c_before.push_back(c[i + j * ldc]);
    recorded_calls<T>.push_back(call);
}

}  // namespace zintu_test
