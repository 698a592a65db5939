// Operand packing dispatch: fills a packed operand from a strided view with the panel-packing
// kernels, the 20-lane double packer, the 4-lane split-complex packers or element loops, by
// element type, panel width and which stride of the view is 1. Every padding element a packed
// operand gets (depth steps beyond the source rows, lanes beyond the source columns up to the
// packed width) is written as zero. Used by the packed drivers (gemm_drivers.h, gemm_large.h), the
// rank-k stages and SYMM's packers (symm_packing.h).
#pragma once
#include <complex>
#include <cstdint>

#include "packing/panel_packers.h"
#include "views/clag_matrix.h"
#include "views/clag_structured.h"

namespace zintu::clag {

// Packs a block of a view stored as one triangle (symmetric or Hermitian) with the interleaver
// `general` for its dense parts; defined in symm_packing.h, which the units that pack such views
// include.
template <class Interleaver, class View, class Packed>
void expand_stored_triangle(const Interleaver& general, const View& source, Packed& dest);
template <class Base>
struct conj_matrix;

// Interleaved layout, every element type.
struct neon_interleave {
    template <class T>
    using packed = interleaved_matrix<T>;

    template <class S, class T>
    void operator()(const general_view<S>& source, interleaved_matrix<T>& dest) const;
    template <class V, class P>
        requires is_stored_triangle_v<V>
    void operator()(const V& source, P& dest) const {
        expand_stored_triangle(*this, source, dest);
    }
    // Conjugated source, element by element (rankk_stages.h).
    template <class S, class T>
    void operator()(const conj_matrix<matrix_base<S>>& source, interleaved_matrix<T>& dest) const;
};

// Split layout for complex elements; real elements are packed exactly as neon_interleave does.
struct neon_interleave_split_complex {
    template <class T>
    using packed = std::conditional_t<is_complex_v<T>, split_complex_matrix<T>, interleaved_matrix<T>>;

    template <class S, class T>
    void operator()(const general_view<S>& source, interleaved_matrix<T>& dest) const {
        neon_interleave{}(source, dest);
    }
    template <class S, class T>
    void operator()(const general_view<S>& source, split_complex_matrix<T>& dest) const;
    template <class V, class P>
        requires is_stored_triangle_v<V>
    void operator()(const V& source, P& dest) const {
        expand_stored_triangle(*this, source, dest);
    }
    // Conjugated source, element by element (rankk_stages.h).
    template <class S, class T>
    void operator()(const conj_matrix<matrix_base<S>>& source, split_complex_matrix<T>& dest) const;
};

}  // namespace zintu::clag
