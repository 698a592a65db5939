// Definitions of the SYMM and HEMM front ends (see symm_frontend.h), the list of their problem kind
// in the strategy chain and its large step; included by the units that instantiate them
// (symm_real.cpp, symm_complex.cpp).
//
// A call is described as C := alpha*F'*S + beta*C with F k by m (read transposed) and S k by n:
//   side 'L' (k = m): F = A seen transposed (row stride lda, column stride 1), S = B
//   side 'R' (k = n): F = B seen transposed, S = A in its own orientation
// The structured operand is F (side code 1) or S (side code 2); its triangle code names the
// stored triangle in that view's orientation, so uplo 'L' gives 2 on side 'L' and 1 on side 'R'.
// SYMM runs the chain of its kind (set-or-scale, then gemm_large<true>, which takes the large step
// of the kind); HEMM runs the same two steps itself with a Hermitian view. The large step runs the
// large driver's general pipeline on the structured view: only the packing differs, the
// interleavers expanding the stored triangle (stored_triangle_packing.h).
#pragma once
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "argument_check.h"
#include "codes.h"
#include "option_letters.h"
#include "level3/frame/gemm_large.h"
#include "level3/frame/strategy_chain.h"
#include "level3/symm/symm_frontend.h"
#include "level3/frame/gemm_tuning.h"
#include "views/clag_structured.h"
#include "targets/targets.h"
#include "zintu/blas.h"

