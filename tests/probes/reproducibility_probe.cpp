// Runs a fixed table of calls of every routine family (random data from fixed seeds, sizes that
// reach every size class and driver) and prints one line per routine: its name and a hash of all
// its result bits. Runs under different targets and processors are compared line by line.
// "reproducibility_probe --thorough" takes every transposition pair at every GEMM depth and larger
// symmetric, rank-k and triangular cases (several times as long under the emulator).
#include <algorithm>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "bits_hash.h"
#include "complex_traits.h"
#include "type_names.h"
#include "zintu/forwarders.h"
#include "zintu/interleave_batch.h"

namespace {

// The hash of each routine's results, printed by main.
std::map<std::string, zintu_test::bits_hash> hashes;

// The data of one family of calls, from a 64-bit linear congruential generator (cheap under the
// emulator), and the hashing of the results.
struct family {
    // Each call to uniform advances this 64-bit state, so every value drawn, and with it every
    // result hashed, depends on the seed and on the exact order of draws within the family.
    std::uint64_t state;
    explicit family(unsigned seed) : state(seed) {}

    // Multiplies and adds modulo 2^64 through unsigned wraparound. Shifting right by 11 keeps the
    // top 53 bits, 0 to 2^53 - 1; scaling by 2^-52 maps them to [0, 2), and subtracting 1 gives
    // [-1, 1). For example, a shifted value of 2^52 gives 1.0 - 1 = 0.
    double uniform() {  // in [-1, 1)
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) * 0x1p-52 - 1.0;
    }
    template <class T>
    T value() {
        // The real part is drawn into its own variable first because the order in which
        // constructor arguments are evaluated is unspecified. Taking it first fixes which draw
        // becomes which part on every compiler.
        if constexpr (zintu::is_complex_v<T>) {
            const double re = uniform();
            return T(re, uniform());
        } else {
            return T(uniform());
        }
    }
    template <class T>
    std::vector<T> data(std::size_t count) {
        // Draws count values one after another, so a vector's contents depend on how many draws
        // came before it in this family.
        std::vector<T> v(count);
        for (T& e : v) e = value<T>();
        return v;
    }
    template <class V>
    void mix(const char* routine, const V& v) { hashes[routine].mix(v); }
    template <class T>
    void mix_value(const char* routine, T x) { hashes[routine].mix(std::vector<T>{x}); }
};

using c32 = std::complex<float>;
using c64 = std::complex<double>;
using zintu_test::typed_name;  // "dgemv" for T = double and "gemv"

// Calls f once per element type, in a fixed order, with a value-initialized dummy that the callers
// use only for its type. Because the calls share one family, this order also fixes which data each
// type receives.
template <class F>
void each_type(F f) {
    f(float{});
    f(double{});
    f(c32{});
    f(c64{});
}

// Set by main before any family runs; every skip below that depends on it reads it only after
// that.
bool thorough = false;

// Sizes from 1 up to 1000, with several on and either side of 8, 16 and 64.
constexpr int vector_sizes[] = {1, 3, 7, 8, 15, 16, 17, 31, 33, 64, 100, 257, 1000};
// The -2 increment exercises negative strides. Buffers are sized n * |inc|, so they cover either
// stride.
constexpr int increments[] = {1, -2};

// ---- Level 1 ----------------------------------------------------------------------------------

