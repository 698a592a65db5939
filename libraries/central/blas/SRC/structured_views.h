// Views of matrices of which only one triangle is stored, and the conjugated operand view.
//
// symmetric_matrix, hermitian_matrix and triangular_matrix add a triangle code to their base view:
// 1 lower (the element of absolute row I and column J is stored when I >= J), anything else upper
// (I <= J). triangular_matrix also carries a diagonal code (1 stored, 2 unit). A Hermitian view
// reads its diagonal with imaginary part 0. conj_matrix presents the complex conjugate of every
// element of the view it wraps and is only read (by the packers).
//
// Every view here cuts blocks by the rule of its base: data and offsets move, origin, strides,
// totals and codes stay.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "clag_matrix.h"

namespace zintu::clag {

// The r by c block of view v whose first element is (r0, c0), of v's own type.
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

// Triangle codes.
inline constexpr std::int32_t lower_triangle = 1;
inline constexpr std::int32_t upper_triangle = 2;

// The common part of the three triangle views: the triangle code, element access and blocks of
// the view's own type.
template <class Base, class Self>
struct stored_triangle : Base {
    std::int32_t triangle;

    typename Base::element_type& operator()(std::int64_t i, std::int64_t j) const {
        return this->data[i * this->row_stride + j * this->col_stride];
    }
    Self block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return sub_view(static_cast<const Self&>(*this), r0, c0, r, c);
    }
};

template <class Base>
struct symmetric_matrix : stored_triangle<Base, symmetric_matrix<Base>> {};

template <class Base>
struct hermitian_matrix : stored_triangle<Base, hermitian_matrix<Base>> {};

template <class Base>
struct triangular_matrix : stored_triangle<Base, triangular_matrix<Base>> {
    std::int32_t diagonal;  // 1 stored, 2 unit
};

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

// What the rank-k stages need to know of an output view type: whether it is Hermitian (strict
// triangle in the separation tests, diagonal read with imaginary part 0).
template <class V>
struct output_traits {
    static constexpr bool hermitian = false;
};
template <class Base>
struct output_traits<hermitian_matrix<Base>> {
    static constexpr bool hermitian = true;
};

}  // namespace zintu::clag
