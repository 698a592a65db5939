// Packing a block of a symmetric or Hermitian view (clag_structured.h) into kernel panels, so that
// the micro-kernels never see a triangle. The interleavers' overloads for such views come here.
//
// A block that lies wholly in the stored triangle is handed to the general interleaver as a dense
// view. Every other block is expanded element by element, column by column: each column splits
// into the rows above its diagonal element, the diagonal element and the rows below it; one of the
// two runs is read where it is stored, the other at its mirror (conjugated for a Hermitian view),
// and the Hermitian diagonal element is its real part with imaginary part +0. The packed block is
// then the one the general interleaver makes of the full matrix, padding zeros included.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "clag_structured.h"
#include "gemm_packing.h"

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

}  // namespace detail

template <class Interleaver, class View, class Packed>
void expand_stored_triangle(const Interleaver& general, const View& s, Packed& d) {
    if (s.wholly_stored()) return general(s.dense(), d);

    using V = typename View::value_type;
    constexpr bool conj = View::hermitian;
    const auto* o = s.origin;
    const std::int64_t rs = s.row_stride, cs = s.col_stride, r0 = s.row_offset, h = s.rows;
    const bool upper = s.upper();
    const auto clamp = [h](std::int64_t x) { return x < 0 ? 0 : x > h ? h : x; };
    for (std::int64_t c = 0; c < s.cols; ++c) {
        const auto lane = detail::lane_of(d, c);
        const std::int64_t j = s.col_offset + c;
        // Local rows [0, above) lie above the diagonal (i < j), [below, h) below it; the diagonal
        // element is local row above when above < below.
        const std::int64_t above = clamp(j - r0), below = clamp(j - r0 + 1);
        const auto* straight = o + r0 * rs + j * cs;  // (i, j) for i = r0, r0 + 1, ...
        const auto* mirror = o + j * rs + r0 * cs;    // (j, i)
        if (upper) {
            detail::copy_run<false>(lane, 0, above, straight, rs);
            detail::copy_run<conj>(lane, below, h, mirror + below * cs, cs);
        } else {
            detail::copy_run<conj>(lane, 0, above, mirror, cs);
            detail::copy_run<false>(lane, below, h, straight + below * rs, rs);
        }
        if (above < below) lane.put(above, s.value(j, j));
        detail::zero_run<decltype(lane), V>(lane, h, d.depth);
    }
    for (std::int64_t c = s.cols; c < d.width; ++c)
        detail::zero_run<decltype(detail::lane_of(d, c)), V>(detail::lane_of(d, c), 0, d.depth);
}

}  // namespace zintu::clag