void level1() {
    family f(1);
    each_type([&](auto t) {
        using T = decltype(t);
        using R = typename zintu::remove_complex<T>::type;
        for (const int n : vector_sizes)
            for (const int inc : increments) {
                // For n = 7 and inc = -2 this allocates 14 elements per vector.
                const std::size_t len = std::size_t(n) * std::abs(inc);
                const auto x = f.data<T>(len), y0 = f.data<T>(len);
                const T alpha = f.value<T>(), beta = f.value<T>();
                const R c = f.value<R>(), s = f.value<R>();
                // waxpby always runs with unit strides, whatever inc is.
                const int one = 1;
                // Every routine below starts from a fresh copy of y0, so its hash does not depend
                // on the routines before it.
                auto y = y0;
                axpy<T>(&n, &alpha, x.data(), &inc, y.data(), &inc);
                f.mix(typed_name<T>("axpy").c_str(), y);
                y = y0;
                axpby<T>(&n, &alpha, x.data(), &inc, &beta, y.data(), &inc);
                f.mix(typed_name<T>("axpby").c_str(), y);
                auto w = y0;
                waxpby<T>(&n, &alpha, x.data(), &one, &beta, y0.data(), &one, w.data(), &one);
                f.mix(typed_name<T>("waxpby").c_str(), w);
                y = y0;
                scal<T, T>(&n, &alpha, y.data(), &inc);
                f.mix(typed_name<T>("scal").c_str(), y);
                f.mix_value(typed_name<T>("dotu").c_str(), dotu<T>(&n, x.data(), &inc, y0.data(), &inc));
                if constexpr (zintu::is_complex_v<T>)
                    f.mix_value(typed_name<T>("dotc").c_str(), dotc<T>(&n, x.data(), &inc, y0.data(), &inc));
                f.mix_value(typed_name<T>("nrm2").c_str(), nrm2<T>(&n, x.data(), &inc));
                f.mix_value(typed_name<T>("asum").c_str(), asum<T>(&n, x.data(), &inc));
                f.mix_value(typed_name<T>("iamax").c_str(), iamax<T>(&n, x.data(), &inc));
                auto xr = x;
                y = y0;
                // Both rotated vectors are mixed under the single name "rot", x first and then y.
                rot<T, R, R>(&n, xr.data(), &inc, y.data(), &inc, &c, &s);
                f.mix(typed_name<T>("rot").c_str(), xr);
                f.mix(typed_name<T>("rot").c_str(), y);
                xr = x;
                y = y0;
                // swap exchanges xr and y, then copy overwrites y with x. The "swap_copy" hash
                // therefore covers xr holding y0's values and y holding x's values.
                swap<T>(&n, xr.data(), &inc, y.data(), &inc);
                copy<T>(&n, x.data(), &inc, y.data(), &inc);
                f.mix(typed_name<T>("swap_copy").c_str(), xr);
                f.mix(typed_name<T>("swap_copy").c_str(), y);
            }
    });
}

// ---- Level 2 ----------------------------------------------------------------------------------

constexpr int matrix_sizes[] = {1, 5, 37, 130, 300};

