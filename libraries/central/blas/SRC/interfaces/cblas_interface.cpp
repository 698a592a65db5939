// CBLAS-style wrappers: validate the order and transposition codes, turn them into option
// letters, map a row-major call onto the column-major routine, and call the classic entry point.
// Exported for C callers: cblas_?gemm, cblas_?gemv and the reporter cblas_xerbla.
#include <complex>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "element_traits.h"
#include "zintu/blas.h"
#include "zintu/cblas.h"

namespace {

// The option letter of a transposition code, or 0 for an invalid code.
char trans_letter(CBLAS_TRANSPOSE code) {
    // Any other code gives 0, so each caller tests validity with a single `!letter` and then
    // passes the letter by address as a one-character option string.
    switch (code) {
    case CblasNoTrans: return 'N';
    case CblasTrans: return 'T';
    case CblasConjTrans: return 'C';
    default: return 0;
    }
}

// Row-major positions of the classic routines whose argument lists swap when the caller's order
// is row-major: the first pattern found in the routine name decides.
int row_major_position(const char* routine, int position) {
    // Each rule holds up to two pairs of positions that trade places; a {0, 0} pair is unused.
    struct swap_rule {
        const char* pattern;
        std::pair<int, int> swaps[2];
    };
    // The first pattern found anywhere in the name wins, so for "cblas_dgemm" position 4 (M)
    // reports as 5 (N), and 9 (lda) reports as 11 (ldb).
    static const swap_rule rules[] = {
        {"gemm", {{4, 5}, {9, 11}}}, {"symm", {{4, 5}, {0, 0}}}, {"hemm", {{4, 5}, {0, 0}}},
        {"trmm", {{6, 7}, {0, 0}}},  {"trsm", {{6, 7}, {0, 0}}}, {"gemv", {{3, 4}, {0, 0}}},
        {"gbmv", {{3, 4}, {5, 6}}},  {"ger", {{2, 3}, {6, 8}}},
    };
    for (const auto& rule : rules) {
        if (!std::strstr(routine, rule.pattern)) continue;
        // A position of 0 matches an unused {0, 0} pair and comes back as 0, so a report that
        // names no parameter stays without one.
        for (const auto& [a, b] : rule.swaps) {
            if (position == a) return b;
            if (position == b && b != 0) return a;
        }
        // Once a pattern has matched, any position outside its pairs is returned as it is, and
        // neither the later rules nor the her2 rule below are tried.
        return position;
    }
    // This rule is reached only when no table pattern matched. It swaps positions 6 and 8 for
    // names holding "her2" or "hpr2" but not "her2k".
    if ((std::strstr(routine, "her2") || std::strstr(routine, "hpr2")) && !std::strstr(routine, "her2k")) {
        if (position == 6) return 8;
        if (position == 8) return 6;
    }
    return position;
}

// These are the classic entry points; the two trailing ints are the lengths of the option strings,
// passed as 1 below.
template <class T>
using gemm_routine = void(const char*, const char*, const int*, const int*, const int*, const T*,
                          const T*, const int*, const T*, const int*, const T*, T*, const int*, int, int);

// The common body of the four GEMM wrappers; alpha and beta are addresses of the element type.
template <class T>
void cblas_gemm_impl(gemm_routine<T>* routine, const char* name, CBLAS_ORDER order, CBLAS_TRANSPOSE transA,
                     CBLAS_TRANSPOSE transB, int M, int N, int K, const T* alpha, const T* A, int lda,
                     const T* B, int ldb, const T* beta, T* C, int ldc) {
    // In column-major order the arguments go through unchanged once both letters are valid. An
    // invalid TransA is reported at position 2 and an invalid TransB at position 3.
    if (order == CblasColMajor) {
        const char ta = trans_letter(transA);
        if (!ta) return cblas_xerbla(0, 1, 2, name, "Illegal TransA setting, %d\n", transA);
        const char tb = trans_letter(transB);
        if (!tb) return cblas_xerbla(0, 1, 3, name, "Illegal TransB setting, %d\n", transB);
        routine(&ta, &tb, &M, &N, &K, alpha, A, &lda, B, &ldb, beta, C, &ldc, 1, 1);
    } else if (order == CblasRowMajor) {
        // C^T := alpha * op(B)^T * op(A)^T + beta * C^T in column-major terms.
        const char tb = trans_letter(transA);
        if (!tb) return cblas_xerbla(1, 1, 2, name, "Illegal TransA setting, %d\n", transA);
        const char ta = trans_letter(transB);
        if (!ta) return cblas_xerbla(1, 1, 2, name, "Illegal TransB setting, %d\n", transB);
        // A row-major M by N matrix C with leading dimension ldc is the column-major N by M matrix
        // C^T. The routine therefore gets N rows, M columns, B before A, and transB's letter as
        // the first operation.
        routine(&ta, &tb, &N, &M, &K, alpha, B, &ldb, A, &lda, beta, C, &ldc, 1, 1);
    } else {
        // Any order value other than the two handled ones is reported at position 1.
        cblas_xerbla(0, 1, 1, name, "Illegal Order setting, %d\n", order);
    }
}

template <class T>
using gemv_routine = void(const char*, const int*, const int*, const T*, const T*, const int*, const T*,
                          const int*, const T*, T*, const int*, int);

// The common body of the four GEMV wrappers. A row-major M by N matrix is the column-major N by M
// matrix with the same leading dimension, so the transposition flips. For complex elements the
// row-major conjugate transpose has no letter of its own: the wrapper computes the conjugate of
// the whole equation, conj(y) := conj(alpha)*A'*conj(x) + conj(beta)*conj(y), with "N" on a
// conjugated copy of x, and conjugates y back afterwards.
template <class T>
void cblas_gemv_impl(gemv_routine<T>* routine, const char* name, CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int M,
                     int N, const T* alpha, const T* A, int lda, const T* X, int incX, const T* beta, T* Y,
                     int incY) {
    if (order == CblasColMajor) {
        const char t = trans_letter(transA);
        if (!t) return cblas_xerbla(0, 1, 2, name, "Illegal TransA setting, %d\n", transA);
        routine(&t, &M, &N, alpha, A, &lda, X, &incX, beta, Y, &incY, 1);
        return;
    }
    // Every order except column-major and row-major stops here with position 1.
    if (order != CblasRowMajor) return cblas_xerbla(0, 1, 1, name, "Illegal Order setting, %d\n", order);
    constexpr bool complex = zintu::is_complex_v<T>;
    char t = 0;
    // The row-major A, read column-major, is A^T, so NoTrans becomes "T" and Trans becomes "N".
    // For real elements ConjTrans equals Trans. Complex ConjTrans leaves t at 0 and falls through
    // to the conjugate path below.
    if (transA == CblasNoTrans) t = 'T';
    else if (transA == CblasTrans || (!complex && transA == CblasConjTrans)) t = 'N';
    else if (transA != CblasConjTrans) return cblas_xerbla(1, 1, 2, name, "Illegal TransA setting, %d\n", transA);
    if (t) {
        routine(&t, &N, &M, alpha, A, &lda, X, &incX, beta, Y, &incY, 1);
        return;
    }
    // This block is compiled only for complex T; for real T every valid code has already set t and
    // returned above.
    if constexpr (complex) {
        const T conj_alpha = std::conj(*alpha), conj_beta = std::conj(*beta);
        T* block = nullptr;
        const T* x = X;
        int incx = incX;
        // With op(A) = A^H of the row-major M by N matrix, x holds M elements and y holds N, so
        // the copy is M elements long.
        if (M > 0) {
            block = static_cast<T*>(std::malloc(static_cast<std::size_t>(M) * sizeof(T)));
            // Position 0 prints no "Parameter" line, only this message.
            if (!block)
                return cblas_xerbla(1, 1, 0, name, "Cannot allocate the conjugated copy of X (%d elements)\n", M);
            // A negative increment follows the BLAS rule that the logical first element lies at
            // the highest address. For example, M = 3 and incX = -2 store X[0], X[2], X[4] into
            // block[2], block[1], block[0].
            const std::size_t step = static_cast<std::size_t>(incX < 0 ? -static_cast<long>(incX) : incX);
            for (int i = 0; i < M; ++i) {
                const T v = std::conj(X[static_cast<std::size_t>(i) * step]);
                if (incX > 0) block[i] = v;
                else block[M - 1 - i] = v;
            }
            // The routine then reads the conjugated copy with unit stride, in logical order.
            x = block;
            incx = 1;
        }
        const bool flip_y = M > 0 && N > 0;
        // Conjugating each element in place does not depend on their order, so only the magnitude
        // of incY is used here.
        const std::size_t ystep = static_cast<std::size_t>(incY < 0 ? -static_cast<long>(incY) : incY);
        auto conjugate_y = [&] {
            for (int i = 0; i < N; ++i) {
                T& v = Y[static_cast<std::size_t>(i) * ystep];
                v = std::conj(v);
            }
        };
        // The routine must see conj(y) so that its result is conj(alpha)*A'*conj(x) +
        // conj(beta)*conj(y). The second flip after the call turns that into alpha*A^H*x + beta*y.
        if (flip_y) conjugate_y();
        const char n_letter = 'N';
        // Y is passed with the caller's original incY, since the routine walks it in its own
        // logical order.
        routine(&n_letter, &N, &M, &conj_alpha, A, &lda, x, &incx, &conj_beta, Y, &incY, 1);
        // block is still null when M is 0, and freeing a null pointer does nothing.
        std::free(block);
        if (flip_y) conjugate_y();
    }
}

}  // namespace

