/* A C11 program using the C view of the public headers (all four compile as C): cblas_dgemm,
   dgemm_, cgemm_ and a matrix copy kernel. Exit status 0 when every result is right. */
#include <complex.h>
#include <stdio.h>

#include "zintu/blas.h"
#include "zintu/cblas.h"
#include "zintu/interleave_batch.h"
#include "zintu/matrix_kernels.h"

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

    return failures == 0 ? 0 : 1;
}
