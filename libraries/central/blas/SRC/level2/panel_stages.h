// The stages that the square panel (square_panel.h) hands its rectangle to in SYMV and HEMV, beside
// the panel they serve; each is called as op(view, input view, output view, position, alpha, beta):
//   sequence<Ops...>             calls each operation in turn with the same arguments;
//   reflect_and_transpose<Op>    calls Op on the block's mirror image across the whole matrix's
//                                diagonal (the stored rectangle read as its transpose);
//   auto_resident<D, Op>         cuts the rectangle into column blocks of about a byte budget, so
//                                that every operation of Op meets a block while it is in cache.
// SYMV and HEMV compose them as auto_resident<rows, sequence<op_gemv,
// reflect_and_transpose<op_gemv>>>: each block goes to GEMV as stored and mirrored.
#pragma once
#include <algorithm>
#include <cstdint>
#include <tuple>

#include "codes.h"
#include "views/clag_matrix.h"

namespace zintu::clag {

enum class which_dimension : int { rows = 0, cols = 1 };

// Calls each operation in turn with the same arguments.
template <class... Ops>
struct sequence {
    std::tuple<Ops...> ops;

    template <class M, class X, class Y, class T>
    void operator()(const M& m, const X& x, const Y& y, compute_position p, T alpha, T beta) const {
        std::apply([&](const auto&... op) { (op(m, x, y, p, alpha, beta), ...); }, ops);
    }
};

// Calls the operation on the block's mirror image across the whole matrix's diagonal (strides,
// offsets, totals and the triangle code exchanged), with x at the block's whole columns as input
// and y at its whole rows as output, both reached through the vector views' origins.
template <class Op>
struct reflect_and_transpose {
    Op op;

    template <class M, class X, class Y, class T>
    void operator()(const M& b, const X& x, const Y& y, compute_position p, T alpha, T beta) const {
        M r = transposed_view(b);
        r.triangle = mirrored_triangle(b.triangle);
        X xi = x;
        xi.data = x.origin + b.col_offset * x.row_stride;
        xi.rows = b.cols;
        xi.row_offset = b.col_offset;
        Y yo = y;
        yo.data = y.origin + b.row_offset * y.row_stride;
        yo.rows = b.rows;
        yo.row_offset = b.row_offset;
        op(r, xi, yo, p, alpha, beta);
    }
};

// Cuts the rectangle (all its rows) into column blocks of ceil(ceil(budget / element size) / rows)
// columns and calls the operation on each, left to right.
template <which_dimension D, class Op>
struct auto_resident {
    static_assert(D == which_dimension::rows, "blocks span the rows");
    std::uint64_t budget;  // bytes
    Op op;

    template <class M, class X, class Y, class T>
    void operator()(const M& m, const X& x, const Y& y, compute_position p, T alpha, T beta) const {
        const std::int64_t h = m.rows, w = m.cols;
        if (h <= 0 || w <= 0) return;
        const std::uint64_t elements = (budget + sizeof(T) - 1) / sizeof(T);
        const auto width = static_cast<std::int64_t>((elements + static_cast<std::uint64_t>(h) - 1) /
                                                     static_cast<std::uint64_t>(h));
        for (std::int64_t c = 0; c < w; c += width) {
            const std::int64_t bw = std::min(width, w - c);
            op(sub_view(m, 0, c, h, bw), x, sub_view(y, c, 0, bw, 1), p, alpha, beta);
        }
    }
};

}  // namespace zintu::clag
