// Debian's reference LAPACK on this library: linear systems (DGESV, ZGESV), symmetric and
// Hermitian eigenproblems (DSYEV, ZHEEV) and least squares (DGELS), each judged by a residual
// scaled by the matrix norm, the size and the unit roundoff, as LAPACK's own tests judge them:
// a correct BLAS gives ratios of order 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

using zcomplex = std::complex<double>;

extern "C" {
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
            int* info);
void zgesv_(const int* n, const int* nrhs, zcomplex* a, const int* lda, int* ipiv, zcomplex* b, const int* ldb,
            int* info);
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w, double* work,
            const int* lwork, int* info, std::size_t jobz_len, std::size_t uplo_len);
void zheev_(const char* jobz, const char* uplo, const int* n, zcomplex* a, const int* lda, double* w,
            zcomplex* work, const int* lwork, double* rwork, int* info, std::size_t jobz_len, std::size_t uplo_len);
void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a, const int* lda, double* b,
            const int* ldb, double* work, const int* lwork, int* info, std::size_t trans_len);
}

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();
// A correct BLAS keeps every ratio near 1; LAPACK's tests accept below 30.
constexpr double threshold = 30;

template <class T>
std::vector<T> random_matrix(int rows, int cols, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    std::vector<T> a(std::size_t(rows) * cols);
    for (auto& x : a) {
        if constexpr (std::is_same_v<T, double>) x = d(gen);
        else x = T(d(gen), d(gen));
    }
    return a;
}

// Column-major product C = op(A) * B, op(A) = A or A^H, in plain loops (the oracle's own).
template <class T>
std::vector<T> product(const std::vector<T>& a, int rows, int cols, const std::vector<T>& b, int bcols,
                       bool adjoint = false) {
    const int m = adjoint ? cols : rows, k = adjoint ? rows : cols;
    std::vector<T> c(std::size_t(m) * bcols, T(0));
    for (int j = 0; j < bcols; ++j)
        for (int l = 0; l < k; ++l)
            for (int i = 0; i < m; ++i) {
                T aij = adjoint ? a[l + std::size_t(i) * rows] : a[i + std::size_t(l) * rows];
                if constexpr (!std::is_same_v<T, double>) aij = adjoint ? std::conj(aij) : aij;
                c[i + std::size_t(j) * m] += aij * b[l + std::size_t(j) * k];
            }
    return c;
}

// The 1-norm (largest column sum of magnitudes).
template <class T>
double norm1(const std::vector<T>& a, int rows, int cols) {
    double best = 0;
    for (int j = 0; j < cols; ++j) {
        double sum = 0;
        for (int i = 0; i < rows; ++i) sum += std::abs(a[i + std::size_t(j) * rows]);
        best = std::max(best, sum);
    }
    return best;
}

template <class T>
std::vector<T> difference(std::vector<T> a, const std::vector<T>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] -= b[i];
    return a;
}

// ||B - A X|| / (||A|| ||X|| n eps), for a square A.
template <class T, class Solve>
double solve_ratio(int n, int nrhs, unsigned seed, Solve solve) {
    const std::vector<T> a = random_matrix<T>(n, n, seed), b = random_matrix<T>(n, nrhs, seed + 1);
    std::vector<T> lu = a, x = b;
    std::vector<int> ipiv(n);
    int info = -1;
    solve(&n, &nrhs, lu.data(), &n, ipiv.data(), x.data(), &n, &info);
    EXPECT_EQ(info, 0);
    const double r = norm1(difference(b, product(a, n, n, x, nrhs)), n, nrhs);
    return r / (norm1(a, n, n) * norm1(x, n, nrhs) * n * eps);
}

TEST(LapackClient, DgesvSolvesALinearSystem) {
    EXPECT_LT(solve_ratio<double>(73, 4, 11, dgesv_), threshold);
}

TEST(LapackClient, ZgesvSolvesALinearSystem) {
    EXPECT_LT(solve_ratio<zcomplex>(61, 3, 21, zgesv_), threshold);
}

// Symmetric (Hermitian) A = V diag(w) V^H: ||A V - V diag(w)|| / (||A|| n eps) and
// ||V^H V - I|| / (n eps), eigenvalues ascending.
template <class T>
void check_eigen(const std::vector<T>& a, const std::vector<T>& v, const std::vector<double>& w, int n) {
    std::vector<T> vw = v;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) vw[i + std::size_t(j) * n] *= w[j];
    const double residual = norm1(difference(product(a, n, n, v, n), vw), n, n) / (norm1(a, n, n) * n * eps);
    std::vector<T> gram = product(v, n, n, v, n, true);
    for (int i = 0; i < n; ++i) gram[i + std::size_t(i) * n] -= T(1);
    const double orthogonality = norm1(gram, n, n) / (n * eps);
    EXPECT_LT(residual, threshold);
    EXPECT_LT(orthogonality, threshold);
    EXPECT_TRUE(std::is_sorted(w.begin(), w.end()));
}

