// Matrix views, block positions, packed operands and the packing stage of the level-3 drivers;
// the dense view and the sub-view rule are also those of the level-2 square panel, TRMV, TBMV,
// SYMV and HEMV, and of the structured views (clag_structured.h, structured_views.h,
// banded_matrix.h).
//
// A view describes a strided matrix it does not own: element (i, j) at data[i*row_stride +
// j*col_stride]. The drivers hold A as op(A) transposed (k by m), B as op(B) (k by n) and C as
// m by n, so in both operand views the rows run along the depth. Every view type cuts its blocks
// by one rule, sub_view, and is transposed by one, transposed_view.
//
// A packed operand is a row of panels W lanes wide: panel p starts at data + p*panel_size and
// depth step s of a panel keeps its W lanes side by side, so source element (i, j) (i along the
// depth, j along the panels) is at data[(j/W)*panel_size + i*W + j%W]. The split complex form
// stores, per depth step of a panel, the W real parts and then the W imaginary parts.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "element_traits.h"

namespace zintu::clag {

template <class T>
struct matrix_base {
    using element_type = T;

    T* data;                  // element (0, 0) of the view
    T* origin;                // element (0, 0) of the whole matrix
    std::int64_t rows;
    std::int64_t cols;
    std::int64_t row_stride;  // elements from (i, j) to (i + 1, j)
    std::int64_t col_stride;  // elements from (i, j) to (i, j + 1)
    std::int64_t row_offset;  // first row of the view in the whole matrix
    std::int64_t col_offset;
    std::int64_t total_rows;  // size of the whole matrix
    std::int64_t total_cols;
};

// The sub-view rule of every view type (dense, symmetric, Hermitian, triangular, conjugated,
// vectors): the r by c block of v whose first element is (r0, c0), of v's own type. Data moves by
// r0 rows and c0 columns, the sizes become r and c, the offsets grow by r0 and c0; origin,
// strides, totals and every further field (the codes) are kept.
template <class V>
V sub_view(const V& v, std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) {
    V s = v;
    s.data = v.data + r0 * v.row_stride + c0 * v.col_stride;
    s.rows = r;
    s.cols = c;
    s.row_offset = v.row_offset + r0;
    s.col_offset = v.col_offset + c0;
    return s;
}

// The view of the transpose of v, of v's own type: sizes, strides, offsets and totals exchanged;
// data, origin and every further field kept.
template <class V>
V transposed_view(const V& v) {
    V t = v;
    t.rows = v.cols;
    t.cols = v.rows;
    t.row_stride = v.col_stride;
    t.col_stride = v.row_stride;
    t.row_offset = v.col_offset;
    t.col_offset = v.row_offset;
    t.total_rows = v.total_cols;
    t.total_cols = v.total_rows;
    return t;
}

// A dense general matrix view.
template <class Base>
struct general_matrix : Base {
    using typename Base::element_type;

    element_type& operator()(std::int64_t i, std::int64_t j) const {
        return this->data[i * this->row_stride + j * this->col_stride];
    }

    // The r by c block whose first element is (r0, c0).
    general_matrix block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return sub_view(*this, r0, c0, r, c);
    }
};

template <class T>
using general_view = general_matrix<matrix_base<T>>;

// A view of a whole matrix.
template <class T>
general_view<T> make_general_matrix(T* data, std::int64_t rows, std::int64_t cols, std::int64_t row_stride,
                                    std::int64_t col_stride) {
    general_view<T> v;
    v.data = v.origin = data;
    v.rows = v.total_rows = rows;
    v.cols = v.total_cols = cols;
    v.row_stride = row_stride;
    v.col_stride = col_stride;
    v.row_offset = v.col_offset = 0;
    return v;
}

// Where the current block lies in the whole problem, handed from stage to stage by value. The
// resident stages add the offsets of the blocks they cut to row, col and depth; the kernel call
// and C staging stages read depth and product only: a block whose depth and product are both 0
// is the first contribution to its C block, the one that applies beta.
struct compute_position {
    std::int64_t row;      // first row of the block in the driver's C
    std::int64_t col;      // first column of the block in the driver's C
    std::int64_t depth;    // first depth step of the block in the whole product
    std::int64_t product;  // 0 on the first of several products summed into C, else later ones
    std::int64_t reserved[2];  // carried unread by every stage: {0, 0} from the packed drivers and
                               // SYMV's square panel, {0, 1} from TRMV's and the rank-k driver

