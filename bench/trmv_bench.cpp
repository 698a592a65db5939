// Triangular matrix-vector throughput: runs ?trmv_ (or ?tbmv_ with -k) over a list of orders and
// prints GFLOP/s. The same source is linked once against zintu and once against OpenBLAS alone.
//
//   trmv_bench [-t d|s|c|z] [-u U|L] [-o N|T|C] [-d N|U] [-k K] [-r REPS] [-i INCX] N...
//
// Every order is run REPS times (default 1) after one untimed warm-up call, on random operands in
// [-1, 1] (A scaled by 1/N so that x stays bounded), lda = N (TBMV: K + 1). Counting executed
// instructions of REPS = 2 minus those of REPS = 1 gives exactly one call, since the set-up and the
// warm-up cancel.
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "zintu/blas.h"

namespace {

struct options {
    char uplo = 'L', trans = 'N', diag = 'N';
    int k = -1;  // TRMV when negative
    int incx = 1;
};

template <class T>
void call(const options& o, int n, const T* a, int lda, T* x) {
    if (o.k < 0) {
        if constexpr (std::is_same_v<T, float>) strmv_(&o.uplo, &o.trans, &o.diag, &n, a, &lda, x, &o.incx);
        else if constexpr (std::is_same_v<T, double>) dtrmv_(&o.uplo, &o.trans, &o.diag, &n, a, &lda, x, &o.incx);
        else if constexpr (std::is_same_v<T, std::complex<float>>)
            ctrmv_(&o.uplo, &o.trans, &o.diag, &n, a, &lda, x, &o.incx);
        else ztrmv_(&o.uplo, &o.trans, &o.diag, &n, a, &lda, x, &o.incx);
    } else {
        if constexpr (std::is_same_v<T, float>) stbmv_(&o.uplo, &o.trans, &o.diag, &n, &o.k, a, &lda, x, &o.incx);
        else if constexpr (std::is_same_v<T, double>)
            dtbmv_(&o.uplo, &o.trans, &o.diag, &n, &o.k, a, &lda, x, &o.incx);
        else if constexpr (std::is_same_v<T, std::complex<float>>)
            ctbmv_(&o.uplo, &o.trans, &o.diag, &n, &o.k, a, &lda, x, &o.incx);
        else ztbmv_(&o.uplo, &o.trans, &o.diag, &n, &o.k, a, &lda, x, &o.incx);
    }
}

template <class T>
double run(const options& o, int n, int reps) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    const int lda = o.k < 0 ? n : o.k + 1;
    std::vector<T> a(std::size_t(lda) * n), x(std::size_t(n) * std::abs(o.incx));
    for (auto& v : a) v = T(dist(gen) / n);
    for (auto& v : x) v = T(dist(gen));
    call(o, n, a.data(), lda, x.data());
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) call(o, n, a.data(), lda, x.data());
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

int usage() {
    std::fprintf(stderr, "usage: trmv_bench [-t d|s|c|z] [-u U|L] [-o N|T|C] [-d N|U] [-k K] [-r REPS] [-i INCX] N...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    char type = 'd';
    int reps = 1;
    options o;
    std::vector<int> orders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() == 2 && arg[0] == '-' && i + 1 < argc) {
            const char* v = argv[++i];
            switch (arg[1]) {
            case 't': type = v[0]; break;
            case 'u': o.uplo = v[0]; break;
            case 'o': o.trans = v[0]; break;
            case 'd': o.diag = v[0]; break;
            case 'k': o.k = std::atoi(v); break;
            case 'r': reps = std::atoi(v); break;
            case 'i': o.incx = std::atoi(v); break;
            default: return usage();
            }
        } else {
            const int n = std::atoi(argv[i]);
            if (n <= 0) return usage();
            orders.push_back(n);
        }
    }
    const bool complex_type = type == 'c' || type == 'z';
    if (orders.empty() || reps < 0 || o.incx == 0 || (type != 'd' && type != 's' && !complex_type)) return usage();

    std::printf("%-8s %6s %6s %6s %12s %10s\n", "routine", "n", "k", "reps", "seconds", "GFLOP/s");
    for (const int n : orders) {
        const double secs = type == 'd'   ? run<double>(o, n, reps)
                            : type == 's' ? run<float>(o, n, reps)
                            : type == 'c' ? run<std::complex<float>>(o, n, reps)
                                          : run<std::complex<double>>(o, n, reps);
        const double band = o.k < 0 ? 0.5 * n : double(o.k < n ? o.k + 1 : n);
        const double flops = (complex_type ? 8.0 : 2.0) * n * band * reps;
        std::printf("%c%-7s %6d %6d %6d %12.6f %10.3f\n", type, o.k < 0 ? "trmv" : "tbmv", n, o.k, reps, secs,
                    secs > 0 ? flops / secs * 1e-9 : 0.0);
    }
    return 0;
}
