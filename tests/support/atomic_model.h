// The generated atomic kernel catalogue as a table, the operand geometry of a kernel's case and
// shape, and the scalar model of the kernels' arithmetic: per element a chain of fused
// multiply-adds from +0 in ascending p, then one multiplication by alpha, then one fused
// multiply-add of the old element with beta; a zero alpha skips A and B, a zero beta skips C.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gemm_atomic.h"

extern "C" {
#define ZINTU_ATOMIC_KERNEL(t, T, c, m, n, k) zintu::atomic_kernel_t<T> kernel_##t##gemm_##m##_##n##_##k##_##c;
#include "atomic_catalogue.inc"
#undef ZINTU_ATOMIC_KERNEL
}

namespace zintu_test {

struct atomic_entry {
    char type;         // 's' or 'd'
    const char* kase;  // "NN", "NT", "TN", "TT"
    long m, n, k;
    const void* fn;
    const char* name;
};

inline const std::vector<atomic_entry>& atomic_catalogue() {
    static const std::vector<atomic_entry> all = {
#define ZINTU_ATOMIC_KERNEL(t, T, c, m, n, k)                                                         \
    {#t[0], #c, m, n, k, reinterpret_cast<const void*>(&kernel_##t##gemm_##m##_##n##_##k##_##c), \
     "kernel_" #t "gemm_" #m "_" #n "_" #k "_" #c},
#include "atomic_catalogue.inc"
#undef ZINTU_ATOMIC_KERNEL
    };
    return all;
}

template <class T>
constexpr char type_letter = sizeof(T) == 4 ? 's' : 'd';

// Where op(A), op(B) and C live for a kernel's case and shape, with column gaps of `gap` elements.
struct atomic_geometry {
    bool ta, tb;
    long m, n, k;
    long a_rows, a_cols, lda;
    long b_rows, b_cols, ldb;
    long ldc;

    atomic_geometry(const atomic_entry& e, long gap)
        : ta(e.kase[0] == 'T'), tb(e.kase[1] == 'T'), m(e.m), n(e.n), k(e.k) {
        a_rows = ta ? k : m;
        a_cols = ta ? m : k;
        b_rows = tb ? n : k;
        b_cols = tb ? k : n;
        lda = a_rows + gap;
        ldb = b_rows + gap;
        ldc = m + gap;
    }
    long a_span() const { return (a_cols - 1) * lda + a_rows; }
    long b_span() const { return (b_cols - 1) * ldb + b_rows; }
    long c_span() const { return (n - 1) * ldc + m; }
    long a_at(long i, long p) const { return ta ? p + i * lda : i + p * lda; }
    long b_at(long p, long j) const { return tb ? j + p * ldb : p + j * ldb; }
    long c_at(long i, long j) const { return i + j * ldc; }
};

template <class T>
void atomic_model(const atomic_geometry& g, const T* A, const T* B, T* C, T alpha, T beta) {
    for (long j = 0; j < g.n; ++j)
        for (long i = 0; i < g.m; ++i) {
            T t = T(0);
            if (!(alpha == T(0))) {
                T s = T(0);
                for (long p = 0; p < g.k; ++p) s = std::fma(A[g.a_at(i, p)], B[g.b_at(p, j)], s);
                t = s * alpha;
            }
            T& c = C[g.c_at(i, j)];
            if (!(beta == T(0))) t = std::fma(c, beta, t);
            c = t;
        }
}

// The transposition codes that reach a case: N from 1, T from 2 or 3.
inline std::vector<zintu::zintu_trans> codes_of(char op) {
    if (op == 'N') return {zintu::ZINTU_NOTRANS};
    return {zintu::ZINTU_TRANS_T, zintu::ZINTU_TRANS_C};
}

}  // namespace zintu_test
