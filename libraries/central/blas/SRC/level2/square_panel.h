// The square panel: one strip of a triangular, symmetric or Hermitian matrix-vector product, run
// by TRMV (column strips) and by SYMV and HEMV (row strips); the stages that SYMV and HEMV put
// behind it are in panel_stages.h.
//
// A panel multiplies by the transpose of the view it is given: output j (one per view column)
// receives the sum over i of view element (i, j) times input i (one per view row). The strip is
// split into the square diagonal block where the matrix diagonal crosses it, handled by a
// diagonal operation D with level-1 kernels, and the rectangle on the stored side of the block,
// handed in one piece to a rectangle operation R (GEMV for the triangular product). The part of
// the strip on the unstored side is not visited.
//
//   mode 0 (panel_row_strip): the block is a square of the strip's row count at the columns
//                         where the diagonal crosses; the rectangle lies beside it (SYMV, HEMV).
//   mode 2 (panel_column_strip): the block is a square of the strip's column count at the rows
//                         where the diagonal crosses; the rectangle lies above or below it (TRMV).
//
// Diagonal operations:
//   trmv_vector_split<dot_exec<T>>  dot form: one DOT per block column, walking the view's row
//                                   stride; uses the caller's beta in every column.
//   mv_reflect<axpby_exec<T>, Q>    axpby form: one AXPBY per block row, walking the column
//                                   stride, then Q on the row's mirrored part (no_op, or a
//                                   dot_exec for symmetric and Hermitian views); the caller's beta
//                                   goes to the first write of each output, and only when the
//                                   position marks this call as the first contribution.
// Rectangle operation: op_gemv (one GEMV call, or element loops for views without a unit stride).
// Every operation is called as op(view, input view, output view, position, alpha, beta).
//
// Every scalar step follows one rule: y := beta*y + t is one fused multiply-add onto the separately
// formed t for real types, and a complex product plus a part-wise sum for complex ones; a scalar
// factor of exactly (1, 0) leaves the other factor as it is (scalar_product), so a complex (inf, 0)
// keeps its zero partner. A zero beta multiplies the old output like any other: TRMV, whose
// output still holds the old x, clears its infinite elements first.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <type_traits>

#include "codes.h"
#include "element_traits.h"
#include "views/clag_matrix.h"
#include "views/clag_structured.h"
#include "views/structured_views.h"
#include "level1/dot.h"
#include "level1/level1_frame.h"
#include "zintu/forwarders.h"
#include "zintu/level1.h"

namespace zintu::clag {

// ---- Views with a structure -------------------------------------------------------------------
// The panel's matrix is a triangular_matrix or conj_triangular_matrix (structured_views.h), a
// symmetric_matrix or hermitian_matrix (clag_structured.h), cut by sub_view (clag_matrix.h); the
// triangle and diagonal codes are those of codes.h.

// Element (i, j) of a view as stored (no structure applied).
template <class V>
auto& stored(const V& v, std::int64_t i, std::int64_t j) {
    return v.data[i * v.row_stride + j * v.col_stride];
}

// Element (i, j) of a structured view by its whole position: for triangular views 1 on a unit
// diagonal, the stored value inside the stored triangle and 0 outside it; for symmetric and
// Hermitian views the mirrored element outside it (conjugated, and real diagonals, for Hermitian).
template <class M>
auto element(const M& v, std::int64_t i, std::int64_t j) {
    using T = std::remove_const_t<std::remove_reference_t<decltype(*v.data)>>;
    using K = view_kind<M>;
    const std::int64_t I = v.row_offset + i, J = v.col_offset + j;
    const bool inside = v.triangle == lower_triangle ? I > J : I < J;
    if constexpr (K::triangular) {
        if (I == J) return v.diagonal_code == unit_diagonal ? T(1) : conj_if(stored(v, i, j), K::conjugated);
        return inside ? conj_if(stored(v, i, j), K::conjugated) : T(0);
    } else {
        if (I == J) {
            if constexpr (K::hermitian) return T(std::real(stored(v, i, j)));
            else return stored(v, i, j);
        }
        if (inside) return stored(v, i, j);
        return conj_if(v.origin[J * v.row_stride + I * v.col_stride], K::hermitian);
    }
}

// ---- Scalar steps -----------------------------------------------------------------------------

namespace exp {

// ---- Kernel holders ---------------------------------------------------------------------------

// One DOT kernel: sum of a[k*inca]*b[k*incb] (a conjugated by the conjugating kernels).
template <class T>
struct dot_exec {
    dot_kernel_t<T>* kernel;

