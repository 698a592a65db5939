/* A C11 program on the C view of the public headers: every header written for C as well is
   included (and so compiled as C, with -pedantic -Werror), and cblas_dgemm, dgemm_, cgemm_, a
   matrix copy kernel, an interleaved batch, a direct GEMM and a small-GEMM setter are called.
   Exit status 0 when every result is right. */
#include <complex.h>
#include <stdio.h>

#include "zintu/api.h"
#include "zintu/blas.h"
#include "zintu/cblas.h"
#include "zintu/direct_gemm.h"
#include "zintu/interleave_batch.h"
#include "zintu/matrix_kernels.h"
#include "zintu/small_gemm.h"
#include "zintu/status.h"

#include "expect.h"

int main(void) {
    /* Row-major 2 by 3 times 3 by 2 through the C interface. */
    const double a[6] = {1, 2, 3, 4, 5, 6};
    const double b[6] = {7, 8, 9, 10, 11, 12};
    double c[4] = {1, 1, 1, 1};
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, 2, 2, 3, 1.0, a, 3, b, 2, 2.0, c, 2);
    expect(c[0] == 60 && c[1] == 66 && c[2] == 141 && c[3] == 156, "cblas_dgemm");

    /* The same product column-major through the classic entry, no hidden lengths passed: A is
       now read as 3 by 2 transposed. */
    const int m = 2, n = 2, k = 3, lda = 3, ldb = 2, ldc = 2;
    const double alpha = 1, beta = 0;
    double d[4] = {-1, -1, -1, -1};
    dgemm_("T", "T", &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, d, &ldc);
    expect(d[0] == 58 && d[1] == 139 && d[2] == 64 && d[3] == 154, "dgemm_");

    /* Complex: (1+2i)(3-i) = 5+5i, times alpha = i, plus beta*C with beta = 1. */
    const zintu_complex_float x = CMPLXF(1, 2), y = CMPLXF(3, -1);
    const zintu_complex_float calpha = CMPLXF(0, 1), cbeta = CMPLXF(1, 0);
    zintu_complex_float z = CMPLXF(1, 1);
    const int one = 1;
    cgemm_("N", "N", &one, &one, &one, &calpha, &x, &one, &y, &one, &cbeta, &z, &one);
    expect(crealf(z) == -4 && cimagf(z) == 6, "cgemm_");

    double e[4];
    dgecpy(2, 2, d, 2, e, 2);
    expect(e[0] == 58 && e[3] == 154, "dgecpy");

    /* Lane 1 of a two-lane batch: the same 2 by 3 times 3 by 2 product, row-major. */
    double ai[12] = {0}, bi[12] = {0}, ci[8] = {0}, f[4];
    zintu_status status = zintu_dge_interleave(2, 1, 2, 3, a, 3, 1, ai, 6, 2);
    status |= zintu_dge_interleave(2, 1, 3, 2, b, 2, 1, bi, 4, 2);
    status |= zintu_dgemm_interleave_batch(2, 1, 'N', 'N', 2, 2, 3, 1.0, ai, 12, 6, 2, bi, 12, 4, 2, 0.0, ci, 8, 4,
                                           2);
    status |= zintu_dge_deinterleave(2, 1, 2, 2, f, 2, 1, ci, 4, 2);
    expect(status == ZINTU_STATUS_OK && f[0] == 58 && f[1] == 64 && f[2] == 139 && f[3] == 154,
           "zintu_dgemm_interleave_batch");

    /* The same through packed operands, C row-major; a negative size is refused. */
    double *pa = NULL, *pb = NULL, g[4] = {0, 0, 0, 0};
    status = zintu_dgemm_direct_A_pack(2, 3, a, 3, 1, &pa);
    status |= zintu_dgemm_direct_B_pack(3, 2, b, 2, 1, &pb);
    status |= zintu_dgemm_direct(2, 2, 3, 1.0, pa, pb, 0.0, g, 2, 1);
    expect(status == ZINTU_STATUS_OK && g[0] == 58 && g[1] == 64 && g[2] == 139 && g[3] == 154,
           "zintu_dgemm_direct");
    expect(zintu_dgemm_direct(-1, 2, 3, 1.0, pa, pb, 0.0, g, 2, 1) == ZINTU_STATUS_BAD_ARGUMENT,
           "zintu_dgemm_direct refuses a negative size");
    zintu_dgemm_direct_free(pa);
    zintu_dgemm_direct_free(pb);

    /* 0 restores the built-in tile. */
    zintu_sgemm_set_m_tile_generic(0);

    return failures == 0 ? 0 : 1;
}
