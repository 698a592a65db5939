// Scalable-vector packed-panel kernels for single and double complex:
// C := alpha * op(A) * op(B) + beta * C.
//
// Both operands keep their elements whole (real, imaginary). E complex elements fill a vector;
// the single-complex tile is 3 vectors (3E rows) by 8 columns with B read as four replicated
// groups of two elements, the double-complex tile 4 vectors (4E rows) by 5 columns with B read as
// five replicated single elements. Each depth step adds one complex product per accumulator with
// a pair of complex multiply-adds by rotation, A first and B second: 0 then 90 degrees adds a*b,
// 0 then 270 adds conj(a)*b. Conjugating B is done by conjugating the finished sum:
//   X_X: 0, 90            C_X: 0, 270
//   X_C: 0, 270, negate   C_C: 0, 90, negate    (negate = the imaginary part of every sum)
// Rows are the outer loop; rows beyond m are masked in the store.
#include <arm_sve.h>

#include "gemm/packed_kernels.h"

namespace {

using cf = std::complex<float>;
using zf = std::complex<double>;

// The second rotation of the pair and whether the sum is conjugated at the end.
template <bool ConjA, bool ConjB>
struct sve_conj {
    static constexpr int second_rotation = ConjA != ConjB ? 270 : 90;
    static constexpr bool negate_imag = ConjB;
};

[[gnu::always_inline]] inline svfloat32_t negate_imag(svfloat32_t v) {
    return svneg_f32_m(v, svdupq_n_b32(false, true, false, true), v);
}
[[gnu::always_inline]] inline svfloat64_t negate_imag(svfloat64_t v) {
    return svneg_f64_m(v, svdupq_n_b64(false, true), v);
}

[[gnu::always_inline]] inline svfloat32_t zero_like(svfloat32_t) { return svdup_n_f32(0.0f); }
[[gnu::always_inline]] inline svfloat64_t zero_like(svfloat64_t) { return svdup_n_f64(0.0); }

// t = 0 + acc*alpha, then t + C*beta, each as a rotation pair 0, 90 (one rounding per step);
// only the complex rows below m are read or written.
template <class V, class R>
[[gnu::always_inline]] inline void store_complex(svbool_t pg, R* c, V acc, V alpha, V beta) {
    V t = zero_like(acc);
    t = svcmla_x(pg, t, acc, alpha, 0);
    t = svcmla_x(pg, t, acc, alpha, 90);
    const V old = svld1(pg, c);
    t = svcmla_x(pg, t, old, beta, 0);
    t = svcmla_x(pg, t, old, beta, 90);
    svst1(pg, c, t);
}

// ---------------------------------------------------------------------------------------------
// Single complex: 3 vectors by 8 columns; column c takes element c % 2 of B group c / 2.

#define ZINTU_C_COLUMNS(M, v) \
    M(v, 0, b0, 0) M(v, 1, b0, 1) M(v, 2, b1, 0) M(v, 3, b1, 1) M(v, 4, b2, 0) M(v, 5, b2, 1) M(v, 6, b3, 0) M(v, 7, b3, 1)
#define ZINTU_C_ZERO(v, c, g, l) svfloat32_t acc_##v##_##c = svdup_n_f32(0.0f);
#define ZINTU_C_MLA(v, c, g, l)                                           \
    acc_##v##_##c = svcmla_lane_f32(acc_##v##_##c, a##v, g, l, 0);         \
    acc_##v##_##c = svcmla_lane_f32(acc_##v##_##c, a##v, g, l, Rule::second_rotation);
#define ZINTU_C_NEGATE(v, c, g, l) acc_##v##_##c = negate_imag(acc_##v##_##c);
#define ZINTU_C_STORE(v, c)                                                                        \
    store_complex(svwhilelt_b32(2 * (i + v * e), 2 * m), col + 2 * v * e, acc_##v##_##c, va, vb);
#define ZINTU_C_STORE_COLUMN(c)                                                                    \
    if (c == 0 || j + c < n) {                                                                     \
        float* col = reinterpret_cast<float*>(c_ + i + (j + c) * ldc);                             \
        ZINTU_C_STORE(0, c) ZINTU_C_STORE(1, c) ZINTU_C_STORE(2, c)                                \
    }

template <bool ConjA, bool ConjB>
[[gnu::always_inline]] inline void cgemm_sve(const cf* a_, const cf* b_, cf* c_, kernel_inttype k,
                                             kernel_inttype m, kernel_inttype n, kernel_inttype ldc,
                                             cf alpha, cf beta) {
    using Rule = sve_conj<ConjA, ConjB>;
    const float* a = reinterpret_cast<const float*>(a_);
    const float* b = reinterpret_cast<const float*>(b_);
    const kernel_inttype e = kernel_inttype(svcntd());  // complex elements per vector
    const kernel_inttype mr = 3 * e;
    const svbool_t all = svptrue_b32();
    const svfloat32_t va = svdupq_n_f32(alpha.real(), alpha.imag(), alpha.real(), alpha.imag());
    const svfloat32_t vb = svdupq_n_f32(beta.real(), beta.imag(), beta.real(), beta.imag());
    kernel_inttype i = 0;
    do {
        kernel_inttype j = 0;
        do {
            ZINTU_C_COLUMNS(ZINTU_C_ZERO, 0) ZINTU_C_COLUMNS(ZINTU_C_ZERO, 1) ZINTU_C_COLUMNS(ZINTU_C_ZERO, 2)
            const float* ap = a + 2 * i * k;
            const float* bp = b + 2 * j * k;
            for (kernel_inttype p = 0; p < k; ++p) {
                const svfloat32_t a0 = svld1(all, ap), a1 = svld1(all, ap + 2 * e), a2 = svld1(all, ap + 4 * e);
                const svfloat32_t b0 = svld1rq(all, bp), b1 = svld1rq(all, bp + 4),
                                  b2 = svld1rq(all, bp + 8), b3 = svld1rq(all, bp + 12);
                ap += 2 * mr;
                bp += 16;
                ZINTU_C_COLUMNS(ZINTU_C_MLA, 0) ZINTU_C_COLUMNS(ZINTU_C_MLA, 1) ZINTU_C_COLUMNS(ZINTU_C_MLA, 2)
            }
            if constexpr (Rule::negate_imag) {
                ZINTU_C_COLUMNS(ZINTU_C_NEGATE, 0) ZINTU_C_COLUMNS(ZINTU_C_NEGATE, 1) ZINTU_C_COLUMNS(ZINTU_C_NEGATE, 2)
            }
            ZINTU_C_STORE_COLUMN(0) ZINTU_C_STORE_COLUMN(1) ZINTU_C_STORE_COLUMN(2) ZINTU_C_STORE_COLUMN(3)
            ZINTU_C_STORE_COLUMN(4) ZINTU_C_STORE_COLUMN(5) ZINTU_C_STORE_COLUMN(6) ZINTU_C_STORE_COLUMN(7)
            j += 8;
        } while (j < n);
        i += mr;
    } while (i < m);
}

// ---------------------------------------------------------------------------------------------
// Double complex: 4 vectors by 5 columns; column c takes the replicated B element c.

#define ZINTU_Z_COLUMNS(M, v) M(v, 0) M(v, 1) M(v, 2) M(v, 3) M(v, 4)
#define ZINTU_Z_TILE(M) ZINTU_Z_COLUMNS(M, 0) ZINTU_Z_COLUMNS(M, 1) ZINTU_Z_COLUMNS(M, 2) ZINTU_Z_COLUMNS(M, 3)
#define ZINTU_Z_ZERO(v, c) svfloat64_t acc_##v##_##c = svdup_n_f64(0.0);
#define ZINTU_Z_MLA(v, c)                                               \
    acc_##v##_##c = svcmla_x(all, acc_##v##_##c, a##v, b##c, 0);        \
    acc_##v##_##c = svcmla_x(all, acc_##v##_##c, a##v, b##c, Rule::second_rotation);
#define ZINTU_Z_NEGATE(v, c) acc_##v##_##c = negate_imag(acc_##v##_##c);
#define ZINTU_Z_STORE(v, c)                                                                        \
    store_complex(svwhilelt_b64(2 * (i + v * e), 2 * m), col + 2 * v * e, acc_##v##_##c, va, vb);
#define ZINTU_Z_STORE_COLUMN(c)                                                                    \
    if (c == 0 || j + c < n) {                                                                     \
        double* col = reinterpret_cast<double*>(c_ + i + (j + c) * ldc);                           \
        ZINTU_Z_STORE(0, c) ZINTU_Z_STORE(1, c) ZINTU_Z_STORE(2, c) ZINTU_Z_STORE(3, c)           \
    }

template <bool ConjA, bool ConjB>
[[gnu::always_inline]] inline void zgemm_sve(const zf* a_, const zf* b_, zf* c_, kernel_inttype k,
                                             kernel_inttype m, kernel_inttype n, kernel_inttype ldc,
                                             zf alpha, zf beta) {
    using Rule = sve_conj<ConjA, ConjB>;
    const double* a = reinterpret_cast<const double*>(a_);
    const double* b = reinterpret_cast<const double*>(b_);
    const kernel_inttype e = kernel_inttype(svcntd()) / 2;  // complex elements per vector
    const kernel_inttype mr = 4 * e;
    const svbool_t all = svptrue_b64();
    const svfloat64_t va = svdupq_n_f64(alpha.real(), alpha.imag());
    const svfloat64_t vb = svdupq_n_f64(beta.real(), beta.imag());
    kernel_inttype i = 0;
    do {
        kernel_inttype j = 0;
        do {
            ZINTU_Z_TILE(ZINTU_Z_ZERO)
            const double* ap = a + 2 * i * k;
            const double* bp = b + 2 * j * k;
            for (kernel_inttype p = 0; p < k; ++p) {
                const svfloat64_t a0 = svld1(all, ap), a1 = svld1(all, ap + 2 * e), a2 = svld1(all, ap + 4 * e),
                                  a3 = svld1(all, ap + 6 * e);
                const svfloat64_t b0 = svld1rq(all, bp), b1 = svld1rq(all, bp + 2), b2 = svld1rq(all, bp + 4),
                                  b3 = svld1rq(all, bp + 6), b4 = svld1rq(all, bp + 8);
                ap += 2 * mr;
                bp += 10;
                ZINTU_Z_TILE(ZINTU_Z_MLA)
            }
            if constexpr (Rule::negate_imag) {
                ZINTU_Z_TILE(ZINTU_Z_NEGATE)
            }
            ZINTU_Z_STORE_COLUMN(0) ZINTU_Z_STORE_COLUMN(1) ZINTU_Z_STORE_COLUMN(2)
            ZINTU_Z_STORE_COLUMN(3) ZINTU_Z_STORE_COLUMN(4)
            j += 5;
        } while (j < n);
        i += mr;
    } while (i < m);
}

}  // namespace

extern "C" {

ZINTU_PACKED_KERNEL(cgemm_sve_big_X_X, cf) { cgemm_sve<false, false>(a, b, c, k, m, n, ldc, alpha, beta); }
ZINTU_PACKED_KERNEL(cgemm_sve_big_X_C, cf) { cgemm_sve<false, true>(a, b, c, k, m, n, ldc, alpha, beta); }
ZINTU_PACKED_KERNEL(cgemm_sve_big_C_X, cf) { cgemm_sve<true, false>(a, b, c, k, m, n, ldc, alpha, beta); }
ZINTU_PACKED_KERNEL(cgemm_sve_big_C_C, cf) { cgemm_sve<true, true>(a, b, c, k, m, n, ldc, alpha, beta); }

ZINTU_PACKED_KERNEL(zgemm_sve_big_X_X, zf) { zgemm_sve<false, false>(a, b, c, k, m, n, ldc, alpha, beta); }
ZINTU_PACKED_KERNEL(zgemm_sve_big_X_C, zf) { zgemm_sve<false, true>(a, b, c, k, m, n, ldc, alpha, beta); }
ZINTU_PACKED_KERNEL(zgemm_sve_big_C_X, zf) { zgemm_sve<true, false>(a, b, c, k, m, n, ldc, alpha, beta); }
ZINTU_PACKED_KERNEL(zgemm_sve_big_C_C, zf) { zgemm_sve<true, true>(a, b, c, k, m, n, ldc, alpha, beta); }

}  // extern "C"
