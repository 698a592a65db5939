// The unrolled TT kernels (both operands transposed): their instance table and entry point.
#include "gemm_small.h"
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

namespace {
struct kernels_TT {
    template <int I>
    static constexpr sgemm_unrolled_kernel_t* inner() {
        return &unrolled_kernel_TT_mnk<I / 9 + 1, I / 3 % 3 + 1, I % 3 + 1>;
    }
    template <int I>
    static constexpr sgemm_unrolled_kernel_t* middle() {
        return &unrolled_kernel_TT_mkn<I / 9 + 1, I / 3 % 3 + 1, I % 3 + 1>;
    }
};
}  // namespace

constinit const std::array<sgemm_unrolled_kernel_t*, 54> sgemm_unrolled_table_TT =
    sgemm_unrolled_make_table<kernels_TT>(std::make_integer_sequence<int, 27>{});

void sgemm_unrolled_TT(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A,
                       kernel_inttype lda, const float* B, kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    sgemm_unrolled_table_TT[sgemm_unrolled_entry_TT(m, n, k)](m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
}

}  // namespace zintu::gemm
