// Definitions of the matrix-multiply front ends zintu::clag::gemm and gemm3m (see gemm_frontend.h);
// included by the units that instantiate them (sgemm.cpp, dgemm.cpp, cgemm.cpp, zgemm.cpp,
// hgemm.cpp).
#pragma once
#include <algorithm>
#include <cstdint>

#include "argument_check.h"
#include "level3/gemm/gemm_chain.h"
#include "level3/gemm/gemm_frontend.h"
#include "targets/targets.h"
#include "zintu/blas.h"

namespace zintu::clag {

namespace detail {

// The position of the first invalid argument in reference order, 0 when all are valid; the
// options come as their codes (0 for a letter that is none of N, T, C in either case, which is
// exactly what lsame_ accepts).
inline int gemm_argument_error(zintu_trans transa, zintu_trans transb, int m, int n, int k, int lda, int ldb,
                               int ldc) {
    const bool nota = transa == ZINTU_NOTRANS, notb = transb == ZINTU_NOTRANS;
    const int nrowa = nota ? m : k;
    const int nrowb = notb ? k : n;
    if (transa == 0) return 1;
    if (transb == 0) return 2;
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

// Checks, describes the call and runs the chain from its start. Kept out of line so that the
// front ends' lookup of a fixed-size kernel needs no stack frame.
template <class T, class MS, bool ThreeM>
[[gnu::noinline]] void gemm_front(const char* transa, const char* transb, const int* m, const int* n, const int* k,
                                  const T* alpha, const T* a, const int* lda, const T* b, const int* ldb,
                                  const T* beta, T* c, const int* ldc) {
    const zintu_trans ta = c_to_trans(*transa), tb = c_to_trans(*transb);
    const int mm = *m, nn = *n, kk = *k, la = *lda, lb = *ldb, lc = *ldc;
    if (const int info = gemm_argument_error(ta, tb, mm, nn, kk, la, lb, lc)) {
        static constexpr routine_name name = routine_name::of<T>(ThreeM ? "GEMM3M" : "GEMM ");
        argument_error(name.text, info);
        return;
    }
    if (mm == 0 || nn == 0) return;

    spec::gemm_problem_context<T, MS> p;
    p.transa = ta;
    p.transb = tb;
    p.m = mm;
    p.n = nn;
    p.k = kk;
    p.alpha = *alpha;
    p.beta = *beta;
    // Both operand descriptors step along k with their row stride.
    if (ta == ZINTU_NOTRANS) p.A = {a, la, 1};
    else p.A = {a, 1, la};
    if (tb == ZINTU_NOTRANS) p.B = {b, 1, lb};
    else p.B = {b, lb, 1};
    p.C = {c, 1, lc};
    p.allow_sequential = 1;
    p.num_threads = 1;
    if constexpr (std::is_same_v<T, __fp16>) half_gemm<MS>(p);
    else gemm<T, spec::problem_type::gemm, MS>(p);
}

// The fixed-size kernel that the chain would run for valid arguments, or null: the first two
// strategies are set-or-scale (k = 0 or alpha = 0) and the fixed-size kernels (C has unit row
// stride here).
template <class T>
[[gnu::always_inline]] inline atomic_kernel_t<T>* gemm_atomic_kernel(const char* transa, const char* transb,
                                                                     const int* m, const int* n, const int* k,
                                                                     const T* alpha, const int* lda, const int* ldb,
                                                                     const int* ldc) {
    constexpr const auto* chain = &strategies<T, spec::problem_type::gemm>::value;
    static_assert(strategy_index<blas3_set_or_scale>(chain) == 0 && strategy_index<gemm_atomic>(chain) == 1);
    const zintu_trans ta = c_to_trans(*transa), tb = c_to_trans(*transb);
    const int mm = *m, nn = *n, kk = *k;
    if (gemm_argument_error(ta, tb, mm, nn, kk, *lda, *ldb, *ldc) != 0) return nullptr;
    if (mm == 0 || nn == 0 || kk == 0 || is_zero(*alpha)) return nullptr;
    return find_atomic<T>(ta, tb, mm, nn, kk);
}

}  // namespace detail

// The GEMM front end: the fixed-size kernel when one serves the call, else the checks and the chain.
template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void gemm(const char* transa, const char* transb, const I* m, const I* n, const I* k, const TC* alpha, const TA* a,
          const I* lda, const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc) {
    if constexpr (has_atomic_tables<TC>) {
        if (atomic_kernel_t<TC>* const kernel =
                detail::gemm_atomic_kernel<TC>(transa, transb, m, n, k, alpha, lda, ldb, ldc))
            return kernel(a, *lda, b, *ldb, c, *ldc, *alpha, *beta);
    }
    detail::gemm_front<TC, MS, false>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void gemm3m(const char* transa, const char* transb, const I* m, const I* n, const I* k, const TC* alpha, const TA* a,
            const I* lda, const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc) {
    detail::gemm_front<TC, MS, true>(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}

// Explicit instances of one element type for every target of the list.
#define ZINTU_GEMM_FRONT_END_INSTANCES(family, T) ZINTU_TARGETS(ZINTU_GEMM_FRONT_END_INSTANCE, family, T)
#define ZINTU_GEMM_FRONT_END_INSTANCE(name, tag, value, family, T) \
    template gemm_front_end_t<T> family<true, int, T, T, T, spec::tag>;

}  // namespace zintu::clag
