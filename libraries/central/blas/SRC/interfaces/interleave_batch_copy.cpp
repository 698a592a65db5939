// Copies between one plain matrix and one lane of an interleaved batch: the unit interleave, with
// the exported zintu_dge_interleave and zintu_dge_deinterleave. Elements are moved as 64-bit
// values, so NaN payloads, infinities and signed zeros arrive unchanged.
#include <cstdint>
#include <cstring>
#include <optional>

#include "vector_ops.h"
#include "zintu/interleave_batch.h"

namespace {

inline void move_bits(double* dst, const double* src) {
    std::uint64_t bits;
    std::memcpy(&bits, src, sizeof bits);
    std::memcpy(dst, &bits, sizeof bits);
}

// One column of m elements: the first, then (m - 1) mod 8 single elements, then groups of 8, with
// offsets advanced by addition. Unit: both steps are 1.
template <bool Unit>
void copy_column(kernel_inttype m, const double* src, kernel_inttype src_step, double* dst,
                 kernel_inttype dst_step) {
    if constexpr (Unit) {
        src_step = 1;
        dst_step = 1;
    }
    move_bits(dst, src);
    kernel_inttype s = src_step, d = dst_step;
    for (kernel_inttype r = (m - 1) % 8; r > 0; --r, s += src_step, d += dst_step) move_bits(dst + d, src + s);
    for (kernel_inttype g = (m - 1) / 8; g > 0; --g) {
#pragma GCC unroll 8
        for (int u = 0; u < 8; ++u, s += src_step, d += dst_step) move_bits(dst + d, src + s);
    }
}

// Column-by-column copy of an m by n matrix, columns contiguous when both row steps are 1.
void copy_matrix(kernel_inttype m, kernel_inttype n, const double* src, kernel_inttype src_row_step,
                 kernel_inttype src_col_step, double* dst, kernel_inttype dst_row_step,
                 kernel_inttype dst_col_step) {
    const bool unit = src_row_step == 1 && dst_row_step == 1;
    kernel_inttype s = 0, d = 0;
    for (kernel_inttype j = 0; j < n; ++j, s += src_col_step, d += dst_col_step) {
        if (unit) copy_column<true>(m, src + s, 1, dst + d, 1);
        else copy_column<false>(m, src + s, src_row_step, dst + d, dst_row_step);
    }
}

// The checks both copies make, in order; no value means the copy goes ahead.
std::optional<zintu_status> check_copy(int lane_count, int lane, int m, int n, int row_stride_a,
                                       int col_stride_a, int row_stride_ai, int col_stride_ai,
                                       const double* destination) {
    if (m < 0 || n < 0 || lane_count < 0) return ZINTU_STATUS_BAD_ARGUMENT;
    if (m == 0 || n == 0 || lane_count == 0) return ZINTU_STATUS_OK;
    if (lane < 0 || lane >= lane_count || row_stride_a < 1 || col_stride_a < 1 ||
        row_stride_ai < lane_count || col_stride_ai < lane_count)
        return ZINTU_STATUS_BAD_ARGUMENT;
    if (destination == nullptr) return ZINTU_STATUS_BAD_ARGUMENT;
    return std::nullopt;
}

}  // namespace

extern "C" {

zintu_status zintu_dge_interleave(int lane_count, int lane, int m, int n, const double* a,
                                  int row_stride_a, int col_stride_a, double* ai, int row_stride_ai,
                                  int col_stride_ai) noexcept {
    if (auto status = check_copy(lane_count, lane, m, n, row_stride_a, col_stride_a, row_stride_ai,
                                 col_stride_ai, ai))
        return *status;
    copy_matrix(m, n, a, row_stride_a, col_stride_a, ai + lane, row_stride_ai, col_stride_ai);
    return ZINTU_STATUS_OK;
}

zintu_status zintu_dge_deinterleave(int lane_count, int lane, int m, int n, double* a,
                                    int row_stride_a, int col_stride_a, const double* ai,
                                    int row_stride_ai, int col_stride_ai) noexcept {
    if (auto status = check_copy(lane_count, lane, m, n, row_stride_a, col_stride_a, row_stride_ai,
                                 col_stride_ai, a))
        return *status;
    copy_matrix(m, n, ai + lane, row_stride_ai, col_stride_ai, a, row_stride_a, col_stride_a);
    return ZINTU_STATUS_OK;
}

}
