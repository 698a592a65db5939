// The two steps of applying an elementary reflector H = I - tau*v*v^T (v(0) = 1) to interleaved
// matrices: w := A^T v, then A := A - tau*v*w^T. Every lane is independent; the lanes of one
// element are worked side by side in NEON registers.
#include "interleave_batch/interleave_batch_kernels.h"
#include "interleave_batch/lane_block.h"

namespace zintu::interleave_batch {
namespace {

// w(j) := A(0, j) + sum_{i >= 1} v(i)*A(i, j) for W lanes in registers, the row loop unrolled U
// times after the remainder rows.
template <int W, int U>
void gemv_qr_lanes(kernel_inttype col_count, kernel_inttype row_count, const double* a,
                   kernel_inttype row_stride_a, kernel_inttype col_stride_a, const double* v,
                   kernel_inttype inc_v, double* w, kernel_inttype inc_w) {
    // With row_count 0 or 1 the chain takes no steps, so w(j) is row 0 copied as it is; row 0 is
    // read even when row_count is 0.
    const kernel_inttype rows_after_first = row_count > 1 ? row_count - 1 : 0;
    for (kernel_inttype j = 0; j < col_count; ++j) {
        const double* a_col = a + j * col_stride_a;
        // The sum starts from row 0 with no product, because v(0) is taken as 1; entry 0 of v is
        // never loaded.
        lane_block<W> acc = lane_block<W>::load(a_col);
        // Both v and A start at row 1 and step together, one fma per row in increasing i. For
        // example, row_count 7 with U = 4 gives 6 steps: 2 single steps, then one unrolled turn of
        // 4.
        fma_chain<U>(acc, rows_after_first, v + inc_v, inc_v, a_col + row_stride_a, row_stride_a);
        acc.store(w + j * inc_w);
    }
}

// A(0, j) := fma(-tau, w(j), A(0, j)); A(i, j) := fma(-tau, v(i)*w(j), A(i, j)) for i >= 1; W lanes.
template <int W>
void ger_qr_lanes(kernel_inttype row_count, kernel_inttype col_count, const double* tau,
                  const double* v, kernel_inttype inc_v, const double* w, kernel_inttype inc_w,
                  double* a, kernel_inttype row_stride_a, kernel_inttype col_stride_a) {
    using block = lane_block<W>;
    // tau holds one value per lane. It is negated once, which is exact, so fma(-tau, x, a) is a -
    // tau*x with a single rounding.
    block minus_tau = block::load(tau);
    minus_tau.negate();
    for (kernel_inttype j = 0; j < col_count; ++j) {
        const block wj = block::load(w + j * inc_w);
        double* pa = a + j * col_stride_a;
        // Row 0 is updated with w(j) alone, since v(0) is taken as 1.
        block first = block::load(pa);
        first.fma(minus_tau, wj);
        first.store(pa);
        const double* pv = v;
        for (kernel_inttype i = 1; i < row_count; ++i) {
            pa += row_stride_a;
            pv += inc_v;
            block product = block::load(pv);
            // v(i)*w(j) is rounded here before tau enters. Fusing tau*v(i) first instead could
            // change the last bit of A(i, j).
            product.mul(wj);
            block aij = block::load(pa);
            aij.fma(minus_tau, product);
            aij.store(pa);
        }
    }
}

}  // namespace

// This serves every lane count from 1 to 64. Each lane gets fma(v(i), A(i, j), acc) in the same
// row order as gemv_qr_lanes, so a lane's result does not depend on which path ran it.
void dgemv_qr_any_width(kernel_inttype lane_count, kernel_inttype col_count, kernel_inttype row_count,
                        const double* a, kernel_inttype row_stride_a, kernel_inttype col_stride_a,
                        const double* v, kernel_inttype inc_v, double* w, kernel_inttype inc_w) {
    // acc holds the lanes of one column. The header limits lane_count to 64.
    double acc[64];
    for (kernel_inttype j = 0; j < col_count; ++j) {
        const double* pa = a + j * col_stride_a;
        for (kernel_inttype l = 0; l < lane_count; ++l) acc[l] = pa[l];
        const double* pv = v;
        for (kernel_inttype i = 1; i < row_count; ++i) {
            pa += row_stride_a;
            pv += inc_v;
            // fma_lanes works two lanes at a time and handles an odd last lane on its own.
            fma_lanes(acc, lane_count, pv, pa);
        }
        double* pw = w + j * inc_w;
        for (kernel_inttype l = 0; l < lane_count; ++l) pw[l] = acc[l];
    }
}

void dgemv_qr_neon(kernel_inttype lane_count, kernel_inttype col_count, kernel_inttype row_count,
                   const double* a, kernel_inttype row_stride_a, kernel_inttype col_stride_a,
                   const double* v, kernel_inttype inc_v, double* w, kernel_inttype inc_w) {
    // A col_count of zero or less writes nothing; lane_count is not checked.
    if (col_count <= 0) return;
    // Widths 4, 8 and 16 keep their lanes in registers, with the row loop unrolled 4, 4 and 2
    // times. Every other width, width 2 included, goes through the local array.
    switch (lane_count) {
    case 4: gemv_qr_lanes<4, 4>(col_count, row_count, a, row_stride_a, col_stride_a, v, inc_v, w, inc_w); break;
    case 8: gemv_qr_lanes<8, 4>(col_count, row_count, a, row_stride_a, col_stride_a, v, inc_v, w, inc_w); break;
    case 16: gemv_qr_lanes<16, 2>(col_count, row_count, a, row_stride_a, col_stride_a, v, inc_v, w, inc_w); break;
    default: dgemv_qr_any_width(lane_count, col_count, row_count, a, row_stride_a, col_stride_a, v, inc_v, w, inc_w); break;
    }
}

void dger_qr_neon(kernel_inttype lane_count, kernel_inttype row_count, kernel_inttype col_count,
                  const double* tau, const double* v, kernel_inttype inc_v, const double* w,
                  kernel_inttype inc_w, double* a, kernel_inttype row_stride_a,
                  kernel_inttype col_stride_a) {
    if (col_count <= 0) return;
    switch (lane_count) {
    case 2: ger_qr_lanes<2>(row_count, col_count, tau, v, inc_v, w, inc_w, a, row_stride_a, col_stride_a); break;
    case 4: ger_qr_lanes<4>(row_count, col_count, tau, v, inc_v, w, inc_w, a, row_stride_a, col_stride_a); break;
    case 8: ger_qr_lanes<8>(row_count, col_count, tau, v, inc_v, w, inc_w, a, row_stride_a, col_stride_a); break;
    case 16: ger_qr_lanes<16>(row_count, col_count, tau, v, inc_v, w, inc_w, a, row_stride_a, col_stride_a); break;
    default:
        // Other widths run as separate passes over all columns, one per pair of lanes, each with
        // tau, v, w and A offset by l. For example, lane_count 6 runs passes at l = 0, 2 and 4.
        // Only whole pairs are taken, as the header requires an even lane_count.
        for (kernel_inttype l = 0; l + 2 <= lane_count; l += 2)
            ger_qr_lanes<2>(row_count, col_count, tau + l, v + l, inc_v, w + l, inc_w, a + l, row_stride_a,
                            col_stride_a);
        break;
    }
}

}  // namespace zintu::interleave_batch