extern "C" {

void cblas_xerbla(int row_major, int /*call_origin*/, int position, const char* routine, const char* format,
                  int value) {
    // The position is translated to the argument the row-major caller actually passed.
    if (row_major) position = row_major_position(routine, position);
    if (position != 0) std::fprintf(stderr, "Parameter %d to routine %s was incorrect\n", position, routine);
    std::fprintf(stderr, format, value);
    // Setting ZINTUTESTING keeps the process alive, so the wrapper simply returns after the report
    // instead of exiting with -1.
    if (!std::getenv("ZINTUTESTING")) std::exit(-1);
}

// alpha and beta arrive by value; the wrapper passes the addresses of these parameters, which live
// for the whole call.
void cblas_sgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 float alpha, const float* A, int lda, const float* B, int ldb, float beta, float* C,
                 int ldc) {
    cblas_gemm_impl<float>(sgemm_, "cblas_sgemm", order, transA, transB, M, N, K, &alpha, A, lda, B, ldb,
                           &beta, C, ldc);
}

void cblas_dgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 double alpha, const double* A, int lda, const double* B, int ldb, double beta,
                 double* C, int ldc) {
    cblas_gemm_impl<double>(dgemm_, "cblas_dgemm", order, transA, transB, M, N, K, &alpha, A, lda, B, ldb,
                            &beta, C, ldc);
}

