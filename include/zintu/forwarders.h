// Typed forwarders: one overloaded function template per operation, specialised per element type,
// so that templated code calls the routine of its own precision (gemm<double> is dgemm_, ...).
// Each specialisation only forwards its arguments, in order, and returns the routine's result.
//
// The families of the classic routines are declared here as they stand (primary templates without
// definition); their specialisations are written from the rows of the routine table
// (zintu/routines.h), by one macro per shape of parameter list, ZINTU_FORWARD_<SHAPE>(family,
// types..., routine), undefined after use (the tests declare their reference families with the same
// macros). The C-interface, matrix-kernel and direct-GEMM forwarders follow, written out.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <complex>
#include <cstdint>

#include "zintu/blas.h"
#include "zintu/cblas.h"
#include "zintu/direct_gemm.h"
#include "zintu/matrix_kernels.h"

namespace zintu {
// The real type of an element type.
template <class T> struct remove_complex { using type = T; };
// Partial specialisation that strips one layer of std::complex:
// remove_complex<std::complex<double>>::type is double, while the primary template above leaves
// float or double as they are. The families below use it for the real results of nrm2 and asum and
// for the real alpha and beta of her, herk and her2k, so one declaration covers both real and
// complex element types.
template <class T> struct remove_complex<std::complex<T>> { using type = T; };
}  // namespace zintu

// ---- Families of the classic routines ---------------------------------------------------------

// Level 3: gemm, gemm3m, symm, hemm.
// gemm<T> is the typed forwarder to the classic entry point of T (hgemm_ .. zgemm_); inside the
// library zintu::clag::gemm is the front end or the strategy chain, zintu::clag::direct::gemm the
// direct multiply.
template <class T>
void gemm(const char* transa, const char* transb, const int* m, const int* n, const int* k, const T* alpha,
          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);
// Declared without a definition, like every family in this section. A call compiles for any T but
// links only for an element type that has an explicit specialisation from a row of the routine
// table. Any other type ends in an undefined-symbol error at link time.
template <class T>
void gemm3m(const char* transa, const char* transb, const int* m, const int* n, const int* k, const T* alpha,
            const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);
// The option pointers come as side, then uplo, the order in which ZINTU_FORWARD_SYMM passes them
// on.
template <class T>
void symm(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,
          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
          const int* ldc);
// Same parameter list as symm, so ZINTU_FORWARD_SYMM writes the specialisations of both families.
// Only the family name and the routine given by a row tell them apart.
template <class T>
void hemm(const char* side, const char* uplo, const int* m, const int* n, const T* alpha,
          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
          const int* ldc);

// Level 1: axpy, axpby, waxpby, scal (x of element type T scaled by alpha of type S), copy; dotu,
// dotc, nrm2, asum, iamax, swap, rot.
template <class T>
void axpy(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy);
// beta sits between x and y, matching ZINTU_FORWARD_AXPBY; y is both read and overwritten.
template <class T>
void axpby(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y, const int* incy);
// y is only read here. The result goes to the separate vector w, which has its own increment incw.
template <class T>
void waxpby(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, const T* y,
            const int* incy, T* w, const int* incw);
