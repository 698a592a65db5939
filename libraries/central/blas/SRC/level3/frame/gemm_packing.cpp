// Operand packing dispatch (gemm_packing.h): the panel-packing kernels by element type and width,
// the element loops for every other view, and the split-complex layout around the 4-lane
// packers. The packers themselves are kernels (kernels/packing/). Used by the drivers, the
// stored-triangle packers (stored_triangle_packing.h) and the rank-k driver through gemm_packing.h.
#include "level3/frame/gemm_packing.h"

#include <algorithm>

#include "packing/interleave_kernels.h"

namespace zintu::clag {

namespace {

// The panel-packing kernels of one element type by panel width; null where none exists.
template <class T>
struct width_table {
    interleave_kernel<T> *w2, *w4, *w6, *w8, *w20 = nullptr;  // by panel width
    constexpr interleave_kernel<T>* operator()(std::int64_t w) const {
        switch (w) {
        case 2: return w2;
        case 4: return w4;
        case 6: return w6;
        case 8: return w8;
        case 20: return w20;
        default: return nullptr;
        }
    }
};

// t: lanes along the unit stride, n: depth along the unit stride. The t_ path takes the zero_pad
// twins, so the spare lanes of a partial last panel are zero as on every other path.
template <class T> struct panel_kernels;
template <> struct panel_kernels<float> {
    static constexpr width_table<float> t{t_interleave_kernel_zero_pad_s2, t_interleave_kernel_zero_pad_s4,
                                          t_interleave_kernel_zero_pad_s6, t_interleave_kernel_zero_pad_s8,
                                          t_interleave_kernel_zero_pad_s20};
    static constexpr width_table<float> n{n_interleave_kernel_s2, n_interleave_kernel_s4, n_interleave_kernel_s6,
                                          n_interleave_kernel_s8};
};
template <> struct panel_kernels<double> {
    static constexpr width_table<double> t{t_interleave_kernel_zero_pad_d2, t_interleave_kernel_zero_pad_d4,
                                           t_interleave_kernel_zero_pad_d6, t_interleave_kernel_zero_pad_d8,
                                           t_interleave_kernel_zero_pad_d20};
    static constexpr width_table<double> n{n_interleave_kernel_d2, n_interleave_kernel_d4, n_interleave_kernel_d6,
                                           n_interleave_kernel_d8};
};
template <> struct panel_kernels<std::complex<float>> {
    static constexpr width_table<std::complex<float>> n{n_interleave_kernel_c2, n_interleave_kernel_c4,
                                                        n_interleave_kernel_c6, n_interleave_kernel_c8};
};
template <> struct panel_kernels<std::complex<double>> {
    static constexpr width_table<std::complex<double>> n{n_interleave_kernel_z2, n_interleave_kernel_z4,
                                                         n_interleave_kernel_z6, n_interleave_kernel_z8};
};

// Element loops into the interleaved layout; they clamp to the packed depth and width and write
// every padding element as zero. Half sources are copied or widened element by element.
template <class S, class T>
void interleave_loops(const general_view<S>& s, const interleaved_matrix<T>& d) {
    const std::int64_t W = d.panel_width, depth = d.depth, width = d.width, ps = d.panel_size;
    const std::int64_t r = std::min(s.rows, depth), c = std::min(s.cols, width);
    const std::int64_t rs = s.row_stride, cs = s.col_stride;
    auto lane = [&](std::int64_t j) { return d.data + (j / W) * ps + j % W; };
    if (W == 1 && rs == 1) {
        for (std::int64_t j = 0; j < c; ++j) {
            T* p = d.data + j * ps;
            std::copy(s.data + j * cs, s.data + j * cs + r, p);
            std::fill(p + r, p + depth, T(0));
        }
    } else if (cs == 1 && rs != 1) {
        // Rows are contiguous: walk them in order.
        for (std::int64_t i = 0; i < r; ++i) {
            const S* row = s.data + i * rs;
            for (std::int64_t j = 0; j < c; ++j) lane(j)[i * W] = row[j];
        }
        for (std::int64_t j = 0; j < c; ++j)
            for (std::int64_t i = r; i < depth; ++i) lane(j)[i * W] = T(0);
    } else {
        for (std::int64_t j = 0; j < c; ++j) {
            T* p = lane(j);
            for (std::int64_t i = 0; i < r; ++i) p[i * W] = s.data[i * rs + j * cs];
            for (std::int64_t i = r; i < depth; ++i) p[i * W] = T(0);
        }
    }
    for (std::int64_t j = c; j < width; ++j) {
        T* p = lane(j);
        for (std::int64_t i = 0; i < depth; ++i) p[i * W] = T(0);
    }
}

// Element loops into the split layout.
template <class R>
void split_loops(const general_view<const std::complex<R>>& s, const split_complex_matrix<std::complex<R>>& d) {
    const std::int64_t W = d.panel_width, depth = d.depth, width = d.width, ps = d.panel_size;
    const std::int64_t r = std::min(s.rows, depth), c = std::min(s.cols, width);
    R* out = reinterpret_cast<R*>(d.data);
    auto lane = [&](std::int64_t j) { return out + 2 * ((j / W) * ps) + j % W; };
    for (std::int64_t j = 0; j < c; ++j) {
        R* p = lane(j);
        for (std::int64_t i = 0; i < r; ++i) {
            const std::complex<R> v = s.data[i * s.row_stride + j * s.col_stride];
            p[2 * i * W] = v.real();
            p[2 * i * W + W] = v.imag();
        }
        for (std::int64_t i = r; i < depth; ++i) p[2 * i * W] = p[2 * i * W + W] = R(0);
    }
    for (std::int64_t j = c; j < width; ++j) {
        R* p = lane(j);
        for (std::int64_t i = 0; i < depth; ++i) p[2 * i * W] = p[2 * i * W + W] = R(0);
    }
}

// The panel kernels where one stride is 1 and a kernel exists for the width, else element loops.
template <class S, class T>
void interleave_with_kernels(const general_view<S>& s, interleaved_matrix<T>& d) {
    const std::int64_t W = d.panel_width, rs = s.row_stride, cs = s.col_stride;
    interleave_kernel<T>* kernel = nullptr;
    if constexpr (is_complex_v<T>) {
        if (rs == 1 && cs != 1) kernel = panel_kernels<T>::n(W);
    } else if (cs == 1 && rs != 1) {
        if (auto* k = panel_kernels<T>::t(W)) {
            k(s.cols, s.rows, s.data, rs, d.depth, d.width, d.data, d.panel_size);
            return;
        }
    } else if (rs == 1 && cs != 1) {
        if constexpr (std::is_same_v<T, double>) {
            if (W == 20) {
                n_interleave<20, false, double, double>(s.rows, s.cols, s.data, cs, d.depth, d.width, d.data,
                                                        d.panel_size);
                return;
            }
        }
        kernel = panel_kernels<T>::n(W);
    }
    if (kernel) kernel(s.rows, s.cols, s.data, cs, d.depth, d.width, d.data, d.panel_size);
    else interleave_loops(s, d);
}
}  // namespace

template <class S, class T>
void neon_interleave::operator()(const general_view<S>& s, interleaved_matrix<T>& d) const {
    if constexpr (std::is_same_v<std::remove_const_t<S>, __fp16>) interleave_loops(s, d);  // no half kernels
    else interleave_with_kernels(s, d);
}

template <class S, class T>
void neon_interleave_split_complex::operator()(const general_view<S>& s, split_complex_matrix<T>& d) const {
    using R = typename T::value_type;
    const std::int64_t rs = s.row_stride, cs = s.col_stride;
    const bool lanes_contiguous = cs == 1 && rs != 1, depth_contiguous = rs == 1 && cs != 1;
    if (d.panel_width != 4 || !(lanes_contiguous || depth_contiguous)) return split_loops(s, d);
    if (lanes_contiguous) zintu::matrix::t_interleave_complex<R>(s.cols, s.rows, s.data, rs, d.data, d.panel_size);
    else zintu::matrix::n_interleave_complex<R>(s.rows, s.cols, s.data, cs, d.data, d.panel_size);
    // The 4-lane packers write the source's depth steps of the panels that hold source columns;
    // zero the rest of the packed depth and width (none for the depth granule and A group 1 of
    // every complex kernel).
    const std::int64_t panels = roundup(s.cols, 4) / 4;
    for (std::int64_t p = 0; p < d.width / 4; ++p) {
        const std::int64_t first_step = p < panels ? std::min(s.rows, d.depth) : 0;
        std::fill(d.data + p * d.panel_size + 4 * first_step, d.data + p * d.panel_size + 4 * d.depth, T(0));
    }
}

template void neon_interleave::operator()(const general_view<const float>&, interleaved_matrix<float>&) const;
template void neon_interleave::operator()(const general_view<const double>&, interleaved_matrix<double>&) const;
template void neon_interleave::operator()(const general_view<const __fp16>&, interleaved_matrix<__fp16>&) const;
template void neon_interleave::operator()(const general_view<const __fp16>&, interleaved_matrix<float>&) const;
template void neon_interleave::operator()(const general_view<const std::complex<float>>&,
                                          interleaved_matrix<std::complex<float>>&) const;
template void neon_interleave::operator()(const general_view<const std::complex<double>>&,
                                          interleaved_matrix<std::complex<double>>&) const;
template void neon_interleave_split_complex::operator()(const general_view<const std::complex<float>>&,
                                                        split_complex_matrix<std::complex<float>>&) const;
template void neon_interleave_split_complex::operator()(const general_view<const std::complex<double>>&,
                                                        split_complex_matrix<std::complex<double>>&) const;

}  // namespace zintu::clag
