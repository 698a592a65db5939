// GEMM throughput: runs sgemm_, dgemm_, cgemm_ or zgemm_ over a list of shapes and prints GFLOP/s.
// The same source is linked once against zintu and once against OpenBLAS alone.
//
//   gemm_bench [-t d|s|c|z] [-r REPS] [-a N|T|C] [-b N|T|C] SHAPE...   (C: complex types only)
//
// A SHAPE is "N" (an N by N by N product) or "MxNxK". Every shape is run REPS times (default 1)
// after one untimed warm-up call, with alpha 1 and beta 0.5 on random operands in [-1, 1].
// Counting executed instructions of REPS = 2 minus those of REPS = 1 gives exactly one product,
// since the set-up and the warm-up cancel.
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "zintu/forwarders.h"

namespace {

struct shape {
    int m, n, k;
};

bool parse_shape(const char* s, shape& out) {
    int m = 0, n = 0, k = 0;
    char tail = 0;
    if (std::sscanf(s, "%dx%dx%d%c", &m, &n, &k, &tail) == 3) {
        out = {m, n, k};
    } else if (std::sscanf(s, "%d%c", &m, &tail) == 1) {
        out = {m, m, m};
    } else {
        return false;
    }
    return out.m > 0 && out.n > 0 && out.k > 0;
}

// Options and sizes by value, through the typed forwarder of T's precision.
template <class T>
void gemm(char ta, char tb, int m, int n, int k, T alpha, const T* a, int lda, const T* b, int ldb, T beta, T* c,
          int ldc) {
    ::gemm<T>(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
}

template <class T>
double run(const shape& s, char ta, char tb, int reps) {
    const int lda = ta == 'N' ? s.m : s.k;
    const int ldb = tb == 'N' ? s.k : s.n;
    const std::size_t a_size = std::size_t(lda) * (ta == 'N' ? s.k : s.m);
    const std::size_t b_size = std::size_t(ldb) * (tb == 'N' ? s.n : s.k);
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<T> a(a_size), b(b_size), c(std::size_t(s.m) * s.n);
    for (auto& x : a) x = T(dist(gen));
    for (auto& x : b) x = T(dist(gen));
    for (auto& x : c) x = T(dist(gen));

    gemm(ta, tb, s.m, s.n, s.k, T(1), a.data(), lda, b.data(), ldb, T(0.5), c.data(), s.m);
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r)
        gemm(ta, tb, s.m, s.n, s.k, T(1), a.data(), lda, b.data(), ldb, T(0.5), c.data(), s.m);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

int usage() {
    std::fprintf(stderr, "usage: gemm_bench [-t d|s|c|z] [-r REPS] [-a N|T|C] [-b N|T|C] SHAPE...\n"
                         "       SHAPE is N (cube) or MxNxK\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    char type = 'd', ta = 'N', tb = 'N';
    int reps = 1;
    std::vector<shape> shapes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-t" || arg == "-r" || arg == "-a" || arg == "-b") && i + 1 < argc) {
            const char* v = argv[++i];
            if (arg == "-r") reps = std::atoi(v);
            else if (arg == "-t") type = v[0];
            else if (arg == "-a") ta = v[0];
            else tb = v[0];
        } else {
            shape s{};
            if (!parse_shape(argv[i], s)) return usage();
            shapes.push_back(s);
        }
    }
    const bool complex_type = type == 'c' || type == 'z';
    auto valid_op = [complex_type](char t) { return t == 'N' || t == 'T' || (complex_type && t == 'C'); };
    if (shapes.empty() || reps < 0 || (type != 'd' && type != 's' && !complex_type) || !valid_op(ta) ||
        !valid_op(tb))
        return usage();

    std::printf("%-6s %6s %6s %6s %6s %12s %10s\n", "gemm", "m", "n", "k", "reps", "seconds",
                "GFLOP/s");
    for (const shape& s : shapes) {
        const double secs = type == 'd'   ? run<double>(s, ta, tb, reps)
                            : type == 's' ? run<float>(s, ta, tb, reps)
                            : type == 'c' ? run<std::complex<float>>(s, ta, tb, reps)
                                          : run<std::complex<double>>(s, ta, tb, reps);
        const double flops = (complex_type ? 8.0 : 2.0) * s.m * s.n * s.k * reps;
        std::printf("%cgemm%c%c %6d %6d %6d %6d %12.6f %10.3f\n", type, ta, tb, s.m, s.n, s.k, reps,
                    secs, secs > 0 ? flops / secs * 1e-9 : 0.0);
    }
    return 0;
}
