// The output view of the triangular multiply and the conjugated operand view of the rank-k road,
// beside the symmetric and Hermitian views of clag_structured.h.
//
// triangular_output adds to its base view a triangle code (1 lower: the element of absolute row I
// and column J is stored when I >= J; anything else upper, I <= J) and a diagonal code (1 stored,
// 2 unit). conj_matrix presents the complex conjugate of every element of the view it wraps and is
// only read (by the packers). Blocks of both keep origin, strides, totals and codes; data and the
// offsets move.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "views/clag_matrix.h"
#include "views/clag_structured.h"

namespace zintu::clag {

// Triangle codes.
inline constexpr std::int32_t lower_triangle = 1;
inline constexpr std::int32_t upper_triangle = 2;

namespace detail {
// The r by c block of view v whose first element is (r0, c0), of v's own type: the dense view's
// block rule on the base, every further field kept.
template <class Base, class V>
V moved_view(const V& v, std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) {
    V s = v;
    static_cast<Base&>(s) = general_matrix<Base>{static_cast<const Base&>(v)}.block(r0, c0, r, c);
    return s;
}
}  // namespace detail

template <class Base>
struct triangular_output : Base {
    std::int32_t triangle;
    std::int32_t diagonal;  // 1 stored, 2 unit

    triangular_output block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return detail::moved_view<Base>(*this, r0, c0, r, c);
    }
};

template <class Base>
struct conj_matrix : Base {
    // The conjugate of the stored element (a sign flip: +0 reads as -0).
    auto operator()(std::int64_t i, std::int64_t j) const {
        const auto v = this->data[i * this->row_stride + j * this->col_stride];
        return std::remove_const_t<decltype(v)>(v.real(), -v.imag());
    }
    conj_matrix block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return detail::moved_view<Base>(*this, r0, c0, r, c);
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
template <class Base, bool H>
struct output_traits<stored_triangle_matrix<Base, H>> {
    static constexpr bool hermitian = H;
};

}  // namespace zintu::clag