    bool first_contribution() const { return depth == 0 && product == 0; }

    // The position of a block dr rows, dc columns and dd depth steps further on.
    compute_position advanced(std::int64_t dr, std::int64_t dc, std::int64_t dd) const {
        compute_position p = *this;
        p.row += dr;
        p.col += dc;
        p.depth += dd;
        return p;
    }
};

// A stage's part of the driver's scratch arena: the stage writes its packed block (or stages its
// C block) from data onward every time it runs. Parts are neither aligned nor padded; the driver
// sizes each for the largest block it will hold.
template <class T>
struct buffer_pool {
    T* data;                   // first element of the part
    std::int64_t count;        // parts handed out: 1, or 0 for a part with no room
    std::int64_t arena_bytes;  // bytes of the whole arena
};

template <class T>
struct interleaved_matrix {
    using element_type = T;

    T* data;
    std::int64_t panel_width;  // W
    std::int64_t depth;        // depth steps per panel
    std::int64_t width;        // lanes covered, a multiple of W * group
    std::int64_t panel_size;   // elements between panel starts
};

template <class T>
struct split_complex_matrix {
    using element_type = T;

    T* data;
    std::int64_t panel_width;
    std::int64_t depth;
    std::int64_t width;
    std::int64_t panel_size;  // in complex elements
};

// The windows of a packed operand (interleaved or split complex): the lanes [from, from + width),
// from a multiple of the panel width (or, interleaved, any lane), with every depth step; and the
// depth steps [from, from + depth) of every lane.
template <class P>
P packed_window(const P& p, std::int64_t from, std::int64_t width) {
    P w = p;
    w.data = p.data + (from / p.panel_width) * p.panel_size + from % p.panel_width;
    w.width = width;
    return w;
}
template <class P>
P packed_depth_window(const P& p, std::int64_t from, std::int64_t depth) {
    P w = p;
    w.data = p.data + p.panel_width * from;
    w.depth = depth;
    return w;
}

// x rounded up to a multiple of g (x >= 0, g >= 1).
constexpr std::int64_t roundup(std::int64_t x, std::int64_t g) {
    const std::int64_t r = x % g;
    return r == 0 ? x : x + g - r;
}

// The packing stage: computes a packed operand's shape from the source view and packs it with
// its interleaver. Without always_repack it skips the pack when the source block (data, rows,
// cols, offsets) and the buffer are those of the previous call.
template <class S, class T, class Interleaver>
struct convert {
    using result_type = typename Interleaver::template packed<T>;

    std::int64_t panel_width;    // W: mr on the A side, nr on the B side
    std::int64_t depth_block;    // the driver's depth block, carried
    std::int64_t depth_granule;  // the kernel's k_granule
    std::int64_t group;          // a_group or b_group
    Interleaver interleaver;
    matrix_base<S> last_source;  // the ten words of the last source view
    T* last_buffer;
    bool always_repack;

    // source: a view over matrix_base<S> that the interleaver packs.
    template <class V>
    result_type operator()(const V& source, T* buffer) {
        result_type r;
        r.data = buffer;
        r.panel_width = panel_width;
        r.depth = roundup(source.rows, depth_granule);
        r.width = roundup(source.cols, panel_width * group);
        r.panel_size = panel_width * r.depth;
        const bool same = source.data == last_source.data && source.rows == last_source.rows &&
                          source.cols == last_source.cols && source.row_offset == last_source.row_offset &&
                          source.col_offset == last_source.col_offset && buffer == last_buffer;
        if (always_repack || !same) interleaver(source, r);
        last_source = source;
        last_buffer = buffer;
        return r;
    }
};

// A packing stage with an empty cache, from elements of S (T unless given) into packed T.
template <class Interleaver, class T, class S = T>
convert<const S, T, Interleaver> make_convert(std::int64_t panel_width, std::int64_t depth_block,
                                              std::int64_t depth_granule, std::int64_t group, bool always_repack) {
    convert<const S, T, Interleaver> c{};
    c.panel_width = panel_width;
    c.depth_block = depth_block;
    c.depth_granule = depth_granule;
    c.group = group;
    c.last_buffer = nullptr;
    c.always_repack = always_repack;
    return c;
}

}  // namespace zintu::clag
