// Instruction counts of small products through sgemm_ or cgemm_ (the small-matrix path of the
// library, or OpenBLAS when linked against it alone).
//
//   small_gemm_bench s|c [-r REPS] [-a N|T|C] [-b N|T|C] SIZE...
//
// Every SIZE is an n by n by n product, run REPS times (default 1) after one warm-up call, with
// alpha 1 and beta 0.5 on operands filled by a closed formula. Under ../shared/tools/insncount the
// count with REPS = 2 minus the count with REPS = 1 is exactly one product per size.
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_options.h"
#include "zintu/forwarders.h"

namespace {

template <class T>
T value(std::size_t i) {
    const float x = float(int(i * 2654435761u % 2001) - 1000) * 1e-3f;
    if constexpr (std::is_same_v<T, float>)
        return x;
    else
        return T(x, float(int(i * 40503u % 2001) - 1000) * 1e-3f);
}

template <class T>
void products(int size, char ta, char tb, int reps) {
    const std::size_t count = std::size_t(size) * size;
    std::vector<T> a(count), b(count), c(count);
    for (std::size_t i = 0; i < count; ++i)
        a[i] = value<T>(i), b[i] = value<T>(i + count), c[i] = value<T>(i + 2 * count);
    const T alpha(1), beta(0.5f);
    for (int r = 0; r <= reps; ++r)
        ::gemm<T>(&ta, &tb, &size, &size, &size, &alpha, a.data(), &size, b.data(), &size, &beta, c.data(), &size);
    double sum = 0;
    for (const T& x : c) sum += std::abs(x);
    std::printf("%cgemm%c%c %4d reps %d  sum |C| %.6e\n", std::is_same_v<T, float> ? 's' : 'c', ta, tb, size, reps,
                sum);
}

int usage() {
    std::fprintf(stderr, "usage: small_gemm_bench s|c [-r REPS] [-a N|T|C] [-b N|T|C] SIZE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argv[1][0] != 's' && argv[1][0] != 'c') || argv[1][1]) return usage();
    const bool complex_type = argv[1][0] == 'c';
    char ta = 'N', tb = 'N';
    int reps = 1;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        if (!zintu_bench::take_option(i, argc, argv, reps, ta, tb)) {
            const int s = std::atoi(argv[i]);
            if (s <= 0) return usage();
            sizes.push_back(s);
        }
    }
    auto valid = [complex_type](char t) { return t == 'N' || t == 'T' || (complex_type && t == 'C'); };
    if (sizes.empty() || reps < 0 || !valid(ta) || !valid(tb)) return usage();
    for (const int s : sizes) {
        if (complex_type)
            products<std::complex<float>>(s, ta, tb, reps);
        else
            products<float>(s, ta, tb, reps);
    }
    return 0;
}
