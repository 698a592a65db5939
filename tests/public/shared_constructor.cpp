// Linked against libzintu.so: a global constructor multiplies in every element type before main
// runs (each binding resolves on its first call), and main multiplies once more. Exit status 0
// when every product is right.
#include <complex>
#include <cstdio>
#include <vector>

#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace {

// C := alpha*A^T*B + beta*C for a 5 by 4 C and depth 3, small integers (exact in every type),
// against the plain loops.
template <class T>
bool multiply_checks(const char* name) {
    const int m = 5, n = 4, k = 3, lda = k, ldb = k, ldc = m;
    const T alpha = T(2), beta = T(-1);
    std::vector<T> a(lda * m), b(ldb * n), c(ldc * n), want;
    for (int i = 0; i < lda * m; ++i) a[i] = T(i % 7 - 3);
    for (int i = 0; i < ldb * n; ++i) b[i] = T(i % 5 - 2);
    for (int i = 0; i < ldc * n; ++i) c[i] = T(i % 3);
    want = c;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) {
            T s = T(0);
            for (int l = 0; l < k; ++l) s += a[l + i * lda] * b[l + j * ldb];
            want[i + j * ldc] = alpha * s + beta * c[i + j * ldc];
        }
    gemm<T>("T", "N", &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
    if (c == want) return true;
    std::fprintf(stderr, "%s: wrong product\n", name);
    return false;
}

bool all_types() {
    bool ok = multiply_checks<double>("dgemm_");
    ok &= multiply_checks<float>("sgemm_");
    ok &= multiply_checks<std::complex<float>>("cgemm_");
    ok &= multiply_checks<std::complex<double>>("zgemm_");
    return ok;
}

const bool before_main = all_types();

}  // namespace

int main() {
    if (!before_main) return 1;
    // The library's own option test (OpenBLAS's folds letters only) is the one bound.
    const char brace = 0x7B, bracket = 0x5B;
    if (lsame_(&brace, &bracket) != 1) {
        std::fprintf(stderr, "lsame_ is not the library's\n");
        return 1;
    }
    return all_types() ? 0 : 1;
}
