// TEMPORARY: plain-loop stand-ins for the unrolled kernel sets of the small-matrix path
// (zintu::gemm::sgemm_unrolled_{NN,NT,TN,TT}), until the
// generated unrolled kernels replace this file. Each honours the contract of the entry it stands
// for: C := alpha*op(A)*op(B) + beta*C on an m by n block for any m, n, k >= 1, operands read in
// place, C not read when beta is 0.
//
// Per element: the sum over p in depth order, each step one fused multiply-add; then alpha*sum,
// and beta*C added when beta is not 0.
#include <algorithm>
#include <cmath>
#include <complex>

#include "gemm_small.h"

namespace zintu::gemm {

namespace {

// op(X)(r, c) of a matrix stored with leading dimension ld: as stored (N) or transposed (T, C).
template <bool Trans, class T, class L>
inline const T& element(const T* x, L ld, kernel_inttype r, kernel_inttype c) {
    return Trans ? x[c + r * kernel_inttype(ld)] : x[r + c * kernel_inttype(ld)];
}

template <bool TransA, bool TransB>
void sgemm_plain(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A, kernel_inttype lda,
                 const float* B, kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    constexpr kernel_inttype chunk = 64;
    for (kernel_inttype j = 0; j < n; ++j) {
        float* c = C + j * ldc;
        for (kernel_inttype i0 = 0; i0 < m; i0 += chunk) {
            const kernel_inttype rows = std::min(chunk, m - i0);
            float sum[chunk] = {};
            for (kernel_inttype p = 0; p < k; ++p) {
                const float b = element<TransB>(B, ldb, p, j);
                for (kernel_inttype i = 0; i < rows; ++i)
                    sum[i] = std::fma(element<TransA>(A, lda, i0 + i, p), b, sum[i]);
            }
            for (kernel_inttype i = 0; i < rows; ++i) {
                const float t = alpha * sum[i];
                c[i0 + i] = beta == 0.0f ? t : std::fma(beta, c[i0 + i], t);
            }
        }
    }
}

}  // namespace

#define ZINTU_SGEMM_UNROLLED_FALLBACK(name, ta, tb)                                                                  \
    void name(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha, const float* A, kernel_inttype lda, \
              const float* B, kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {                        \
        sgemm_plain<ta, tb>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);                                           \
    }
ZINTU_SGEMM_UNROLLED_FALLBACK(sgemm_unrolled_NN, false, false)
ZINTU_SGEMM_UNROLLED_FALLBACK(sgemm_unrolled_NT, false, true)
ZINTU_SGEMM_UNROLLED_FALLBACK(sgemm_unrolled_TN, true, false)
ZINTU_SGEMM_UNROLLED_FALLBACK(sgemm_unrolled_TT, true, true)

}  // namespace zintu::gemm