    T operator()(std::int64_t n, const T* a, const T* b, std::int64_t inca, std::int64_t incb) const {
        return kernel(n, a, b, inca, incb);
    }
};

// One AXPBY kernel, y := alpha*x + beta*y, called for every row, whatever its beta.
template <class T>
struct axpby_exec {
    axpby_kernel_t<T>* kernel;

    void operator()(std::int64_t n, T alpha, const T* x, T beta, T* y, std::int64_t incx, std::int64_t incy) const {
        kernel(n, alpha, x, beta, y, incx, incy);
    }
};

}  // namespace exp

// The empty operation.
struct no_op {
    template <class... A>
    void operator()(const A&...) const {}
};

namespace exp {

// ---- Diagonal operations ----------------------------------------------------------------------
// Applied to the square block B (order n), its input segment X (n elements) and output segment Y.

// Dot form: output j := beta*output j + alpha*(column j of B's stored part) . X, columns in
// increasing order; a unit diagonal is applied on its own before the DOT of the strict part.
template <class E>
struct trmv_vector_split {
    E dot;

    template <class M, class X, class Y, class T>
    void operator()(const M& B, const X& x, const Y& y, compute_position, T alpha, T beta) const {
        const std::int64_t n = B.cols, rs = B.row_stride, xs = x.row_stride, ys = y.row_stride;
        bool unit = false;
        if constexpr (view_kind<M>::triangular) unit = B.diagonal_code == unit_diagonal;
        const bool upper = B.triangle == upper_triangle;
        for (std::int64_t j = 0; j < n; ++j) {
            T& out = y.data[j * ys];
            if (unit) {
                out = update(beta, out, scalar_product(alpha, x.data[j * xs]));
                const std::int64_t len = upper ? j : n - 1 - j;
                if (len > 0) {
                    const T r = upper ? dot(len, &stored(B, 0, j), x.data, rs, xs)
                                      : dot(len, &stored(B, j + 1, j), x.data + (j + 1) * xs, rs, xs);
                    out = accumulate(out, alpha, r);
                }
            } else {
                const T r = upper ? dot(j + 1, &stored(B, 0, j), x.data, rs, xs)
                                  : dot(n - j, &stored(B, j, j), x.data + j * xs, rs, xs);
                out = update(beta, out, scalar_product(alpha, r));
            }
        }
    }
};

// Axpby form: for each block row k (increasing for triangle code 2, decreasing for code 1, so the
// first row visited spans the block), output segment of row k's stored part += alpha*x_k*row k;
// then Q adds the row's mirrored part to output k (no_op, or a dot_exec: alpha*(row k's strict
// stored part) . X). A unit diagonal (triangular views) and the real diagonal of a Hermitian view
// are applied on their own. The first write of each output takes the caller's beta when the
// position is the first contribution, 1 otherwise.
template <class S, class Q>
struct mv_reflect {
    S axpby;
    Q mirror;

