// Batched matrix multiply and matrix-vector product on interleaved operands, and the
// reflector step of a batched QR factorisation: the unit bi_gemm, with its exported entry points
// (zintu/interleave_batch.h). One implementation serves every target.
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "interfaces/interleave_batch_internal.h"

namespace zintu::interleave_batch {
namespace {

// Upper bound on lane_count. gemv, gemv_qr and the GEMM entry reject any larger count with
// ZINTU_STATUS_BAD_ARGUMENT.
constexpr kernel_inttype max_lanes = 64;

// Sets the lanes 0 ... lane_count - 1 of every element of a rows by cols interleaved matrix in
// every batch to +0.0, one block per element; storage between elements is left alone.
template <class T>
void zero_lanes(kernel_inttype lane_count, kernel_inttype batch_count, kernel_inttype rows,
                kernel_inttype cols, T* c, kernel_inttype batch_stride, kernel_inttype row_stride,
                kernel_inttype col_stride) {
    // The lanes of one element lie next to each other, so one memset of lane_count elements covers
    // them all. For example, 5 double lanes give 40 bytes per element.
    const std::size_t bytes = static_cast<std::size_t>(lane_count) * sizeof(T);
    for (kernel_inttype q = 0; q < batch_count; ++q)
        for (kernel_inttype i = 0; i < rows; ++i)
            for (kernel_inttype j = 0; j < cols; ++j)
                std::memset(c + q * batch_stride + i * row_stride + j * col_stride, 0, bytes);
}

// Returns true as soon as any listed stride is smaller than bound. An empty list gives false. With
// bound lane_count, a smaller stride would make the lane blocks of neighbouring elements overlap.
bool any_below(kernel_inttype bound, std::initializer_list<kernel_inttype> strides) {
    for (kernel_inttype s : strides)
        if (s < bound) return true;
    return false;
}

}  // namespace

template <class T>
void do_gemm(kernel_inttype lane_count, kernel_inttype batch_count, kernel_inttype m, kernel_inttype n,
             kernel_inttype k, T alpha, const T* a, kernel_inttype batch_stride_a,
             kernel_inttype k_stride_a, kernel_inttype m_stride_a, const T* b,
             kernel_inttype batch_stride_b, kernel_inttype k_stride_b, kernel_inttype n_stride_b, T beta,
             T* c, kernel_inttype batch_stride_c, kernel_inttype row_stride_c,
             kernel_inttype col_stride_c) {
    // Only the double instance can be built. Any other T stops compilation here.
    static_assert(std::is_same_v<T, double>, "the interleaved-batch kernels are double precision");
    kernel_inttype first = 0;
    // The lambda captures first by reference and advances it after each kernel call. Each chunk
    // therefore starts at the lane after the previous one, and the calls must run in this order.
    const auto chunk = [&](kernel_inttype width) {
        // a, b and c are offset by first, the chunk's first lane within every element block. The
        // strides stay those of the full layout, so the kernel skips the lanes outside the chunk.
        dgemm_neon(width, batch_count, m, n, k, alpha, a + first, batch_stride_a, k_stride_a, m_stride_a,
                   b + first, batch_stride_b, k_stride_b, n_stride_b, beta, c + first, batch_stride_c,
                   row_stride_c, col_stride_c);
        first += width;
    };
    while (first + 16 <= lane_count) chunk(16);
    // Example with lane_count 27: one chunk of 16 leaves 11. 8 fits, leaving 3. 4 is skipped, then
    // 2 and 1 run, ending with first at 27.
    for (kernel_inttype width : {8, 4, 2, 1})
        if (lane_count - first >= width) chunk(width);
}

template <class T>
zintu_status gemv(kernel_inttype lane_count, kernel_inttype batch_count, zintu_trans trans,
                  kernel_inttype m, kernel_inttype n, T alpha, const T* a, kernel_inttype batch_stride_a,
                  kernel_inttype row_stride_a, kernel_inttype col_stride_a, const T* x,
                  kernel_inttype batch_stride_x, kernel_inttype inc_x, T beta, T* y,
                  kernel_inttype batch_stride_y, kernel_inttype inc_y) {
    // The strides are checked before the empty cases. With lane_count 0, any stride that is not
    // negative passes.
    if (any_below(lane_count, {batch_stride_a, batch_stride_x, batch_stride_y, row_stride_a, col_stride_a,
                               inc_x, inc_y}))
        return ZINTU_STATUS_BAD_ARGUMENT;
    if (lane_count > max_lanes) return ZINTU_STATUS_BAD_ARGUMENT;
    const bool plain = trans == ZINTU_NOTRANS;
    // Example: with m = 3 and n = 5 under transpose, y has 5 entries and each is a sum over 3
    // terms.
    const kernel_inttype y_length = plain ? m : n, x_length = plain ? n : m;
    if (batch_count == 0 || lane_count == 0 || y_length == 0) return ZINTU_STATUS_OK;
    // y is checked only once something will be written. a and x are not checked for null.
    if (y == nullptr) return ZINTU_STATUS_BAD_ARGUMENT;

    // When beta is exactly 0, every lane of each y entry is set to +0.0 before the kernel runs.
    // The kernel then sees no earlier value of y.
    if (beta == T(0)) zero_lanes(lane_count, batch_count, y_length, 1, y, batch_stride_y, inc_y, lane_count);
    // One output column: x takes the place of B and y that of C; their column strides are unused.
    const kernel_inttype k_stride_a = plain ? col_stride_a : row_stride_a;
    // Under NOTRANS the output index steps by row_stride_a and the summed index by col_stride_a.
    // The transposed case swaps the two strides, so A is never copied.
    const kernel_inttype m_stride_a = plain ? row_stride_a : col_stride_a;
    do_gemm(lane_count, batch_count, y_length, 1, x_length, alpha, a, batch_stride_a, k_stride_a, m_stride_a, x,
            batch_stride_x, inc_x, lane_count, beta, y, batch_stride_y, inc_y, lane_count);
    return ZINTU_STATUS_OK;
}

template <class T>
zintu_status gemv_qr(kernel_inttype lane_count, kernel_inttype col_count, kernel_inttype row_count,
                     const T* a, kernel_inttype col_stride_a, kernel_inttype row_stride_a, const T* v,
                     kernel_inttype inc_v, T* w, kernel_inttype inc_w) {
    static_assert(std::is_same_v<T, double>, "the interleaved-batch kernels are double precision");
    // The lane limit is checked before the empty exit, so 65 lanes fail even with no columns.
    if (lane_count > max_lanes) return ZINTU_STATUS_BAD_ARGUMENT;
    if (col_count == 0 || row_count == 0 || lane_count == 0) return ZINTU_STATUS_OK;
    // An even lane count, such as 6, goes to dgemv_qr_neon. An odd count, such as 7, goes to
    // dgemv_qr_any_width.
    if (lane_count % 2 == 0)
        dgemv_qr_neon(lane_count, col_count, row_count, a, row_stride_a, col_stride_a, v, inc_v, w, inc_w);
    else
        dgemv_qr_any_width(lane_count, col_count, row_count, a, row_stride_a, col_stride_a, v, inc_v, w,
                           inc_w);
    return ZINTU_STATUS_OK;
}

// The double instances, declared with the types of the templates above.
template decltype(do_gemm<double>) do_gemm<double>;
// These explicit instances let other units call the templates through the declarations in
// interleave_batch_internal.h.
template decltype(gemv<double>) gemv<double>;
template decltype(gemv_qr<double>) gemv_qr<double>;

}  // namespace zintu::interleave_batch

