// Packing a block of a symmetric or Hermitian view (clag_structured.h) into kernel panels, so that
// the micro-kernels never see a triangle: expand_stored_triangle, the form of both interleavers
// (gemm_packing.h) on such views. The large driver packs through it when SYMM and HEMM hand it a
// structured operand (symm_frontend_impl.h).
//
// A block that lies wholly in the stored triangle is handed to the general interleaver as a dense
// view. Any other block is packed in slices of a few panels, each slice in row ranges: rows wholly
// on one side of the diagonal are a dense block or the transpose of one (general interleaver
// again), the rows that meet the diagonal are expanded element by element. There each column
// splits into the rows above its diagonal element, the diagonal element and the rows below it; one
// run is read where it is stored, the other at its mirror (conjugated for a Hermitian view), and
// the Hermitian diagonal element is its real part with imaginary part +0. The packed block is the
// one the general interleaver makes of the full matrix, padding zeros included, and no element of
// the unstored triangle is read.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <type_traits>

#include "views/clag_matrix.h"
#include "views/clag_structured.h"

namespace zintu::clag {

namespace detail {

// One packed lane (column) of an interleaved panel: depth step i at p[i*step].
template <class T>
struct interleaved_lane {
    T* p;
    std::int64_t step;

    void put(std::int64_t i, const T& v) const { p[i * step] = v; }
};

// One lane of a split complex panel: the real part of depth step i at p[i*step], the imaginary
// part imag_offset further on.
template <class R>
struct split_lane {
    R* p;
    std::int64_t step;
    std::int64_t imag_offset;

    void put(std::int64_t i, const std::complex<R>& v) const {
        p[i * step] = v.real();
        p[i * step + imag_offset] = v.imag();
    }
};

template <class T>
interleaved_lane<T> lane_of(const interleaved_matrix<T>& d, std::int64_t c) {
    return {d.data + (c / d.panel_width) * d.panel_size + c % d.panel_width, d.panel_width};
}
template <class R>
split_lane<R> lane_of(const split_complex_matrix<std::complex<R>>& d, std::int64_t c) {
    const std::int64_t W = d.panel_width;
    return {reinterpret_cast<R*>(d.data) + 2 * (c / W) * d.panel_size + c % W, 2 * W, W};
}

// Depth steps i0 .. i1-1 of a lane from src, src + step, ... (conjugated when Conj).
template <bool Conj, class Lane, class E>
void copy_run(const Lane& out, std::int64_t i0, std::int64_t i1, const E* src, std::int64_t step) {
    for (std::int64_t i = i0; i < i1; ++i, src += step) {
        if constexpr (Conj) out.put(i, std::remove_const_t<E>(src->real(), -src->imag()));
        else out.put(i, *src);
    }
}

template <class Lane, class V>
void zero_run(const Lane& out, std::int64_t i0, std::int64_t i1) {
    for (std::int64_t i = i0; i < i1; ++i) out.put(i, V(0));
}

// Local rows r0 .. r1-1 of every column of s, expanded element by element into d (padding
// excluded).
template <class View, class Packed>
void expand_rows(const View& s, const Packed& d, std::int64_t r0, std::int64_t r1) {
    constexpr bool conj = View::hermitian;
    const auto* o = s.origin;
    const std::int64_t rs = s.row_stride, cs = s.col_stride, i0 = s.row_offset;
    const auto clamp = [r0, r1](std::int64_t x) { return x < r0 ? r0 : x > r1 ? r1 : x; };
    for (std::int64_t c = 0; c < s.cols; ++c) {
        const auto lane = lane_of(d, c);
        const std::int64_t j = s.col_offset + c;
        // Local rows [r0, above) lie above the diagonal (i < j), [below, r1) below it; the
        // diagonal element is local row above when above < below.
        const std::int64_t above = clamp(j - i0), below = clamp(j - i0 + 1);
        const auto* straight = o + i0 * rs + j * cs;  // (i, j) for i = i0, i0 + 1, ...
        const auto* mirror = o + j * rs + i0 * cs;    // (j, i)
        if (s.upper()) {
            copy_run<false>(lane, r0, above, straight + r0 * rs, rs);
            copy_run<conj>(lane, below, r1, mirror + below * cs, cs);
        } else {
            copy_run<conj>(lane, r0, above, mirror + r0 * cs, cs);
            copy_run<false>(lane, below, r1, straight + below * rs, rs);
        }
        if (above < below) lane.put(above, s.value(j, j));
    }
}

}  // namespace detail

// The block's rows split in three: those wholly above the diagonal (every element has i < j),
// those wholly below it, and the band between, whose rows meet the diagonal. Rows wholly in the
// stored triangle are a dense block and rows wholly in the mirrored one the transpose of a dense
// block of the stored triangle: both go to the general interleaver (a Hermitian mirror, which is
// conjugated, is expanded element by element). The band is expanded element by element.
template <class Interleaver, class View, class Packed>
void expand_stored_triangle(const Interleaver& general, const View& s, Packed& d) {
    if (s.wholly_stored()) return general(s.dense(), d);
    // A wide block goes in column slices of whole panels, each split on its own, so that the rows
    // met by the diagonal stay few.
    const std::int64_t W = d.panel_width, slice = W * ((16 + W - 1) / W);
    if (s.cols > slice) {
        for (std::int64_t c0 = 0; c0 < s.cols; c0 += slice) {
            const std::int64_t w = std::min(slice, s.cols - c0);
            Packed part = packed_window(d, c0, c0 + w < s.cols ? w : d.width - c0);
            expand_stored_triangle(general, s.block(0, c0, s.rows, w), part);
        }
        return;
    }

    using V = typename View::value_type;
    const std::int64_t h = s.rows, w = s.cols;
    const auto clamp = [h](std::int64_t x) { return x < 0 ? 0 : x > h ? h : x; };
    const std::int64_t top = clamp(s.col_offset - s.row_offset), bottom = clamp(s.col_offset + w - s.row_offset);
    // Local rows r0 .. r1-1, all above (i < j) or all below the diagonal.
    const auto off_diagonal = [&](std::int64_t r0, std::int64_t r1, bool above) {
        if (r0 >= r1) return;
        const bool stored = above == s.upper();
        if (!stored && View::hermitian) return detail::expand_rows(s, d, r0, r1);
        Packed rows = packed_depth_window(d, r0, r1 - r0);
        if (stored) return general(s.dense().block(r0, 0, r1 - r0, w), rows);
        // The mirror of (i, j) is (j, i): the transpose of a dense block.
        auto mirror = s.dense();
        mirror.data = s.origin + s.col_offset * s.row_stride + (s.row_offset + r0) * s.col_stride;
        mirror.rows = r1 - r0;
        mirror.row_stride = s.col_stride;
        mirror.col_stride = s.row_stride;
        general(mirror, rows);
    };
    off_diagonal(0, top, true);
    detail::expand_rows(s, d, top, bottom);
    off_diagonal(bottom, h, false);

    for (std::int64_t c = 0; c < w; ++c) detail::zero_run<decltype(detail::lane_of(d, c)), V>(detail::lane_of(d, c), h, d.depth);
    for (std::int64_t c = w; c < d.width; ++c)
        detail::zero_run<decltype(detail::lane_of(d, c)), V>(detail::lane_of(d, c), 0, d.depth);
}

}  // namespace zintu::clag
