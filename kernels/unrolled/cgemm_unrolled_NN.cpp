// The unrolled single-complex kernels for op(A) = A, op(B) = B: the entry with its path for row
// counts divisible by 8, the dispatcher and the 64 instances.
#include "unrolled/cgemm_unrolled.h"

namespace zintu::gemm {

ZINTU_CGEMM_UNROLLED_TABLE(N, N)

namespace {

// Blocks of 8 rows: alpha*s folded into C as in the four-row instances.
struct rows8_finishing {
    static constexpr bool paired = true, re_form2_general = false, first_column_form2_zero = false;
};

template <int Un, int Uk>
void rows8(int m, int n, int k, std::complex<float> alpha, const std::complex<float>* __restrict A,
           std::uint64_t lda, const std::complex<float>* __restrict B, std::uint64_t ldb, std::complex<float> beta,
           std::complex<float>* __restrict C, std::uint64_t ldc) {
    using namespace cgemm_unrolled_detail;
    if (beta.real() == 1.0f && beta.imag() == 0.0f)
        blocks<'N', 'N', Un, 8, Uk, beta_class::one, rows8_finishing>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
    else if (beta.real() == 0.0f && beta.imag() == 0.0f)
        blocks<'N', 'N', Un, 8, Uk, beta_class::zero, rows8_finishing>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
    else
        blocks<'N', 'N', Un, 8, Uk, beta_class::general, rows8_finishing>(m, n, k, alpha, A, lda, B, ldb, beta, C,
                                                                         ldc);
}

}  // namespace

void cgemm_unrolled_NN_rows8(std::int64_t m, std::int64_t n, std::int64_t k, std::complex<float> alpha,
                             const std::complex<float>* A, std::uint64_t lda, const std::complex<float>* B,
                             std::uint64_t ldb, std::complex<float> beta, std::complex<float>* C, std::uint64_t ldc) {
    const int m32 = int(m), n32 = int(n), k32 = int(k);
    if (n32 <= 0 || m32 <= 0) return;
    // 8 by 2 blocks for an even column count, 8 by 1 otherwise; two depth steps per iteration for
    // an even depth. The depth grouping never changes a sum.
    auto run = [&](auto un, auto uk) {
        rows8<decltype(un)::value, decltype(uk)::value>(m32, n32, k32, alpha, A, lda, B, ldb, beta, C, ldc);
    };
    using two = std::integral_constant<int, 2>;
    using one = std::integral_constant<int, 1>;
    if (n32 % 2 == 0)
        k32 % 2 == 0 ? run(two{}, two{}) : run(two{}, one{});
    else
        k32 % 2 == 0 ? run(one{}, two{}) : run(one{}, one{});
}

void cgemm_unrolled_NN(std::int64_t m, std::int64_t n, std::int64_t k, std::complex<float> alpha,
                       const std::complex<float>* __restrict A, std::uint64_t lda,
                       const std::complex<float>* __restrict B, std::uint64_t ldb, std::complex<float> beta,
                       std::complex<float>* __restrict C, std::uint64_t ldc) {
    if ((m & 7) == 0)
        cgemm_unrolled_NN_rows8(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
    else
        run_unrolled_impl<'N', 'N'>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
}

// The tables of the nine pairs, by letters.
extern const cgemm_unrolled_table cgemm_unrolled_table_NT, cgemm_unrolled_table_NC, cgemm_unrolled_table_TN,
    cgemm_unrolled_table_CN, cgemm_unrolled_table_TT, cgemm_unrolled_table_CT, cgemm_unrolled_table_TC,
    cgemm_unrolled_table_CC;

const cgemm_unrolled_table& cgemm_unrolled_instances(char ta, char tb) {
    const cgemm_unrolled_table* const tables[9] = {
        &cgemm_unrolled_table_NN, &cgemm_unrolled_table_NT, &cgemm_unrolled_table_NC,
        &cgemm_unrolled_table_TN, &cgemm_unrolled_table_TT, &cgemm_unrolled_table_TC,
        &cgemm_unrolled_table_CN, &cgemm_unrolled_table_CT, &cgemm_unrolled_table_CC,
    };
    auto index = [](char t) { return t == 'N' ? 0 : t == 'T' ? 1 : 2; };
    return *tables[3 * index(ta) + index(tb)];
}

}  // namespace zintu::gemm
