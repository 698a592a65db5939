// Matrix-vector throughput: runs ?gemv_ ("N", "T", "C") or the rank-1 update ?ger_ / ?geru_ over a
// list of shapes and prints GFLOP/s. The same source is linked once against zintu and once
// against OpenBLAS alone.
//
//   gemv_bench [-t d|s|c|z] [-o N|T|C|R] [-r REPS] [-i INCX] SHAPE...   (C: complex types; R: rank-1)
//
// A SHAPE is "N" (N by N) or "MxN". Every shape is run REPS times (default 1) after one untimed
// warm-up call, with alpha 1 (GEMV beta 0.5) on random operands in [-1, 1], unit increments unless
// -i gives the x increment. Counting executed instructions of REPS = 2 minus those of REPS = 1
// gives exactly one call, since the set-up and the warm-up cancel.
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "matrix_shape.h"
#include "zintu/forwarders.h"

namespace {

using shape = zintu_bench::matrix_shape;
using zintu_bench::parse_matrix_shape;

template <class T>
void call(char op, const shape& s, const T* a, const T* x, int incx, T* y) {
    const T alpha(1), beta(0.5);
    const int one = 1;
    if (op == 'R') ger<T>(&s.m, &s.n, &alpha, x, &incx, y, &one, const_cast<T*>(a), &s.m);
    else gemv<T>(&op, &s.m, &s.n, &alpha, a, &s.m, x, &incx, &beta, y, &one);
}

template <class T>
double run(const shape& s, char op, int incx, int reps) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    const int len_x = op == 'N' ? s.n : s.m, len_y = op == 'N' || op == 'R' ? (op == 'R' ? s.n : s.m) : s.n;
    std::vector<T> a(std::size_t(s.m) * s.n), x(std::size_t(len_x) * std::abs(incx)), y(len_y);
    for (auto& v : a) v = T(dist(gen));
    for (auto& v : x) v = T(dist(gen));
    for (auto& v : y) v = T(dist(gen));
    call(op, s, a.data(), x.data(), incx, y.data());
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) call(op, s, a.data(), x.data(), incx, y.data());
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

int usage() {
    std::fprintf(stderr, "usage: gemv_bench [-t d|s|c|z] [-o N|T|C|R] [-r REPS] [-i INCX] SHAPE...\n"
                         "       SHAPE is N (square) or MxN\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    char type = 'd', op = 'N';
    int reps = 1, incx = 1;
    std::vector<shape> shapes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-t" || arg == "-r" || arg == "-o" || arg == "-i") && i + 1 < argc) {
            const char* v = argv[++i];
            if (arg == "-r") reps = std::atoi(v);
            else if (arg == "-i") incx = std::atoi(v);
            else if (arg == "-t") type = v[0];
            else op = v[0];
        } else {
            shape s{};
            if (!parse_matrix_shape(argv[i], s)) return usage();
            shapes.push_back(s);
        }
    }
    const bool complex_type = type == 'c' || type == 'z';
    if (shapes.empty() || reps < 0 || incx == 0 || (type != 'd' && type != 's' && !complex_type) ||
        !(op == 'N' || op == 'T' || op == 'R' || (complex_type && op == 'C')))
        return usage();

    std::printf("%-8s %6s %6s %6s %12s %10s\n", "routine", "m", "n", "reps", "seconds", "GFLOP/s");
    for (const shape& s : shapes) {
        const double secs = type == 'd'   ? run<double>(s, op, incx, reps)
                            : type == 's' ? run<float>(s, op, incx, reps)
                            : type == 'c' ? run<std::complex<float>>(s, op, incx, reps)
                                          : run<std::complex<double>>(s, op, incx, reps);
        const double flops = (complex_type ? 8.0 : 2.0) * s.m * s.n * reps;
        std::printf("%c%-7s %6d %6d %6d %12.6f %10.3f\n", type, op == 'R' ? "ger" : op == 'N' ? "gemv N" : op == 'T' ? "gemv T" : "gemv C",
                    s.m, s.n, reps, secs, secs > 0 ? flops / secs * 1e-9 : 0.0);
    }
    return 0;
}
