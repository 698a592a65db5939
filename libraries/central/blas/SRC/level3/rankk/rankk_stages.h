// The triangle stages of the rank-k pipeline, for outputs of which one triangle is stored (the
// rank-k updates SYRK, SYR2K, HERK and the triangular multiply GEMMT):
//   crop              trims a block and both operands to the rows and columns that hold at least
//                     one stored element, widened to the row and column granules
//   partial_separate  sends the part of a block wholly inside the triangle to kernel_exec on C
//                     and the part the diagonal crosses to c_copy (staged)
// kernel_exec and c_copy take triangle views in their forms of kernel_exec.h; HERK's conjugated
// operand is packed by the interleavers' conj_matrix forms (gemm_packing.h).
//
// The rank-k pipeline, from the outside in:
//   resident<B> (kc x nc) -> pack<B> -> crop -> resident<A> (kc x mc) -> crop -> pack<A>
//   -> partial_separate -> kernel_exec | c_copy
#pragma once
#include <algorithm>
#include <cstdint>

#include "codes.h"
#include "level3/frame/gemm_packing.h"
#include "level3/frame/gemm_pipeline.h"
#include "level3/frame/kernel_exec.h"
#include "views/structured_views.h"

namespace zintu::clag {

namespace detail {

inline std::int64_t clamp_to(std::int64_t x, std::int64_t hi) { return std::min(std::max<std::int64_t>(x, 0), hi); }

template <class P>
concept packed_operand = requires(const P& p) { p.panel_size; };

}  // namespace detail

// Kept rows [rb, re) and columns [cb, ce) of a block of a triangle view, before widening.
struct crop_ranges {
    std::int64_t rb, re, cb, ce;
};

// The exact ranges of an m by n block at (ro, co) of the whole output: the rows and the columns
// that hold at least one stored element (diagonal included).
inline crop_ranges triangle_ranges(std::int64_t m, std::int64_t n, std::int64_t ro, std::int64_t co,
                                   std::int32_t triangle) {
    using detail::clamp_to;
    if (triangle == lower_triangle)
        return {std::min(clamp_to(co - ro, m), std::max<std::int64_t>(n - 1 + co - ro, 0)), m, 0,
                std::max(clamp_to(ro - co + 1, n), std::min(m + ro - co, n))};
    return {0, std::max(clamp_to(co - ro + 1, m), std::min(n + co - ro, m)),
            std::min(clamp_to(ro - co, n), std::max<std::int64_t>(m - 1 + ro - co, 0)), n};
}

// [b, e) widened outward to multiples of g counted from 0, the end capped at limit.
inline void widen(std::int64_t& b, std::int64_t& e, std::int64_t g, std::int64_t limit) {
    b = std::max<std::int64_t>(b - b % g, 0);
    e = std::min(roundup(e, g), limit);
}

template <class Next>
struct crop {
    std::int64_t row_granule;
    std::int64_t column_granule;  // in panels of a packed right operand, else in columns
    Next next;

    template <class L, class R, class CV, class... S>
    void operator()(const L& left, const R& right, CV& c, compute_position pos, S... scalars) {
        const std::int64_t m = c.rows, n = c.cols;
        crop_ranges k = triangle_ranges(m, n, c.row_offset, c.col_offset, c.triangle);
        std::int64_t gc = column_granule;
        if constexpr (detail::packed_operand<R>) gc *= right.panel_width;
        widen(k.rb, k.re, row_granule, m);
        widen(k.cb, k.ce, gc, n);
        const std::int64_t rows = std::max<std::int64_t>(k.re - k.rb, 0), cols = std::max<std::int64_t>(k.ce - k.cb, 0);
        if (k.rb == 0 && k.cb == 0 && rows == m && cols == n) return next(left, right, c, pos, scalars...);

        L l = left.block(0, k.rb, left.rows, rows);
        R r;
        if constexpr (detail::packed_operand<R>) r = packed_window(right, k.cb, cols);
        else r = right.block(0, k.cb, right.rows, cols);
        CV cc = c.block(k.rb, k.cb, rows, cols);
        next(l, r, cc, pos.advanced(k.rb, k.cb, 0), scalars...);
    }
};

template <class Next>
crop<Next> make_crop(std::int64_t row_granule, std::int64_t column_granule, Next next) {
    return {row_granule, column_granule, next};
}

// Splits a block of a triangle view (with its packed A and B) into the part that the diagonal
// crosses, staged through Edge (c_copy), and the part wholly inside the triangle, computed on C
// by Full (kernel_exec). Lower blocks split by rows, upper blocks by columns, at a whole packed
// group so that the direct part is a suffix of the packed operand.
template <class Full, class Edge>
struct partial_separate {
    std::int64_t a_group;
    std::int64_t b_group;
    Full full;
    Edge edge;

    template <class PA, class PB, class CV, class S>
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) {
        using detail::clamp_to;
        const std::int64_t m = c.rows, n = c.cols, r = c.row_offset, co = c.col_offset;
        const std::int64_t e = view_kind<CV>::hermitian ? 1 : 0;
        const bool lower = c.triangle == lower_triangle;
        // Leading rows (lower) or columns (upper) wholly outside, and those not wholly inside.
        const std::int64_t outside = lower ? clamp_to(co - r + e, m) : clamp_to(r - co + e, n);
        const std::int64_t boundary = lower ? clamp_to(co + n - 1 - r + e, m) : clamp_to(r + m - 1 - co + e, n);
        if (boundary == 0) return full(a, b, c, pos, alpha, beta);
        if (outside == 0) return edge(a, b, c, pos, alpha, beta);
        if (lower) {
            const std::int64_t s = std::min(roundup(boundary, a.panel_width * a_group), a.width), t = std::min(s, m);
            CV head = c.block(0, 0, t, n);
            edge(packed_window(a, 0, s), b, head, pos, alpha, beta);
            if (t < m) {
                CV tail = c.block(t, 0, m - t, n);
                full(packed_window(a, s, m - s), b, tail, pos, alpha, beta);
            }
        } else {
            const std::int64_t s = std::min(roundup(boundary, b.panel_width * b_group), b.width), t = std::min(s, n);
            CV head = c.block(0, 0, m, t);
            edge(a, packed_window(b, 0, s), head, pos, alpha, beta);
            if (t < n) {
                CV tail = c.block(0, t, m, n - t);
                full(a, packed_window(b, s, n - s), tail, pos, alpha, beta);
            }
        }
    }
};

template <class Full, class Edge>
partial_separate<Full, Edge> make_partial_separate(std::int64_t a_group, std::int64_t b_group, Full full, Edge edge) {
    return {a_group, b_group, full, edge};
}

}  // namespace zintu::clag
