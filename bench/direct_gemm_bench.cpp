// Direct GEMM against dgemm_, and half-precision against single-precision GEMM, for instruction
// counting (../shared/tools/insncount/run). One n-cubed product per run; the mode says which:
//   setup   fill the double operands only            pack    setup, then pack A and B
//   direct  pack, then one zintu_dgemm_direct call    dgemm   setup, then one dgemm_ call
//   hsetup  fill the half operands only               hgemm   hsetup, then one hgemm_ call
//   ssetup  fill the single operands only             sgemm   ssetup, then one sgemm_ call
// A product's count is its run minus its setup run (direct minus pack, dgemm minus setup, ...),
// so packing stays outside the measured direct call. Usage: direct_gemm_bench mode [n]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zintu/blas.h"
#include "zintu/direct_gemm.h"

namespace {

template <class T>
std::vector<T> fill(std::size_t count, unsigned seed) {
    std::vector<T> v(count);
    for (std::size_t i = 0; i < count; ++i) v[i] = T(float(int((i * 2654435761u + seed) % 2001) - 1000) / 1000.0f);
    return v;
}

template <class T>
int run_blas(bool multiply, int n, void (*gemm)(const char*, const char*, const int*, const int*, const int*,
                                                 const T*, const T*, const int*, const T*, const int*, const T*, T*,
                                                 const int*, int, int)) {
    const auto a = fill<T>(std::size_t(n) * n, 1), b = fill<T>(std::size_t(n) * n, 2);
    auto c = fill<T>(std::size_t(n) * n, 3);
    const T alpha = T(0.5f), beta = T(0.25f);
    if (multiply) gemm("N", "N", &n, &n, &n, &alpha, a.data(), &n, b.data(), &n, &beta, c.data(), &n, 1, 1);
    std::printf("%g\n", double(float(c[std::size_t(n) * n - 1])));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "direct";
    const int n = argc > 2 ? std::atoi(argv[2]) : 64;
    const auto is = [&](const char* m) { return std::strcmp(mode, m) == 0; };
    if (is("hsetup") || is("hgemm")) return run_blas<__fp16>(is("hgemm"), n, hgemm_);
    if (is("ssetup") || is("sgemm")) return run_blas<float>(is("sgemm"), n, sgemm_);
    if (is("setup") || is("dgemm")) return run_blas<double>(is("dgemm"), n, dgemm_);
    if (!is("pack") && !is("direct")) {
        std::fprintf(stderr, "unknown mode %s\n", mode);
        return 2;
    }
    const auto a = fill<double>(std::size_t(n) * n, 1), b = fill<double>(std::size_t(n) * n, 2);
    auto c = fill<double>(std::size_t(n) * n, 3);
    double *pa = nullptr, *pb = nullptr;
    if (zintu_dgemm_direct_A_pack(n, n, a.data(), 1, n, &pa) != ZINTU_STATUS_OK ||
        zintu_dgemm_direct_B_pack(n, n, b.data(), 1, n, &pb) != ZINTU_STATUS_OK)
        return 1;
    if (is("direct") && zintu_dgemm_direct(n, n, n, 0.5, pa, pb, 0.25, c.data(), 1, n) != ZINTU_STATUS_OK) return 1;
    std::printf("%g\n", c[std::size_t(n) * n - 1]);
    zintu_dgemm_direct_free(pa);
    zintu_dgemm_direct_free(pb);
    return 0;
}
