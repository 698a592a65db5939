/* A C program built only from an installed copy of the library, through pkg-config: the
   library's own matrix multiply and option test, and a triangular solve and a Hermitian rank-2k
   update of those the library takes from OpenBLAS. Exit status 0 when every result is right. */
#include <complex.h>
#include <stdio.h>

#include "zintu/blas.h"
#include "zintu/cblas.h"

#include "expect.h"

int main(void) {
    /* [1 2; 3 4] * [5 6; 7 8] column-major. */
    const double a[4] = {1, 3, 2, 4}, b[4] = {5, 7, 6, 8};
    double c[4] = {0, 0, 0, 0};
    const int two = 2, one = 1;
    const double alpha = 1, beta = 0;
    dgemm_("N", "N", &two, &two, &two, &alpha, a, &two, b, &two, &beta, c, &two);
    expect(c[0] == 19 && c[1] == 43 && c[2] == 22 && c[3] == 50, "dgemm_");

    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, 2, 2, 2, 1.0, a, 2, b, 2, 0.0, c, 2);
    expect(c[0] == 19 && c[1] == 43 && c[2] == 22 && c[3] == 50, "cblas_dgemm");
    expect(lsame_("n", "N") && !lsame_("T", "N"), "lsame_");

    /* Upper triangular [2 1; 0 4] \ [4; 8] = [1; 2] (exact in binary). */
    const double u[4] = {2, 0, 1, 4};
    double x[2] = {4, 8};
    dtrsm_("L", "U", "N", "N", &two, &one, &alpha, u, &two, x, &two);
    expect(x[0] == 1 && x[1] == 2, "dtrsm_");
    double y[2] = {4, 8};
    dtrsv_("U", "N", "N", &two, u, &two, y, &one);
    expect(y[0] == 1 && y[1] == 2, "dtrsv_");

    /* 1 by 1 Hermitian rank-2k update: C := alpha*a*conj(b) + conj(alpha)*b*conj(a) + beta*C
       = 2*Re(alpha*a*conj(b)) + beta*C; with a = 1+i, b = 2, alpha = 1: 4 + 0.5*2 = 5. */
    const zintu_complex_double za = CMPLX(1, 1), zb = CMPLX(2, 0), zalpha = CMPLX(1, 0);
    const double zbeta = 0.5;
    zintu_complex_double zc = CMPLX(2, 7);
    zher2k_("U", "N", &one, &one, &zalpha, &za, &one, &zb, &one, &zbeta, &zc, &one);
    expect(creal(zc) == 5 && cimag(zc) == 0, "zher2k_");

    if (failures == 0) printf("installed library: all results right\n");
    return failures == 0 ? 0 : 1;
}
