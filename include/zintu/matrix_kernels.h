// Whole-matrix chores on column-major blocks: element (i, j) of an m by n block stands at
// A[i + j*lda] (leading dimensions counted in elements; rows m to lda - 1 are never touched).
//
//   ?gecpy                B[i + j*ldb] := A[i + j*lda]          (bit patterns, no arithmetic)
//   ?geset                A[i + j*lda] := alpha                 (bit patterns, no arithmetic)
//   ?gescal_out_of_place  B[i + j*ldb] := alpha * A[i + j*lda]  (one correctly rounded product)
//
// d = double, s = float, h = __fp16. A block with m <= 0 or n <= 0 is no work. Copy and scale
// blocks must not overlap, except that a scale with B == A and ldb == lda scales in place.
#pragma once
#include <cstdint>

extern "C" {

void dgecpy(std::int64_t m, std::int64_t n, const double* A, std::int64_t lda, double* B,
            std::int64_t ldb) noexcept;
void sgecpy(std::int64_t m, std::int64_t n, const float* A, std::int64_t lda, float* B,
            std::int64_t ldb) noexcept;
void hgecpy(std::int64_t m, std::int64_t n, const __fp16* A, std::int64_t lda, __fp16* B,
            std::int64_t ldb) noexcept;

void dgeset(double alpha, std::int64_t m, std::int64_t n, double* A, std::int64_t lda) noexcept;
void sgeset(float alpha, std::int64_t m, std::int64_t n, float* A, std::int64_t lda) noexcept;
void hgeset(__fp16 alpha, std::int64_t m, std::int64_t n, __fp16* A, std::int64_t lda) noexcept;

void dgescal_out_of_place(double alpha, std::int64_t m, std::int64_t n, const double* A,
                          std::int64_t lda, double* B, std::int64_t ldb) noexcept;
void sgescal_out_of_place(float alpha, std::int64_t m, std::int64_t n, const float* A,
                          std::int64_t lda, float* B, std::int64_t ldb) noexcept;
void hgescal_out_of_place(__fp16 alpha, std::int64_t m, std::int64_t n, const __fp16* A,
                          std::int64_t lda, __fp16* B, std::int64_t ldb) noexcept;

}