// Two template parameters, so ZINTU_FORWARD_SCAL specialises scal<T, S> and names both. With
// deduced arguments, T comes from x and S from alpha, and the pair must equal a row's types
// exactly. For example, a float row needs a float* x and a const float* alpha.
template <class T, class S>
void scal(const int* n, const S* alpha, T* x, const int* incx);
// x is read and y written, each walked with its own increment.
template <class T>
void copy(const int* n, const T* x, const int* incx, T* y, const int* incy);
// Returns T by value. ZINTU_FORWARD_DOT returns the routine's value unchanged, so for complex T
// the result arrives as the std::complex that blas.h declares for C++.
template <class T>
T dotu(const int* n, const T* x, const int* incx, const T* y, const int* incy);
// Same shape as dotu: ZINTU_FORWARD_DOT fills both families, and only the row's family name and
// routine decide which.
template <class T>
T dotc(const int* n, const T* x, const int* incx, const T* y, const int* incy);
// The result has the real type of T: nrm2<std::complex<float>> returns float. A REDUCE row for
// this family must give that type as its R, or its specialisation matches no declaration and the
// unit fails to compile.
template <class T>
typename zintu::remove_complex<T>::type nrm2(const int* n, const T* x, const int* incx);
// Like nrm2, the sum of magnitudes is real even for complex T.
template <class T>
typename zintu::remove_complex<T>::type asum(const int* n, const T* x, const int* incx);
// Returns int for every T, so a REDUCE row for this family gives int as its result type.
template <class T>
int iamax(const int* n, const T* x, const int* incx);
// Both vectors are written, hence no const on x or y.
template <class T>
void swap(const int* n, T* x, const int* incx, T* y, const int* incy);
// Three template parameters: the cosine type C and the sine type S may differ from the element
// type. ZINTU_FORWARD_ROT specialises rot<T, C, S> with all three, so a call's deduced types must
// equal a row's exactly.
template <class T, class C, class S>
void rot(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, const S* s);

// Level 2, general matrices: gemv, gbmv; ger (real, and the complex types as geru), geru, gerc
// (the unconjugated and the conjugated complex forms); gerb, gerbu, gerbc (y unconjugated or
// conjugated).
template <class T>
void gemv(const char* trans, const int* m, const int* n, const T* alpha, const T* a, const int* lda,
          const T* x, const int* incx, const T* beta, T* y, const int* incy);
// kl and ku follow m and n in the classic order, which ZINTU_FORWARD_GBMV keeps when it forwards.
template <class T>
void gbmv(const char* trans, const int* m, const int* n, const int* kl, const int* ku, const T* alpha,
          const T* a, const int* lda, const T* x, const int* incx, const T* beta, T* y,
          const int* incy);
// ger, geru and gerc share one parameter list, so ZINTU_FORWARD_GER writes all three. Whether y is
// conjugated depends only on the routine a row names.
template <class T>
void ger(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
         const int* incy, T* a, const int* lda);
