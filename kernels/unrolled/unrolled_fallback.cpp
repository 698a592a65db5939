// TEMPORARY: plain-loop stand-ins for the unrolled kernel sets of the small-matrix path
// (zintu::gemm::cgemm_unrolled_*), until the generated unrolled kernels replace this file. Each
// honours the contract of the entry it stands for: C := alpha*op(A)*op(B) + beta*C on an m by n block for any m, n, k >= 1, operands read in
// place, C not read when beta is 0 (both parts for complex).
//
// Per element: the sum over p in depth order, each step one fused multiply-add (complex: the real
// part takes ar*br then -ai*bi, the imaginary part ar*bi then ai*br, with conjugation in the
// signs); then alpha*sum, and beta*C added when beta is not 0.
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

// Op codes: 0 as stored, 1 transposed, 2 conjugate transposed.
template <int OpA, int OpB>
void cgemm_plain(kernel_inttype m, kernel_inttype n, kernel_inttype k, std::complex<float> alpha,
                 const std::complex<float>* A, std::uint64_t lda, const std::complex<float>* B, std::uint64_t ldb,
                 std::complex<float> beta, std::complex<float>* C, std::uint64_t ldc) {
    constexpr float sa = OpA == 2 ? -1.0f : 1.0f;  // sign of A's imaginary part
    constexpr float sb = OpB == 2 ? -1.0f : 1.0f;
    const bool beta_zero = beta.real() == 0.0f && beta.imag() == 0.0f;
    for (kernel_inttype j = 0; j < n; ++j) {
        for (kernel_inttype i = 0; i < m; ++i) {
            float re = 0.0f, im = 0.0f;
            for (kernel_inttype p = 0; p < k; ++p) {
                const std::complex<float> a = element<OpA != 0>(A, lda, i, p);
                const std::complex<float> b = element<OpB != 0>(B, ldb, p, j);
                const float ar = a.real(), ai = sa * a.imag(), br = b.real(), bi = sb * b.imag();
                re = std::fma(-ai, bi, std::fma(ar, br, re));
                im = std::fma(ai, br, std::fma(ar, bi, im));
            }
            float tr = std::fma(-alpha.imag(), im, alpha.real() * re);
            float ti = std::fma(alpha.real(), im, alpha.imag() * re);
            std::complex<float>& c = C[i + j * kernel_inttype(ldc)];
            if (!beta_zero) {
                const float cr = c.real(), ci = c.imag();
                tr = std::fma(-beta.imag(), ci, std::fma(beta.real(), cr, tr));
                ti = std::fma(beta.real(), ci, std::fma(beta.imag(), cr, ti));
            }
            c = {tr, ti};
        }
    }
}

}  // namespace

#define ZINTU_CGEMM_UNROLLED_FALLBACK(name, opa, opb)                                                           \
    void name(kernel_inttype m, kernel_inttype n, kernel_inttype k, std::complex<float> alpha,                  \
              const std::complex<float>* A, std::uint64_t lda, const std::complex<float>* B, std::uint64_t ldb, \
              std::complex<float> beta, std::complex<float>* C, std::uint64_t ldc) {                            \
        cgemm_plain<opa, opb>(m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);                                    \
    }
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_NN, 0, 0)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_NT, 0, 1)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_NC, 0, 2)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_TN, 1, 0)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_CN, 2, 0)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_TT, 1, 1)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_CT, 2, 1)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_TC, 1, 2)
ZINTU_CGEMM_UNROLLED_FALLBACK(cgemm_unrolled_CC, 2, 2)

}  // namespace zintu::gemm
