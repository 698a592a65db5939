// The typed forwarders and their reference twins: each family reaches the routine of its own
// precision. On small integer data every routine is exact, so the library's result through the
// forwarder and the reference routine's through the twin agree to the last bit.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "reference_twins.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu;

// Builds deterministic small integers: the real part lies in [-4, 4] and the imaginary part in
// [-3, 3]. For example, i = 0 and seed = 1 give re = 3 % 9 - 4 = -1 and im = 1 % 7 - 3 = -2.
// Values this small keep every product and sum exact.
template <class T>
std::vector<T> integers(int count, int seed) {
    std::vector<T> v(count);
    for (int i = 0; i < count; ++i) {
        const int re = (i * 7 + seed * 3) % 9 - 4, im = (i * 5 + seed) % 7 - 3;
        // Real types keep only re; im is computed and dropped.
        if constexpr (std::is_floating_point_v<T>)
            v[i] = T(re);
        else
            v[i] = T(re, im);
    }
    return v;
}

// An empty fixture; TYPED_TEST_SUITE instantiates each test once per type in AllTypes.
template <class T>
class ForwardersAndTwins : public testing::Test {};
using AllTypes = testing::Types<float, double, std::complex<float>, std::complex<double>>;
TYPED_TEST_SUITE(ForwardersAndTwins, AllTypes);

// lda 6 and ldc 7 exceed n 5, so a and c have padding rows below each column; k = 2 is the band
// width for the banded families.
constexpr int n = 5, k = 2, lda = 6, ldc = 7;
const char lower = 'L', upper = 'U', notrans = 'N', unit = 'U', nonunit = 'N';

// Runs `call(family)` on fresh copies of `out` through the forwarder and the twin, and compares.
template <class T, class F, class R>
void expect_same(std::vector<T> out, F forward, R twin) {
    // The forwarder and the twin each get their own identical copy, so neither sees the other's
    // writes.
    std::vector<T> mine = out, theirs = out;
    forward(mine.data());
    twin(theirs.data());
    // Comparison is exact, and the first mismatching element stops the test.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(mine[i], theirs[i]) << "element " << i;
}