template <class T>
void geru(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
// The conjugated complex form; its declaration is identical to geru's, so the routine named by the
// row is the only difference.
template <class T>
void gerc(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
// beta comes before the matrix, which is why this is a shape of its own (GERB) and not GER: A is
// scaled by beta as well as updated.
template <class T>
void gerb(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
          const T* beta, T* a, const int* lda);
template <class T>
void gerbu(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
           const T* beta, T* a, const int* lda);
template <class T>
void gerbc(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
           const T* beta, T* a, const int* lda);

// Level 2, triangular, symmetric and Hermitian matrices:
//   trmv: x := op(A)*x; tbmv: the same on a band of k off-diagonals; trsv: op(A)*x = b, solved in x.
//   symv: real SYMV and the complex-symmetric CSYMV / ZSYMV; hemv: complex Hermitian; sbmv, hbmv:
//   the band forms; syr, her (alpha real), syr2, her2: the rank-1 and rank-2 updates.
template <class T>
void trmv(const char* uplo, const char* trans, const char* diag, const int* n, const T* a,
          const int* lda, T* x, const int* incx);
// The band count k comes right after n; ZINTU_FORWARD_TBMV passes it in that same place.
template <class T>
void tbmv(const char* uplo, const char* trans, const char* diag, const int* n, const int* k,
          const T* a, const int* lda, T* x, const int* incx);
// trsv has exactly trmv's parameter list, so ZINTU_FORWARD_TRMV serves its rows as well. x holds b
// on entry and the solution on return.
template <class T>
void trsv(const char* uplo, const char* trans, const char* diag, const int* n, const T* a, const int* lda, T* x,
          const int* incx);
// symv and hemv share one list and ZINTU_FORWARD_SYMV. For complex T, whether the symmetric or the
// Hermitian product is meant is fixed by the family a row names, not by the types.
template <class T>
void symv(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,
          const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void hemv(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda, const T* x,
          const int* incx, const T* beta, T* y, const int* incy);
// sbmv and hbmv share ZINTU_FORWARD_SBMV. The band count k follows n, as in the classic order.
template <class T>
void sbmv(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda,
          const T* x, const int* incx, const T* beta, T* y, const int* incy);
template <class T>
void hbmv(const char* uplo, const int* n, const int* k, const T* alpha, const T* a, const int* lda,
          const T* x, const int* incx, const T* beta, T* y, const int* incy);
// alpha has type T here. A SYR row for syr must therefore give S equal to T; a different S would
// produce a specialisation that matches no declaration.
template <class T>
void syr(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, T* a,
         const int* lda);
// alpha has the real type of T, e.g. const double* for std::complex<double>. A SYR row for her
// gives that real type as S.
template <class T>
void her(const char* uplo, const int* n, const typename zintu::remove_complex<T>::type* alpha,
         const T* x, const int* incx, T* a, const int* lda);
// syr2 and her2 share ZINTU_FORWARD_SYR2, with one alpha of type T. The conjugation in her2 comes
// from the routine alone.
template <class T>
void syr2(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);
template <class T>
void her2(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,
          const int* incy, T* a, const int* lda);

// Level 3: syrk, herk (real alpha and beta), syr2k, gemmt (C := alpha*op(A)*op(B) + beta*C on the
// uplo triangle of C only), trmm, trsm, her2k (real beta).
template <class T>
void syrk(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,
          const T* a, const int* lda, const T* beta, T* c, const int* ldc);
// alpha and beta are real, as in her. ZINTU_FORWARD_SYRK takes their type S as an argument of its
// own, so syrk rows give S equal to T and herk rows give the real type.
template <class T>
void herk(const char* uplo, const char* trans, const int* n, const int* k,
          const typename zintu::remove_complex<T>::type* alpha, const T* a, const int* lda,
          const typename zintu::remove_complex<T>::type* beta, T* c, const int* ldc);
// The second operand b comes with its own leading dimension ldb, between a and beta.
template <class T>
void syr2k(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,
           const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,
           const int* ldc);
// Three option pointers (uplo, transa, transb) and only n and k as sizes, since C is n by n and
// only its uplo triangle is touched.
template <class T>
void gemmt(const char* uplo, const char* transa, const char* transb, const int* n, const int* k, const T* alpha,
           const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, const int* ldc);
// trmm has trsm's parameter list, so ZINTU_FORWARD_TRSM can write the specialisations of both. B
// is overwritten in both.
template <class T>
void trmm(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
          const T* alpha, const T* a, const int* lda, T* b, const int* ldb);
template <class T>
void trsm(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
          const T* alpha, const T* a, const int* lda, T* b, const int* ldb);
// alpha keeps the element type while beta is real. ZINTU_FORWARD_HER2K therefore takes the real
// type R as a separate argument.
template <class T>
void her2k(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, const T* a,
           const int* lda, const T* b, const int* ldb, const typename zintu::remove_complex<T>::type* beta, T* c,
           const int* ldc);

// ---- Their specialisations, one per row of the routine table ----------------------------------

#define ZINTU_FORWARD_GEMM(family, T, routine)                                                        \
    template <>                                                                                       \
    inline void family<T>(const char* transa, const char* transb, const int* m, const int* n,        \
                          const int* k, const T* alpha, const T* a, const int* lda, const T* b,       \
                          const int* ldb, const T* beta, T* c, const int* ldc) {                      \
        routine(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                        \
    }
// Each ZINTU_FORWARD_* macro writes an explicit specialisation marked inline, because an explicit
// specialisation of a function template is not inline on its own. Without the inline, every unit
// including this header would define the same function, and linking them together would fail.
#define ZINTU_FORWARD_SYMM(family, T, routine)                                                       \
    template <>                                                                                      \
    inline void family<T>(const char* side, const char* uplo, const int* m, const int* n, const T* alpha, \
                          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c, \
                          const int* ldc) {                                                          \
        routine(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc);                              \
    }
// AXPY routines take no option letters, so the call needs no option lengths; the six arguments
// pass through in order.
#define ZINTU_FORWARD_AXPY(family, T, routine)                                                                \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* alpha, const T* x, const int* incx, T* y, const int* incy) { \
        routine(n, alpha, x, incx, y, incy);                                                                 \
    }
// Seven arguments pass through in the order of the primary declaration, beta before y.
#define ZINTU_FORWARD_AXPBY(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* alpha, const T* x, const int* incx, const T* beta, T* y,    \
                          const int* incy) {                                                                 \
        routine(n, alpha, x, incx, beta, y, incy);                                                           \
    }
// w and incw come last, after the read-only y and incy.
#define ZINTU_FORWARD_WAXPBY(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* alpha, const T* x, const int* incx, const T* beta,          \
                          const T* y, const int* incy, T* w, const int* incw) {                              \
        routine(n, alpha, x, incx, beta, y, incy, w, incw);                                                  \
    }
// Names both template arguments, family<T, S>, since scal has two template parameters. A row lists
// them as T then S, before the routine name moves to the end.
#define ZINTU_FORWARD_SCAL(family, T, S, routine)                                                             \
    template <>                                                                                              \
    inline void family<T, S>(const int* n, const S* alpha, T* x, const int* incx) {                          \
        routine(n, alpha, x, incx);                                                                          \
    }
// x is passed as read-only and y as written, exactly as the routine takes them.
#define ZINTU_FORWARD_COPY(family, T, routine)                                                                \
    template <>                                                                                              \
    inline void family<T>(const int* n, const T* x, const int* incx, T* y, const int* incy) {                \
        routine(n, x, incx, y, incy);                                                                        \
    }
// DOT and REDUCE are the only shapes whose forwarders return a value; both hand back the routine's
// result without conversion.
#define ZINTU_FORWARD_DOT(family, T, routine)                                                         \
    template <>                                                                                       \
    inline T family<T>(const int* n, const T* x, const int* incx, const T* y, const int* incy) {     \
        return routine(n, x, incx, y, incy);                                                          \
    }
// R comes first among the types: a row lists result type, then element type, as
// ZINTU_REDUCE_PROTOTYPE does in blas.h. The specialisation is named family<T> only, and its R
// must equal the family's declared return type.
#define ZINTU_FORWARD_REDUCE(family, R, T, routine)                                                   \
    template <>                                                                                       \
    inline R family<T>(const int* n, const T* x, const int* incx) {                                  \
        return routine(n, x, incx);                                                                   \
    }
// Both x and y are passed as writable pointers, as swap exchanges their elements.
#define ZINTU_FORWARD_SWAP(family, T, routine)                                                        \
    template <>                                                                                       \
    inline void family<T>(const int* n, T* x, const int* incx, T* y, const int* incy) {              \
        routine(n, x, incx, y, incy);                                                                 \
    }
// Specialises family<T, C, S>, all three types taken from the row in that order.
#define ZINTU_FORWARD_ROT(family, T, C, S, routine)                                                   \
    template <>                                                                                       \
    inline void family<T, C, S>(const int* n, T* x, const int* incx, T* y, const int* incy, const C* c, \
                                const S* s) {                                                         \
        routine(n, x, incx, y, incy, c, s);                                                           \
    }
// trans_len is not passed. blas.h gives the option lengths a default of 1 in C++, so the call
// compiles with the regular arguments alone.
#define ZINTU_FORWARD_GEMV(family, T, routine)                                                                \
    template <>                                                                                               \
    inline void family<T>(const char* trans, const int* m, const int* n, const T* alpha, const T* a,         \
                          const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy) { \
        routine(trans, m, n, alpha, a, lda, x, incx, beta, y, incy);                                          \
    }
// Thirteen regular arguments are forwarded in order; the band counts kl and ku follow n.
#define ZINTU_FORWARD_GBMV(family, T, routine)                                                                \
    template <>                                                                                               \
    inline void family<T>(const char* trans, const int* m, const int* n, const int* kl, const int* ku,       \
                          const T* alpha, const T* a, const int* lda, const T* x, const int* incx,           \
                          const T* beta, T* y, const int* incy) {                                             \
        routine(trans, m, n, kl, ku, alpha, a, lda, x, incx, beta, y, incy);                                  \
    }
// The same forwarder body serves ger, geru and gerc; the family argument decides which primary
// template it specialises.
#define ZINTU_FORWARD_GER(family, T, routine)                                                                \
    template <>                                                                                              \
    inline void family<T>(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
                          const int* incy, T* a, const int* lda) {                                          \
        routine(m, n, alpha, x, incx, y, incy, a, lda);                                                      \
    }
// beta is passed between incy and a, matching the GERB prototype of blas.h.
#define ZINTU_FORWARD_GERB(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const int* m, const int* n, const T* alpha, const T* x, const int* incx, const T* y, \
                          const int* incy, const T* beta, T* a, const int* lda) {                           \
        routine(m, n, alpha, x, incx, y, incy, beta, a, lda);                                                \
    }
