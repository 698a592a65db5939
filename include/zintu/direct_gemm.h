/* Direct GEMM: pack the two operands of a double-precision product once into the panels of the
   8 by 6 kernel, then compute C := alpha*A*B + beta*C from the packed operands as often as wanted.
   A is m by k, B k by n, C m by n; element (i, j) of a matrix with row stride rs and column stride
   cs lies at X[i*rs + j*cs], so each may be column-major, row-major or generally strided.

   Packed A: panels of 8 rows, A(i, j) at element (i/8)*8*k + 8*j + i%8, rows beyond m zero.
   Packed B: panels of 6 columns, B(p, j) at element (j/6)*6*k + 6*p + j%6, columns beyond n zero.
   A product passes the sizes used for packing. Packed arrays belong to the caller, who releases
   them with zintu_dgemm_direct_free.

   Every function returns ZINTU_STATUS_OK, or ZINTU_STATUS_BAD_ARGUMENT without writing anything
   when an operand or output pointer is null or a size is negative. A pack that cannot allocate its
   array also returns ZINTU_STATUS_BAD_ARGUMENT, with null stored in the output pointer. */
#ifndef ZINTU_DIRECT_GEMM_H
#define ZINTU_DIRECT_GEMM_H

#include "zintu/api.h"
#include "zintu/status.h"

ZINTU_EXTERN_C_BEGIN

ZINTU_API zintu_status zintu_dgemm_direct_A_pack(int m, int k, const double* A, int rs_a, int cs_a,
                                                 double** packed_a);
ZINTU_API zintu_status zintu_dgemm_direct_B_pack(int k, int n, const double* B, int rs_b, int cs_b,
                                                 double** packed_b);
ZINTU_API zintu_status zintu_dgemm_direct(int m, int n, int k, double alpha, const double* packed_a,
                                          const double* packed_b, double beta, double* C, int rs_c,
                                          int cs_c);
ZINTU_API zintu_status zintu_dgemm_direct_free(double* packed);

ZINTU_EXTERN_C_END

#endif