// Sweeps every pairing of the row counts with the column counts {1, 6, 37, 211}, for both
// increments and all three transposition codes.
void general_level2() {
    family f(2);
    each_type([&](auto t) {
        using T = decltype(t);
        for (const int m : matrix_sizes)
            for (const int n : {1, 6, 37, 211})
                for (const int inc : increments) {
                    // lda = m + 3 leaves three padding rows per column. The band matrix has kl +
                    // ku + 1 = 6 stored rows per column.
                    const int lda = m + 3, kl = 2, ku = 3, ldb = kl + ku + 1;
                    const auto a0 = f.data<T>(std::size_t(lda) * n), band = f.data<T>(std::size_t(ldb) * n);
                    // Sized 2 * max(m, n) so that stride 2 fits whichever of m or n a
                    // transposition makes the vector length.
                    const auto x = f.data<T>(std::size_t(std::max(m, n)) * 2);
                    const auto y0 = f.data<T>(std::size_t(std::max(m, n)) * 2);
                    const T alpha = f.value<T>(), beta = f.value<T>();
                    for (const char trans : {'N', 'T', 'C'}) {
                        auto y = y0;
                        gemv<T>(&trans, &m, &n, &alpha, a0.data(), &lda, x.data(), &inc, &beta, y.data(), &inc);
                        f.mix(typed_name<T>("gemv").c_str(), y);
                        y = y0;
                        gbmv<T>(&trans, &m, &n, &kl, &ku, &alpha, band.data(), &ldb, x.data(), &inc, &beta, y.data(),
                                &inc);
                        f.mix(typed_name<T>("gbmv").c_str(), y);
                    }
                    auto a = a0;
                    // For complex types, geru and then gerc update the same matrix before the
                    // hash, and likewise gerbu then gerbc. Either branch ends by mixing a under
                    // "gerb" below.
                    if constexpr (zintu::is_complex_v<T>) {
                        geru<T>(&m, &n, &alpha, x.data(), &inc, y0.data(), &inc, a.data(), &lda);
                        gerc<T>(&m, &n, &alpha, x.data(), &inc, y0.data(), &inc, a.data(), &lda);
                        f.mix(typed_name<T>("ger").c_str(), a);
                        a = a0;
                        gerbu<T>(&m, &n, &alpha, x.data(), &inc, y0.data(), &inc, &beta, a.data(), &lda);
                        gerbc<T>(&m, &n, &alpha, x.data(), &inc, y0.data(), &inc, &beta, a.data(), &lda);
                    } else {
                        ger<T>(&m, &n, &alpha, x.data(), &inc, y0.data(), &inc, a.data(), &lda);
                        f.mix(typed_name<T>("ger").c_str(), a);
                        // Restores a so the beta-scaled update starts from a0 and not from ger's
                        // result.
                        a = a0;
                        gerb<T>(&m, &n, &alpha, x.data(), &inc, y0.data(), &inc, &beta, a.data(), &lda);
                    }
                    f.mix(typed_name<T>("gerb").c_str(), a);
                }
    });
}

void triangular_symmetric_level2() {
    family f(3);
    each_type([&](auto t) {
        using T = decltype(t);
        using R = typename zintu::remove_complex<T>::type;
        for (const int n : matrix_sizes)
            for (const int inc : increments)
                for (const char uplo : {'U', 'L'}) {
                    // Square storage with two padding rows, and a band of k = 3 off-diagonals
                    // stored in k + 1 rows per column.
                    const int lda = n + 2, k = 3, ldb = k + 1;
                    const auto a0 = f.data<T>(std::size_t(lda) * n), band = f.data<T>(std::size_t(ldb) * n);
                    const auto x0 = f.data<T>(std::size_t(n) * 2), y0 = f.data<T>(std::size_t(n) * 2);
                    const T alpha = f.value<T>(), beta = f.value<T>();
                    // Real scalar for her, which takes a real alpha.
                    const R ralpha = f.value<R>();
                    for (const char trans : {'N', 'T', 'C'})
                        for (const char diag : {'N', 'U'}) {
                            // Each trmv and tbmv call restarts from x0, so all six trans and diag
                            // combinations are hashed independently.
                            auto x = x0;
                            trmv<T>(&uplo, &trans, &diag, &n, a0.data(), &lda, x.data(), &inc);
                            f.mix(typed_name<T>("trmv").c_str(), x);
                            x = x0;
                            tbmv<T>(&uplo, &trans, &diag, &n, &k, band.data(), &ldb, x.data(), &inc);
                            f.mix(typed_name<T>("tbmv").c_str(), x);
                        }
                    auto y = y0;
                    symv<T>(&uplo, &n, &alpha, a0.data(), &lda, x0.data(), &inc, &beta, y.data(), &inc);
                    f.mix(typed_name<T>("symv").c_str(), y);
                    y = y0;
                    sbmv<T>(&uplo, &n, &k, &alpha, band.data(), &ldb, x0.data(), &inc, &beta, y.data(), &inc);
                    f.mix(typed_name<T>("sbmv").c_str(), y);
                    // syr works on a copy, and a is reset before the next update, so each rank
                    // update starts from a0.
                    auto a = a0;
                    syr<T>(&uplo, &n, &alpha, x0.data(), &inc, a.data(), &lda);
                    f.mix(typed_name<T>("syr").c_str(), a);
                    a = a0;
                    if constexpr (zintu::is_complex_v<T>) {
                        y = y0;
                        hemv<T>(&uplo, &n, &alpha, a0.data(), &lda, x0.data(), &inc, &beta, y.data(), &inc);
                        f.mix(typed_name<T>("hemv").c_str(), y);
                        y = y0;
                        hbmv<T>(&uplo, &n, &k, &alpha, band.data(), &ldb, x0.data(), &inc, &beta, y.data(), &inc);
                        f.mix(typed_name<T>("hbmv").c_str(), y);
                        her<T>(&uplo, &n, &ralpha, x0.data(), &inc, a.data(), &lda);
                        f.mix(typed_name<T>("her").c_str(), a);
                        // Reset again so that her2 does not build on her's result.
                        a = a0;
                        her2<T>(&uplo, &n, &alpha, x0.data(), &inc, y0.data(), &inc, a.data(), &lda);
                        f.mix(typed_name<T>("her2").c_str(), a);
                    } else {
                        // Real types take syr2 in place of her2, starting from the a0 copy made
                        // just above.
                        syr2<T>(&uplo, &n, &alpha, x0.data(), &inc, y0.data(), &inc, a.data(), &lda);
                        f.mix(typed_name<T>("syr2").c_str(), a);
                    }
                }
    });
}

