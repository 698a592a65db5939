// The views with a structure beyond the dense one, beside the symmetric and Hermitian views of
// clag_structured.h:
//   triangular_matrix<Base>       a view of which only one triangle belongs to the matrix: the base
//                                 view's fields, a triangle code and a diagonal code (codes.h: 1
//                                 lower, 2 upper; 1 non-unit, 2 unit). GEMMT's output (over
//                                 matrix_base<T>), TRMV's matrix (matrix_base<const T>) and TBMV's
//                                 (banded_matrix_base<const T>).
//   conj_triangular_matrix<Base>  the same fields, the matrix read conjugated (TRMV and TBMV, "C").
//   conj_matrix<Base>             the complex conjugate of every element of the view it wraps, only
//                                 read (HERK's conjugated operand, by the packers).
// Blocks of every view follow the one sub-view rule (sub_view, clag_matrix.h): origin, strides,
// totals and codes are kept; data and the offsets move. view_kind tells the stages what a view
// type is. Used by the square panel and its stages (level2/), TRMV, TBMV and the rank-k road.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "codes.h"
#include "views/clag_matrix.h"
#include "views/clag_structured.h"

namespace zintu::clag {

template <class Base, bool Conjugated>
struct basic_triangular_matrix : Base {
    std::int32_t triangle;       // lower_triangle or upper_triangle
    std::int32_t diagonal_code;  // non_unit_diagonal or unit_diagonal

    basic_triangular_matrix block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return sub_view(*this, r0, c0, r, c);
    }
};

template <class Base>
using triangular_matrix = basic_triangular_matrix<Base, false>;
template <class Base>
using conj_triangular_matrix = basic_triangular_matrix<Base, true>;

template <class Base>
struct conj_matrix : Base {
    // The conjugate of the stored element (a sign flip: +0 reads as -0).
    auto operator()(std::int64_t i, std::int64_t j) const {
        const auto v = this->data[i * this->row_stride + j * this->col_stride];
        return std::remove_const_t<decltype(v)>(v.real(), -v.imag());
    }
    conj_matrix block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return sub_view(*this, r0, c0, r, c);
    }
};

// A whole rows by cols view of type V (origin = data, offsets 0, totals = extents), codes unset.
template <class V, class T>
V make_whole_view(T* data, std::int64_t rows, std::int64_t cols, std::int64_t row_stride, std::int64_t col_stride) {
    V v{};
    static_cast<matrix_base<T>&>(v) = make_general_matrix(data, rows, cols, row_stride, col_stride);
    return v;
}

// What a view type is: triangular (conjugated or not), symmetric or Hermitian (the strict triangle
// in the rank-k separation tests, the diagonal read with imaginary part 0), or none of these.
template <class V> struct view_kind {
    static constexpr bool triangular = false, conjugated = false, symmetric = false, hermitian = false;
};
template <class Base, bool C> struct view_kind<basic_triangular_matrix<Base, C>> {
    static constexpr bool triangular = true, conjugated = C, symmetric = false, hermitian = false;
};
template <class Base, bool H> struct view_kind<stored_triangle_matrix<Base, H>> {
    static constexpr bool triangular = false, conjugated = false, symmetric = !H, hermitian = H;
};

}  // namespace zintu::clag
