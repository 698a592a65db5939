// The routines the library takes from OpenBLAS (TRSM, TRMM, TRSV, HER2K), reached through the
// typed forwarders, against the reference twins within rounding: one table over element types,
// sides, triangles, transpositions and unit or stored diagonals. Their argument errors reach the
// program's own xerbla_ (OpenBLAS's is weak).
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "reference.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

// An empty fixture, instantiated over element_types.
template <class T>
class OpenblasSupplied : public ::testing::Test {};
TYPED_TEST_SUITE(OpenblasSupplied, element_types);

// A well-conditioned triangular operand: off-diagonal elements in [-1/n, 1/n], diagonal elements
// of magnitude near 2, so a solve loses little more than rounding. The other triangle holds NaN:
// neither routine may read it.
template <class T>
std::vector<T> triangular(int n, int lda, char uplo, std::uint32_t seed) {
    using R = real_t<T>;
    // Starts from random data; the loop then reshapes it into a triangle that is easy to solve.
    std::vector<T> a = zintu_test::random_data<T>(std::size_t(lda) * n, seed);
    const T nan = T(std::numeric_limits<R>::quiet_NaN());
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < lda; ++i) {
            T& e = a[std::size_t(i) + std::size_t(j) * lda];
            // Each diagonal element moves away from zero by 2 in the sign of its real part, so
            // -0.3 becomes -2.3. For 'U' the elements below the diagonal (i > j) become NaN, and
            // for 'L' those above it do. Padding rows (i >= n) are scaled, not poisoned.
            if (i == j) e = e + T(std::real(e) < 0 ? R(-2) : R(2));
            else if (i < n && ((uplo == 'U') == (i > j))) e = nan;
            else e = e / T(R(n));
        }
    return a;
}

// Every element of got within tol * eps * (1 + largest magnitude of want) of want.
template <class T>
void expect_close(const std::vector<T>& got, const std::vector<T>& want, double tol, const std::string& what) {
    using R = real_t<T>;
    // Starting at 1 keeps the bound at no less than tol*eps, even when every wanted value is near
    // zero.
    double scale = 1;
    for (const T& w : want) scale = std::max(scale, double(std::abs(w)));
    const double bound = tol * double(std::numeric_limits<R>::epsilon()) * scale;
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Converting both values to complex<double> lets one distance formula serve real and
        // complex types.
        const double err = std::abs(std::complex<double>(got[i]) - std::complex<double>(want[i]));
        ASSERT_LE(err, bound) << what << " element " << i;
    }
}

TYPED_TEST(OpenblasSupplied, TriangularMatrixRoutinesMatchTheReference) {
    using T = TypeParam;
    // m and n differ, so side 'L' (A is m by m) and side 'R' (A is n by n) use different orders;
    // pad adds rows below each column.
    const int m = 13, n = 9, pad = 3;
    const T alphas[] = {scalar<T>(1, 0), scalar<T>(-0.75, 0.5), scalar<T>(0, 0)};
    // count gives each combination its own seed, so no two cases share data.
    int count = 0;
    for (char side : {'L', 'R'})
        for (char uplo : {'U', 'L'})
            for (char trans : {'N', 'T', 'C'})
                for (char diag : {'N', 'U'})
                    for (const T& alpha : alphas) {
                        // The order of A follows side; ldb covers the m rows of B plus padding.
                        const int na = side == 'L' ? m : n, lda = na + pad, ldb = m + pad;
                        const std::uint32_t seed = 100 + count++;
                        const std::vector<T> a = triangular<T>(na, lda, uplo, seed);
                        // The whole ldb*n array is compared afterwards, so the padding rows must
                        // also come back unchanged.
                        const std::vector<T> b = zintu_test::random_data<T>(std::size_t(ldb) * n, seed + 7);
                        const std::string what = std::string("side ") + side + " uplo " + uplo + " trans " +
                                                 trans + " diag " + diag;
                        for (bool solve : {true, false}) {
                            std::vector<T> got = b, want = b;
                            // The library gets a lowercase side while the reference gets
                            // uppercase, so the case of the letter is tested as well.
                            const char s = side == 'L' ? 'l' : 'r';  // letters in either case
                            if (solve) {
                                trsm<T>(&s, &uplo, &trans, &diag, &m, &n, &alpha, a.data(), &lda, got.data(), &ldb);
                                trsm_reference<T>(&side, &uplo, &trans, &diag, &m, &n, &alpha, a.data(), &lda,
                                                  want.data(), &ldb);
                            } else {
                                trmm<T>(&s, &uplo, &trans, &diag, &m, &n, &alpha, a.data(), &lda, got.data(), &ldb);
                                trmm_reference<T>(&side, &uplo, &trans, &diag, &m, &n, &alpha, a.data(), &lda,
                                                  want.data(), &ldb);
                            }
                            // The tolerance grows with the order of A: for side 'L' it is 8*13 =
                            // 104 epsilons times the scale.
                            expect_close(got, want, 8.0 * na, (solve ? "trsm " : "trmm ") + what);
                        }
                    }
}

