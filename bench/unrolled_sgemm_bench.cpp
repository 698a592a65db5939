// sgemm_ on M by N by K products in the four transposition cases, for counting the instructions one
// product costs (on the small-matrix path of the library, whose edges are the unrolled kernels, or
// in OpenBLAS when linked against it alone).
//
//   unrolled_sgemm_bench [-r REPS] [-c NN|NT|TN|TT] MxNxK...
//
// Every product runs REPS times (default 1) after one warm-up call, with alpha 1 and beta 0.5 on
// operands filled by a closed formula; without -c all four cases run. Under
// ../shared/tools/insncount the count with REPS = 2 minus the count with REPS = 1 is one product
// of each case and size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "zintu/blas.h"

namespace {

float value(std::size_t i) { return float(int(i * 2654435761u % 2001) - 1000) * 1e-3f; }

void products(char ta, char tb, int m, int n, int k, int reps) {
    const int lda = ta == 'N' ? m : k, ldb = tb == 'N' ? k : n;
    std::vector<float> a(std::size_t(lda) * (ta == 'N' ? k : m)), b(std::size_t(ldb) * (tb == 'N' ? n : k)),
        c(std::size_t(m) * n);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = value(i);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = value(i + a.size());
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = value(i + a.size() + b.size());
    const float alpha = 1.0f, beta = 0.5f;
    for (int r = 0; r <= reps; ++r)
        sgemm_(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &m);
    double sum = 0;
    for (const float x : c) sum += x < 0 ? -x : x;
    std::printf("sgemm %c%c %dx%dx%d reps %d  sum |C| %.6e\n", ta, tb, m, n, k, reps, sum);
}

int usage() {
    std::fprintf(stderr, "usage: unrolled_sgemm_bench [-r REPS] [-c NN|NT|TN|TT] MxNxK...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 1;
    std::string only;
    struct shape {
        int m, n, k;
    };
    std::vector<shape> shapes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-r" || arg == "-c") && i + 1 < argc) {
            if (arg == "-r")
                reps = std::atoi(argv[++i]);
            else
                only = argv[++i];
        } else {
            shape s{};
            char tail = 0;
            if (std::sscanf(argv[i], "%dx%dx%d%c", &s.m, &s.n, &s.k, &tail) != 3 || s.m <= 0 || s.n <= 0 || s.k <= 0)
                return usage();
            shapes.push_back(s);
        }
    }
    const bool valid_case = only.empty() || (only.size() == 2 && (only[0] == 'N' || only[0] == 'T') &&
                                             (only[1] == 'N' || only[1] == 'T'));
    if (shapes.empty() || reps < 0 || !valid_case) return usage();
    for (const shape s : shapes)
        for (const char* pair : {"NN", "NT", "TN", "TT"})
            if (only.empty() || only == pair) products(pair[0], pair[1], s.m, s.n, s.k, reps);
    return 0;
}
