// The generated atomic kernel catalogue as a table, the operand geometry of a kernel's case and
// shape, and the scalar model of the kernels' arithmetic: per element a chain of fused
// multiply-adds from +0 in ascending p, then one multiplication by alpha, then one fused
// multiply-add of the old element with beta; a zero alpha skips A and B, a zero beta skips C.
// Complex elements follow the same plan part by part: a real and an imaginary chain that take
// every product with A's real parts before any with its imaginary parts, the conjugations only in
// the signs of the steps, then the complex scaling by alpha and the update with beta, each a
// fixed sequence of roundings.
#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "level3/gemm/gemm_atomic.h"
#include "type_names.h"

extern "C" {
#define ZINTU_ATOMIC_KERNEL(t, T, c, m, n, k) zintu::atomic_kernel_t<T> kernel_##t##gemm_##m##_##n##_##k##_##c;
#include "atomic_catalogue.inc"
#undef ZINTU_ATOMIC_KERNEL
}

namespace zintu_test {

struct atomic_entry {
    char type;         // 's', 'd', 'c' or 'z'
    const char* kase;  // "NN", "NT", "TN", "TT"; for 'c' and 'z' also "CN", "CT", "NC", "TC", "CC"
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

// The cases of an element type in layout order.
inline const char* case_order(char type) {
    return type == 'c' || type == 'z' ? "NN NT TN TT CN CT NC TC CC" : "NN NT TN TT";
}

// Where op(A), op(B) and C live for a kernel's case and shape, with column gaps of `gap` elements.
struct atomic_geometry {
    bool ta, tb;  // A (B) stored transposed: case letter T or C
    bool ca, cb;  // A (B) conjugated: case letter C
    long m, n, k;
    long a_rows, a_cols, lda;
    long b_rows, b_cols, ldb;
    long ldc;

    atomic_geometry(const atomic_entry& e, long gap)
        : ta(e.kase[0] != 'N'), tb(e.kase[1] != 'N'), ca(e.kase[0] == 'C'), cb(e.kase[1] == 'C'), m(e.m), n(e.n),
          k(e.k) {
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
bool model_is_zero(const T& v) {
    if constexpr (std::is_floating_point_v<T>) return v == T(0);
    else return v.real() == 0 && v.imag() == 0;
}

// One element of a complex kernel from stored values a(p), b(p): sA and sB are -1 for a conjugated
// operand; every step is one fused multiply-add, the negated factor exact.
template <class R>
std::complex<R> complex_element(long k, const std::complex<R>* a, long a_step, const std::complex<R>* b,
                                long b_step, bool ca, bool cb, std::complex<R> alpha, std::complex<R> beta,
                                std::complex<R> c) {
    R u = R(0), v = R(0);
    if (!model_is_zero(alpha)) {
        const R sa = ca ? R(-1) : R(1), sb = cb ? R(-1) : R(1);
        R s = R(0), t = R(0);
        for (long p = 0; p < k; ++p) {
            const std::complex<R> x = a[p * a_step], y = b[p * b_step];
            s = std::fma(x.real(), y.real(), s);
            t = std::fma(x.real(), sb * y.imag(), t);
        }
        for (long p = 0; p < k; ++p) {
            const std::complex<R> x = a[p * a_step], y = b[p * b_step];
            s = std::fma(x.imag(), -sa * sb * y.imag(), s);
            t = std::fma(x.imag(), sa * y.real(), t);
        }
        u = s * alpha.real();
        v = s * alpha.imag();
        u = std::fma(-t, alpha.imag(), u);
        v = std::fma(t, alpha.real(), v);
    }
    if (!model_is_zero(beta)) {
        u = std::fma(c.real(), beta.real(), u);
        v = std::fma(c.real(), beta.imag(), v);
        u = std::fma(-c.imag(), beta.imag(), u);
        v = std::fma(c.imag(), beta.real(), v);
    }
    return {u, v};
}

template <class T>
void atomic_model(const atomic_geometry& g, const T* A, const T* B, T* C, T alpha, T beta) {
    for (long j = 0; j < g.n; ++j)
        for (long i = 0; i < g.m; ++i) {
            T& c = C[g.c_at(i, j)];
            if constexpr (!std::is_floating_point_v<T>) {
                c = complex_element(g.k, A + g.a_at(i, 0), g.a_at(i, 1) - g.a_at(i, 0), B + g.b_at(0, j),
                                    g.b_at(1, j) - g.b_at(0, j), g.ca, g.cb, alpha, beta, c);
            } else {
                T t = T(0);
                if (!(alpha == T(0))) {
                    T s = T(0);
                    for (long p = 0; p < g.k; ++p) s = std::fma(A[g.a_at(i, p)], B[g.b_at(p, j)], s);
                    t = s * alpha;
                }
                if (!(beta == T(0))) t = std::fma(c, beta, t);
                c = t;
            }
        }
}

// The transposition codes that reach a case: N from 1; for real elements T from 2 or 3, for
// complex elements T from 2 and C from 3.
inline std::vector<zintu::zintu_trans> codes_of(char type, char op) {
    if (op == 'N') return {zintu::ZINTU_NOTRANS};
    if (type == 'c' || type == 'z') return {op == 'T' ? zintu::ZINTU_TRANS_T : zintu::ZINTU_TRANS_C};
    return {zintu::ZINTU_TRANS_T, zintu::ZINTU_TRANS_C};
}

}  // namespace zintu_test
