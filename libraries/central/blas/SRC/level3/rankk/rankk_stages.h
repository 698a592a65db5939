// The triangle stages of the packed pipeline, for outputs of which one triangle is stored (the
// rank-k updates SYRK, SYR2K, HERK and the triangular multiply GEMMT):
//   crop              trims a block and both operands to the rows and columns that hold at least
//                     one stored element, widened to the row and column granules
//   partial_separate  sends the part of a block wholly inside the triangle to kernel_exec on C
//                     and the part the diagonal crosses to c_copy (staged, kernel_exec.h)
// and the packers of a conjugated operand (conj_matrix), element by element.
//
// The rank-k pipeline, from the outside in:
//   resident<B> (kc x nc) -> pack<B> -> crop -> resident<A> (kc x mc) -> crop -> pack<A>
//   -> partial_separate -> kernel_exec | c_copy
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>

#include "level3/frame/gemm_packing.h"
#include "level3/frame/gemm_pipeline.h"
#include "codes.h"
#include "level3/frame/kernel_exec.h"
#include "views/structured_views.h"

namespace zintu::clag {

namespace detail {

// Rows of column j of a triangle view that are stored, diagonal included: [first, end).
struct row_range {
    std::int64_t first, end;
};
template <class V>
[[gnu::always_inline]] inline row_range stored_rows(const V& c, std::int64_t j) {
    const std::int64_t d = c.col_offset + j - c.row_offset;  // local row of the diagonal
    if (c.triangle == lower_triangle) return {std::min(std::max<std::int64_t>(d, 0), c.rows), c.rows};
    return {0, std::min(std::max<std::int64_t>(d + 1, 0), c.rows)};
}

// cols columns of m contiguous elements from src (columns lds apart) to dst (ldd apart), through
// the real copy kernel (a complex column is 2m reals).
template <class T>
void copy_columns(const T* src, std::int64_t lds, T* dst, std::int64_t ldd, std::int64_t m, std::int64_t cols) {
    if constexpr (is_complex_v<T>) {
        using R = typename T::value_type;
        ::gecpy<R>(2 * m, cols, reinterpret_cast<const R*>(src), 2 * lds, reinterpret_cast<R*>(dst), 2 * ldd);
    } else {
        ::gecpy<T>(m, cols, src, lds, dst, ldd);
    }
}

// A stored element as the stages read it: a Hermitian diagonal element with imaginary part 0.
template <class V, class T>
T read_stored(const V& c, const T& e, std::int64_t i, std::int64_t j) {
    if constexpr (view_kind<V>::hermitian)
        if (c.row_offset + i == c.col_offset + j) return T(e.real(), 0);
    return e;
}

// The scalar as the kernel of element type T takes it (real alpha and beta of a Hermitian output
// become (x, 0)).
template <class T, class S>
T kernel_scalar(S x) {
    return T(x);
}

// Every stored element of the view := beta * element (beta 0: := 0 without reading it).
template <class V, class S>
void apply_beta_on_triangle(const V& c, S beta) {
    using T = typename V::element_type;
    const T b = kernel_scalar<T>(beta);
    const bool zero = is_zero(b);
    for (std::int64_t j = 0; j < c.cols; ++j) {
        const row_range r = stored_rows(c, j);
        for (std::int64_t i = r.first; i < r.end; ++i) {
            T& e = c.data[i * c.row_stride + j * c.col_stride];
            if (zero) e = T(0);
            else if constexpr (is_complex_v<T>) e = zintu::complex_product(b, read_stored(c, e, i, j));
            else e = b * e;
        }
    }
}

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

// kernel_exec and c_copy on a triangle view (declared in kernel_exec.h). kernel_exec takes blocks
// wholly inside the stored triangle and zeroes or scales stored elements only. c_copy computes a
// block that the diagonal crosses in its staging buffer and copies back the stored elements; the
// buffer is always filled in full before the kernel or a beta pass reads it (cleared for beta 0 on
// the first contribution, else the stored elements copied in and every other element zero). A
// Hermitian output reads its diagonal with imaginary part 0 and passes its real alpha and beta to
// the kernel as (alpha, 0) and (beta, 0).
template <class Kernel>
template <class PA, class PB, triangle_view CV, class S>
void kernel_exec<Kernel>::operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const {
    using T = typename CV::element_type;
    T beta_used = T(1);
    if (pos.first_contribution()) {
        if (is_zero(beta)) {
            detail::apply_beta_on_triangle(c, beta);
        } else {
            if (!kernel_applies_beta) detail::apply_beta_on_triangle(c, beta);
            beta_used = detail::kernel_scalar<T>(beta);
        }
    }
    kernel(a.data, b.data, c.data, a.depth, c.rows, c.cols, c.col_stride, detail::kernel_scalar<T>(alpha),
           beta_used);
}

template <class T, class Exec>
template <class PA, class PB, triangle_view CV, class S>
void c_copy<T, Exec>::operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const {
    const std::int64_t m = c.rows, n = c.cols, r = c.row_offset, co = c.col_offset;
    const std::int64_t e = view_kind<CV>::hermitian ? 1 : 0;  // strict triangle
    const bool lower = c.triangle == lower_triangle;
    const bool inside = lower ? co + n - 1 + e <= r : r + m - 1 + e <= co;
    if (inside && c.row_stride == 1) return exec(a, b, c, pos, alpha, beta);

    T* const buf = staging.data;
    const bool first = pos.first_contribution();
    // Columns [full_begin, full_end) are stored in every row of the block (without a Hermitian
    // diagonal element): they move as one rectangle; the others element by element.
    const std::int64_t d0 = co - r;  // column offset of the diagonal in row 0's terms
    const std::int64_t full_begin = c.triangle == lower_triangle ? 0 : std::clamp<std::int64_t>(m - 1 - d0 + e, 0, n);
    const std::int64_t full_end = c.triangle == lower_triangle ? std::clamp<std::int64_t>(1 - d0 - e, 0, n) : n;
    const bool rect = c.row_stride == 1 && full_begin < full_end;
    const auto ragged = [&](auto&& column) {
        for (std::int64_t j = 0; j < n; ++j)
            if (!rect || j < full_begin || j >= full_end) column(j, detail::stored_rows(c, j));
    };
    T beta_used = T(1);
    if (first && is_zero(beta)) {
        if constexpr (is_complex_v<T>) std::fill(buf, buf + m * n, T(0));
        else ::geset<T>(T(0), m, n, buf, m);
    } else {
        // Stored elements in, every other element of the block zero.
        if (rect) detail::copy_columns(c.data + full_begin * c.col_stride, c.col_stride, buf + full_begin * m, m, m,
                                       full_end - full_begin);
        ragged([&](std::int64_t j, detail::row_range rr) {
            T* col = buf + j * m;
            for (std::int64_t i = 0; i < rr.first; ++i) col[i] = T(0);
            for (std::int64_t i = rr.first; i < rr.end; ++i)
                col[i] = detail::read_stored(c, c.data[i * c.row_stride + j * c.col_stride], i, j);
            for (std::int64_t i = rr.end; i < m; ++i) col[i] = T(0);
        });
        if (first) {
            beta_used = detail::kernel_scalar<T>(beta);
            if (!exec.kernel_applies_beta) {
                if constexpr (is_complex_v<T>) zintu::scale_contiguous(buf, m * n, beta_used);
                else ::gescal_out_of_place<T>(beta_used, m, n, buf, m, buf, m);
            }
        }
    }
    // The kernel runs per group of packed A rows (mr x A group), over the columns that hold stored
    // elements of those rows (for upper blocks from a whole group of packed B columns on): the
    // corner beyond the diagonal is neither stored nor computed.
    const std::int64_t rg = a.panel_width * a_group, cg = b.panel_width * b_group;
    for (std::int64_t i0 = 0; i0 < m; i0 += rg) {
        const std::int64_t mi = std::min(rg, m - i0);
        const std::int64_t c0 = lower ? 0 : std::clamp<std::int64_t>(r + i0 - co, 0, n) / cg * cg;
        const std::int64_t c1 = lower ? std::clamp<std::int64_t>(r + i0 + mi - co, 0, n) : n;
        if (c0 >= c1) continue;
        exec.kernel(a.data + (i0 / a.panel_width) * a.panel_size, b.data + (c0 / b.panel_width) * b.panel_size,
                    buf + i0 + c0 * m, a.depth, mi, c1 - c0, m, detail::kernel_scalar<T>(alpha), beta_used);
    }
    if (rect) detail::copy_columns(buf + full_begin * m, m, c.data + full_begin * c.col_stride, c.col_stride, m,
                                   full_end - full_begin);
    ragged([&](std::int64_t j, detail::row_range rr) {
        for (std::int64_t i = rr.first; i < rr.end; ++i) c.data[i * c.row_stride + j * c.col_stride] = buf[i + j * m];
    });
}

// Packers of a conjugated source: depth steps beyond the source and lanes beyond its columns are
// zero.
template <class S, class T>
void neon_interleave::operator()(const conj_matrix<matrix_base<S>>& src, interleaved_matrix<T>& dst) const {
    const std::int64_t W = dst.panel_width;
    for (std::int64_t j = 0; j < dst.width; ++j) {
        T* lane = dst.data + (j / W) * dst.panel_size + j % W;
        std::int64_t p = 0;
        if (j < src.cols)
            for (; p < src.rows; ++p) lane[p * W] = src(p, j);
        for (; p < dst.depth; ++p) lane[p * W] = T(0);
    }
}

template <class S, class T>
void neon_interleave_split_complex::operator()(const conj_matrix<matrix_base<S>>& src,
                                               split_complex_matrix<T>& dst) const {
    using R = typename T::value_type;
    const std::int64_t W = dst.panel_width;
    R* const base = reinterpret_cast<R*>(dst.data);
    for (std::int64_t j = 0; j < dst.width; ++j) {
        R* lane = base + (j / W) * 2 * dst.panel_size + j % W;
        const std::int64_t rows = j < src.cols ? std::min(src.rows, dst.depth) : 0;
        std::int64_t p = 0;
        for (; p < rows; ++p) {
            const T v = src(p, j);
            lane[2 * p * W] = v.real();
            lane[2 * p * W + W] = v.imag();
        }
        for (; p < dst.depth; ++p) lane[2 * p * W] = lane[2 * p * W + W] = R(0);
    }
}

}  // namespace zintu::clag
