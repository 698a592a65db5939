// The CBLAS-style GEMM wrappers, their error reporter and the typed forwarders behind them.
#include <complex>
#include <cstdlib>

#include <gtest/gtest.h>

#include "reference.h"
#include "subprocess.h"
#include "xerbla_capture.h"
#include "zintu/cblas.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

// op(X) as an explicit column-major rows x cols matrix, X stored in the given order.
template <class T>
std::vector<T> explicit_op(const std::vector<T>& x, int ld, CBLAS_ORDER order, CBLAS_TRANSPOSE t, int rows,
                           int cols) {
    // The result is compact column-major with leading dimension rows, so it can be handed straight
    // to the reference routine with ld = rows.
    std::vector<T> r(std::size_t(rows) * cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // element (i, j) of op(X) is X(j, i) when transposed
            const int xi = t == CblasNoTrans ? i : j, xj = t == CblasNoTrans ? j : i;
            // (xi, xj) is the stored element behind op(X)(i, j). Column-major storage puts it at
            // xi + xj*ld and row-major at xj + xi*ld. For example, with row-major, ld = 5, xi = 1
            // and xj = 2, the element is at index 2 + 1*5 = 7.
            T v = order == CblasColMajor ? x[xi + std::size_t(xj) * ld] : x[xj + std::size_t(xi) * ld];
            // Conjugation applies only to complex types. For real T, CblasConjTrans behaves
            // exactly like CblasTrans.
            if constexpr (is_complex_v<T>)
                if (t == CblasConjTrans) v = std::conj(v);
            r[i + std::size_t(j) * rows] = v;
        }
    return r;
}

template <class T>
class CblasGemm : public testing::Test {};
// Each TYPED_TEST below runs once for every type in element_types.
TYPED_TEST_SUITE(CblasGemm, element_types);

TYPED_TEST(CblasGemm, EveryOrderAndTranspositionMatchesExplicitTransposes) {
    using T = TypeParam;
    // The three sizes differ, so any swap of M, N or K changes a shape or an offset and the
    // comparison fails.
    const int M = 7, N = 5, K = 3;
    const CBLAS_TRANSPOSE codes[] = {CblasNoTrans, CblasTrans, CblasConjTrans};
    // The seed advances for every operand of every combination, so A, B and C never share data.
    std::uint32_t seed = 1;
    for (CBLAS_ORDER order : {CblasColMajor, CblasRowMajor})
        for (CBLAS_TRANSPOSE ta : codes)
            for (CBLAS_TRANSPOSE tb : codes) {
                // Stored shapes (rows x cols in the caller's order), with padded leading dimensions.
                const int ar = ta == CblasNoTrans ? M : K, ac = ta == CblasNoTrans ? K : M;
                // B's stored shape is K x N, or N x K when transposed. The same pattern gives A's
                // shape just above.
                const int br = tb == CblasNoTrans ? K : N, bc = tb == CblasNoTrans ? N : K;
                // In column-major order the leading dimension spans the stored rows, in row-major
                // order the stored columns. The padding of 2, 1 and 3 makes a wrong ld visible.
                // Example: ta = NoTrans, column-major gives ar = 7 and lda = 9; row-major gives ac
                // = 3 and lda = 5.
                const int lda = (order == CblasColMajor ? ar : ac) + 2;
                const int ldb = (order == CblasColMajor ? br : bc) + 1;
                const int ldc = (order == CblasColMajor ? M : N) + 3;
                // A buffer holds ld times the other stored dimension, so the padding slots are
                // allocated and filled too.
                auto a = integer_data<T>(std::size_t(lda) * (order == CblasColMajor ? ac : ar), seed++);
                auto b = integer_data<T>(std::size_t(ldb) * (order == CblasColMajor ? bc : br), seed++);
                auto c = integer_data<T>(std::size_t(ldc) * (order == CblasColMajor ? N : M), seed++);
                const T alpha = T(2), beta = T(-3);

                auto opa = explicit_op(a, lda, order, ta, M, K);
                auto opb = explicit_op(b, ldb, order, tb, K, N);
                // The reference routine on the explicit column-major op(A), op(B) and C.
                std::vector<T> c_cm(std::size_t(M) * N);
                // Accesses C(i, j) in the caller's order with ldc, for both the copy-in and the
                // copy-out.
                auto at = [&](std::vector<T>& x, int i, int j) -> T& {
                    return order == CblasColMajor ? x[i + std::size_t(j) * ldc] : x[j + std::size_t(i) * ldc];
                };
                for (int i = 0; i < M; ++i)
                    for (int j = 0; j < N; ++j) c_cm[i + std::size_t(j) * M] = at(c, i, j);
                // Both operands are already explicit op(A) and op(B), so the reference always runs
                // as 'N','N' in column-major.
                gemm_reference<T>('N', 'N', M, N, K, alpha, opa.data(), M, opb.data(), K, beta, c_cm.data(), M);
                // want starts as a full copy of c, and only the M x N elements are replaced.
                // Comparing whole buffers therefore also checks that the wrapper leaves C's
                // padding alone.
                auto want = c;
                for (int i = 0; i < M; ++i)
                    for (int j = 0; j < N; ++j) at(want, i, j) = c_cm[i + std::size_t(j) * M];
                cblas_gemm<T>(order, ta, tb, M, N, K, alpha, a.data(), lda, b.data(), ldb, beta, c.data(), ldc);
                // The tolerance is 0, so wrapper and reference must agree exactly in value.
                EXPECT_TRUE(near(c.data(), want.data(), c.size(), 0.0))
                    << "order " << order << " transA " << ta << " transB " << tb;
            }
}