using namespace zintu::interleave_batch;

extern "C" {

zintu_status zintu_dgemm_interleave_batch(int lane_count, int batch_count, char trans_a, char trans_b,
                                          int m, int n, int k, double alpha, const double* a,
                                          int batch_stride_a, int row_stride_a, int col_stride_a,
                                          const double* b, int batch_stride_b, int row_stride_b,
                                          int col_stride_b, double beta, double* c,
                                          int batch_stride_c, int row_stride_c,
                                          int col_stride_c) noexcept {
    // A result of 0 from c_to_trans marks a letter it does not accept. Both letters are checked
    // before the sizes, so a bad letter fails even for an empty product.
    const zintu::zintu_trans code_a = zintu::c_to_trans(trans_a);
    if (code_a == 0) return ZINTU_STATUS_BAD_ARGUMENT;
    const zintu::zintu_trans code_b = zintu::c_to_trans(trans_b);
    if (code_b == 0) return ZINTU_STATUS_BAD_ARGUMENT;
    if (lane_count < 0 || batch_count < 0 || m < 0 || n < 0 || k < 0) return ZINTU_STATUS_BAD_ARGUMENT;
    // The lane limit is checked before the empty exit below, so more than 64 lanes fail even when
    // nothing is computed.
    if (lane_count > max_lanes) return ZINTU_STATUS_BAD_ARGUMENT;
    if (lane_count == 0 || batch_count == 0 || m == 0 || n == 0) return ZINTU_STATUS_OK;
    // C's strides are checked only once it will be written. A and B follow only when k > 0.
    if (any_below(lane_count, {batch_stride_c, row_stride_c, col_stride_c})) return ZINTU_STATUS_BAD_ARGUMENT;
    // With k = 0 neither A nor B is read, and their strides (k*lane_count in a row-major A) may be 0.
    if (k > 0 && any_below(lane_count, {batch_stride_a, batch_stride_b, row_stride_a, row_stride_b, col_stride_a,
                                        col_stride_b}))
        return ZINTU_STATUS_BAD_ARGUMENT;
    if (c == nullptr) return ZINTU_STATUS_BAD_ARGUMENT;

    // Each operand as seen by the kernel: the stride along the depth and the one along the output.
    const bool plain_a = code_a == zintu::ZINTU_NOTRANS;
    const bool plain_b = code_b == zintu::ZINTU_NOTRANS;
    // Under NOTRANS, A is m by k: the depth runs along its columns and the output along its rows.
    // B is k by n: the depth runs along its rows and the output along its columns. A transpose
    // letter swaps each pair.
    const kernel_inttype k_stride_a = plain_a ? col_stride_a : row_stride_a;
    const kernel_inttype m_stride_a = plain_a ? row_stride_a : col_stride_a;
    const kernel_inttype k_stride_b = plain_b ? row_stride_b : col_stride_b;
    const kernel_inttype n_stride_b = plain_b ? col_stride_b : row_stride_b;

    // When beta is exactly 0, C is cleared first. do_gemm still runs when k = 0, with A and B
    // unread.
    if (beta == 0.0) zero_lanes<double>(lane_count, batch_count, m, n, c, batch_stride_c, row_stride_c, col_stride_c);
    do_gemm<double>(lane_count, batch_count, m, n, k, alpha, a, batch_stride_a, k_stride_a, m_stride_a, b,
                    batch_stride_b, k_stride_b, n_stride_b, beta, c, batch_stride_c, row_stride_c,
                    col_stride_c);
    return ZINTU_STATUS_OK;
}

zintu_status zintu_dgemv_interleave_batch(int lane_count, int batch_count, char trans, int m, int n,
                                          double alpha, const double* a, int batch_stride_a,
                                          int row_stride_a, int col_stride_a, const double* x,
                                          int batch_stride_x, int inc_x, double beta, double* y,
                                          int batch_stride_y, int inc_y) noexcept {
    const zintu::zintu_trans code = zintu::c_to_trans(trans);
    if (code == 0) return ZINTU_STATUS_BAD_ARGUMENT;
    if (lane_count < 0 || batch_count < 0 || m < 0 || n < 0) return ZINTU_STATUS_BAD_ARGUMENT;
    // Empty sizes return here, before gemv checks the strides, the lane limit or y.
    if (m == 0 || n == 0) return ZINTU_STATUS_OK;
    return gemv<double>(lane_count, batch_count, code, m, n, alpha, a, batch_stride_a, row_stride_a,
                        col_stride_a, x, batch_stride_x, inc_x, beta, y, batch_stride_y, inc_y);
}

}
