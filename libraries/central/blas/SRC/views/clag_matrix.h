// Matrix views, block positions, packed operands and the packing stage of the level-3 drivers.
//
// A view describes a strided matrix it does not own: element (i, j) at data[i*row_stride +
// j*col_stride]. The drivers hold A as op(A) transposed (k by m), B as op(B) (k by n) and C as
// m by n, so in both operand views the rows run along the depth.
//
// A packed operand is a row of panels W lanes wide: panel p starts at data + p*panel_size and
// depth step s of a panel keeps its W lanes side by side, so source element (i, j) (i along the
// depth, j along the panels) is at data[(j/W)*panel_size + i*W + j%W]. The split complex form
// stores, per depth step of a panel, the W real parts and then the W imaginary parts.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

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

// A dense general matrix view.
template <class Base>
struct general_matrix : Base {
    using typename Base::element_type;

    element_type& operator()(std::int64_t i, std::int64_t j) const {
        return this->data[i * this->row_stride + j * this->col_stride];
    }

    // The r by c block whose first element is (r0, c0).
    general_matrix block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        general_matrix v = *this;
        v.data = this->data + r0 * this->row_stride + c0 * this->col_stride;
        v.rows = r;
        v.cols = c;
        v.row_offset = this->row_offset + r0;
        v.col_offset = this->col_offset + c0;
        return v;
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
    std::int64_t reserved[2];  // carried for the stages of other drivers, 0 here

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

// x rounded up to a multiple of g (x >= 0, g >= 1).
constexpr std::int64_t roundup(std::int64_t x, std::int64_t g) {
    const std::int64_t r = x % g;
    return r == 0 ? x : x + g - r;
}

template <class T> struct is_complex : std::false_type {};
template <class T> struct is_complex<std::complex<T>> : std::true_type {};
template <class T> inline constexpr bool is_complex_v = is_complex<T>::value;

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
