// A program that uses routines both this library and OpenBLAS define: the static link must take
// this library's (checked from the link map by the link.library_symbols_are_ours test).
#include <gtest/gtest.h>

#include "zintu.h"

namespace {
TEST(Link, OwnOptionTest) {
    // OpenBLAS's lsame_ folds letters only; this library's folds every byte above 0x60.
    const char a = 0x7B, b = 0x5B;
    EXPECT_EQ(lsame_(&a, &b), 1);
}

TEST(Link, OwnMatrixMultiply) {
    // With k = 0 only beta*C is computed: a call that reaches the front end without kernels.
    const int m = 2, n = 1, k = 0;
    const double alpha = 1, beta = 2;
    double c[2] = {1, -3};
    dgemm_("N", "N", &m, &n, &k, &alpha, c, &m, c, &m, &beta, c, &m);
    float fc[2] = {1, -3};
    const float falpha = 1, fbeta = 2;
    sgemm_("N", "N", &m, &n, &k, &falpha, fc, &m, fc, &m, &fbeta, fc, &m);
    std::complex<float> cc[2] = {{1, 1}, {0, 2}};
    const std::complex<float> calpha = 1, cbeta = {0, 1};
    cgemm_("N", "N", &m, &n, &k, &calpha, cc, &m, cc, &m, &cbeta, cc, &m);
    std::complex<double> zc[2] = {{1, 1}, {0, 2}};
    const std::complex<double> zalpha = 1, zbeta = {0, 1};
    zgemm_("N", "N", &m, &n, &k, &zalpha, zc, &m, zc, &m, &zbeta, zc, &m);
    EXPECT_EQ(c[0], 2);
    EXPECT_EQ(c[1], -6);
    EXPECT_EQ(fc[1], -6);
    EXPECT_EQ(cc[0], std::complex<float>(-1, 1));
    EXPECT_EQ(zc[1], std::complex<double>(-2, 0));
}
}  // namespace
