/* The table of the classic routines: one row per routine of the classic calling convention that the
   library exports, the one list from which the prototypes of zintu/blas.h and the typed forwarders
   of zintu/forwarders.h are written, and which the tests' reference twins
   (tools/make_twin_declarations.py), the export check (tests/public/external_interface.py) and the
   build's list of OpenBLAS routines (cmake/Dependencies.cmake) read.

   Rows, one a line:
     ZINTU_ROUTINE(SHAPE, family, name_, types...)           a routine of the library, forwarded to by
                                                             family<types>
     ZINTU_OPENBLAS_ROUTINE(SHAPE, family, name_, types...)  the same for a routine taken from OpenBLAS
     ZINTU_SUPPORT_ROUTINE(SHAPE, name_, types...)           a routine of the library without forwarder
     ZINTU_FORWARDER(SHAPE, family, name_, types...)         one more family forwarding to a routine
                                                             of an earlier row
   SHAPE names the parameter list: ZINTU_<SHAPE>_PROTOTYPE(name_, types...) in zintu/blas.h and
   ZINTU_FORWARD_<SHAPE>(family, types..., name_) in zintu/forwarders.h. The types are those of the
   C view (zintu_complex_float is std::complex<float> in C++).

   A header that reads the table defines all four row macros, includes this file and undefines
   them; included on its own, the file declares nothing. It has no include guard and defines no
   macro. The entry points themselves are defined in libraries/central/blas/SRC under their own
   names. */
#ifdef ZINTU_ROUTINE

/* Support routines. */
ZINTU_SUPPORT_ROUTINE(LSAME, lsame_, char)
ZINTU_SUPPORT_ROUTINE(CABS1, scabs1_, float)
ZINTU_SUPPORT_ROUTINE(CABS1, dcabs1_, double)
ZINTU_SUPPORT_ROUTINE(GEMM_REFERENCE, hgemm_reference_, __fp16)

/* Level 3: GEMM, GEMM3M, SYMM, HEMM. */
ZINTU_ROUTINE(GEMM, gemm, hgemm_, __fp16)
ZINTU_ROUTINE(GEMM, gemm, sgemm_, float)
ZINTU_ROUTINE(GEMM, gemm, dgemm_, double)
ZINTU_ROUTINE(GEMM, gemm, cgemm_, zintu_complex_float)
ZINTU_ROUTINE(GEMM, gemm, zgemm_, zintu_complex_double)
ZINTU_ROUTINE(GEMM, gemm3m, cgemm3m_, zintu_complex_float)
ZINTU_ROUTINE(GEMM, gemm3m, zgemm3m_, zintu_complex_double)
ZINTU_ROUTINE(SYMM, symm, ssymm_, float)
ZINTU_ROUTINE(SYMM, symm, dsymm_, double)
ZINTU_ROUTINE(SYMM, symm, csymm_, zintu_complex_float)
ZINTU_ROUTINE(SYMM, symm, zsymm_, zintu_complex_double)
ZINTU_ROUTINE(SYMM, hemm, chemm_, zintu_complex_float)
ZINTU_ROUTINE(SYMM, hemm, zhemm_, zintu_complex_double)

