// Runs a fixed table of TRMV and TBMV calls (every option, increments 1 and -2, every element
// type) through the entry points and prints one line: "hash" and a hash of all result bits.
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bits_hash.h"
#include "zintu/blas.h"

namespace {

// For one element type, runs 24 option combinations (2 uplo × 3 trans × 2 diag × 2 incx), calling
// TRMV and TBMV on the same random matrix and vector, and mixes both results into h.
template <class T>
void run(zintu_test::bits_hash& h, std::mt19937& gen) {
    // The generator is shared across types, so each type's data depends on the draws before it;
    // reordering the run calls in main changes the hash.
    std::uniform_real_distribution<double> d(-1, 1);
    auto fill = [&](std::vector<T>& v) {
        for (T& e : v) {
            // Real types take one draw and complex types take two.
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) e = T(d(gen));
            else e = T(d(gen), d(gen));
        }
    };
    // lda 40 exceeds n 37, so every column has padding rows; k = 4 is the band width TBMV reads
    // from the same array.
    const int n = 37, lda = 40, k = 4;
    for (const char uplo : {'U', 'L'})
        for (const char trans : {'N', 'T', 'C'})
            for (const char diag : {'N', 'U'})
                for (const int incx : {1, -2}) {
                    // x holds n*|incx| elements; for incx -2 that is 74, enough for the 1 +
                    // (37-1)*2 = 73 the routine touches.
                    std::vector<T> a(std::size_t(lda) * n), x(std::size_t(n) * std::abs(incx));
                    fill(a);
                    fill(x);
                    // y starts as a copy of x, so TRMV and TBMV begin from the same vector.
                    auto y = x;
                    if constexpr (std::is_same_v<T, float>) {
                        strmv_(&uplo, &trans, &diag, &n, a.data(), &lda, x.data(), &incx);
                        stbmv_(&uplo, &trans, &diag, &n, &k, a.data(), &lda, y.data(), &incx);
                    } else if constexpr (std::is_same_v<T, double>) {
                        dtrmv_(&uplo, &trans, &diag, &n, a.data(), &lda, x.data(), &incx);
                        dtbmv_(&uplo, &trans, &diag, &n, &k, a.data(), &lda, y.data(), &incx);
                    } else if constexpr (std::is_same_v<T, std::complex<float>>) {
                        ctrmv_(&uplo, &trans, &diag, &n, a.data(), &lda, x.data(), &incx);
                        ctbmv_(&uplo, &trans, &diag, &n, &k, a.data(), &lda, y.data(), &incx);
                    } else {
                        ztrmv_(&uplo, &trans, &diag, &n, a.data(), &lda, x.data(), &incx);
                        ztbmv_(&uplo, &trans, &diag, &n, &k, a.data(), &lda, y.data(), &incx);
                    }
                    h.mix(x);
                    h.mix(y);
                }
}

}  // namespace

int main() {
    zintu_test::bits_hash h;
    // The fixed seed makes the printed hash repeatable from run to run.
    std::mt19937 gen(900);
    run<float>(h, gen);
    run<double>(h, gen);
    run<std::complex<float>>(h, gen);
    run<std::complex<double>>(h, gen);
    std::printf("hash %llu\n", static_cast<unsigned long long>(h.value()));
    return 0;
}
