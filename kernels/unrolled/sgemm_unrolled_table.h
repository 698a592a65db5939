// The table side of the unrolled single-precision kernels (sgemm_unrolled.h): the signature of
// every instance, the eight kernel families (declared only), the instance tables, how an entry
// point picks its table entry, and the macro that defines a transposition pair's table and entry.
// The table units sgemm_unrolled_{NN,NT,TN,TT}.cpp include it alone, so they compile in moments;
// the instances themselves are explicit instantiations in the family units (*_inner*, *_middle*).
// The tests read the tables and the choice through it.
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "kernel_types.h"
#include "unrolled/unrolled_kernels.h"

namespace zintu::gemm {

// The signature of every instance.
using sgemm_unrolled_kernel_t = void(long m, long n, long k, float alpha, const float* A, unsigned long lda,
                                     const float* B, unsigned long ldb, float beta, float* C, unsigned long ldc);

// The families, each a template over the unroll factors <Un, Um, Uk>, with the case, loop kind,
// blocking and update rule they fix (sgemm_unrolled.h). NN, NT and TN: Un columns, Um groups of
// four rows, Uk depth steps, each 1 to 4. TT: Un groups of four columns, Um rows, Uk depth steps,
// each 1 to 3. The _nmk and TT _mnk families keep the depth innermost, the _nkm and TT _mkn
// families in the middle.
#define ZINTU_SGEMM_UNROLLED_FAMILIES(X)                                          \
    X(unrolled_kernel_NN_nmk, plain, plain, depth_inner, rows, two_case)          \
    X(unrolled_kernel_NN_nkm, plain, plain, depth_middle, rows, two_case)         \
    X(unrolled_kernel_NT_nmk, plain, trans, depth_inner, rows, two_case)          \
    X(unrolled_kernel_NT_nkm, plain, trans, depth_middle, rows, two_case)         \
    X(unrolled_kernel_TN_nmk, trans, plain, depth_inner, rows, six_case)          \
    X(unrolled_kernel_TN_nkm, trans, plain, depth_middle, rows, two_case)         \
    X(unrolled_kernel_TT_mnk, trans, trans, depth_inner, cols, two_case)          \
    X(unrolled_kernel_TT_mkn, trans, trans, depth_middle, cols, two_case)

// Declared hidden (as every unit's definitions are), so a table unit knows its entries are in the
// library and keeps its table with the library's local constants.
#define ZINTU_SGEMM_UNROLLED_DECLARE(name, ...)                                                                   \
    template <int Un, int Um, int Uk>                                                                             \
    __attribute__((visibility("hidden"))) void name(long m, long n, long k, float alpha, const float* A,          \
                                                    unsigned long lda, const float* B, unsigned long ldb,          \
                                                    float beta, float* C, unsigned long ldc);
ZINTU_SGEMM_UNROLLED_FAMILIES(ZINTU_SGEMM_UNROLLED_DECLARE)
#undef ZINTU_SGEMM_UNROLLED_DECLARE

namespace unrolled {

// Unroll factor of d: the largest of Max, ..., 2 dividing it, else 1.
template <int Max>
constexpr int factor(kernel_inttype d) {
    if (Max >= 4 && d % 4 == 0) return 4;
    if (d % 3 == 0) return 3;
    if (d % 2 == 0) return 2;
    return 1;
}

}  // namespace unrolled

// Instance tables: entries 0 .. 63 (TT: 0 .. 26) the depth-innermost family, the rest the
// depth-in-the-middle family; within each half <Un, Um, Uk> at 16 (Un-1) + 4 (Um-1) + (Uk-1)
// (TT: 9 (Un-1) + 3 (Um-1) + (Uk-1)).
extern const std::array<sgemm_unrolled_kernel_t*, 128> sgemm_unrolled_table_NN;
extern const std::array<sgemm_unrolled_kernel_t*, 128> sgemm_unrolled_table_NT;
extern const std::array<sgemm_unrolled_kernel_t*, 128> sgemm_unrolled_table_TN;
extern const std::array<sgemm_unrolled_kernel_t*, 54> sgemm_unrolled_table_TT;

// The table entry an entry point takes for a piece of m, n, k (each at least 1, below 2^31): the
// factor (the largest of F, ..., 2 dividing it, else 1) of k, of the other dimension and of the
// whole groups of four rows (TT: columns; 1 when there is none); the depth-in-the-middle half
// when m > 7 and k <= 3.
template <int F, bool GroupColumns>
constexpr int sgemm_unrolled_choice(kernel_inttype m, kernel_inttype n, kernel_inttype k) {
    const std::int32_t groups = std::int32_t((GroupColumns ? n : m) >> 2);
    const int grouped = groups == 0 ? 1 : unrolled::factor<F>(groups);
    const int other = unrolled::factor<F>(GroupColumns ? m : n), uk = unrolled::factor<F>(k);
    const int un = GroupColumns ? grouped : other, um = GroupColumns ? other : grouped;
    const int index = F * F * (un - 1) + F * (um - 1) + (uk - 1);
    return m > 7 && k <= 3 ? F * F * F + index : index;
}
constexpr int sgemm_unrolled_entry(kernel_inttype m, kernel_inttype n, kernel_inttype k) {
    return sgemm_unrolled_choice<4, false>(m, n, k);
}
constexpr int sgemm_unrolled_entry_TT(kernel_inttype m, kernel_inttype n, kernel_inttype k) {
    return sgemm_unrolled_choice<3, true>(m, n, k);
}

// One case's table of the two families (factors 1 to F) and its entry point; one table unit per case.
template <class Kernels, int... I>
constexpr auto sgemm_unrolled_make_table(std::integer_sequence<int, I...>) {
    return std::array<sgemm_unrolled_kernel_t*, 2 * sizeof...(I)>{Kernels::template inner<I>()...,
                                                                    Kernels::template middle<I>()...};
}
#define ZINTU_SGEMM_UNROLLED_CASE(pair, inner_family, middle_family, F, choose)                                    \
    namespace {                                                                                                    \
    struct kernels_##pair {                                                                                        \
        template <int I>                                                                                           \
        static constexpr sgemm_unrolled_kernel_t* inner() {                                                        \
            return &inner_family<I / (F * F) + 1, I / F % F + 1, I % F + 1>;                                       \
        }                                                                                                          \
        template <int I>                                                                                           \
        static constexpr sgemm_unrolled_kernel_t* middle() {                                                       \
            return &middle_family<I / (F * F) + 1, I / F % F + 1, I % F + 1>;                                      \
        }                                                                                                          \
    };                                                                                                             \
    }                                                                                                              \
    constinit const std::array<sgemm_unrolled_kernel_t*, 2 * F * F * F> sgemm_unrolled_table_##pair =              \
        sgemm_unrolled_make_table<kernels_##pair>(std::make_integer_sequence<int, F * F * F>{});                   \
    void sgemm_unrolled_##pair(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A,  \
                               kernel_inttype lda, const float* B, kernel_inttype ldb, float beta, float* C,       \
                               kernel_inttype ldc) {                                                               \
        sgemm_unrolled_table_##pair[choose(m, n, k)](m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);                \
    }

}  // namespace zintu::gemm
