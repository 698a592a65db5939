// Symmetric and Hermitian level-2 routines, for instruction counting under insncount. The same
// source is linked once against zintu and once against OpenBLAS alone.
//
//   sym_bench ROUTINE [N [REPS [UPLO]]]   ROUTINE: ssymv dsymv csymv zsymv chemv zhemv
//                                                  dsbmv zhbmv (band width 16)
//                                                  ssyr dsyr ssyr2 dsyr2 cher zher cher2 zher2
//                                          (N 512, REPS 1, UPLO L)
//
// One untimed warm-up call, then REPS calls of order N with unit increments on random operands
// (alpha 0.75, beta 0.5). Counting the instructions of REPS = 2 minus those of REPS = 1 gives
// exactly one call, since the set-up and the warm-up cancel.
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "zintu/forwarders.h"

namespace {

template <class T>
std::vector<T> random_vector(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(n);
    for (auto& x : v) {
        if constexpr (std::is_floating_point_v<T>) x = T(d(gen));
        else x = T(d(gen), d(gen));
    }
    return v;
}

// Runs routine r ("symv", "hemv", "sbmv", "hbmv", "syr", "syr2", "her", "her2") of element type T.
template <class T>
double run(const std::string& r, int n, int reps, char uplo) {
    const int one = 1, k = 16, lda = r == "sbmv" || r == "hbmv" ? k + 1 : n;
    auto a = random_vector<T>(std::size_t(lda) * n, 1), x = random_vector<T>(n, 2), y = random_vector<T>(n, 3);
    const T alpha(0.75), beta(0.5);
    [[maybe_unused]] const auto ralpha = std::real(alpha);
    for (int i = 0; i <= reps; ++i) {
        if (r == "symv") symv<T>(&uplo, &n, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one);
        else if (r == "sbmv") sbmv<T>(&uplo, &n, &k, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one);
        else if (r == "syr") syr<T>(&uplo, &n, &alpha, x.data(), &one, a.data(), &lda);
        if constexpr (std::is_floating_point_v<T>) {
            if (r == "syr2") syr2<T>(&uplo, &n, &alpha, x.data(), &one, y.data(), &one, a.data(), &lda);
        } else {
            if (r == "hemv") hemv<T>(&uplo, &n, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one);
            else if (r == "hbmv") hbmv<T>(&uplo, &n, &k, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one);
            else if (r == "her") her<T>(&uplo, &n, &ralpha, x.data(), &one, a.data(), &lda);
            else if (r == "her2") her2<T>(&uplo, &n, &alpha, x.data(), &one, y.data(), &one, a.data(), &lda);
        }
    }
    double sum = 0;
    for (const T& v : y) sum += std::abs(v);
    for (const T& v : a) sum += std::abs(v);
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).size() < 4) {
        std::fprintf(stderr, "usage: sym_bench ROUTINE [N [REPS [UPLO]]]\n");
        return 2;
    }
    const std::string name = argv[1], r = name.substr(1);
    const int n = argc > 2 ? std::atoi(argv[2]) : 512, reps = argc > 3 ? std::atoi(argv[3]) : 1;
    const char uplo = argc > 4 ? argv[4][0] : 'L';
    const bool known = r == "symv" || r == "sbmv" || r == "syr" || r == "syr2" || r == "hemv" || r == "hbmv" ||
                       r == "her" || r == "her2";
    if (!known || n < 0 || reps < 0) {
        std::fprintf(stderr, "sym_bench: unknown routine or bad size: %s\n", name.c_str());
        return 2;
    }
    double sum;
    switch (name[0]) {
    case 's': sum = run<float>(r, n, reps, uplo); break;
    case 'd': sum = run<double>(r, n, reps, uplo); break;
    case 'c': sum = run<std::complex<float>>(r, n, reps, uplo); break;
    case 'z': sum = run<std::complex<double>>(r, n, reps, uplo); break;
    default: std::fprintf(stderr, "sym_bench: unknown precision %c\n", name[0]); return 2;
    }
    std::printf("%s n=%d reps=%d uplo=%c checksum %.6e\n", name.c_str(), n, reps, uplo, sum);
    return 0;
}
