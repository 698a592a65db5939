// The kernel call stage and the C staging stage of the packed drivers (gemm_drivers.h,
// gemm_large.h) and of the rank-k driver, with the block set, scale and copy helpers that the
// chains' set-or-scale step and the direct GEMM use too.
//
// kernel_exec calls the micro-kernel on one packed A block, one packed B block and one C block
// (row stride 1) and owns beta: the caller's beta reaches each element of C exactly once, with the
// block's first contribution (position words 2 and 3 both 0). There a beta of 0 first sets the
// block to beta itself (NaN and infinity in C are dropped) and the kernel gets beta 1; a kernel
// that applies beta gets the caller's beta; for one that does not (the complex kernels), the block
// is multiplied by beta first. Every later contribution runs with beta 1.
//
// c_copy hands a C block with row stride 1 straight to kernel_exec; any other block is copied into
// its staging part of the arena (column-major, leading dimension = its rows), computed there and
// copied back. A C block of another element type than the kernel's (half data on a
// single-precision kernel) is always staged: widened on the way in, with alpha and beta, and
// rounded back (current rounding mode) on the way out.
//
// On an output of which one triangle is stored (symmetric, Hermitian, triangular: views with a
// triangle code, as the rank-k driver hands them) both stages touch the stored triangle only;
// those forms follow the general ones at the end.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <type_traits>

#include "codes.h"
#include "complex_product.h"
#include "views/clag_matrix.h"
#include "views/structured_views.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

namespace detail {

// Every element of the view := value (bit for bit, -0.0 included).
template <class V, class T = typename V::element_type>
void set_block(const V& c, T value) {
    const std::int64_t r = c.rows, n = c.cols, rs = c.row_stride, cs = c.col_stride;
    if constexpr (!is_complex_v<T>) {
        if (rs == 1) return ::geset<T>(value, r, n, c.data, cs);
        if (cs == 1) return ::geset<T>(value, n, r, c.data, rs);
    }
    for (std::int64_t j = 0; j < n; ++j) {
        T* col = c.data + j * cs;
        if (rs == 1)
            for (std::int64_t i = 0; i < r; ++i) col[i] = value;
        else
            for (std::int64_t i = 0; i < r; ++i) col[i * rs] = value;
    }
}

// Every element of the view := beta * element.
template <class V, class T = typename V::element_type>
void scale_block(const V& c, T beta) {
    const std::int64_t r = c.rows, n = c.cols, rs = c.row_stride, cs = c.col_stride;
    if (r <= 0 || n <= 0) return;
    if constexpr (!is_complex_v<T>) {
        if (rs == 1) return ::gescal_out_of_place<T>(beta, r, n, c.data, cs, c.data, cs);
        for (std::int64_t j = 0; j < n; ++j)
            for (std::int64_t i = 0; i < r; ++i) c.data[i * rs + j * cs] *= beta;
    } else {
        for (std::int64_t j = 0; j < n; ++j) {
            if (rs == 1) {
                zintu::scale_contiguous(c.data + j * cs, r, beta);
                continue;
            }
            for (std::int64_t i = 0; i < r; ++i) {
                T& e = c.data[i * rs + j * cs];
                e = zintu::complex_product(beta, e);
            }
        }
    }
}

// dst := src for two views of equal shape (converted to dst's element type when they differ).
template <class SV, class DV, class T = typename DV::element_type>
void copy_block(const SV& src, const DV& dst) {
    const std::int64_t r = src.rows, n = src.cols;
    if constexpr (!is_complex_v<T> && std::is_same_v<std::remove_const_t<typename SV::element_type>, T>) {
        if (src.row_stride == 1 && dst.row_stride == 1)
            return ::gecpy<T>(r, n, src.data, src.col_stride, dst.data, dst.col_stride);
        if (src.col_stride == 1 && dst.col_stride == 1)
            return ::gecpy<T>(n, r, src.data, src.row_stride, dst.data, dst.row_stride);
    }
    for (std::int64_t j = 0; j < n; ++j)
        for (std::int64_t i = 0; i < r; ++i) dst(i, j) = src(i, j);
}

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

}  // namespace detail

// A view with a triangle code: only its stored triangle may be read or written.
template <class V>
concept triangle_view = requires(const V& v) { v.triangle; };

template <class Kernel>
struct kernel_exec {
    Kernel kernel;
    bool kernel_applies_beta;

    template <class PA, class PB, class CV, class T = typename CV::element_type>
        requires(!triangle_view<CV>)
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, std::type_identity_t<T> alpha,
                    std::type_identity_t<T> beta) const {
        T beta_used = T(1);
        if (pos.first_contribution()) {
            if (is_zero(beta)) {
                detail::set_block(c, beta);
            } else {
                if (!kernel_applies_beta) detail::scale_block(c, beta);
                beta_used = beta;
            }
        }
        kernel(a.data, b.data, c.data, a.depth, c.rows, c.cols, c.col_stride, alpha, beta_used);
    }

    // A block of a triangle view that lies wholly inside the stored triangle, row stride 1
    // (below).
    template <class PA, class PB, triangle_view CV, class S>
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const;
};

template <class Kernel>
kernel_exec<Kernel> make_kernel_exec(Kernel kernel, bool kernel_applies_beta) {
    return {kernel, kernel_applies_beta};
}

template <class T, class Exec>
struct c_copy {
    buffer_pool<T> staging;  // room for the largest staged C block
    Exec exec;
    // Packed groups (A, B) that a staged block of a triangle view is computed in: its kernel calls
    // step over whole groups of packed A rows and start at whole groups of packed B columns.
    std::int64_t a_group = 1, b_group = 1;

    template <class PA, class PB, class CV, class S>
        requires(!triangle_view<CV>)
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const {
        if constexpr (std::is_same_v<typename CV::element_type, T>)
            if (c.row_stride == 1) return exec(a, b, c, pos, alpha, beta);
        general_view<T> s = make_general_matrix(staging.data, c.rows, c.cols, 1, c.rows);
        detail::copy_block(c, s);
        exec(a, b, s, pos, T(alpha), T(beta));
        detail::copy_block(s, c);
    }

    // A block of a triangle view; blocks the diagonal crosses are staged (below).
    template <class PA, class PB, triangle_view CV, class S>
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const;
};

// The C staging stage over the kernel call stage exec.
template <class T, class Exec>
c_copy<T, Exec> make_c_copy(buffer_pool<T> staging, Exec exec) {
    return {staging, exec};
}

// kernel_exec and c_copy on a triangle view. kernel_exec takes blocks wholly inside the stored
// triangle and zeroes or scales stored elements only. c_copy computes a block that the diagonal
// crosses in its staging buffer and copies back the stored elements; the buffer is always filled
// in full before the kernel or a beta pass reads it (cleared for beta 0 on the first contribution,
// else the stored elements copied in and every other element zero). A Hermitian output reads its
// diagonal with imaginary part 0 and passes its real alpha and beta to the kernel as (alpha, 0)
// and (beta, 0).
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

}  // namespace zintu::clag