/* Level 1. */
ZINTU_ROUTINE(AXPY, axpy, saxpy_, float)
ZINTU_ROUTINE(AXPY, axpy, daxpy_, double)
ZINTU_ROUTINE(AXPY, axpy, caxpy_, zintu_complex_float)
ZINTU_ROUTINE(AXPY, axpy, zaxpy_, zintu_complex_double)
ZINTU_ROUTINE(AXPBY, axpby, saxpby_, float)
ZINTU_ROUTINE(AXPBY, axpby, daxpby_, double)
ZINTU_ROUTINE(AXPBY, axpby, caxpby_, zintu_complex_float)
ZINTU_ROUTINE(AXPBY, axpby, zaxpby_, zintu_complex_double)
ZINTU_ROUTINE(WAXPBY, waxpby, swaxpby_, float)
ZINTU_ROUTINE(WAXPBY, waxpby, dwaxpby_, double)
ZINTU_ROUTINE(WAXPBY, waxpby, cwaxpby_, zintu_complex_float)
ZINTU_ROUTINE(WAXPBY, waxpby, zwaxpby_, zintu_complex_double)
ZINTU_ROUTINE(SCAL, scal, sscal_, float, float)
ZINTU_ROUTINE(SCAL, scal, dscal_, double, double)
ZINTU_ROUTINE(SCAL, scal, cscal_, zintu_complex_float, zintu_complex_float)
ZINTU_ROUTINE(SCAL, scal, zscal_, zintu_complex_double, zintu_complex_double)
ZINTU_ROUTINE(SCAL, scal, csscal_, zintu_complex_float, float)
ZINTU_ROUTINE(SCAL, scal, zdscal_, zintu_complex_double, double)
ZINTU_ROUTINE(COPY, copy, scopy_, float)
ZINTU_ROUTINE(COPY, copy, dcopy_, double)
ZINTU_ROUTINE(COPY, copy, ccopy_, zintu_complex_float)
ZINTU_ROUTINE(COPY, copy, zcopy_, zintu_complex_double)
ZINTU_ROUTINE(DOT, dotu, sdot_, float)
ZINTU_ROUTINE(DOT, dotu, ddot_, double)
ZINTU_ROUTINE(DOT, dotu, cdotu_, zintu_complex_float)
ZINTU_ROUTINE(DOT, dotc, cdotc_, zintu_complex_float)
ZINTU_ROUTINE(DOT, dotu, zdotu_, zintu_complex_double)
ZINTU_ROUTINE(DOT, dotc, zdotc_, zintu_complex_double)
ZINTU_ROUTINE(REDUCE, nrm2, snrm2_, float, float)
ZINTU_ROUTINE(REDUCE, nrm2, dnrm2_, double, double)
ZINTU_ROUTINE(REDUCE, nrm2, scnrm2_, float, zintu_complex_float)
ZINTU_ROUTINE(REDUCE, nrm2, dznrm2_, double, zintu_complex_double)
ZINTU_ROUTINE(REDUCE, asum, sasum_, float, float)
ZINTU_ROUTINE(REDUCE, asum, dasum_, double, double)
ZINTU_ROUTINE(REDUCE, asum, scasum_, float, zintu_complex_float)
ZINTU_ROUTINE(REDUCE, asum, dzasum_, double, zintu_complex_double)
ZINTU_ROUTINE(REDUCE, iamax, isamax_, int, float)
ZINTU_ROUTINE(REDUCE, iamax, idamax_, int, double)
ZINTU_ROUTINE(REDUCE, iamax, icamax_, int, zintu_complex_float)
ZINTU_ROUTINE(REDUCE, iamax, izamax_, int, zintu_complex_double)
ZINTU_ROUTINE(SWAP, swap, sswap_, float)
ZINTU_ROUTINE(SWAP, swap, dswap_, double)
ZINTU_ROUTINE(SWAP, swap, cswap_, zintu_complex_float)
ZINTU_ROUTINE(SWAP, swap, zswap_, zintu_complex_double)
ZINTU_ROUTINE(ROT, rot, srot_, float, float, float)
ZINTU_ROUTINE(ROT, rot, drot_, double, double, double)
ZINTU_ROUTINE(ROT, rot, csrot_, zintu_complex_float, float, float)
ZINTU_ROUTINE(ROT, rot, crot_, zintu_complex_float, float, zintu_complex_float)
ZINTU_ROUTINE(ROT, rot, zdrot_, zintu_complex_double, double, double)
ZINTU_ROUTINE(ROT, rot, zrot_, zintu_complex_double, double, zintu_complex_double)