// The codes are plain ints and are cast to the enums at the call, so values outside the enum can
// be passed.
struct error_row {
    int order, ta, tb;
    const char* expected;
};

TEST(CblasErrors, ReportsFirstBadCodeAndReturnsUnderTesting) {
    // The rows fix the order of checks. Order is checked first and reported as parameter 1, even
    // when both trans codes are also bad. In column-major, TransA is parameter 2 and TransB is
    // parameter 3. In row-major, a bad TransA or a bad TransB is reported as parameter 2.
    const error_row rows[] = {
        {0, 111, 111, "Parameter 1 to routine cblas_dgemm was incorrect\nIllegal Order setting, 0\n"},
        {103, 999, 999, "Parameter 1 to routine cblas_dgemm was incorrect\nIllegal Order setting, 103\n"},
        {102, 110, 111, "Parameter 2 to routine cblas_dgemm was incorrect\nIllegal TransA setting, 110\n"},
        {102, 111, 114, "Parameter 3 to routine cblas_dgemm was incorrect\nIllegal TransB setting, 114\n"},
        {101, 0, 111, "Parameter 2 to routine cblas_dgemm was incorrect\nIllegal TransA setting, 0\n"},
        {101, 111, 7, "Parameter 2 to routine cblas_dgemm was incorrect\nIllegal TransB setting, 7\n"},
    };
    // While this variable is set, even to an empty value, a rejected call returns instead of
    // ending the process.
    setenv("ZINTUTESTING", "", 1);
    for (const auto& r : rows) {
        // The arrays are rebuilt for each row, so one row's effects cannot leak into the next. The
        // 9s in C show whether anything was computed.
        double a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 3, 4}, c[4] = {9, 9, 9, 9};
        testing::internal::CaptureStderr();
        cblas_dgemm(CBLAS_ORDER(r.order), CBLAS_TRANSPOSE(r.ta), CBLAS_TRANSPOSE(r.tb), 2, 2, 2, 1.0, a, 2, b,
                    2, 0.0, c, 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.expected);
        // C keeps its 9s, so a rejected call writes nothing.
        EXPECT_EQ(c[0], 9.0);
        EXPECT_EQ(c[3], 9.0);
    }
    // The variable is cleared so that later tests see the process-ending behaviour.
    unsetenv("ZINTUTESTING");
}

TEST(CblasErrors, EndsTheProcessWithoutTesting) {
    // std::nullopt removes the variable from the child's environment. The bad TransB then ends the
    // child with status 255 after the message, and nothing reaches stdout.
    const auto p = run_process({test_program("cblas_error_probe"), "102", "111", "200"},
                               {{"ZINTUTESTING", std::nullopt}});
    EXPECT_EQ(p.exit_status, 255);
    EXPECT_EQ(p.err, "Parameter 3 to routine cblas_dgemm was incorrect\nIllegal TransB setting, 200\n");
    EXPECT_EQ(p.out, "");
    // Set to an empty string, the variable still makes the rejected call return, and the probe
    // reports C untouched.
    const auto t = run_process({test_program("cblas_error_probe"), "0", "111", "111"},
                               {{"ZINTUTESTING", std::string("")}});
    EXPECT_EQ(t.exit_status, 0);
    EXPECT_EQ(t.out, "returned untouched\n");
    // Valid codes without the variable compute normally.
    const auto ok = run_process({test_program("cblas_error_probe"), "102", "111", "111"},
                                {{"ZINTUTESTING", std::nullopt}});
    EXPECT_EQ(ok.out, "returned computed\n");
}

