// Rank-k updates and the triangular multiply: runs one of ?syrk_, ?syr2k_, ?herk_, ?gemmt_ on an n
// by n C. The same source is linked once against zintu and once against OpenBLAS alone (which has
// no ?gemmt_: that build reports it and exits with status 3).
//
//   rankk_bench ROUTINE [-r REPS] [-u U|L] [-t N|T|C] [-b N|T] N [K]
//
// ROUTINE is the entry point without underscore (dsyrk, zherk, sgemmt ...); -t is trans (transa
// for gemmt), -b transb of gemmt; K defaults to N. The call runs REPS times (default 1) after one
// warm-up call, with alpha 1 and beta 0.5 on random operands in [-1, 1]. Counting executed
// instructions of REPS = 2 minus those of REPS = 1 gives exactly one call.
#include <chrono>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "zintu/blas.h"

namespace {

struct options {
    char uplo = 'L', ta = 'N', tb = 'N';
    int n = 0, k = 0, reps = 1;
};

template <class T> T value(double x) { return T(x); }

// One call of the routine named op on type T (S: the scalar type, real for herk).
template <class T, class S>
struct caller {
    void (*syrk)(const char*, const char*, const int*, const int*, const S*, const T*, const int*, const S*, T*,
                 const int*, int, int);
    void (*syr2k)(const char*, const char*, const int*, const int*, const T*, const T*, const int*, const T*,
                  const int*, const T*, T*, const int*, int, int);
    void (*gemmt)(const char*, const char*, const char*, const int*, const int*, const T*, const T*, const int*,
                  const T*, const int*, const T*, T*, const int*, int, int, int);
};

template <class T, class S>
int run(const caller<T, S>& f, const std::string& op, const options& o) {
    const bool nota = o.ta == 'N', notb = o.tb == 'N';
    const int n = o.n, k = o.k;
    const int lda = nota ? n : k, ldb = op == "gemmt" ? (notb ? k : n) : lda, ldc = n;
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    const auto fill = [&](std::vector<T>& v) {
        for (auto& x : v) x = T(dist(gen));
    };
    std::vector<T> a(std::size_t(lda) * (nota ? k : n) + 1), b(std::size_t(ldb) * n + std::size_t(ldb) * k + 1),
        c(std::size_t(ldc) * n);
    fill(a);
    fill(b);
    fill(c);
    const T alpha = T(1), beta = T(0.5);
    const S alpha_s = S(1), beta_s = S(0.5);
    const auto once = [&] {
        if (op == "syrk" || op == "herk")
            f.syrk(&o.uplo, &o.ta, &n, &k, &alpha_s, a.data(), &lda, &beta_s, c.data(), &ldc, 1, 1);
        else if (op == "syr2k")
            f.syr2k(&o.uplo, &o.ta, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc, 1, 1);
        else
            f.gemmt(&o.uplo, &o.ta, &o.tb, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc,
                    1, 1, 1);
    };
    if (op == "gemmt" && !f.gemmt) {
        std::printf("gemmt: not available in this library\n");
        return 3;
    }
    once();
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < o.reps; ++r) once();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double sum = 0;
    for (int j = 0; j < n; ++j) sum += std::abs(c[std::size_t(j) * ldc + j]);
    std::printf("%s uplo %c trans %c%c n %d k %d: %.3f s for %d calls (diagonal sum %g)\n", op.c_str(), o.uplo, o.ta,
                o.tb, n, k, s, o.reps, sum);
    return 0;
}

#ifdef ZINTU_BENCH_OPENBLAS
#define ZINTU_GEMMT(p) nullptr
#else
#define ZINTU_GEMMT(p) p##gemmt_
#endif

int usage() {
    std::fprintf(stderr, "usage: rankk_bench ROUTINE [-r REPS] [-u U|L] [-t N|T|C] [-b N|T] N [K]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string routine = argv[1];
    options o;
    int sizes = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && (arg == "-r" || arg == "-u" || arg == "-t" || arg == "-b")) {
            const char* v = argv[++i];
            if (arg == "-r") o.reps = std::atoi(v);
            else if (arg == "-u") o.uplo = v[0];
            else if (arg == "-t") o.ta = v[0];
            else o.tb = v[0];
        } else if (sizes < 2) {
            (sizes++ == 0 ? o.n : o.k) = std::atoi(arg.c_str());
        } else {
            return usage();
        }
    }
    if (sizes == 0 || routine.size() < 4) return usage();
    if (sizes == 1) o.k = o.n;
    const char p = routine[0];
    const std::string op = routine.substr(1);
    using cf = std::complex<float>;
    using cd = std::complex<double>;
    if (op == "herk") {
        if (p == 'c') return run(caller<cf, float>{cherk_, nullptr, nullptr}, op, o);
        if (p == 'z') return run(caller<cd, double>{zherk_, nullptr, nullptr}, op, o);
        return usage();
    }
    if (op != "syrk" && op != "syr2k" && op != "gemmt") return usage();
    switch (p) {
    case 's': return run(caller<float, float>{ssyrk_, ssyr2k_, ZINTU_GEMMT(s)}, op, o);
    case 'd': return run(caller<double, double>{dsyrk_, dsyr2k_, ZINTU_GEMMT(d)}, op, o);
    case 'c': return run(caller<cf, cf>{csyrk_, csyr2k_, ZINTU_GEMMT(c)}, op, o);
    case 'z': return run(caller<cd, cd>{zsyrk_, zsyr2k_, ZINTU_GEMMT(z)}, op, o);
    default: return usage();
    }
}