/* Level 2: general matrices. ger also takes the complex types, as the unconjugated update. */
ZINTU_ROUTINE(GEMV, gemv, sgemv_, float)
ZINTU_ROUTINE(GEMV, gemv, dgemv_, double)
ZINTU_ROUTINE(GEMV, gemv, cgemv_, zintu_complex_float)
ZINTU_ROUTINE(GEMV, gemv, zgemv_, zintu_complex_double)
ZINTU_ROUTINE(GBMV, gbmv, sgbmv_, float)
ZINTU_ROUTINE(GBMV, gbmv, dgbmv_, double)
ZINTU_ROUTINE(GBMV, gbmv, cgbmv_, zintu_complex_float)
ZINTU_ROUTINE(GBMV, gbmv, zgbmv_, zintu_complex_double)
ZINTU_ROUTINE(GER, ger, sger_, float)
ZINTU_ROUTINE(GER, ger, dger_, double)
ZINTU_ROUTINE(GER, geru, cgeru_, zintu_complex_float)
ZINTU_ROUTINE(GER, geru, zgeru_, zintu_complex_double)
ZINTU_ROUTINE(GER, gerc, cgerc_, zintu_complex_float)
ZINTU_ROUTINE(GER, gerc, zgerc_, zintu_complex_double)
ZINTU_FORWARDER(GER, ger, cgeru_, zintu_complex_float)
ZINTU_FORWARDER(GER, ger, zgeru_, zintu_complex_double)
ZINTU_ROUTINE(GERB, gerb, sgerb_, float)
ZINTU_ROUTINE(GERB, gerb, dgerb_, double)
ZINTU_ROUTINE(GERB, gerbu, cgerbu_, zintu_complex_float)
ZINTU_ROUTINE(GERB, gerbu, zgerbu_, zintu_complex_double)
ZINTU_ROUTINE(GERB, gerbc, cgerbc_, zintu_complex_float)
ZINTU_ROUTINE(GERB, gerbc, zgerbc_, zintu_complex_double)

/* Level 2: symmetric and Hermitian matrices (the ?sbmv_reference_ forms are the library's own
   plain loops, the reference of the complex-symmetric band product). */
ZINTU_ROUTINE(SYMV, symv, ssymv_, float)
ZINTU_ROUTINE(SYMV, symv, dsymv_, double)
ZINTU_ROUTINE(SYMV, symv, csymv_, zintu_complex_float)
ZINTU_ROUTINE(SYMV, symv, zsymv_, zintu_complex_double)
ZINTU_ROUTINE(SYMV, hemv, chemv_, zintu_complex_float)
ZINTU_ROUTINE(SYMV, hemv, zhemv_, zintu_complex_double)
ZINTU_ROUTINE(SBMV, sbmv, ssbmv_, float)
ZINTU_ROUTINE(SBMV, sbmv, dsbmv_, double)
ZINTU_ROUTINE(SBMV, sbmv, csbmv_, zintu_complex_float)
ZINTU_ROUTINE(SBMV, sbmv, zsbmv_, zintu_complex_double)
ZINTU_ROUTINE(SBMV, hbmv, chbmv_, zintu_complex_float)
ZINTU_ROUTINE(SBMV, hbmv, zhbmv_, zintu_complex_double)
ZINTU_SUPPORT_ROUTINE(SBMV, csbmv_reference_, zintu_complex_float)
ZINTU_SUPPORT_ROUTINE(SBMV, zsbmv_reference_, zintu_complex_double)
ZINTU_ROUTINE(SYR, syr, ssyr_, float, float)
ZINTU_ROUTINE(SYR, syr, dsyr_, double, double)
ZINTU_ROUTINE(SYR, syr, csyr_, zintu_complex_float, zintu_complex_float)
ZINTU_ROUTINE(SYR, syr, zsyr_, zintu_complex_double, zintu_complex_double)
ZINTU_ROUTINE(SYR, her, cher_, zintu_complex_float, float)
ZINTU_ROUTINE(SYR, her, zher_, zintu_complex_double, double)
ZINTU_ROUTINE(SYR2, syr2, ssyr2_, float)
ZINTU_ROUTINE(SYR2, syr2, dsyr2_, double)
ZINTU_ROUTINE(SYR2, her2, cher2_, zintu_complex_float)
ZINTU_ROUTINE(SYR2, her2, zher2_, zintu_complex_double)