// Three option letters are forwarded, and their three hidden lengths fall back to the defaults of
// blas.h.
#define ZINTU_FORWARD_TRMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const char* diag, const int* n, const T* a,   \
                          const int* lda, T* x, const int* incx) {                                           \
        routine(uplo, trans, diag, n, a, lda, x, incx);                                                      \
    }
// Like the TRMV forwarder, with k inserted after n.
#define ZINTU_FORWARD_TBMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const char* diag, const int* n, const int* k, \
                          const T* a, const int* lda, T* x, const int* incx) {                               \
        routine(uplo, trans, diag, n, k, a, lda, x, incx);                                                   \
    }
// uplo is the only option letter; its length is left to the default.
#define ZINTU_FORWARD_SYMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const T* alpha, const T* a, const int* lda,        \
                          const T* x, const int* incx, const T* beta, T* y, const int* incy) {               \
        routine(uplo, n, alpha, a, lda, x, incx, beta, y, incy);                                             \
    }
// Like the SYMV forwarder, with the band count k after n.
#define ZINTU_FORWARD_SBMV(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const int* k, const T* alpha, const T* a,          \
                          const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy) { \
        routine(uplo, n, k, alpha, a, lda, x, incx, beta, y, incy);                                          \
    }
// S appears only in the type of alpha. The specialisation is named family<T> because syr and her
// each have one template parameter.
#define ZINTU_FORWARD_SYR(family, T, S, routine)                                                             \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const S* alpha, const T* x, const int* incx, T* a, \
                          const int* lda) {                                                                  \
        routine(uplo, n, alpha, x, incx, a, lda);                                                            \
    }
