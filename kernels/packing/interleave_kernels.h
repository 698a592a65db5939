// Panel-packing kernels: copy an m by n source block (element (i, j) at a[i + j*lda]) into the
// panel layout the packed-panel micro-kernels read. A packed buffer is a row of panels W lanes
// wide; panel p starts at b + p*panel_size, and depth step s of a panel keeps its W lanes side by
// side at s*W ... s*W + W - 1.
//
//   n_ kernels (depth along the unit stride):  a[i + j*lda] -> b[(j/W)*panel_size + i*W + j%W]
//   t_ kernels (lanes along the unit stride):  a[i + j*lda] -> b[(i/W)*panel_size + j*W + i%W]
//
// Steps beyond the data depth (m for n_, n for t_) up to `depth` are zero in all W lanes, and whole
// zero panels follow the data panels until the next panel's first lane reaches `width`. The spare
// lanes of a partial last panel are zero: the n_ kernels and the zero_pad twins promise it, and the
// plain t_ kernels write zero there as well. The elements of a panel from W*depth to
// panel_size - 1 are never written. Elements are moved bit for bit (a complex element as one unit,
// real part first); every count is in elements, no pointer needs alignment, and no load reaches
// past the m by n source block. The caller guarantees depth >= data depth, panel_size >= W*depth, lda >= m, room
// for max(ceil(c/W), ceil(width/W)) panels and no overlap of source and buffer.
#pragma once
#include <complex>
#include <cstdint>

// The type of every kernel below.
template <class T>
using interleave_kernel = void(std::uint64_t m, std::uint64_t n, const T* a, std::uint64_t lda,
                               std::uint64_t depth, std::uint64_t width, T* b, std::uint64_t panel_size) noexcept;

extern "C" {

interleave_kernel<float> n_interleave_kernel_s2, n_interleave_kernel_s4, n_interleave_kernel_s6,
    n_interleave_kernel_s8;
interleave_kernel<double> n_interleave_kernel_d2, n_interleave_kernel_d4, n_interleave_kernel_d6,
    n_interleave_kernel_d8;
interleave_kernel<std::complex<float>> n_interleave_kernel_c2, n_interleave_kernel_c4, n_interleave_kernel_c6,
    n_interleave_kernel_c8;
interleave_kernel<std::complex<double>> n_interleave_kernel_z2, n_interleave_kernel_z4, n_interleave_kernel_z6,
    n_interleave_kernel_z8;

interleave_kernel<float> t_interleave_kernel_s2, t_interleave_kernel_s4, t_interleave_kernel_s6,
    t_interleave_kernel_s8, t_interleave_kernel_s20;
interleave_kernel<double> t_interleave_kernel_d2, t_interleave_kernel_d4, t_interleave_kernel_d6,
    t_interleave_kernel_d8, t_interleave_kernel_d20;

interleave_kernel<float> t_interleave_kernel_zero_pad_s2, t_interleave_kernel_zero_pad_s4,
    t_interleave_kernel_zero_pad_s6, t_interleave_kernel_zero_pad_s8, t_interleave_kernel_zero_pad_s20;
interleave_kernel<double> t_interleave_kernel_zero_pad_d2, t_interleave_kernel_zero_pad_d4,
    t_interleave_kernel_zero_pad_d6, t_interleave_kernel_zero_pad_d8, t_interleave_kernel_zero_pad_d20;

}