TYPED_TEST(ForwardersAndTwins, EveryTypeFamilyReachesItsRoutine) {
    using T = TypeParam;
    // a and b have lda*n elements so they serve both as full matrices and as band storage; the
    // distinct seeds make a, b and x differ.
    const auto a = integers<T>(lda * n, 1), b = integers<T>(lda * n, 2), x = integers<T>(n, 3);
    // For seed 4, element 0 is re = 12 % 9 - 4 = -1 and im = 4 % 7 - 3 = 1, so alpha is 1 for real
    // types and (1, 1) for complex types.
    const T alpha = integers<T>(1, 4)[0] + T(2), beta = T(-1);
    const int one = 1, nn = n, kk = k, la = lda, lc = ldc;
    expect_same<T>(x, [&](T* v) { trmv<T>(&lower, &notrans, &nonunit, &nn, a.data(), &la, v, &one); },
                   [&](T* v) { trmv_reference<T>(&lower, &notrans, &nonunit, &nn, a.data(), &la, v, &one); });
    expect_same<T>(x, [&](T* v) { tbmv<T>(&upper, &notrans, &unit, &nn, &kk, a.data(), &la, v, &one); },
                   [&](T* v) { tbmv_reference<T>(&upper, &notrans, &unit, &nn, &kk, a.data(), &la, v, &one); });
    // x is the starting y, which beta = -1 scales; b is the input vector.
    expect_same<T>(x, [&](T* y) { symv<T>(&upper, &nn, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one); },
                   [&](T* y) {
                       symv_reference<T>(&upper, &nn, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one);
                   });
    expect_same<T>(x,
                   [&](T* y) { sbmv<T>(&lower, &nn, &kk, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one); },
                   [&](T* y) {
                       sbmv_reference<T>(&lower, &nn, &kk, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one);
                   });
    // The rank-1 and rank-2 updates write into copies of a, whose padding rows must also agree.
    expect_same<T>(a, [&](T* c) { syr<T>(&lower, &nn, &alpha, x.data(), &one, c, &la); },
                   [&](T* c) { syr_reference<T>(&lower, &nn, &alpha, x.data(), &one, c, &la); });
    // c0, with seed 5, is the common starting C for syrk, syr2k and gemmt.
    const auto c0 = integers<T>(ldc * n, 5);
    expect_same<T>(c0, [&](T* c) { syrk<T>(&upper, &notrans, &nn, &kk, &alpha, a.data(), &la, &beta, c, &lc); },
                   [&](T* c) {
                       syrk_reference<T>(&upper, &notrans, &nn, &kk, &alpha, a.data(), &la, &beta, c, &lc);
                   });
    expect_same<T>(c0,
                   [&](T* c) {
                       syr2k<T>(&lower, &notrans, &nn, &kk, &alpha, a.data(), &la, b.data(), &la, &beta, c, &lc);
                   },
                   [&](T* c) {
                       syr2k_reference<T>(&lower, &notrans, &nn, &kk, &alpha, a.data(), &la, b.data(), &la, &beta,
                                          c, &lc);
                   });
    // GEMMT has no twin: its triangle is GEMM's.
    std::vector<T> full = c0, tri = c0;
    // The reference GEMM fills the whole n by n block of full, and its upper triangle is what
    // GEMMT must produce.
    gemm_reference<T>(&notrans, &notrans, &nn, &nn, &kk, &alpha, a.data(), &la, b.data(), &la, &beta, full.data(),
                      &lc);
    gemmt<T>(&upper, &notrans, &notrans, &nn, &kk, &alpha, a.data(), &la, b.data(), &la, &beta, tri.data(), &lc);
    // i runs up to ldc, so padding rows 5 and 6 are checked too: every element with i <= j must
    // equal the GEMM result, and every other element, padding included, must be unchanged from c0.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < ldc; ++i) EXPECT_EQ(tri[i + j * ldc], i <= j ? full[i + j * ldc] : c0[i + j * ldc]);
    // SYR2 is tested for real types only; complex types go through the Hermitian families instead.
    if constexpr (std::is_floating_point_v<T>) {
        expect_same<T>(a, [&](T* c) { syr2<T>(&upper, &nn, &alpha, x.data(), &one, b.data(), &one, c, &la); },
                       [&](T* c) {
                           syr2_reference<T>(&upper, &nn, &alpha, x.data(), &one, b.data(), &one, c, &la);
                       });
    } else {
        using R = typename T::value_type;
        // HER and HERK take real alpha and beta, so these are separate from the complex alpha used
        // elsewhere.
        const R ralpha = 3, rbeta = -2;
        expect_same<T>(x,
                       [&](T* y) { hemv<T>(&lower, &nn, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one); },
                       [&](T* y) {
                           hemv_reference<T>(&lower, &nn, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one);
                       });
        expect_same<T>(
            x, [&](T* y) { hbmv<T>(&upper, &nn, &kk, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one); },
            [&](T* y) {
                hbmv_reference<T>(&upper, &nn, &kk, &alpha, a.data(), &la, b.data(), &one, &beta, y, &one);
            });
        expect_same<T>(a, [&](T* c) { her<T>(&upper, &nn, &ralpha, x.data(), &one, c, &la); },
                       [&](T* c) { her_reference<T>(&upper, &nn, &ralpha, x.data(), &one, c, &la); });
        expect_same<T>(a, [&](T* c) { her2<T>(&lower, &nn, &alpha, x.data(), &one, b.data(), &one, c, &la); },
                       [&](T* c) {
                           her2_reference<T>(&lower, &nn, &alpha, x.data(), &one, b.data(), &one, c, &la);
                       });
        expect_same<T>(c0,
                       [&](T* c) { herk<T>(&lower, &notrans, &nn, &kk, &ralpha, a.data(), &la, &rbeta, c, &lc); },
                       [&](T* c) {
                           herk_reference<T>(&lower, &notrans, &nn, &kk, &ralpha, a.data(), &la, &rbeta, c, &lc);
                       });
    }
}

}  // namespace