// ---- Level 3 ----------------------------------------------------------------------------------

struct shape {
    int m, n, k;
};
// Tiny (atomic kernels), small path, single pack, blocked driver, depth between the targets'
// double blocks (512 and 672), and deeper than every depth block.
constexpr shape gemm_shapes[] = {{3, 4, 5}, {1, 7, 9}, {20, 20, 20}, {40, 30, 24}, {64, 64, 64},
                                 {150, 70, 90}, {40, 9, 600}, {30, 9, 1400}, {120, 100, 1400}};

template <class T>
void gemm_family() {
    family f(4);
    for (const shape s : gemm_shapes) {
        // Without --thorough, complex types skip shapes with m * n above 10000. These are {150,
        // 70, 90} at 10500 and {120, 100, 1400} at 12000.
        if (!thorough && zintu::is_complex_v<T> && s.m * s.n > 10000) continue;
        for (const char ta : {'N', 'T', 'C'})
            for (const char tb : {'N', 'T', 'C'}) {
                // Real types never take the conjugate-transpose code, so they run four of the nine
                // pairs.
                if (!zintu::is_complex_v<T> && (ta == 'C' || tb == 'C')) continue;
                // Without --thorough, the three shapes with k >= 600 run only with an untransposed
                // B.
                if (!thorough && s.k >= 600 && tb != 'N') continue;
                // A is stored m by k for 'N' and k by m otherwise. For {40, 30, 24} with ta = 'T',
                // lda is 24 and A has 40 columns, tightly packed.
                const int lda = (ta == 'N' ? s.m : s.k), ldb = (tb == 'N' ? s.k : s.n);
                const auto a = f.data<T>(std::size_t(lda) * (ta == 'N' ? s.k : s.m));
                const auto b = f.data<T>(std::size_t(ldb) * (tb == 'N' ? s.n : s.k));
                const auto c0 = f.data<T>(std::size_t(s.m) * s.n);
                const T alpha = f.value<T>(), beta = f.value<T>();
                auto c = c0;
                gemm<T>(&ta, &tb, &s.m, &s.n, &s.k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &s.m);
                // Products with k >= 600 print under a separate "_deep" line from the other
                // shapes.
                const std::string name = typed_name<T>("gemm") + (s.k >= 600 ? "_deep" : "");
                f.mix(name.c_str(), c);
                // In the default run, gemm3m is skipped for deep shapes.
                if (!thorough && s.k >= 600) continue;
                if constexpr (zintu::is_complex_v<T>) {
                    c = c0;
                    gemm3m<T>(&ta, &tb, &s.m, &s.n, &s.k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(),
                              &s.m);
                    f.mix(typed_name<T>("gemm3m").c_str(), c);
                }
            }
    }
}

