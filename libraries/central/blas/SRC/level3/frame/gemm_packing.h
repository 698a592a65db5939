// Operand packing dispatch: fills a packed operand from a strided view with the panel-packing
// kernels, the 20-lane double packer, the 4-lane split-complex packers or element loops, by
// element type, panel width and which stride of the view is 1. Every padding element a packed
// operand gets (depth steps beyond the source rows, lanes beyond the source columns up to the
// packed width) is written as zero. Each interleaver takes every operand view kind: a dense view,
// a symmetric or Hermitian one (expanded, stored_triangle_packing.h) and a conjugated one (element
// by element, below). Used by the packed drivers (gemm_drivers.h, gemm_large.h), by the large
// driver on the structured operand of SYMM and HEMM, and by the rank-k driver (HERK's conjugated
// operand).
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>

#include "level3/frame/stored_triangle_packing.h"
#include "packing/panel_packers.h"
#include "views/clag_matrix.h"
#include "views/clag_structured.h"
#include "views/structured_views.h"

namespace zintu::clag {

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
    // Conjugated source, element by element (below).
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
    // Conjugated source, element by element (below).
    template <class S, class T>
    void operator()(const conj_matrix<matrix_base<S>>& source, split_complex_matrix<T>& dest) const;
};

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
