// The front ends of the rank-k updates and the triangular multiply: SYRK, SYR2K, HERK and GEMMT,
// with their argument checks; included by clag_syrk_chooser.cpp, which instantiates and binds them.
// Each checks its arguments in reference order (the first bad one goes to xerbla_ with the
// routine's name, nothing is read or written), then describes A, B and C as views without copying
// them and runs the rank-k driver once with its target's tuned values. Sizes of 0, alpha 0 and
// beta 1 reach the driver, which handles them; only HERK returns at n = 0 itself, before it reads
// alpha and beta.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>

#include "argument_check.h"
#include "level3/rankk/rankk_driver.h"
#include "option_letters.h"
#include "level3/frame/gemm_tuning.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

// Front-end signatures (the types of the start-up binding pointers); HERK's scalars are real.
template <class T>
using syrk_front_end_t = void(const char*, const char*, const int*, const int*, const T*, const T*, const int*,
                              const T*, T*, const int*);
template <class T>
using syr2k_front_end_t = void(const char*, const char*, const int*, const int*, const T*, const T*, const int*,
                               const T*, const int*, const T*, T*, const int*);
template <class T>
using herk_front_end_t = void(const char*, const char*, const int*, const int*, const typename remove_complex<T>::type*,
                              const T*, const int*, const typename remove_complex<T>::type*, T*, const int*);
template <class T>
using gemmt_front_end_t = void(const char*, const char*, const char*, const int*, const int*, const T*, const T*,
                               const int*, const T*, const int*, const T*, T*, const int*);

namespace detail {

// Transposition letters: N, T and (real types only) C; for HERK N and C.
template <class T>
bool symmetric_trans_ok(const char* t) {
    return option_is_one_of(t, "N", "T") || (!is_complex_v<T> && option_is_one_of(t, "C"));
}

// The rows of the stored A (and B) of a rank-k update: n for 'N', else k.
inline int rows_of_a(const char* trans, const int* n, const int* k) { return option_is_one_of(trans, "N") ? *n : *k; }

// The tests of SYRK and HERK, whose argument lists agree; trans_ok: trans is a letter the routine
// accepts.
inline bool rank_k_check(const char* uplo, bool trans_ok, const char* trans, const int* n, const int* k,
                         const int* lda, const int* ldc, const char* name) {
    return check_arguments(name, {{!uplo_valid(uplo), 1},
                                  {!trans_ok, 2},
                                  {*n < 0, 3},
                                  {*k < 0, 4},
                                  {*lda < std::max(1, rows_of_a(trans, n, k)), 7},
                                  {*ldc < std::max(1, *n), 10}});
}

}  // namespace detail

template <class T>
bool syrk_param_check(const char* uplo, const char* trans, const int* n, const int* k, const T*, const T*,
                      const int* lda, const T*, T*, const int* ldc, const char* name) {
    return detail::rank_k_check(uplo, detail::symmetric_trans_ok<T>(trans), trans, n, k, lda, ldc, name);
}

template <class T>
bool syr2k_param_check(const char* uplo, const char* trans, const int* n, const int* k, const T*, const T*,
                       const int* lda, const T*, const int* ldb, const T*, T*, const int* ldc, const char* name) {
    const int nrowa = detail::rows_of_a(trans, n, k);
    return check_arguments(name, {{!uplo_valid(uplo), 1},
                                  {!detail::symmetric_trans_ok<T>(trans), 2},
                                  {*n < 0, 3},
                                  {*k < 0, 4},
                                  {*lda < std::max(1, nrowa), 7},
                                  {*ldb < std::max(1, nrowa), 9},
                                  {*ldc < std::max(1, *n), 12}});
}

template <class T, class R = typename remove_complex<T>::type>
bool herk_param_check(const char* uplo, const char* trans, const int* n, const int* k, const R*, const T*,
                      const int* lda, const R*, T*, const int* ldc, const char* name) {
    const bool trans_ok = option_is_one_of(trans, "N", "C");
    return detail::rank_k_check(uplo, trans_ok, trans, n, k, lda, ldc, name);
}

template <class T>
bool gemmt_param_check(const char* uplo, const char* transa, const char* transb, const int* n, const int* k,
                       const T*, const T*, const int* lda, const T*, const int* ldb, const T*, T*, const int* ldc,
                       const char* name) {
    const int nrowa = detail::rows_of_a(transa, n, k);
    const int nrowb = option_is_one_of(transb, "N") ? *k : *n;
    return check_arguments(name, {{!uplo_valid(uplo), 1},
                                  {!detail::symmetric_trans_ok<T>(transa), 2},
                                  {!detail::symmetric_trans_ok<T>(transb), 3},
                                  {*n < 0, 4},
                                  {*k < 0, 5},
                                  {*lda < std::max(1, nrowa), 8},
                                  {*ldb < std::max(1, nrowb), 10},
                                  {*ldc < std::max(1, *n), 13}});
}