namespace zintu::clag {

// The large step of a kind-3 problem over its three dense views, the structured one wrapped in a
// symmetric (Hermitian = false) or Hermitian view. One instance per element type, whatever the
// target: the kernel record comes as an argument.
template <bool Hermitian, class T>
[[gnu::noinline]] void stored_triangle_large(std::int32_t side_code, std::int32_t triangle,
                                             const general_view<const T>& first, const general_view<const T>& second,
                                             general_view<T>& c, T alpha, T beta,
                                             const spec::generic_kernel_spec<T>& ks, std::int64_t threads) {
    const auto tuned =
        spec::tuning<spec::problem_type::symm, T, spec::generic_aarch64_machine_spec>::build(ks, threads);
    if (side_code != 2)
        gemm_large<true>{}.impl(tuned, make_stored_triangle<Hermitian>(first, triangle), second, c, alpha, beta);
    else
        gemm_large<true>{}.impl(tuned, first, make_stored_triangle<Hermitian>(second, triangle), c, alpha, beta);
}

template <bool Hermitian, class T, class MS>
void stored_triangle_large(const spec::problem_context<T, spec::problem_type::symm, MS>& p) {
    const auto first = make_general_matrix(p.A.data, p.k, p.m, p.A.row_stride, p.A.col_stride);
    const auto second = make_general_matrix(p.B.data, p.k, p.n, p.B.row_stride, p.B.col_stride);
    auto c = make_general_matrix(p.C.data, p.m, p.n, p.C.row_stride, p.C.col_stride);
    stored_triangle_large<Hermitian, T>(p.transa, p.transb, first, second, c, p.alpha, p.beta,
                                        spec::tuning<spec::problem_type::symm, T, MS>::kernel(), p.num_threads);
}

// The large step of a SYMM description: the symmetric operand on the large driver.
template <class Ctx>
void symm_large(const Ctx& p) {
    stored_triangle_large<false>(p);
}

// What gemm_large<true> does in the SYMM chain: the large step of kind 3.
template <>
struct large_step<spec::problem_type::symm> {
    template <class Ctx>
    static void run(const Ctx& p) {
        symm_large(p);
    }
};

// The SYMM list: set-or-scale, then the large driver; gemm_ref behind it is never consulted.
template <class T>
struct strategies<T, spec::problem_type::symm> {
    static constexpr std::tuple<blas3_set_or_scale, gemm_large<true>, gemm_ref> value{};
};

namespace detail {

// Checks the arguments of a SYMM or HEMM call in reference order (the options by their first
// character with bit 0x20 cleared, exactly the two cases of a letter); reports the first invalid
// one to xerbla_ under name and returns false. Neither the scalars nor the matrices are read.
inline bool symm_hemm_param_check(const char* side, const char* uplo, int m, int n, int lda, int ldb, int ldc,
                                  const char* name) {
    const unsigned s = option_letter(side), u = option_letter(uplo);
    int info = 0;
    if (s != 'L' && s != 'R') info = 1;
    else if (u != 'U' && u != 'L') info = 2;
    else if (m < 0) info = 3;
    else if (n < 0) info = 4;
    else if (lda < std::max(1, s == 'R' ? n : m)) info = 7;
    else if (ldb < std::max(1, m)) info = 9;
    else if (ldc < std::max(1, m)) info = 12;
    return info == 0 || argument_error(name, info);
}

// The kind-3 description of a valid call (sizes widened with their sign).
template <class T, class MS>
spec::problem_context<T, spec::problem_type::symm, MS> describe_symm(const char* side, const char* uplo, int m, int n,
                                                                     const T* alpha, const T* a, int lda, const T* b,
                                                                     int ldb, const T* beta, T* c, int ldc) {
    const bool left = option_letter(side) == 'L';
    const std::int32_t triangle = triangle_code(uplo);  // of the structured operand as stored
    spec::problem_context<T, spec::problem_type::symm, MS> p;
    // The side code (1 first, 2 second) and the triangle code in the structured view's orientation
    // travel in the transposition fields.
    p.transa = static_cast<zintu_trans>(left ? 1 : 2);
    p.transb = static_cast<zintu_trans>(left ? mirrored_triangle(triangle) : triangle);
    p.m = m;
    p.n = n;
    p.k = left ? m : n;
    p.alpha = *alpha;
    p.beta = *beta;
    p.A = left ? spec::operand_desc<const T>{a, lda, 1} : spec::operand_desc<const T>{b, ldb, 1};
    p.B = left ? spec::operand_desc<const T>{b, 1, ldb} : spec::operand_desc<const T>{a, 1, lda};
    p.C = {c, 1, ldc};
    p.allow_sequential = 1;
    p.num_threads = 1;
    return p;
}

}  // namespace detail

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void symm(const char* side, const char* uplo, const I* m, const I* n, const TC* alpha, const TA* a, const I* lda,
          const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc) {
    static constexpr routine_name name = routine_name::of<TC>("SYMM ");
    if (!detail::symm_hemm_param_check(side, uplo, *m, *n, *lda, *ldb, *ldc, name.text)) return;
    if (*m == 0 || *n == 0) return;
    if (is_zero(*alpha) && is_one(*beta)) return;
    gemm<TC, spec::problem_type::symm, MS>(
        detail::describe_symm<TC, MS>(side, uplo, *m, *n, alpha, a, *lda, b, *ldb, beta, c, *ldc));
}

// The same steps as SYMM's chain, run here with a Hermitian view. An empty C returns at once, as
// in SYMM: the large step would otherwise take its arena and pack A for nothing.
template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void hemm(const char* side, const char* uplo, const I* m, const I* n, const TC* alpha, const TA* a, const I* lda,
          const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc) {
    static constexpr routine_name name = routine_name::of<TC>("HEMM ");
    if (!detail::symm_hemm_param_check(side, uplo, *m, *n, *lda, *ldb, *ldc, name.text)) return;
    if (*m == 0 || *n == 0) return;
    const auto p = detail::describe_symm<TC, MS>(side, uplo, *m, *n, alpha, a, *lda, b, *ldb, beta, c, *ldc);
    if (blas3_set_or_scale::accepts(p)) return blas3_set_or_scale{}(p);
    stored_triangle_large<true>(p);
}

// Explicit instances of one element type for every target of the list.
#define ZINTU_SYMM_FRONT_END_INSTANCES(family, T) ZINTU_TARGETS(ZINTU_SYMM_FRONT_END_INSTANCE, family, T)
#define ZINTU_SYMM_FRONT_END_INSTANCE(name, tag, value, family, T) \
    template symm_front_end_t<T> family<true, int, T, T, T, spec::tag>;

}  // namespace zintu::clag
