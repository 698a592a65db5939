// Operand packing dispatch: fills a packed operand from a strided view with the panel-packing
// kernels, the 20-lane double packer, the 4-lane split-complex packers or element loops, by
// element type, panel width and which stride of the view is 1. Every padding element a packed
// operand gets (depth steps beyond the source rows, lanes beyond the source columns up to the
// packed width) is written as zero. Used by the packed drivers (gemm_drivers.h, gemm_large.h), the
// rank-k stages and SYMM's packers (symm_packing.h).
#pragma once
#include <complex>
#include <cstdint>

#include "views/clag_matrix.h"
#include "views/clag_structured.h"

namespace zintu::matrix {

// 4-lane split packers; element (p, q) of the source at a[p + q*lda], counts and the panel size ldb
// in complex elements, b the first packed element. t_: the unit stride runs along the lanes (m
// lanes, n depth steps); n_: along the depth (m depth steps, n lanes, needs m <= lda and
// 4*m <= ldb). Spare lanes of the last panel are zero.
template <class R>
void t_interleave_complex(std::uint64_t m, std::uint64_t n, const std::complex<R>* a, std::uint64_t lda,
                          std::complex<R>* b, std::uint64_t ldb);
template <class R>
void n_interleave_complex(std::uint64_t m, std::uint64_t n, const std::complex<R>* a, std::uint64_t lda,
                          std::complex<R>* b, std::uint64_t ldb);

}  // namespace zintu::matrix

namespace zintu::clag {

// Packs a block of a view stored as one triangle (symmetric or Hermitian) with the interleaver
// `general` for its dense parts; defined in symm_packing.h, which the units that pack such views
// include.
template <class Interleaver, class View, class Packed>
void expand_stored_triangle(const Interleaver& general, const View& source, Packed& dest);
template <class Base>
struct conj_matrix;

// W-lane packer of source columns with unit stride (the argument convention of the n_ panel
// kernels): m depth steps, n lanes lda apart, padded to depth steps and width lanes.
template <int W, bool ZeroPad, class S, class T>
void n_interleave(std::uint64_t m, std::uint64_t n, const S* a, std::uint64_t lda, std::uint64_t depth,
                  std::uint64_t width, T* b, std::uint64_t panel_size);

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
