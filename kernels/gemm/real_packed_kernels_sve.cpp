// Scalable-vector packed-panel kernels for double, single and half precision:
// C := alpha*A*B + beta*C.
//
// The tile is a whole number of vectors high (double 3, single 2, half 1) and nr columns wide
// (8, 12, 24); E, the elements per vector, comes from the running processor, so one code serves
// every vector length. A panels hold mr = vectors*E rows per depth step; B panels hold nr columns
// per depth step and are read as replicated 128-bit groups whose lanes feed multiply-adds by lane.
// Rows beyond m are masked in the store; A and B are always read whole.
//
// Sizeless vector types cannot live in arrays, so the 24 accumulators are named variables,
// acc_<vector>_<column>, spelled out by the macros below.
#include <arm_sve.h>

#include "gemm/packed_kernels.h"

namespace {

using h16 = __fp16;

// Store one tile vector of column data: beta-one path C + acc*alpha (fused), otherwise
// (acc*alpha rounded) + C*beta (fused). Only lanes of rows below m are read or written.
template <class V, class T>
[[gnu::always_inline]] inline void store_vec(svbool_t pg, T* c, V acc, T alpha, T beta, bool beta_one) {
    const V old = svld1(pg, c);
    if (beta_one) svst1(pg, c, svmla_x(pg, old, acc, alpha));
    else svst1(pg, c, svmla_x(pg, svmul_x(pg, acc, alpha), old, beta));
}

[[gnu::always_inline]] inline svbool_t rows_below(const double*, kernel_inttype r, kernel_inttype m) { return svwhilelt_b64(r, m); }
[[gnu::always_inline]] inline svbool_t rows_below(const float*, kernel_inttype r, kernel_inttype m) { return svwhilelt_b32(r, m); }
[[gnu::always_inline]] inline svbool_t rows_below(const h16*, kernel_inttype r, kernel_inttype m) { return svwhilelt_b16(r, m); }

}  // namespace


// ---------------------------------------------------------------------------------------------
// Double: 3 vectors by 8 columns, B as four groups of two.

#define ZINTU_D_COLUMNS(M, v) \
    M(v, 0, b0, 0) M(v, 1, b0, 1) M(v, 2, b1, 0) M(v, 3, b1, 1) M(v, 4, b2, 0) M(v, 5, b2, 1) M(v, 6, b3, 0) M(v, 7, b3, 1)