/* Level 2: triangular matrices. */
ZINTU_ROUTINE(TRMV, trmv, strmv_, float)
ZINTU_ROUTINE(TRMV, trmv, dtrmv_, double)
ZINTU_ROUTINE(TRMV, trmv, ctrmv_, zintu_complex_float)
ZINTU_ROUTINE(TRMV, trmv, ztrmv_, zintu_complex_double)
ZINTU_ROUTINE(TBMV, tbmv, stbmv_, float)
ZINTU_ROUTINE(TBMV, tbmv, dtbmv_, double)
ZINTU_ROUTINE(TBMV, tbmv, ctbmv_, zintu_complex_float)
ZINTU_ROUTINE(TBMV, tbmv, ztbmv_, zintu_complex_double)

/* Level 3: rank-k updates and the triangular multiply. */
ZINTU_ROUTINE(SYRK, syrk, ssyrk_, float, float)
ZINTU_ROUTINE(SYRK, syrk, dsyrk_, double, double)
ZINTU_ROUTINE(SYRK, syrk, csyrk_, zintu_complex_float, zintu_complex_float)
ZINTU_ROUTINE(SYRK, syrk, zsyrk_, zintu_complex_double, zintu_complex_double)
ZINTU_ROUTINE(SYRK, herk, cherk_, zintu_complex_float, float)
ZINTU_ROUTINE(SYRK, herk, zherk_, zintu_complex_double, double)
ZINTU_ROUTINE(SYR2K, syr2k, ssyr2k_, float)
ZINTU_ROUTINE(SYR2K, syr2k, dsyr2k_, double)
ZINTU_ROUTINE(SYR2K, syr2k, csyr2k_, zintu_complex_float)
ZINTU_ROUTINE(SYR2K, syr2k, zsyr2k_, zintu_complex_double)
ZINTU_ROUTINE(GEMMT, gemmt, sgemmt_, float)
ZINTU_ROUTINE(GEMMT, gemmt, dgemmt_, double)
ZINTU_ROUTINE(GEMMT, gemmt, cgemmt_, zintu_complex_float)
ZINTU_ROUTINE(GEMMT, gemmt, zgemmt_, zintu_complex_double)

/* Taken from OpenBLAS: the triangular solves and multiplies and the Hermitian rank-2k update. */
ZINTU_OPENBLAS_ROUTINE(TRSM, trsm, strsm_, float)
ZINTU_OPENBLAS_ROUTINE(TRSM, trsm, dtrsm_, double)
ZINTU_OPENBLAS_ROUTINE(TRSM, trsm, ctrsm_, zintu_complex_float)
ZINTU_OPENBLAS_ROUTINE(TRSM, trsm, ztrsm_, zintu_complex_double)
ZINTU_OPENBLAS_ROUTINE(TRSM, trmm, strmm_, float)
ZINTU_OPENBLAS_ROUTINE(TRSM, trmm, dtrmm_, double)
ZINTU_OPENBLAS_ROUTINE(TRSM, trmm, ctrmm_, zintu_complex_float)
ZINTU_OPENBLAS_ROUTINE(TRSM, trmm, ztrmm_, zintu_complex_double)
ZINTU_OPENBLAS_ROUTINE(TRMV, trsv, strsv_, float)
ZINTU_OPENBLAS_ROUTINE(TRMV, trsv, dtrsv_, double)
ZINTU_OPENBLAS_ROUTINE(TRMV, trsv, ctrsv_, zintu_complex_float)
ZINTU_OPENBLAS_ROUTINE(TRMV, trsv, ztrsv_, zintu_complex_double)
ZINTU_OPENBLAS_ROUTINE(HER2K, her2k, cher2k_, zintu_complex_float, float)
ZINTU_OPENBLAS_ROUTINE(HER2K, her2k, zher2k_, zintu_complex_double, double)

#endif