// One alpha of type T; the row supplies only the element type.
#define ZINTU_FORWARD_SYR2(family, T, routine)                                                               \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx,       \
                          const T* y, const int* incy, T* a, const int* lda) {                               \
        routine(uplo, n, alpha, x, incx, y, incy, a, lda);                                                   \
    }
// S gives the type of both alpha and beta, so real and complex-Hermitian rows share this macro.
#define ZINTU_FORWARD_SYRK(family, T, S, routine)                                                            \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const int* n, const int* k, const S* alpha,   \
                          const T* a, const int* lda, const S* beta, T* c, const int* ldc) {                 \
        routine(uplo, trans, n, k, alpha, a, lda, beta, c, ldc);                                             \
    }
// Twelve regular arguments, with b and ldb between lda and beta.
#define ZINTU_FORWARD_SYR2K(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha,   \
                          const T* a, const int* lda, const T* b, const int* ldb, const T* beta, T* c,       \
                          const int* ldc) {                                                                  \
        routine(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                                     \
    }
// The three option pointers go first, in the order uplo, transa, transb; then come the sizes n and
// k.
#define ZINTU_FORWARD_GEMMT(family, T, routine)                                                              \
    template <>                                                                                              \
    inline void family<T>(const char* uplo, const char* transa, const char* transb, const int* n,            \
                          const int* k, const T* alpha, const T* a, const int* lda, const T* b,              \
                          const int* ldb, const T* beta, T* c, const int* ldc) {                             \
        routine(uplo, transa, transb, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                            \
    }
// Four option letters, forwarded in the order side, uplo, transa, diag, with their lengths
// defaulted.
#define ZINTU_FORWARD_TRSM(family, T, routine)                                                       \
    template <>                                                                                      \
    inline void family<T>(const char* side, const char* uplo, const char* transa, const char* diag,  \
                          const int* m, const int* n, const T* alpha, const T* a, const int* lda, T* b, \
                          const int* ldb) {                                                          \
        routine(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb);                              \
    }
// R types beta only; alpha keeps the element type T.
#define ZINTU_FORWARD_HER2K(family, T, R, routine)                                                   \
    template <>                                                                                      \
    inline void family<T>(const char* uplo, const char* trans, const int* n, const int* k, const T* alpha, \
                          const T* a, const int* lda, const T* b, const int* ldb, const R* beta, T* c, \
                          const int* ldc) {                                                          \
        routine(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc);                             \
    }
// Moves the routine name from before the types to after them. The row ZINTU_ROUTINE(AXPY, axpy,
// saxpy_, float) becomes ZINTU_FORWARD_AXPY(axpy, float, saxpy_), which defines axpy<float> as a
// call to saxpy_.
#define ZINTU_ROUTINE(shape, family, name, ...) ZINTU_FORWARD_##shape(family, __VA_ARGS__, name)
// OpenBLAS rows get their forwarders exactly like the library's own routines.
#define ZINTU_OPENBLAS_ROUTINE(shape, family, name, ...) ZINTU_FORWARD_##shape(family, __VA_ARGS__, name)
// Forwarder rows expand to nothing in blas.h, so it declares no prototype for them. The routine
// such a row names must already be visible here for its forwarder to compile.
#define ZINTU_FORWARDER(shape, family, name, ...) ZINTU_FORWARD_##shape(family, __VA_ARGS__, name)
// Support rows (LSAME, CABS1, the reference GEMM) have no family argument, so no forwarder is
// written for them.
#define ZINTU_SUPPORT_ROUTINE(shape, name, ...)
#include "zintu/routines.h"
#undef ZINTU_ROUTINE
#undef ZINTU_OPENBLAS_ROUTINE
#undef ZINTU_FORWARDER
#undef ZINTU_SUPPORT_ROUTINE
#undef ZINTU_FORWARD_GEMM
#undef ZINTU_FORWARD_SYMM
#undef ZINTU_FORWARD_AXPY
#undef ZINTU_FORWARD_AXPBY
#undef ZINTU_FORWARD_WAXPBY
#undef ZINTU_FORWARD_SCAL
#undef ZINTU_FORWARD_COPY
#undef ZINTU_FORWARD_DOT
#undef ZINTU_FORWARD_REDUCE
#undef ZINTU_FORWARD_SWAP
#undef ZINTU_FORWARD_ROT
#undef ZINTU_FORWARD_GEMV
#undef ZINTU_FORWARD_GBMV
#undef ZINTU_FORWARD_GER
#undef ZINTU_FORWARD_GERB
#undef ZINTU_FORWARD_TRMV
#undef ZINTU_FORWARD_TBMV
#undef ZINTU_FORWARD_SYMV
#undef ZINTU_FORWARD_SBMV
#undef ZINTU_FORWARD_SYR
#undef ZINTU_FORWARD_SYR2
#undef ZINTU_FORWARD_SYRK
#undef ZINTU_FORWARD_SYR2K
#undef ZINTU_FORWARD_GEMMT
#undef ZINTU_FORWARD_TRSM
#undef ZINTU_FORWARD_HER2K

// ---- The C interface, the matrix kernels and direct GEMM ------------------------------------

// The C interface; complex alpha and beta travel by value here and by address below.
template <class T>
void cblas_gemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int m, int n, int k,
                T alpha, const T* a, int lda, const T* b, int ldb, T beta, T* c, int ldc);
// The real forms pass alpha and beta by value straight through to cblas_sgemm.
template <>
inline void cblas_gemm<float>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int m,
                              int n, int k, float alpha, const float* a, int lda, const float* b, int ldb,
                              float beta, float* c, int ldc) {
    cblas_sgemm(order, transA, transB, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}
template <>
inline void cblas_gemm<double>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int m,
                               int n, int k, double alpha, const double* a, int lda, const double* b,
                               int ldb, double beta, double* c, int ldc) {
    cblas_dgemm(order, transA, transB, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc);
}
// Takes alpha and beta by value so that templated callers use one signature for all four types.
// The complex entry points of cblas.h want addresses.
template <>
inline void cblas_gemm<std::complex<float>>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA,
                                            CBLAS_TRANSPOSE transB, int m, int n, int k,
                                            std::complex<float> alpha, const std::complex<float>* a,
                                            int lda, const std::complex<float>* b, int ldb,
                                            std::complex<float> beta, std::complex<float>* c, int ldc) {
    // &alpha and &beta point at this function's own parameters, which stay alive until cblas_cgemm
    // returns. a, b and c convert implicitly to the untyped pointers, and std::complex stores the
    // (real, imaginary) pairs that cblas.h describes.
    cblas_cgemm(order, transA, transB, m, n, k, &alpha, a, lda, b, ldb, &beta, c, ldc);
}
template <>
inline void cblas_gemm<std::complex<double>>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA,
                                             CBLAS_TRANSPOSE transB, int m, int n, int k,
                                             std::complex<double> alpha, const std::complex<double>* a,
                                             int lda, const std::complex<double>* b, int ldb,
                                             std::complex<double> beta, std::complex<double>* c, int ldc) {
    // The double-complex form works as the single-complex one, with the addresses of the local
    // copies of alpha and beta.
    cblas_zgemm(order, transA, transB, m, n, k, &alpha, a, lda, b, ldb, &beta, c, ldc);
}