// The complex wrappers take untyped pointers, including alpha and beta, and cast each one to
// std::complex<float> before the shared body runs.
void cblas_cgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 const void* alpha, const void* A, int lda, const void* B, int ldb, const void* beta,
                 void* C, int ldc) {
    using T = std::complex<float>;
    cblas_gemm_impl<T>(cgemm_, "cblas_cgemm", order, transA, transB, M, N, K, static_cast<const T*>(alpha),
                       static_cast<const T*>(A), lda, static_cast<const T*>(B), ldb,
                       static_cast<const T*>(beta), static_cast<T*>(C), ldc);
}

void cblas_zgemm(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, CBLAS_TRANSPOSE transB, int M, int N, int K,
                 const void* alpha, const void* A, int lda, const void* B, int ldb, const void* beta,
                 void* C, int ldc) {
    using T = std::complex<double>;
    cblas_gemm_impl<T>(zgemm_, "cblas_zgemm", order, transA, transB, M, N, K, static_cast<const T*>(alpha),
                       static_cast<const T*>(A), lda, static_cast<const T*>(B), ldb,
                       static_cast<const T*>(beta), static_cast<T*>(C), ldc);
}

}

extern "C" {

// The gemv wrappers follow the same pattern as the gemm ones, passing the addresses of the
// by-value scalars to cblas_gemv_impl.
void cblas_sgemv(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int M, int N, float alpha, const float* A, int lda,
                 const float* X, int incX, float beta, float* Y, int incY) {
    cblas_gemv_impl<float>(sgemv_, "cblas_sgemv", order, transA, M, N, &alpha, A, lda, X, incX, &beta, Y, incY);
}

void cblas_dgemv(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int M, int N, double alpha, const double* A, int lda,
                 const double* X, int incX, double beta, double* Y, int incY) {
    cblas_gemv_impl<double>(dgemv_, "cblas_dgemv", order, transA, M, N, &alpha, A, lda, X, incX, &beta, Y, incY);
}

void cblas_cgemv(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int M, int N, const void* alpha, const void* A, int lda,
                 const void* X, int incX, const void* beta, void* Y, int incY) {
    using T = std::complex<float>;
    cblas_gemv_impl<T>(cgemv_, "cblas_cgemv", order, transA, M, N, static_cast<const T*>(alpha),
                       static_cast<const T*>(A), lda, static_cast<const T*>(X), incX, static_cast<const T*>(beta),
                       static_cast<T*>(Y), incY);
}

void cblas_zgemv(CBLAS_ORDER order, CBLAS_TRANSPOSE transA, int M, int N, const void* alpha, const void* A, int lda,
                 const void* X, int incX, const void* beta, void* Y, int incY) {
    using T = std::complex<double>;
    cblas_gemv_impl<T>(zgemv_, "cblas_zgemv", order, transA, M, N, static_cast<const T*>(alpha),
                       static_cast<const T*>(A), lda, static_cast<const T*>(X), incX, static_cast<const T*>(beta),
                       static_cast<T*>(Y), incY);
}

}