TEST(LapackClient, DsyevFindsEigenpairsOfASymmetricMatrix) {
    const int n = 67;
    std::vector<double> a = random_matrix<double>(n, n, 31);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < j; ++i) a[j + std::size_t(i) * n] = a[i + std::size_t(j) * n];
    for (char uplo : {'U', 'L'}) {
        std::vector<double> v = a, w(n);
        int info = -1, lwork = -1;
        double query = 0;
        dsyev_("V", &uplo, &n, v.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
        lwork = int(query);
        std::vector<double> work(lwork);
        dsyev_("V", &uplo, &n, v.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
        ASSERT_EQ(info, 0) << uplo;
        check_eigen(a, v, w, n);
    }
}

TEST(LapackClient, ZheevFindsEigenpairsOfAHermitianMatrix) {
    const int n = 53;
    std::vector<zcomplex> a = random_matrix<zcomplex>(n, n, 41);
    for (int j = 0; j < n; ++j) {
        a[j + std::size_t(j) * n] = a[j + std::size_t(j) * n].real();
        for (int i = 0; i < j; ++i) a[j + std::size_t(i) * n] = std::conj(a[i + std::size_t(j) * n]);
    }
    for (char uplo : {'U', 'L'}) {
        std::vector<zcomplex> v = a;
        std::vector<double> w(n), rwork(3 * n);
        int info = -1, lwork = -1;
        zcomplex query = 0;
        zheev_("V", &uplo, &n, v.data(), &n, w.data(), &query, &lwork, rwork.data(), &info, 1, 1);
        lwork = int(query.real());
        std::vector<zcomplex> work(lwork);
        zheev_("V", &uplo, &n, v.data(), &n, w.data(), work.data(), &lwork, rwork.data(), &info, 1, 1);
        ASSERT_EQ(info, 0) << uplo;
        check_eigen(a, v, w, n);
    }
}

// Overdetermined least squares: the residual r = B - A X is orthogonal to the columns of A,
// ||A^T r|| / (||A|| ||r|| m eps); and a consistent right-hand side is solved,
// ||B - A X|| / (||A|| ||X|| m eps).
TEST(LapackClient, DgelsSolvesALeastSquaresProblem) {
    const int m = 91, n = 37, nrhs = 2;
    const std::vector<double> a = random_matrix<double>(m, n, 51);
    const std::vector<double> x0 = random_matrix<double>(n, 1, 52);
    std::vector<double> b = random_matrix<double>(m, nrhs, 53);
    const std::vector<double> consistent = product(a, m, n, x0, 1);
    std::copy(consistent.begin(), consistent.end(), b.begin() + m);  // column 2 lies in range(A)
    std::vector<double> qr = a, x = b;
    int info = -1, lwork = -1;
    double query = 0;
    dgels_("N", &m, &n, &nrhs, qr.data(), &m, x.data(), &m, &query, &lwork, &info, 1);
    lwork = int(query);
    std::vector<double> work(lwork);
    dgels_("N", &m, &n, &nrhs, qr.data(), &m, x.data(), &m, work.data(), &lwork, &info, 1);
    ASSERT_EQ(info, 0);
    // The solution is the leading n rows of each column of x.
    std::vector<double> sol(std::size_t(n) * nrhs);
    for (int j = 0; j < nrhs; ++j)
        for (int i = 0; i < n; ++i) sol[i + std::size_t(j) * n] = x[i + std::size_t(j) * m];
    const std::vector<double> r = difference(b, product(a, m, n, sol, nrhs));
    const std::vector<double> r1(r.begin(), r.begin() + m), r2(r.begin() + m, r.end());
    const double orthogonality =
        norm1(product(a, m, n, r1, 1, true), n, 1) / (norm1(a, m, n) * norm1(r1, m, 1) * m * eps);
    const std::vector<double> sol2(sol.begin() + n, sol.end());
    const double consistency = norm1(r2, m, 1) / (norm1(a, m, n) * norm1(sol2, n, 1) * m * eps);
    EXPECT_LT(orthogonality, threshold);
    EXPECT_LT(consistency, threshold);
}

}  // namespace