TEST(CblasErrors, SizesAreCheckedByTheClassicRoutineInItsOwnNumbering) {
    // Clears the calls recorded so far, so the size check below expects exactly one.
    xerbla_reset();
    double a[4] = {}, b[4] = {}, c[4] = {5, 5, 5, 5};
    // The CBLAS layer does not reject N = -1 itself. The row-major call swaps M and N, and the
    // classic routine reports the bad value under its own parameter numbers.
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, 2, -1, 2, 1.0, a, 2, b, 2, 0.0, c, 2);
    ASSERT_EQ(xerbla_calls().size(), 1u);
    EXPECT_EQ(xerbla_calls()[0].name, "DGEMM ");
    EXPECT_EQ(xerbla_calls()[0].info, 3);  // N is the swapped call's m
    EXPECT_EQ(c[0], 5.0);
}

// In row-major the position is mapped to the swapped call. For cblas_dgemm, M and N (4 and 5)
// swap, lda and ldb (9 and 11) swap, and K (6) stays. Routines not in the map, such as
// cblas_other, keep the position they are given.
TEST(CblasErrors, RowMajorRenumbering) {
    struct row {
        const char* routine;
        int position, reported;
    } rows[] = {
        {"cblas_dgemm", 4, 5},  {"cblas_dgemm", 5, 4},  {"cblas_dgemm", 9, 11}, {"cblas_dgemm", 11, 9},
        {"cblas_dgemm", 6, 6},  {"cblas_ssymm", 4, 5},  {"cblas_zhemm", 5, 4},  {"cblas_dtrmm", 6, 7},
        {"cblas_ctrsm", 7, 6},  {"cblas_sgemv", 3, 4},  {"cblas_sgemv", 9, 9},  {"cblas_dgbmv", 6, 5},
        {"cblas_dger", 2, 3},   {"cblas_zgerc", 8, 6},  {"cblas_zher2", 6, 8},  {"cblas_chpr2", 8, 6},
        {"cblas_zher2k", 6, 6}, {"cblas_zher2k", 4, 4}, {"cblas_other", 4, 4},
    };
    setenv("ZINTUTESTING", "1", 1);
    for (const auto& r : rows) {
        testing::internal::CaptureStderr();
        // The trailing arguments are printf-style. "msg %d\n" with 42 becomes the second line of
        // the output.
        cblas_xerbla(1, 1, r.position, r.routine, "msg %d\n", 42);
        const std::string expected = "Parameter " + std::to_string(r.reported) + " to routine " + r.routine +
                                     " was incorrect\nmsg 42\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << r.routine << " " << r.position;
    }
    testing::internal::CaptureStderr();
    // With a first argument of 0, the position is reported as given, with no renumbering.
    cblas_xerbla(0, 1, 4, "cblas_dgemm", "only %d\n", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Parameter 4 to routine cblas_dgemm was incorrect\nonly 3\n");
    testing::internal::CaptureStderr();
    // With position 0, the "Parameter ... was incorrect" line is dropped and only the formatted
    // message is printed.
    cblas_xerbla(1, 1, 0, "cblas_dgemm", "no position %d\n", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no position 3\n");
    unsetenv("ZINTUTESTING");
}

TEST(Forwarders, ComplexScalarsByValueReachTheWrapper) {
    using Z = std::complex<double>;
    const Z a[1] = {Z(3, -1)}, b[1] = {Z(2, 5)};
    Z c[1] = {Z(1, 1)};
    // Complex alpha and beta are passed by value through the forwarder. With beta 0, C becomes
    // alpha*a*b.
    cblas_gemm<Z>(CblasColMajor, CblasNoTrans, CblasNoTrans, 1, 1, 1, Z(1, 2), a, 1, b, 1, Z(0, 0), c, 1);
    EXPECT_EQ(c[0], Z(1, 2) * (Z(3, -1) * Z(2, 5)));
    const char n = 'N';
    const int one = 1;
    const double x = 3, y = 4, alpha = 2, beta = 1;
    double r = 10, s = 10;
    // The Fortran-style forwarder takes every argument by pointer. The result is 2*3*4 + 1*10 =
    // 34, and the reference must agree.
    gemm<double>(&n, &n, &one, &one, &one, &alpha, &x, &one, &y, &one, &beta, &r, &one);
    gemm_reference<double>(&n, &n, &one, &one, &one, &alpha, &x, &one, &y, &one, &beta, &s, &one);
    EXPECT_EQ(r, 34.0);
    EXPECT_EQ(s, 34.0);
}

}  // namespace