TYPED_TEST(OpenblasSupplied, TriangularVectorSolveMatchesTheReference) {
    using T = TypeParam;
    // lda = 23 leaves two padding rows in each column of A.
    const int n = 21, lda = n + 2;
    int count = 0;
    for (char uplo : {'U', 'L'})
        for (char trans : {'N', 'T', 'C'})
            for (char diag : {'N', 'U'})
                for (int incx : {1, 2, -3}) {
                    const std::uint32_t seed = 300 + count++;
                    const std::vector<T> a = triangular<T>(n, lda, uplo, seed);
                    // x is sized for the stride: for incx -3, 1 + 20*3 = 61 elements.
                    const std::vector<T> x = zintu_test::random_data<T>(std::size_t(1 + (n - 1) * std::abs(incx)), seed + 5);
                    std::vector<T> got = x, want = x;
                    trsv<T>(&uplo, &trans, &diag, &n, a.data(), &lda, got.data(), &incx);
                    if constexpr (std::is_same_v<T, float>)
                        strsv_reference_(&uplo, &trans, &diag, &n, a.data(), &lda, want.data(), &incx);
                    else if constexpr (std::is_same_v<T, double>)
                        dtrsv_reference_(&uplo, &trans, &diag, &n, a.data(), &lda, want.data(), &incx);
                    else if constexpr (std::is_same_v<T, std::complex<float>>)
                        ctrsv_reference_(&uplo, &trans, &diag, &n, a.data(), &lda, want.data(), &incx);
                    else
                        ztrsv_reference_(&uplo, &trans, &diag, &n, a.data(), &lda, want.data(), &incx);
                    // The tolerance is 8*21 = 168 epsilons times the scale of the reference
                    // result.
                    expect_close(got, want, 8.0 * n,
                                 std::string("trsv uplo ") + uplo + " trans " + trans + " diag " + diag +
                                     " incx " + std::to_string(incx));
                }
}

