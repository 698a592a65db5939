// The unrolled NT kernels (A as stored, B transposed): their instance table and entry point.
#include "gemm_small.h"
#include "unrolled/sgemm_unrolled.h"

namespace zintu::gemm {

namespace {
struct kernels_NT {
    template <int I>
    static constexpr sgemm_unrolled_kernel_t* inner() {
        return &unrolled_kernel_NT_nmk<I / 16 + 1, I / 4 % 4 + 1, I % 4 + 1>;
    }
    template <int I>
    static constexpr sgemm_unrolled_kernel_t* middle() {
        return &unrolled_kernel_NT_nkm<I / 16 + 1, I / 4 % 4 + 1, I % 4 + 1>;
    }
};
}  // namespace

constinit const std::array<sgemm_unrolled_kernel_t*, 128> sgemm_unrolled_table_NT =
    sgemm_unrolled_make_table<kernels_NT>(std::make_integer_sequence<int, 64>{});

void sgemm_unrolled_NT(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A,
                       kernel_inttype lda, const float* B, kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    sgemm_unrolled_table_NT[sgemm_unrolled_entry(m, n, k)](m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);
}

}  // namespace zintu::gemm