#define ZINTU_D_TILE(M) ZINTU_D_COLUMNS(M, 0) ZINTU_D_COLUMNS(M, 1) ZINTU_D_COLUMNS(M, 2)
#define ZINTU_D_ZERO(v, c, g, l) svfloat64_t acc_##v##_##c = svdup_n_f64(0.0);
#define ZINTU_D_MLA(v, c, g, l) acc_##v##_##c = svmla_lane_f64(acc_##v##_##c, a##v, g, l);
#define ZINTU_D_STORE(c)                                                                       \
    if (j + c < n) {                                                                           \
        double* col = cij + c * ldc;                                                           \
        store_vec(rows_below(col, i, m), col, acc_0_##c, alpha, beta, beta_one);               \
        store_vec(rows_below(col, i + e, m), col + e, acc_1_##c, alpha, beta, beta_one);       \
        store_vec(rows_below(col, i + 2 * e, m), col + 2 * e, acc_2_##c, alpha, beta, beta_one); \
    }

extern "C" ZINTU_PACKED_KERNEL(dgemm_sve_big, double) {
    const bool beta_one = beta == 1.0;
    const kernel_inttype e = kernel_inttype(svcntd());
    const kernel_inttype mr = 3 * e;
    const svbool_t all = svptrue_b64();
    for (kernel_inttype j = 0; j < n; j += 8) {
        for (kernel_inttype i = 0; i < m; i += mr) {
            ZINTU_D_TILE(ZINTU_D_ZERO)
            const double* ap = a + i * k;
            const double* bp = b + j * k;
            for (kernel_inttype p = 0; p < k; ++p) {
                const svfloat64_t a0 = svld1(all, ap), a1 = svld1(all, ap + e), a2 = svld1(all, ap + 2 * e);
                const svfloat64_t b0 = svld1rq(all, bp), b1 = svld1rq(all, bp + 2),
                                  b2 = svld1rq(all, bp + 4), b3 = svld1rq(all, bp + 6);
                ap += mr;
                bp += 8;
                ZINTU_D_TILE(ZINTU_D_MLA)
            }
            double* cij = c + i + j * ldc;
            ZINTU_D_STORE(0) ZINTU_D_STORE(1) ZINTU_D_STORE(2) ZINTU_D_STORE(3)
            ZINTU_D_STORE(4) ZINTU_D_STORE(5) ZINTU_D_STORE(6) ZINTU_D_STORE(7)
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Single: 2 vectors by 12 columns, B as three groups of four.

#define ZINTU_S_COLUMNS(M, v)                                                                  \
    M(v, 0, b0, 0) M(v, 1, b0, 1) M(v, 2, b0, 2) M(v, 3, b0, 3) M(v, 4, b1, 0) M(v, 5, b1, 1)  \
    M(v, 6, b1, 2) M(v, 7, b1, 3) M(v, 8, b2, 0) M(v, 9, b2, 1) M(v, 10, b2, 2) M(v, 11, b2, 3)
#define ZINTU_S_TILE(M) ZINTU_S_COLUMNS(M, 0) ZINTU_S_COLUMNS(M, 1)
#define ZINTU_S_ZERO(v, c, g, l) svfloat32_t acc_##v##_##c = svdup_n_f32(0.0f);
#define ZINTU_S_MLA(v, c, g, l) acc_##v##_##c = svmla_lane_f32(acc_##v##_##c, a##v, g, l);
#define ZINTU_S_STORE(v, c)                                                                        \
    if (j + c < n) store_vec(rows_below(cij, i + v * e, m), cij + c * ldc + v * e, acc_##v##_##c, \
                             alpha, beta, beta_one);

extern "C" ZINTU_PACKED_KERNEL(sgemm_sve_big, float) {
    const bool beta_one = beta == 1.0f;
    const kernel_inttype e = kernel_inttype(svcntw());
    const kernel_inttype mr = 2 * e;
    const svbool_t all = svptrue_b32();
    for (kernel_inttype j = 0; j < n; j += 12) {
        for (kernel_inttype i = 0; i < m; i += mr) {
            ZINTU_S_TILE(ZINTU_S_ZERO)
            const float* ap = a + i * k;
            const float* bp = b + j * k;
            for (kernel_inttype p = 0; p < k; ++p) {
                const svfloat32_t a0 = svld1(all, ap), a1 = svld1(all, ap + e);
                const svfloat32_t b0 = svld1rq(all, bp), b1 = svld1rq(all, bp + 4), b2 = svld1rq(all, bp + 8);
                ap += mr;
                bp += 12;
                ZINTU_S_TILE(ZINTU_S_MLA)
            }
            float* cij = c + i + j * ldc;
            // column by column: both vectors of a column before the next column
            ZINTU_S_STORE(0, 0) ZINTU_S_STORE(1, 0) ZINTU_S_STORE(0, 1) ZINTU_S_STORE(1, 1)
            ZINTU_S_STORE(0, 2) ZINTU_S_STORE(1, 2) ZINTU_S_STORE(0, 3) ZINTU_S_STORE(1, 3)
            ZINTU_S_STORE(0, 4) ZINTU_S_STORE(1, 4) ZINTU_S_STORE(0, 5) ZINTU_S_STORE(1, 5)
            ZINTU_S_STORE(0, 6) ZINTU_S_STORE(1, 6) ZINTU_S_STORE(0, 7) ZINTU_S_STORE(1, 7)
            ZINTU_S_STORE(0, 8) ZINTU_S_STORE(1, 8) ZINTU_S_STORE(0, 9) ZINTU_S_STORE(1, 9)
            ZINTU_S_STORE(0, 10) ZINTU_S_STORE(1, 10) ZINTU_S_STORE(0, 11) ZINTU_S_STORE(1, 11)
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Half: 1 vector by 24 columns, B as three groups of eight; products, sums, alpha and beta all
// in half precision.

#define ZINTU_H_TILE(M)                                                                         \
    M(0, 0, b0, 0) M(0, 1, b0, 1) M(0, 2, b0, 2) M(0, 3, b0, 3) M(0, 4, b0, 4) M(0, 5, b0, 5)   \
    M(0, 6, b0, 6) M(0, 7, b0, 7) M(0, 8, b1, 0) M(0, 9, b1, 1) M(0, 10, b1, 2)                 \
    M(0, 11, b1, 3) M(0, 12, b1, 4) M(0, 13, b1, 5) M(0, 14, b1, 6) M(0, 15, b1, 7)             \
    M(0, 16, b2, 0) M(0, 17, b2, 1) M(0, 18, b2, 2) M(0, 19, b2, 3) M(0, 20, b2, 4)             \
    M(0, 21, b2, 5) M(0, 22, b2, 6) M(0, 23, b2, 7)
#define ZINTU_H_ZERO(v, c, g, l) svfloat16_t acc_##v##_##c = svdup_n_f16(0);
#define ZINTU_H_MLA(v, c, g, l) acc_##v##_##c = svmla_lane_f16(acc_##v##_##c, a0, g, l);
// The tile ends at the first column not below n.
#define ZINTU_H_STORE(v, c, g, l)                                                           \
    if (j + c >= n) continue;                                                               \
    store_vec(pg, cij + c * ldc, acc_##v##_##c, alpha, beta, beta_one);

extern "C" ZINTU_PACKED_KERNEL(hgemm_sve_big, h16) {
    const bool beta_one = beta == h16(1.0f);
    const kernel_inttype e = kernel_inttype(svcnth());
    const svbool_t all = svptrue_b16();
    for (kernel_inttype j = 0; j < n; j += 24) {
        for (kernel_inttype i = 0; i < m; i += e) {
            ZINTU_H_TILE(ZINTU_H_ZERO)
            const h16* ap = a + i * k;
            const h16* bp = b + j * k;
            for (kernel_inttype p = 0; p < k; ++p) {
                const svfloat16_t a0 = svld1(all, ap);
                const svfloat16_t b0 = svld1rq(all, bp), b1 = svld1rq(all, bp + 8), b2 = svld1rq(all, bp + 16);
                ap += e;
                bp += 24;
                ZINTU_H_TILE(ZINTU_H_MLA)
            }
            h16* cij = c + i + j * ldc;
            const svbool_t pg = rows_below(cij, i, m);
            do {
                ZINTU_H_TILE(ZINTU_H_STORE)
            } while (false);
        }
    }
}