namespace detail {

template <class T>
using operand_view = general_view<const T>;

// The k by n operand view of an argument: 'N' (n by k, leading dimension ld) seen transposed, any
// other letter the k by n argument itself.
template <class T>
operand_view<T> rankk_operand(const T* a, bool untransposed, std::int64_t n, std::int64_t k, std::int64_t ld) {
    return untransposed ? make_general_matrix(a, k, n, ld, std::int64_t(1)) : make_general_matrix(a, k, n, std::int64_t(1), ld);
}

inline bool untransposed(const char* t) { return option_letter(t) == 'N'; }

template <class OV, class T>
OV rankk_output(const char* uplo, T* c, std::int64_t n, std::int64_t ldc) {
    OV v = make_whole_view<OV>(c, n, n, 1, ldc);
    v.triangle = triangle_code(uplo);
    return v;
}

}  // namespace detail

template <class T, class MS>
void syrk(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a, const int* lda,
          const T* beta, T* c, const int* ldc) {
    static constexpr routine_name name = routine_name::of<T>("SYRK ");
    if (!syrk_param_check<T>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc, name.text)) return;
    const auto left = detail::rankk_operand(a, detail::untransposed(trans), *n, *k, *lda);
    const auto right = left;
    auto out = detail::rankk_output<symmetric_matrix<matrix_base<T>>>(uplo, c, *n, *ldc);
    syrk_impl(spec::tuning<spec::problem_type::syrk, T, MS>::build(), left, right, out, *alpha, *beta);
}

template <class T, class MS>
void syr2k(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a,
           const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc) {
    static constexpr routine_name name = routine_name::of<T>("SYR2K ");
    if (!syr2k_param_check<T>(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc, name.text)) return;
    const bool nt = detail::untransposed(trans);
    const auto left = detail::rankk_operand(a, nt, *n, *k, *lda);
    const auto right = detail::rankk_operand(b, nt, *n, *k, *ldb);
    auto out = detail::rankk_output<symmetric_matrix<matrix_base<T>>>(uplo, c, *n, *ldc);
    syrk_impl<2>(spec::tuning<spec::problem_type::syr2k, T, MS>::build(), left, right, out, *alpha, *beta);
}

template <class T, class MS>
void gemmt(const char* uplo, const char* transa, const char* transb, const int* n, const int* k, const T* alpha,
           const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc) {
    static constexpr routine_name name = routine_name::of<T>("GEMMT ");
    if (!gemmt_param_check<T>(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc, name.text)) return;
    const auto left = detail::rankk_operand(a, detail::untransposed(transa), *n, *k, *lda);
    // op(B) is k by n: B itself for 'N', B (n by k) seen transposed otherwise.
    const auto right = detail::rankk_operand(b, !detail::untransposed(transb), *n, *k, *ldb);
    auto out = detail::rankk_output<triangular_matrix<matrix_base<T>>>(uplo, c, *n, *ldc);
    out.diagonal_code = non_unit_diagonal;
    syrk_impl(spec::tuning<spec::problem_type::gemmt, T, MS>::build(), left, right, out, *alpha, *beta);
}

// HERK: 'N' C := alpha*A*A^H + beta*C (A n by k), 'C' C := alpha*A^H*A + beta*C (A k by n); the
// conjugated operand is conjugated while it is packed.
template <class T, class MS>
void herk(const char* uplo, const char* trans, const int* n, const int* k,
          const typename remove_complex<T>::type* alpha, const T* a, const int* lda,
          const typename remove_complex<T>::type* beta, T* c, const int* ldc) {
    static constexpr routine_name name = routine_name::of<T>("HERK ");
    if (!herk_param_check<T>(uplo, trans, n, k, alpha, a, lda, beta, c, ldc, name.text)) return;
    if (*n == 0) return;  // alpha, beta, A and C are not read
    const bool nt = detail::untransposed(trans);
    const auto plain = detail::rankk_operand(a, nt, *n, *k, *lda);
    conj_matrix<matrix_base<const T>> conj{};
    static_cast<matrix_base<const T>&>(conj) = plain;
    auto out = detail::rankk_output<hermitian_matrix<matrix_base<T>>>(uplo, c, *n, *ldc);
    const auto spec = spec::tuning<spec::problem_type::syrk, T, MS>::build();
    if (nt) syrk_impl(spec, plain, conj, out, *alpha, *beta);
    else syrk_impl(spec, conj, plain, out, *alpha, *beta);
}

}  // namespace zintu::clag
