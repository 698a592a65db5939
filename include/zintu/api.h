/* Marks a declaration as part of the library's exported interface. The shared library exports
   exactly the declarations so marked; everything else stays inside it. Usable from C and C++.

   The public headers that C programs include (blas.h, cblas.h, matrix_kernels.h,
   interleave_batch.h, direct_gemm.h, small_gemm.h, status.h) are written in the common subset of
   C and C++ with these helpers:

     ZINTU_EXTERN_C_BEGIN / ZINTU_EXTERN_C_END   extern "C" { ... } in C++, nothing in C
     ZINTU_NOEXCEPT                              noexcept in C++, nothing in C            */
#ifndef ZINTU_API_H
#define ZINTU_API_H

#define ZINTU_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define ZINTU_EXTERN_C_BEGIN extern "C" {
#define ZINTU_EXTERN_C_END }
#define ZINTU_NOEXCEPT noexcept
#else
#define ZINTU_EXTERN_C_BEGIN
#define ZINTU_EXTERN_C_END
#define ZINTU_NOEXCEPT
#endif

#endif
