// SYMM and HEMM throughput: runs ssymm_, dsymm_, csymm_, zsymm_ (or chemm_, zhemm_ with -H) over
// a list of shapes and prints GFLOP/s. The same source is linked once against zintu and once
// against OpenBLAS alone.
//
//   symm_bench [-t d|s|c|z] [-H] [-s L|R] [-u L|U] [-r REPS] SHAPE...   (-H: complex types only)
//
// A SHAPE is "N" (m = n = N) or "MxN". Every shape is run REPS times (default 1) after one
// untimed warm-up call, with alpha 1 and beta 0.5 on random operands in [-1, 1]; A is stored
// whole, so only the triangle named by -u is read. Counting executed instructions of REPS = 2
// minus those of REPS = 1 gives exactly one product, since the set-up and the warm-up cancel.
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "matrix_shape.h"
#include "zintu/blas.h"

namespace {

using shape = zintu_bench::matrix_shape;
using zintu_bench::parse_matrix_shape;

using zc = std::complex<float>;
using zd = std::complex<double>;

// The entry point of T (hermitian: the HEMM one).
template <class T>
auto entry(bool hermitian) {
    if constexpr (std::is_same_v<T, float>) return (void)hermitian, &ssymm_;
    else if constexpr (std::is_same_v<T, double>) return (void)hermitian, &dsymm_;
    else if constexpr (std::is_same_v<T, zc>) return hermitian ? &chemm_ : &csymm_;
    else return hermitian ? &zhemm_ : &zsymm_;
}

template <class T>
double run(const shape& s, bool hermitian, char side, char uplo, int reps) {
    const int ka = side == 'L' ? s.m : s.n;
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<T> a(std::size_t(ka) * ka), b(std::size_t(s.m) * s.n), c(std::size_t(s.m) * s.n);
    for (auto* v : {&a, &b, &c})
        for (auto& x : *v) x = T(dist(gen));
    const T alpha(1), beta(0.5);
    const auto f = entry<T>(hermitian);
    f(&side, &uplo, &s.m, &s.n, &alpha, a.data(), &ka, b.data(), &s.m, &beta, c.data(), &s.m, 1, 1);
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r)
        f(&side, &uplo, &s.m, &s.n, &alpha, a.data(), &ka, b.data(), &s.m, &beta, c.data(), &s.m, 1, 1);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

int usage() {
    std::fprintf(stderr, "usage: symm_bench [-t d|s|c|z] [-H] [-s L|R] [-u L|U] [-r REPS] SHAPE...\n"
                         "       SHAPE is N (square) or MxN\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    char type = 'd', side = 'L', uplo = 'L';
    bool hermitian = false;
    int reps = 1;
    std::vector<shape> shapes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-H") {
            hermitian = true;
        } else if ((arg == "-t" || arg == "-r" || arg == "-s" || arg == "-u") && i + 1 < argc) {
            const char* v = argv[++i];
            if (arg == "-r") reps = std::atoi(v);
            else if (arg == "-t") type = v[0];
            else if (arg == "-s") side = v[0];
            else uplo = v[0];
        } else {
            shape s{};
            if (!parse_matrix_shape(argv[i], s)) return usage();
            shapes.push_back(s);
        }
    }
    const bool complex_type = type == 'c' || type == 'z';
    if (shapes.empty() || reps < 0 || (type != 'd' && type != 's' && !complex_type) || (hermitian && !complex_type) ||
        (side != 'L' && side != 'R') || (uplo != 'L' && uplo != 'U'))
        return usage();

    std::printf("%-8s %6s %6s %6s %12s %10s\n", "routine", "m", "n", "reps", "seconds", "GFLOP/s");
    for (const shape& s : shapes) {
        const double secs = type == 'd'   ? run<double>(s, hermitian, side, uplo, reps)
                            : type == 's' ? run<float>(s, hermitian, side, uplo, reps)
                            : type == 'c' ? run<zc>(s, hermitian, side, uplo, reps)
                                          : run<zd>(s, hermitian, side, uplo, reps);
        const double k = side == 'L' ? s.m : s.n;
        const double flops = (complex_type ? 8.0 : 2.0) * s.m * s.n * k * reps;
        std::printf("%c%s%c%c %6d %6d %6d %12.6f %10.3f\n", type, hermitian ? "hemm" : "symm", side, uplo, s.m, s.n,
                    reps, secs, secs > 0 ? flops / secs * 1e-9 : 0.0);
    }
    return 0;
}
