// Demonstration of the interleaved-batch interface: 60 products of a 50 by 46 and a 46 by 48 double
// matrix, computed once one at a time through cblas_dgemm (all into one C, each product adding to
// half of what the previous one left) and once all together through the interleaved-batch
// multiply (each lane into its own C). Prints the sum of each road's results.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zintu/cblas.h"
#include "zintu/interleave_batch.h"

namespace {

constexpr int M = 50;  // rows of A and C
constexpr int N = 48;  // columns of B and C
constexpr int K = 46;  // columns of A, rows of B
constexpr double alpha = 1.0;
constexpr double beta = 0.5;
constexpr int lane_count = 4;
constexpr int batch_count = 15;

// Interleaved operands, each batch row-major.
constexpr int ia_col_stride = lane_count, ia_row_stride = lane_count * K, ia_batch_stride = ia_row_stride * M;
constexpr int ib_col_stride = lane_count, ib_row_stride = lane_count * N, ib_batch_stride = ib_row_stride * K;
constexpr int ic_col_stride = lane_count, ic_row_stride = lane_count * N, ic_batch_stride = ic_row_stride * M;

// Plain operands, column-major.
constexpr int lda = M, ldb = K, ldc = M;

// One message of the failing call as a block on the error stream; the call's status becomes the
// exit status.
int fail(const char* message, int status) {
    std::fwrite(message, 1, std::strlen(message), stderr);
    return status;
}

double* allocate(std::size_t doubles) { return static_cast<double*>(std::malloc(doubles * sizeof(double))); }

// Fills the plain rows by cols matrix (leading dimension rows) column by column with the whole
// numbers from base*rows*cols on, and copies it into one lane of a row-major interleaved batch.
int fill_and_interleave(int lane, int rows, int cols, std::int64_t base, double* plain, double* batch,
                        int row_stride) {
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i) plain[j * rows + i] = double(base * rows * cols + j * rows + i);
    return zintu_dge_interleave(lane_count, lane, rows, cols, plain, 1, rows, batch, row_stride, lane_count);
}

// Adds every element of a plain M by N result to sum, column by column, one addition each.
void add_up(double& sum, const double* c) {
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < M; ++i) sum = sum + c[j * ldc + i];
}

}  // namespace

int main() {
    const std::size_t batches = batch_count;
    double* ia = allocate(std::size_t(ia_batch_stride) * batches);
    double* ib = allocate(std::size_t(ib_batch_stride) * batches);
    double* ic = allocate(std::size_t(ic_batch_stride) * batches);
    double* a = allocate(std::size_t(lda) * K);
    double* b = allocate(std::size_t(ldb) * N);
    double* c = allocate(std::size_t(ldc) * N);
    if (!ia || !ib || !ic || !a || !b || !c) return fail("Error: out of memory\n", EXIT_FAILURE);
    // Both roads start from a zero C (each product reads C with beta 0.5).
    std::memset(ic, 0, std::size_t(ic_batch_stride) * batches * sizeof(double));
    std::memset(c, 0, std::size_t(ldc) * N * sizeof(double));

    double blas_sum = 0.0;
    double ib_sum = 0.0;
    for (int batch = 0; batch < batch_count; ++batch) {
        // Every lane of a batch gets the same matrices.
        const std::int64_t base = std::int64_t(batch) * lane_count + lane_count;
        for (int lane = 0; lane < lane_count; ++lane) {
            if (int status = fill_and_interleave(lane, M, K, base, a, ia + std::size_t(batch) * ia_batch_stride,
                                                 ia_row_stride))
                return fail("Error: zintu_dge_interleave (A)\n", status);
            if (int status = fill_and_interleave(lane, K, N, base, b, ib + std::size_t(batch) * ib_batch_stride,
                                                 ib_row_stride))
                return fail("Error: zintu_dge_interleave (B)\n", status);

            cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, M, N, K, alpha, a, lda, b, ldb, beta, c, ldc);
            add_up(blas_sum, c);
        }
    }
    std::free(a);
    std::free(b);
    std::free(c);

    if (int status = zintu_dgemm_interleave_batch(lane_count, batch_count, 'N', 'N', M, N, K, alpha, ia,
                                                  ia_batch_stride, ia_row_stride, ia_col_stride, ib,
                                                  ib_batch_stride, ib_row_stride, ib_col_stride, beta, ic,
                                                  ic_batch_stride, ic_row_stride, ic_col_stride))
        return fail("Error: zintu_dgemm_interleave_batch\n", status);
    std::free(ia);
    std::free(ib);

    double* result = allocate(std::size_t(ldc) * N);
    if (!result) return fail("Error: out of memory\n", EXIT_FAILURE);
    for (int batch = 0; batch < batch_count; ++batch)
        for (int lane = 0; lane < lane_count; ++lane) {
            if (int status = zintu_dge_deinterleave(lane_count, lane, M, N, result, 1, ldc,
                                                    ic + std::size_t(batch) * ic_batch_stride, ic_row_stride,
                                                    ic_col_stride))
                return fail("Error: zintu_dg_deinterleave\n", status);
            add_up(ib_sum, result);
        }
    std::free(result);
    std::free(ic);

    std::puts("ZINTU example: interleave-batch matrix multiplication");
    std::puts("-----------------------------------------------------\n");
    std::printf("blas_sum = %e\n", blas_sum);
    std::printf("  ib_sum = %e\n\n", ib_sum);
    return 0;
}