// Inputs are drawn as floats and converted to __fp16. The second call uses the first call's result
// as C, with beta 0.5, so one hash covers both calls. It reads the same m * k elements as a k by m
// matrix, with lda = k.
void hgemm_family() {
    family f(5);
    for (const shape s : gemm_shapes) {
        const char nn = 'N', tt = 'T';
        const auto a = f.data<float>(std::size_t(s.m) * s.k), b = f.data<float>(std::size_t(s.k) * s.n);
        const std::vector<__fp16> ha(a.begin(), a.end()), hb(b.begin(), b.end());
        std::vector<__fp16> hc(std::size_t(s.m) * s.n, __fp16(0.25f));
        const __fp16 alpha = __fp16(0.75f), beta = __fp16(0.5f);
        gemm<__fp16>(&nn, &nn, &s.m, &s.n, &s.k, &alpha, ha.data(), &s.m, hb.data(), &s.k, &beta, hc.data(), &s.m);
        gemm<__fp16>(&tt, &nn, &s.m, &s.n, &s.k, &alpha, ha.data(), &s.k, hb.data(), &s.k, &beta, hc.data(), &s.m);
        f.mix("hgemm", hc);
    }
}

void structured_level3() {
    family f(6);
    each_type([&](auto t) {
        using T = decltype(t);
        using R = typename zintu::remove_complex<T>::type;
        // The deep and tall shapes grow under --thorough. Without it they are {40, 24, 700} and
        // {120, 10, 30}.
        const shape deep = thorough ? shape{130, 90, 700} : shape{40, 24, 700};
        const shape tall = thorough ? shape{300, 20, 50} : shape{120, 10, 30};
        for (const shape s : {shape{5, 4, 3}, shape{40, 33, 20}, deep, tall}) {
            for (const char uplo : {'U', 'L'}) {
                const T alpha = f.value<T>(), beta = f.value<T>();
                const R ralpha = f.value<R>(), rbeta = f.value<R>();
                // One spare row beyond the largest dimension. Every operand is allocated ld by ld,
                // so A, B and C fit any role for either side or trans. For {40, 33, 20}, ld is 41.
                const int ld = std::max({s.m, s.n, s.k}) + 1;
                const auto a = f.data<T>(std::size_t(ld) * ld), b = f.data<T>(std::size_t(ld) * ld);
                const auto c0 = f.data<T>(std::size_t(ld) * ld);
                for (const char side : {'L', 'R'}) {
                    auto c = c0;
                    // C is m by n. side decides whether A is read as m by m or as n by n from the
                    // same square buffer.
                    symm<T>(&side, &uplo, &s.m, &s.n, &alpha, a.data(), &ld, b.data(), &ld, &beta, c.data(), &ld);
                    f.mix(typed_name<T>("symm").c_str(), c);
                    if constexpr (zintu::is_complex_v<T>) {
                        c = c0;
                        hemm<T>(&side, &uplo, &s.m, &s.n, &alpha, a.data(), &ld, b.data(), &ld, &beta, c.data(), &ld);
                        f.mix(typed_name<T>("hemm").c_str(), c);
                    }
                }
                // The rank-k routines use n as C's order and k as the inner dimension. Symmetric
                // ones skip 'C', Hermitian ones skip 'T', so for real types the 'C' pass runs
                // nothing.
                for (const char trans : {'N', 'T', 'C'}) {
                    auto c = c0;
                    if (trans != 'C') {
                        syrk<T>(&uplo, &trans, &s.n, &s.k, &alpha, a.data(), &ld, &beta, c.data(), &ld);
                        f.mix(typed_name<T>("syrk").c_str(), c);
                        c = c0;
                        syr2k<T>(&uplo, &trans, &s.n, &s.k, &alpha, a.data(), &ld, b.data(), &ld, &beta, c.data(),
                                 &ld);
                        f.mix(typed_name<T>("syr2k").c_str(), c);
                        c = c0;
                        // gemmt gets the same transposition code for both operands.
                        gemmt<T>(&uplo, &trans, &trans, &s.n, &s.k, &alpha, a.data(), &ld, b.data(), &ld, &beta,
                                 c.data(), &ld);
                        f.mix(typed_name<T>("gemmt").c_str(), c);
                    }
                    if constexpr (zintu::is_complex_v<T>) {
                        if (trans != 'T') {
                            c = c0;
                            // herk takes real alpha and beta. her2k takes a complex alpha and a
                            // real beta.
                            herk<T>(&uplo, &trans, &s.n, &s.k, &ralpha, a.data(), &ld, &rbeta, c.data(), &ld);
                            f.mix(typed_name<T>("herk").c_str(), c);
                            c = c0;
                            her2k<T>(&uplo, &trans, &s.n, &s.k, &alpha, a.data(), &ld, b.data(), &ld, &rbeta,
                                     c.data(), &ld);
                            f.mix(typed_name<T>("her2k").c_str(), c);
                        }
                    }
                }
            }
        }
    });
}

