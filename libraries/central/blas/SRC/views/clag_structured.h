// Views of a square matrix of which only one triangle is stored: symmetric_matrix (the other
// triangle is the transpose of the stored one) and hermitian_matrix (its conjugate transpose, the
// diagonal real). Each is a dense view (matrix_base) plus the code of the stored triangle in the
// view's own orientation:
//   2            the upper triangle, whole-matrix elements (i, j) with i <= j, is stored
//   anything else  the lower triangle, i >= j
// A matrix column-major with leading dimension ld seen with row stride 1 has code 1 for uplo 'L'
// and 2 for 'U'; seen transposed (row stride ld, column stride 1) the codes swap.
//
// Every rule works in whole-matrix coordinates (row offset + r, column offset + c), through the
// origin and the strides, so a block cut from the view keeps its place and its mirrored elements
// stay reachable. The unstored triangle is never read, nor the imaginary part of a Hermitian
// diagonal element. Used by SYMM and HEMM (their operand, which the packers expand:
// stored_triangle_packing.h), SYRK, SYR2K and HERK (outputs), SYMV and HEMV (the square panel).
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "codes.h"
#include "views/clag_matrix.h"

namespace zintu::clag {

template <class Base, bool Hermitian>
struct stored_triangle_matrix : Base {
    using typename Base::element_type;
    using value_type = std::remove_const_t<element_type>;
    static constexpr bool hermitian = Hermitian;

    std::int32_t triangle;  // upper_triangle: upper stored; any other value: lower stored

    bool upper() const { return triangle == upper_triangle; }

    // The element at whole-matrix position (i, j) as the structure defines it.
    value_type value(std::int64_t i, std::int64_t j) const {
        const element_type* o = this->origin;
        const std::int64_t rs = this->row_stride, cs = this->col_stride;
        if constexpr (Hermitian) {
            using R = typename value_type::value_type;
            if (i == j) return value_type(reinterpret_cast<const R*>(o + i * (rs + cs))[0], R(0));
            if ((i < j) == upper()) return o[i * rs + j * cs];
            const value_type m = o[j * rs + i * cs];
            return value_type(m.real(), -m.imag());
        } else {
            if ((i <= j) == upper() || i == j) return o[i * rs + j * cs];
            return o[j * rs + i * cs];
        }
    }

    // Every element of the view lies in the stored triangle (a symmetric view may touch the
    // diagonal, a Hermitian one may not: its diagonal reads differently from its storage), so the
    // view may be read as a dense one through data and the strides.
    bool wholly_stored() const {
        const std::int64_t ro = this->row_offset, co = this->col_offset, touch = Hermitian ? 0 : 1;
        return upper() ? ro + this->rows <= co + touch : co + this->cols <= ro + touch;
    }

    // The r by c block whose first element is (r0, c0); origin, strides, sizes of the whole matrix
    // and the triangle code are kept.
    stored_triangle_matrix block(std::int64_t r0, std::int64_t c0, std::int64_t r, std::int64_t c) const {
        return sub_view(*this, r0, c0, r, c);
    }

    // The same elements as a dense view (meaningful where wholly_stored() holds).
    general_matrix<Base> dense() const { return general_matrix<Base>{static_cast<const Base&>(*this)}; }
};

template <class Base>
using symmetric_matrix = stored_triangle_matrix<Base, false>;
template <class Base>
using hermitian_matrix = stored_triangle_matrix<Base, true>;

template <class V>
inline constexpr bool is_stored_triangle_v = false;
template <class Base, bool H>
inline constexpr bool is_stored_triangle_v<stored_triangle_matrix<Base, H>> = true;

// A structured view over a dense one.
template <bool Hermitian, class Base>
stored_triangle_matrix<Base, Hermitian> make_stored_triangle(const general_matrix<Base>& v, std::int32_t triangle) {
    return stored_triangle_matrix<Base, Hermitian>{static_cast<const Base&>(v), triangle};
}

}  // namespace zintu::clag