// Matrix copy, set and scale kernels (half, single, double), sizes as 64-bit values.
template <class T>
void gecpy(std::int64_t m, std::int64_t n, const T* a, std::int64_t lda, T* b, std::int64_t ldb);
// alpha comes first, ahead of the sizes, and a is both the target and its leading dimension's
// owner.
template <class T>
void geset(T alpha, std::int64_t m, std::int64_t n, T* a, std::int64_t lda);
// Reads a and writes the scaled copy into b, each with its own leading dimension, so a itself is
// not changed.
template <class T>
void gescal_out_of_place(T alpha, std::int64_t m, std::int64_t n, const T* a, std::int64_t lda, T* b,
                         std::int64_t ldb);

// p is pasted in front of each kernel name: (float, s) yields calls to sgecpy, sgeset and
// sgescal_out_of_place, all with their arguments in the template's order.
#define ZINTU_FORWARD_MATRIX_KERNELS(T, p)                                                             \
    template <>                                                                                         \
    inline void gecpy<T>(std::int64_t m, std::int64_t n, const T* a, std::int64_t lda, T* b,           \
                         std::int64_t ldb) {                                                            \
        p##gecpy(m, n, a, lda, b, ldb);                                                                 \
    }                                                                                                   \
    template <>                                                                                         \
    inline void geset<T>(T alpha, std::int64_t m, std::int64_t n, T* a, std::int64_t lda) {             \
        p##geset(alpha, m, n, a, lda);                                                                  \
    }                                                                                                   \
    template <>                                                                                         \
    inline void gescal_out_of_place<T>(T alpha, std::int64_t m, std::int64_t n, const T* a,            \
                                       std::int64_t lda, T* b, std::int64_t ldb) {                      \
        p##gescal_out_of_place(alpha, m, n, a, lda, b, ldb);                                            \
    }