// The routines taken from OpenBLAS: TRSM, TRMM, TRSV (HER2K is above).
void openblas_routines() {
    family f(7);
    each_type([&](auto t) {
        using T = decltype(t);
        for (const int n : {4, 37, 150}) {
            // The 150 case runs only under --thorough.
            if (!thorough && n == 150) continue;
            const int ld = n + 1, one = 1;
            auto a = f.data<T>(std::size_t(ld) * n);
            // With column-major storage at stride ld, index i * ld + i is diagonal element (i, i).
            for (int i = 0; i < n; ++i) a[std::size_t(i) * ld + i] += T(4);  // well conditioned
            for (const char side : {'L', 'R'})
                for (const char uplo : {'U', 'L'})
                    for (const char trans : {'N', 'T', 'C'}) {
                        const char diag = 'N';
                        const T alpha = f.value<T>();
                        // A fresh right-hand side is drawn for each of the twelve side, uplo and
                        // trans combinations. Each of trsm, trmm and trsv restarts from it.
                        const auto b0 = f.data<T>(std::size_t(ld) * n);
                        auto b = b0;
                        trsm<T>(&side, &uplo, &trans, &diag, &n, &n, &alpha, a.data(), &ld, b.data(), &ld);
                        f.mix(typed_name<T>("trsm").c_str(), b);
                        b = b0;
                        trmm<T>(&side, &uplo, &trans, &diag, &n, &n, &alpha, a.data(), &ld, b.data(), &ld);
                        f.mix(typed_name<T>("trmm").c_str(), b);
                        b = b0;
                        // trsv treats the first n elements of b as its vector, with unit stride.
                        trsv<T>(&uplo, &trans, &diag, &n, a.data(), &ld, b.data(), &one);
                        f.mix(typed_name<T>("trsv").c_str(), b);
                    }
        }
    });
}

