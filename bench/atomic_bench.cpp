// Tiny products through sgemm_ / dgemm_ / cgemm_ / zgemm_, for counting the instructions one call
// costs. The same source is linked once against zintu and once against OpenBLAS alone.
//
//   atomic_bench [-r REPS] [-a N|T|C] [-b N|T|C] s|d|c|z MxNxK
//
// The product runs REPS times (default 1) after one warm-up call, with alpha 1 and beta 0.5 on
// fixed operands. The instructions of REPS = 2 minus those of REPS = 1 are exactly one call (the
// result goes to a volatile sink, so nothing printed depends on REPS).
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "zintu/blas.h"

namespace {

template <class T>
void gemm(char ta, char tb, int m, int n, int k, T alpha, const T* a, int lda, const T* b, int ldb, T beta, T* c,
          int ldc) {
    if constexpr (std::is_same_v<T, float>) sgemm_(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
    else if constexpr (std::is_same_v<T, double>) dgemm_(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        cgemm_(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
    else zgemm_(&ta, &tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
}

template <class T>
double run(char ta, char tb, int m, int n, int k, int reps) {
    const int lda = ta == 'N' ? m : k, ldb = tb == 'N' ? k : n;
    std::vector<T> a(std::size_t(lda) * (ta == 'N' ? k : m)), b(std::size_t(ldb) * (tb == 'N' ? n : k)),
        c(std::size_t(m) * n);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = T(int(i % 7) - 3) / T(4) + T(0.25) * T(int(i % 2));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = T(int(i % 5) - 2) / T(8);
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = T(int(i % 3) - 1);
    if constexpr (!std::is_floating_point_v<T>)
        for (std::size_t i = 0; i < b.size(); ++i) b[i] += T(0, 0.5) * T(int(i % 3) - 1);
    gemm<T>(ta, tb, m, n, k, T(1), a.data(), lda, b.data(), ldb, T(0.5), c.data(), m);
    for (int r = 0; r < reps; ++r) gemm<T>(ta, tb, m, n, k, T(1), a.data(), lda, b.data(), ldb, T(0.5), c.data(), m);
    double sum = 0;
    for (T x : c) sum += double(std::real(x)) + double(std::imag(x));
    return sum;
}

int usage() {
    std::fprintf(stderr, "usage: atomic_bench [-r REPS] [-a N|T|C] [-b N|T|C] s|d|c|z MxNxK\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    char ta = 'N', tb = 'N', type = 0;
    int reps = 1, m = 0, n = 0, k = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-r" || arg == "-a" || arg == "-b") && i + 1 < argc) {
            const char* v = argv[++i];
            if (arg == "-r") reps = std::atoi(v);
            else if (arg == "-a") ta = v[0];
            else tb = v[0];
        } else if (type == 0 && (arg == "s" || arg == "d" || arg == "c" || arg == "z")) {
            type = arg[0];
        } else if (std::sscanf(argv[i], "%dx%dx%d", &m, &n, &k) != 3) {
            return usage();
        }
    }
    const auto option = [](char t) { return t == 'N' || t == 'T' || t == 'C'; };
    if (type == 0 || m <= 0 || n <= 0 || k <= 0 || reps < 0 || !option(ta) || !option(tb)) return usage();
    const double checksum = type == 's'   ? run<float>(ta, tb, m, n, k, reps)
                            : type == 'd' ? run<double>(ta, tb, m, n, k, reps)
                            : type == 'c' ? run<std::complex<float>>(ta, tb, m, n, k, reps)
                                          : run<std::complex<double>>(ta, tb, m, n, k, reps);
    std::printf("%cgemm %c%c %dx%dx%d (checksum %g)\n", type, ta, tb, m, n, k, checksum);
    return 0;
}
