// Instruction counts of single-complex products through cgemm_ whose strips and corners go to the
// unrolled kernels (the small-matrix path of the library, or OpenBLAS when linked against it
// alone).
//
//   unrolled_cgemm_bench [-r REPS] [-a N|T|C] [-b N|T|C] MxNxK...
//
// Every product is run REPS times (default 1) after one warm-up call, with alpha 0.5 - 1.25i and
// beta 0.5 + 0.25i on operands filled by a closed formula. Under ../shared/tools/insncount the
// count with REPS = 2 minus the count with REPS = 1 is exactly one product per shape.
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_options.h"
#include "zintu/forwarders.h"

namespace {

using cf = std::complex<float>;

cf value(std::size_t i) {
    return {float(int(i * 2654435761u % 2001) - 1000) * 1e-3f, float(int(i * 40503u % 2001) - 1000) * 1e-3f};
}

void products(int m, int n, int k, char ta, char tb, int reps) {
    const int lda = ta == 'N' ? m : k, ldb = tb == 'N' ? k : n, ldc = m;
    std::vector<cf> a(std::size_t(lda) * (ta == 'N' ? k : m)), b(std::size_t(ldb) * (tb == 'N' ? n : k)),
        c(std::size_t(ldc) * n);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = value(i);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = value(i + a.size());
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = value(i + 7 * a.size());
    const cf alpha(0.5f, -1.25f), beta(0.5f, 0.25f);
    for (int r = 0; r <= reps; ++r)
        ::gemm<cf>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
    double sum = 0;
    for (const cf& x : c) sum += std::abs(x);
    std::printf("cgemm%c%c %dx%dx%d reps %d  sum |C| %.6e\n", ta, tb, m, n, k, reps, sum);
}

int usage() {
    std::fprintf(stderr, "usage: unrolled_cgemm_bench [-r REPS] [-a N|T|C] [-b N|T|C] MxNxK...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    char ta = 'N', tb = 'N';
    int reps = 1;
    struct shape {
        int m, n, k;
    };
    std::vector<shape> shapes;
    for (int i = 1; i < argc; ++i) {
        if (!zintu_bench::take_option(i, argc, argv, reps, ta, tb)) {
            shape s{};
            if (std::sscanf(argv[i], "%dx%dx%d", &s.m, &s.n, &s.k) != 3 || s.m <= 0 || s.n <= 0 || s.k <= 0)
                return usage();
            shapes.push_back(s);
        }
    }
    auto valid = [](char t) { return t == 'N' || t == 'T' || t == 'C'; };
    if (shapes.empty() || reps < 0 || !valid(ta) || !valid(tb)) return usage();
    for (const shape& s : shapes) products(s.m, s.n, s.k, ta, tb, reps);
    return 0;
}