// The C interfaces: CBLAS-style GEMM and GEMV, interleaved batches and direct GEMM.
void c_interfaces() {
    family f(8);
    each_type([&](auto t) {
        using T = decltype(t);
        for (const shape s : {shape{3, 4, 5}, shape{50, 48, 46}})
            for (const CBLAS_ORDER order : {CblasRowMajor, CblasColMajor}) {
                // Each leading dimension is the larger of the two extents, and every buffer is
                // allocated square with it, so both orders fit. For {3, 4, 5}, lda = 5, ldb = 5
                // and ldc = 4.
                const int lda = std::max(s.m, s.k), ldb = std::max(s.k, s.n), ldc = std::max(s.m, s.n);
                const auto a = f.data<T>(std::size_t(lda) * lda), b = f.data<T>(std::size_t(ldb) * ldb);
                // x has ldb >= k elements and y has ldc >= m elements, enough for the m by k
                // product below.
                auto c = f.data<T>(std::size_t(ldc) * ldc), x = f.data<T>(ldb), y = f.data<T>(ldc);
                const T alpha = f.value<T>(), beta = f.value<T>();
                // B is passed transposed, so it is read as an n by k matrix.
                cblas_gemm<T>(order, CblasNoTrans, CblasTrans, s.m, s.n, s.k, alpha, a.data(), lda, b.data(), ldb,
                              beta, c.data(), ldc);
                f.mix(typed_name<T>("cblas_gemm").c_str(), c);
                cblas_gemv<T>(order, CblasNoTrans, s.m, s.k, alpha, a.data(), lda, x.data(), 1, beta, y.data(), 1);
                f.mix(typed_name<T>("cblas_gemv").c_str(), y);
            }
    });
    // Four lanes and three batches. Each buffer holds lanes * batches matrices or vectors of the
    // shape's size.
    for (const shape s : {shape{3, 4, 5}, shape{50, 48, 46}}) {
        const int lanes = 4, batches = 3;
        const auto a = f.data<double>(std::size_t(s.m) * s.k * lanes * batches);
        const auto b = f.data<double>(std::size_t(s.k) * s.n * lanes * batches);
        auto c = f.data<double>(std::size_t(s.m) * s.n * lanes * batches);
        const auto x = f.data<double>(std::size_t(s.k) * lanes * batches);
        auto y = f.data<double>(std::size_t(s.m) * lanes * batches);
        zintu_dgemm_interleave_batch(lanes, batches, 'N', 'N', s.m, s.n, s.k, 1.25, a.data(), s.m * s.k * lanes,
                                     lanes, s.m * lanes, b.data(), s.k * s.n * lanes, lanes, s.k * lanes, 0.5,
                                     c.data(), s.m * s.n * lanes, lanes, s.m * lanes);
        zintu_dgemv_interleave_batch(lanes, batches, 'N', s.m, s.k, 1.25, a.data(), s.m * s.k * lanes, lanes,
                                     s.m * lanes, x.data(), s.k * lanes, lanes, 0.5, y.data(), s.m * lanes, lanes);
        // c and y fold into the one "interleave_batch" hash, c first.
        f.mix("interleave_batch", c);
        f.mix("interleave_batch", y);
        double *pa = nullptr, *pb = nullptr;
        auto d = f.data<double>(std::size_t(s.m) * s.n);
        // The pack calls fill pa and pb, which are passed to the direct product and then released
        // with zintu_dgemm_direct_free.
        zintu_dgemm_direct_A_pack(s.m, s.k, a.data(), 1, s.m, &pa);
        zintu_dgemm_direct_B_pack(s.k, s.n, b.data(), 1, s.k, &pb);
        // d is column-major m by n, with row stride 1 and column stride m.
        zintu_dgemm_direct(s.m, s.n, s.k, 1.25, pa, pb, 0.5, d.data(), 1, s.m);
        zintu_dgemm_direct_free(pa);
        zintu_dgemm_direct_free(pb);
        f.mix("direct_gemm", d);
    }
}

}  // namespace

// Each family seeds its own generator, so one family's data does not depend on how many draws the
// others made.
int main(int argc, char** argv) {
    // Thorough mode is on only when the first argument is exactly "--thorough"; any other argument
    // is ignored.
    thorough = argc > 1 && std::string(argv[1]) == "--thorough";
    level1();
    general_level2();
    triangular_symmetric_level2();
    gemm_family<float>();
    gemm_family<double>();
    gemm_family<c32>();
    gemm_family<c64>();
    hgemm_family();
    structured_level3();
    openblas_routines();
    c_interfaces();
    // std::map iterates in name order, so lines print sorted by routine name regardless of which
    // family produced them. This keeps runs comparable line by line.
    for (const auto& [name, h] : hashes)
        std::printf("%s %016llx\n", name.c_str(), static_cast<unsigned long long>(h.value()));
    return 0;
}