// The half-precision forwarders are written for __fp16, so this line compiles only where the
// compiler and target provide that type.
ZINTU_FORWARD_MATRIX_KERNELS(__fp16, h)
ZINTU_FORWARD_MATRIX_KERNELS(float, s)
ZINTU_FORWARD_MATRIX_KERNELS(double, d)
#undef ZINTU_FORWARD_MATRIX_KERNELS

// The C interface's matrix-vector product; complex alpha and beta by value, handed on by address.
template <class T>
void cblas_gemv(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int m, int n, T alpha, const T* a, int lda, const T* x,
                int incx, T beta, T* y, int incy);
// by is either empty or &. For float, cblas_sgemv receives alpha and beta as values; for
// std::complex<float>, cblas_cgemv receives &alpha and &beta, the addresses of this function's
// parameters.
#define ZINTU_FORWARD_CBLAS_GEMV(T, routine, by)                                                          \
    template <>                                                                                           \
    inline void cblas_gemv<T>(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int m, int n, T alpha, const T* a, \
                              int lda, const T* x, int incx, T beta, T* y, int incy) {                    \
        routine(order, transA, m, n, by alpha, a, lda, x, incx, by beta, y, incy);                        \
    }
// The empty third argument makes by vanish, so the real scalars are passed by value.
ZINTU_FORWARD_CBLAS_GEMV(float, cblas_sgemv, )
ZINTU_FORWARD_CBLAS_GEMV(double, cblas_dgemv, )
ZINTU_FORWARD_CBLAS_GEMV(std::complex<float>, cblas_cgemv, &)
ZINTU_FORWARD_CBLAS_GEMV(std::complex<double>, cblas_zgemv, &)
#undef ZINTU_FORWARD_CBLAS_GEMV