// HER2K writes the uplo triangle only, makes the diagonal real, and leaves the other triangle
// (here NaN) alone.
TYPED_TEST(OpenblasSupplied, HermitianRank2kUpdateMatchesTheReference) {
    using T = TypeParam;
    // Only complex types run this test; for real types its body is empty.
    if constexpr (is_complex_v<T>) {
        using R = real_t<T>;
        const int n = 11, k = 6, pad = 2, ldc = n + pad;
        int count = 0;
        for (char uplo : {'U', 'L'})
            for (char trans : {'N', 'C'})
                for (R beta : {R(0), R(1), R(-0.5)}) {
                    const std::uint32_t seed = 500 + count++;
                    // With trans 'N', A and B are n by k; with 'C' they are k by n. ld adds pad to
                    // the row count.
                    const int rows = trans == 'N' ? n : k, cols = trans == 'N' ? k : n, ld = rows + pad;
                    const std::vector<T> a = zintu_test::random_data<T>(std::size_t(ld) * cols, seed);
                    const std::vector<T> b = zintu_test::random_data<T>(std::size_t(ld) * cols, seed + 1);
                    std::vector<T> c = zintu_test::random_data<T>(std::size_t(ldc) * n, seed + 2);
                    // Poisons the strictly opposite triangle of C with NaN, so any write there is
                    // caught.
                    for (int j = 0; j < n; ++j)
                        for (int i = 0; i < n; ++i)
                            if (uplo == 'U' ? i > j : i < j) c[i + std::size_t(j) * ldc] = T(std::numeric_limits<R>::quiet_NaN());
                    const T alpha(R(0.5), R(-1.25));
                    std::vector<T> got = c, want = c;
                    her2k<T>(&uplo, &trans, &n, &k, &alpha, a.data(), &ld, b.data(), &ld, &beta, got.data(), &ldc);
                    her2k_reference<T>(&uplo, &trans, &n, &k, &alpha, a.data(), &ld, b.data(), &ld, &beta,
                                       want.data(), &ldc);
                    // NaN in the untouched triangle must stay NaN in both; compare the rest.
                    for (int j = 0; j < n; ++j)
                        for (int i = 0; i < n; ++i) {
                            const std::size_t at = i + std::size_t(j) * ldc;
                            // The library's result must still be NaN here; both copies are then
                            // zeroed, because NaN would fail expect_close.
                            if (uplo == 'U' ? i > j : i < j) {
                                ASSERT_TRUE(std::isnan(got[at].real())) << "wrote outside the triangle at " << i << "," << j;
                                got[at] = want[at] = T(0);
                            } else if (i == j) {
                                // The diagonal's imaginary part must be exactly zero, not merely
                                // small.
                                ASSERT_EQ(got[at].imag(), R(0)) << "diagonal not real at " << i;
                            }
                        }
                    // The tolerance scales with the depth k: 8*6 = 48 epsilons times the scale.
                    expect_close(got, want, 8.0 * k,
                                 std::string("her2k uplo ") + uplo + " trans " + trans + " beta " + std::to_string(beta));
                }
    }
}

// An argument error goes to the program's xerbla_ with OpenBLAS's routine name and position.
TEST(OpenblasSuppliedErrors, ReachTheProgramsXerbla) {
    // bad = -1 supplies an invalid size to the cases that need one.
    const int m = 4, n = 4, lda = 4, ldb = 4, bad = -1;
    const double alpha = 1;
    std::vector<double> a(16, 1.0), b(16, 1.0);
    const char side = 'L', uplo = 'U', trans = 'N', diag = 'N', wrong = 'X';
    // Each case holds a failing call, the routine name expected in the first six characters, and
    // the expected argument position.
    struct error_case {
        std::function<void()> call;
        const char* name;
        int info;
    };
    std::complex<double> calpha(1, 0), cbuf[16];
    const double beta = 1;
    // The expected positions are: side 'X' is argument 1 of DTRSM, m = -1 is argument 5 of DTRMM,
    // diag 'X' is argument 3 of DTRSV, and k = -1 is argument 4 of ZHER2K.
    const error_case cases[] = {
        {[&] { dtrsm_(&wrong, &uplo, &trans, &diag, &m, &n, &alpha, a.data(), &lda, b.data(), &ldb); }, "DTRSM ", 1},
        {[&] { dtrmm_(&side, &uplo, &trans, &diag, &bad, &n, &alpha, a.data(), &lda, b.data(), &ldb); }, "DTRMM ", 5},
        {[&] { dtrsv_(&uplo, &trans, &wrong, &n, a.data(), &lda, b.data(), &m); }, "DTRSV ", 3},
        {[&] { zher2k_(&uplo, &trans, &n, &bad, &calpha, cbuf, &lda, cbuf, &ldb, &beta, cbuf, &lda); }, "ZHER2K", 4},
    };
    for (const auto& c : cases) {
        // Clears any calls captured by earlier cases, so the size check below counts only this
        // call.
        xerbla_reset();
        // A snapshot of b shows that the failing call wrote nothing to b.
        const std::vector<double> before = b;
        c.call();
        ASSERT_EQ(xerbla_calls().size(), 1u) << c.name;
        // Names are compared on six characters, so shorter names such as "DTRSM " carry a trailing
        // space.
        EXPECT_EQ(xerbla_calls()[0].name.substr(0, 6), c.name);
        EXPECT_EQ(xerbla_calls()[0].info, c.info) << c.name;
        EXPECT_EQ(b, before) << c.name;
    }
}

}  // namespace