    template <class M, class X, class Y, class T>
    void operator()(const M& B, const X& x, const Y& y, compute_position position, T alpha, T beta) const {
        using K = view_kind<M>;
        const std::int64_t n = B.rows, cs = B.col_stride, xs = x.row_stride, ys = y.row_stride;
        bool own_diagonal = K::hermitian;
        if constexpr (K::triangular) own_diagonal = B.diagonal_code == unit_diagonal;
        const bool upper = B.triangle == upper_triangle;
        T b = position.first_contribution() ? beta : T(1);
        for (std::int64_t step = 0; step < n; ++step) {
            const std::int64_t k = upper ? step : n - 1 - step;
            const T xk = x.data[k * xs];
            T& out = y.data[k * ys];
            if (own_diagonal) {
                if constexpr (K::hermitian) {
                    const T d = blas1::mul(T(std::real(stored(B, k, k))), alpha);
                    out = update(b, out, blas1::mul(d, xk));
                } else {
                    out = update(b, out, scalar_product(alpha, xk));
                }
            }
            const std::int64_t j0 = upper ? (own_diagonal ? k + 1 : k) : 0;
            const std::int64_t len = upper ? n - j0 : (own_diagonal ? k : k + 1);
            if (len > 0) axpby(len, scalar_product(alpha, xk), &stored(B, k, j0), b, y.data + j0 * ys, cs, ys);
            b = T(1);
            if constexpr (!std::is_same_v<Q, no_op>) {
                const std::int64_t mlen = upper ? n - 1 - k : k;
                if (mlen > 0) {
                    const T r = upper ? mirror(mlen, &stored(B, k, k + 1), x.data + (k + 1) * xs, cs, xs)
                                      : mirror(mlen, &stored(B, k, 0), x.data, cs, xs);
                    out = accumulate(out, alpha, r);
                }
            }
        }
    }
};

}  // namespace exp

// ---- Rectangle operation ----------------------------------------------------------------------

// Y' := beta'*Y' + alpha*Q^T*X' (conjugate transpose for conjugated triangular and Hermitian
// views on the transposed route), beta' the caller's beta on the first contribution, else 1.
// Row stride 1: GEMV "T"/"C" on Q's columns; column stride 1: GEMV "N" on Q's storage read as its
// transpose; neither: element loops over the structured elements.
struct op_gemv {
    template <class M, class X, class Y, class T>
    void operator()(const M& q, const X& x, const Y& y, compute_position position, T alpha, T beta) const {
        const std::int64_t nq = q.rows, nc = q.cols, xs = x.row_stride, ys = y.row_stride;
        if (nq <= 0 || nc <= 0) return;
        const T scale = position.first_contribution() ? beta : T(1);
        const T* xlow = blas1::lowest_address(x.data, nq, xs);
        T* ylow = blas1::lowest_address(y.data, nc, ys);
        const int incx = static_cast<int>(xs), incy = static_cast<int>(ys);
        if (q.row_stride == 1 || q.col_stride == 1) {
            const bool transposed = q.row_stride == 1;
            constexpr bool conj = view_kind<M>::conjugated || view_kind<M>::hermitian;
            const char* letter = !transposed ? "N" : conj ? "C" : "T";
            const int m = static_cast<int>(transposed ? nq : nc), n = static_cast<int>(transposed ? nc : nq);
            const int ld = static_cast<int>(transposed ? q.col_stride : q.row_stride);
            ::gemv<T>(letter, &m, &n, &alpha, q.data, &ld, xlow, &incx, &scale, ylow, &incy);
            return;
        }
        if (is_zero(scale)) blas1::clear_vector(y.data, nc, ys);
        for (std::int64_t j = 0; j < nc; ++j) {
            T t(0);
            for (std::int64_t i = 0; i < nq; ++i) t = blas1::mul_add(element(q, i, j), x.data[i * xs], t);
            T& out = y.data[j * ys];
            out = update(scale, out, scalar_product(alpha, t));
        }
    }
};

namespace exp {

// ---- The panel ----------------------------------------------------------------------------------

template <class D, class R>
struct symv_square_panel {
    std::uint8_t mode;  // panel_row_strip, panel_column_strip; anything else: no effect
    D diagonal;
    R rectangle;

    // M: the strip (triangular, conjugated triangular, symmetric or Hermitian view); X: input
    // (one element per view row); Y: output (one element per view column); the matrix diagonal
    // crosses the strip completely, and Y overlaps neither X nor M.
    template <class M, class X, class Y, class T>
    void operator()(const M& m, const X& x, const Y& y, compute_position position, T alpha, T beta) const {
        const std::int64_t rows = m.rows, cols = m.cols;
        const bool upper = m.triangle == upper_triangle;
        if (mode == panel_row_strip) {
            const std::int64_t t = m.row_offset - m.col_offset;
            const std::int64_t d = upper ? std::min(std::max<std::int64_t>(t, 0), cols)
                                         : std::max(std::min(t + 1, cols), std::int64_t(0)) - 1;
            diagonal(sub_view(m, 0, d, rows, rows), x, sub_view(y, d, 0, rows, 1), position, alpha, beta);
            const std::int64_t c0 = upper ? d + rows : 0, nc = upper ? cols - (d + rows) : d;
            if (rows == 0 || nc <= 0) return;
            rectangle(sub_view(m, 0, c0, rows, nc), x, sub_view(y, c0, 0, nc, 1), position, alpha, beta);
        } else if (mode == panel_column_strip) {
            const std::int64_t t = m.col_offset - m.row_offset;
            const std::int64_t s = upper ? std::max(std::min(t + 1, rows), std::int64_t(0)) - 1
                                         : std::min(std::max<std::int64_t>(t, 0), rows);
            diagonal(sub_view(m, s, 0, cols, cols), sub_view(x, s, 0, cols, 1), y, position, alpha, beta);
            const std::int64_t r0 = upper ? 0 : s + cols, nr = upper ? s : rows - (s + cols);
            if (cols == 0 || nr <= 0) return;
            compute_position later = position;
            later.product += 1;
            rectangle(sub_view(m, r0, 0, nr, cols), sub_view(x, r0, 0, nr, 1), y, later, alpha, beta);
        }
    }
};

}  // namespace exp
}  // namespace zintu::clag
