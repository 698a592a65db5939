// Many small products: the interleaved-batch multiply against the same products done one by one
// through dgemm_. Built twice: with this library (both modes) and with OpenBLAS alone (loop only).
//
//   interleave_batch_bench batch|loop SIZE REPS
//
// multiplies 64 lanes of SIZE by SIZE by SIZE products (C := A*B + 0.5*C) REPS times. Count the
// instructions of two REPS values under ../shared/tools/insncount and take the difference, so the
// set-up cancels.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zintu/blas.h"
#ifdef ZINTU_BENCH_LIBRARY
#include "zintu/interleave_batch.h"
#endif


namespace {

constexpr int lanes = 64;

double value(int lane, int i, int j, int salt) { return double((lane * 7 + i * 3 + j * 5 + salt) % 17) / 16.0 - 0.5; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s batch|loop SIZE REPS\n", argv[0]);
        return 2;
    }
    const bool batch = std::strcmp(argv[1], "batch") == 0;
    const int n = std::atoi(argv[2]);
    const int reps = std::atoi(argv[3]);
    const double alpha = 1.0, beta = 0.5;
    const std::size_t elements = std::size_t(n) * n;
    double checksum = 0.0;

    if (batch) {
#ifdef ZINTU_BENCH_LIBRARY
        // One batch, row-major: element (i, j) of lane l at (i*n + j)*lanes + l.
        std::vector<double> a(elements * lanes), b(elements * lanes), c(elements * lanes, 0.0);
        for (int l = 0; l < lanes; ++l)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    a[(std::size_t(i) * n + j) * lanes + l] = value(l, i, j, 1);
                    b[(std::size_t(i) * n + j) * lanes + l] = value(l, i, j, 2);
                }
        const int row = n * lanes, batch_stride = n * row;
        for (int r = 0; r < reps; ++r)
            if (zintu_dgemm_interleave_batch(lanes, 1, 'N', 'N', n, n, n, alpha, a.data(), batch_stride, row, lanes,
                                             b.data(), batch_stride, row, lanes, beta, c.data(), batch_stride, row,
                                             lanes) != ZINTU_STATUS_OK)
                return 1;
        for (double x : c) checksum += x;
#else
        std::fprintf(stderr, "batch mode needs the library build\n");
        return 2;
#endif
    } else {
        // 64 separate column-major products.
        std::vector<double> a(elements * lanes), b(elements * lanes), c(elements * lanes, 0.0);
        for (int l = 0; l < lanes; ++l)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    a[l * elements + std::size_t(j) * n + i] = value(l, i, j, 1);
                    b[l * elements + std::size_t(j) * n + i] = value(l, i, j, 2);
                }
        for (int r = 0; r < reps; ++r)
            for (int l = 0; l < lanes; ++l)
                dgemm_("N", "N", &n, &n, &n, &alpha, &a[l * elements], &n, &b[l * elements], &n, &beta,
                       &c[l * elements], &n, 1, 1);
        for (double x : c) checksum += x;
    }
    std::printf("%s n=%d reps=%d checksum %.17g\n", batch ? "batch" : "loop", n, reps, checksum);
    return 0;
}
