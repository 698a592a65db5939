// Definitions of the matrix-multiply front ends (see gemm_frontend.h); included by the units that
// instantiate them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gemm_chain.h"
#include "gemm_frontend.h"
#include "zintu/blas.h"

namespace zintu::clag {

namespace detail {

template <class T> constexpr const char* gemm_name = nullptr;
template <> inline constexpr const char* gemm_name<__fp16> = "HGEMM ";
template <> inline constexpr const char* gemm_name<float> = "SGEMM ";
template <> inline constexpr const char* gemm_name<double> = "DGEMM ";
template <> inline constexpr const char* gemm_name<std::complex<float>> = "CGEMM ";
template <> inline constexpr const char* gemm_name<std::complex<double>> = "ZGEMM ";
template <class T> constexpr const char* gemm3m_name = nullptr;
template <> inline constexpr const char* gemm3m_name<std::complex<float>> = "CGEMM3M";
template <> inline constexpr const char* gemm3m_name<std::complex<double>> = "ZGEMM3M";

// The position of the first invalid argument in reference order, 0 when all are valid.
inline int gemm_argument_error(const char* transa, const char* transb, int m, int n, int k, int lda, int ldb,
                               int ldc) {
    const bool nota = lsame_(transa, "N"), notb = lsame_(transb, "N");
    const int nrowa = nota ? m : k;
    const int nrowb = notb ? k : n;
    if (!nota && !lsame_(transa, "C") && !lsame_(transa, "T")) return 1;
    if (!notb && !lsame_(transb, "C") && !lsame_(transb, "T")) return 2;
    if (m < 0) return 3;
    if (n < 0) return 4;
    if (k < 0) return 5;
    if (lda < std::max(1, nrowa)) return 8;
    if (ldb < std::max(1, nrowb)) return 10;
    if (ldc < std::max(1, m)) return 13;
    return 0;
}

// Half-precision products have no chain: k = 0 or alpha = 0 sets or scales C, everything else
// runs the large driver on the half-precision kernel or, without half-precision arithmetic, on
// the single-precision kernel with widened operands (hgemm.cpp).
template <class MS>
void half_gemm(const spec::gemm_problem_context<__fp16, MS>& p);

template <class T, class MS>
void gemm_front(const char* name, const char* transa, const char* transb, const int* m, const int* n, const int* k,
                const T* alpha, const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
                const int* ldc) {
    int info = gemm_argument_error(transa, transb, *m, *n, *k, *lda, *ldb, *ldc);
    if (info != 0) {
        xerbla_(name, &info, std::strlen(name));
        return;
    }
    if (*m == 0 || *n == 0) return;

    spec::gemm_problem_context<T, MS> p;
    p.transa = c_to_trans(*transa);
    p.transb = c_to_trans(*transb);
    p.m = *m;
    p.n = *n;
    p.k = *k;
    p.alpha = *alpha;
    p.beta = *beta;
    const std::int64_t la = *lda, lb = *ldb, lc = *ldc;
    // Both operand descriptors step along k with their row stride.
    if (p.transa == ZINTU_NOTRANS) p.A = {a, la, 1};
    else p.A = {a, 1, la};
    if (p.transb == ZINTU_NOTRANS) p.B = {b, 1, lb};
    else p.B = {b, lb, 1};
    p.C = {c, 1, lc};
    p.allow_sequential = 1;
    p.num_threads = 1;
    if constexpr (std::is_same_v<T, __fp16>) half_gemm<MS>(p);
    else gemm<T, spec::problem_type::gemm, MS>(p);
}

}  // namespace detail

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void gemm(const char* transa, const char* transb, const I* m, const I* n, const I* k, const TC* alpha, const TA* a,
          const I* lda, const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc) {
    detail::gemm_front<TC, MS>(detail::gemm_name<TC>, transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void gemm3m(const char* transa, const char* transb, const I* m, const I* n, const I* k, const TC* alpha, const TA* a,
            const I* lda, const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc) {
    detail::gemm_front<TC, MS>(detail::gemm3m_name<TC>, transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

// Explicit instances of one element type for the three target tags.
#define ZINTU_GEMM_FRONT_END_INSTANCES(family, T)                                                \
    template gemm_front_end_t<T> family<true, int, T, T, T, spec::generic_aarch64_machine_spec>; \
    template gemm_front_end_t<T> family<true, int, T, T, T, spec::tevane_m4_machine_spec>;       \
    template gemm_front_end_t<T> family<true, int, T, T, T, spec::braxen_machine_spec>;

}  // namespace zintu::clag