// Direct GEMM (double only).
template <class T>
zintu_status gemm_direct_A_pack(int m, int k, const T* a, int rs_a, int cs_a, T** packed_a);
// Packs B into panels of 6 columns. With k = 4, B(2, 7) lands at element (7/6)*6*4 + 6*2 + 7%6 =
// 24 + 12 + 1 = 37; the columns padding a last partial panel are zero.
template <class T>
zintu_status gemm_direct_B_pack(int k, int n, const T* b, int rs_b, int cs_b, T** packed_b);
// m, n and k must be the sizes used for packing. C(i, j) is at c[i*rs_c + j*cs_c]: for
// column-major storage with ldc 10, rs_c = 1 and cs_c = 10, so C(2, 3) is at 32.
template <class T>
zintu_status gemm_direct(int m, int n, int k, T alpha, const T* packed_a, const T* packed_b, T beta, T* c, int rs_c,
                         int cs_c);
// Releases an array from either pack function, once it is no longer needed by any product.
template <class T>
zintu_status gemm_direct_free(T* packed);
// Only double has specialisations. gemm_direct_A_pack<float> compiles but finds no definition at
// link time.
template <>
inline zintu_status gemm_direct_A_pack<double>(int m, int k, const double* a, int rs_a, int cs_a,
                                               double** packed_a) {
    // Returns the status unchanged. With k = 4, A(9, 2) lands at element (9/8)*8*4 + 8*2 + 9%8 =
    // 32 + 16 + 1 = 49; on a bad argument nothing is written.
    return zintu_dgemm_direct_A_pack(m, k, a, rs_a, cs_a, packed_a);
}
template <>
inline zintu_status gemm_direct_B_pack<double>(int k, int n, const double* b, int rs_b, int cs_b,
                                               double** packed_b) {
    return zintu_dgemm_direct_B_pack(k, n, b, rs_b, cs_b, packed_b);
}
template <>
inline zintu_status gemm_direct<double>(int m, int n, int k, double alpha, const double* packed_a,
                                        const double* packed_b, double beta, double* c, int rs_c, int cs_c) {
    // The status of the product is passed back as is; ZINTU_STATUS_BAD_ARGUMENT means C was left
    // untouched.
    return zintu_dgemm_direct(m, n, k, alpha, packed_a, packed_b, beta, c, rs_c, cs_c);
}
template <>
inline zintu_status gemm_direct_free<double>(double* packed) {
    return zintu_dgemm_direct_free(packed);
}

#endif
