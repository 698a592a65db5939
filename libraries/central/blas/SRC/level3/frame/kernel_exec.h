// The kernel call stage and the C staging stage of the packed drivers (gemm_drivers.h,
// gemm_large.h, the rank-k driver), with the block set, scale and copy helpers that the GEMM
// chain's set-or-scale step and the direct GEMM use too.
//
// kernel_exec calls the micro-kernel on one packed A block, one packed B block and one C block
// (row stride 1) and owns beta: the caller's beta reaches each element of C exactly once, with the
// block's first contribution (position words 2 and 3 both 0). There a beta of 0 first sets the
// block to beta itself (NaN and infinity in C are dropped) and the kernel gets beta 1; a kernel
// that applies beta gets the caller's beta; for one that does not (the complex kernels), the block
// is multiplied by beta first. Every later contribution runs with beta 1.
//
// c_copy hands a C block with row stride 1 straight to kernel_exec; any other block is copied into
// its staging part of the arena (column-major, leading dimension = its rows), computed there and
// copied back. A C block of another element type than the kernel's (half data on a
// single-precision kernel) is always staged: widened on the way in, with alpha and beta, and
// rounded back (current rounding mode) on the way out.
//
// On an output of which one triangle is stored (symmetric, Hermitian, triangular: views with a
// triangle code) both stages touch the stored triangle only; those forms are defined with the
// triangle stages in rankk_stages.h.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "views/clag_matrix.h"
#include "complex_product.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

namespace detail {

// Every element of the view := value (bit for bit, -0.0 included).
template <class V, class T = typename V::element_type>
void set_block(const V& c, T value) {
    const std::int64_t r = c.rows, n = c.cols, rs = c.row_stride, cs = c.col_stride;
    if constexpr (!is_complex_v<T>) {
        if (rs == 1) return ::geset<T>(value, r, n, c.data, cs);
        if (cs == 1) return ::geset<T>(value, n, r, c.data, rs);
    }
    for (std::int64_t j = 0; j < n; ++j) {
        T* col = c.data + j * cs;
        if (rs == 1)
            for (std::int64_t i = 0; i < r; ++i) col[i] = value;
        else
            for (std::int64_t i = 0; i < r; ++i) col[i * rs] = value;
    }
}

// Every element of the view := beta * element.
template <class V, class T = typename V::element_type>
void scale_block(const V& c, T beta) {
    const std::int64_t r = c.rows, n = c.cols, rs = c.row_stride, cs = c.col_stride;
    if (r <= 0 || n <= 0) return;
    if constexpr (!is_complex_v<T>) {
        if (rs == 1) return ::gescal_out_of_place<T>(beta, r, n, c.data, cs, c.data, cs);
        for (std::int64_t j = 0; j < n; ++j)
            for (std::int64_t i = 0; i < r; ++i) c.data[i * rs + j * cs] *= beta;
    } else {
        for (std::int64_t j = 0; j < n; ++j) {
            if (rs == 1) {
                zintu::scale_contiguous(c.data + j * cs, r, beta);
                continue;
            }
            for (std::int64_t i = 0; i < r; ++i) {
                T& e = c.data[i * rs + j * cs];
                e = zintu::complex_product(beta, e);
            }
        }
    }
}

// dst := src for two views of equal shape (converted to dst's element type when they differ).
template <class SV, class DV, class T = typename DV::element_type>
void copy_block(const SV& src, const DV& dst) {
    const std::int64_t r = src.rows, n = src.cols;
    if constexpr (!is_complex_v<T> && std::is_same_v<std::remove_const_t<typename SV::element_type>, T>) {
        if (src.row_stride == 1 && dst.row_stride == 1)
            return ::gecpy<T>(r, n, src.data, src.col_stride, dst.data, dst.col_stride);
        if (src.col_stride == 1 && dst.col_stride == 1)
            return ::gecpy<T>(n, r, src.data, src.row_stride, dst.data, dst.row_stride);
    }
    for (std::int64_t j = 0; j < n; ++j)
        for (std::int64_t i = 0; i < r; ++i) dst(i, j) = src(i, j);
}

}  // namespace detail

// A view with a triangle code: only its stored triangle may be read or written.
template <class V>
concept triangle_view = requires(const V& v) { v.triangle; };


template <class Kernel>
struct kernel_exec {
    Kernel kernel;
    bool kernel_applies_beta;

    template <class PA, class PB, class CV, class T = typename CV::element_type>
        requires(!triangle_view<CV>)
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, std::type_identity_t<T> alpha,
                    std::type_identity_t<T> beta) const {
        T beta_used = T(1);
        if (pos.first_contribution()) {
            if (is_zero(beta)) {
                detail::set_block(c, beta);
            } else {
                if (!kernel_applies_beta) detail::scale_block(c, beta);
                beta_used = beta;
            }
        }
        kernel(a.data, b.data, c.data, a.depth, c.rows, c.cols, c.col_stride, alpha, beta_used);
    }

    // A block of a triangle view that lies wholly inside the stored triangle, row stride 1
    // (rankk_stages.h).
    template <class PA, class PB, triangle_view CV, class S>
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const;
};

template <class Kernel>
kernel_exec<Kernel> make_kernel_exec(Kernel kernel, bool kernel_applies_beta) {
    return {kernel, kernel_applies_beta};
}

template <class T, class Exec>
struct c_copy {
    buffer_pool<T> staging;  // room for the largest staged C block
    Exec exec;
    // Packed groups (A, B) that a staged block of a triangle view is computed in: its kernel calls
    // step over whole groups of packed A rows and start at whole groups of packed B columns.
    std::int64_t a_group = 1, b_group = 1;

    template <class PA, class PB, class CV, class S>
        requires(!triangle_view<CV>)
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const {
        if constexpr (std::is_same_v<typename CV::element_type, T>)
            if (c.row_stride == 1) return exec(a, b, c, pos, alpha, beta);
        general_view<T> s = make_general_matrix(staging.data, c.rows, c.cols, 1, c.rows);
        detail::copy_block(c, s);
        exec(a, b, s, pos, T(alpha), T(beta));
        detail::copy_block(s, c);
    }

    // A block of a triangle view; blocks the diagonal crosses are staged (rankk_stages.h).
    template <class PA, class PB, triangle_view CV, class S>
    void operator()(const PA& a, const PB& b, CV& c, compute_position pos, S alpha, S beta) const;
};

// The C staging stage over the kernel call stage exec.
template <class T, class Exec>
c_copy<T, Exec> make_c_copy(buffer_pool<T> staging, Exec exec) {
    return {staging, exec};
}

}  // namespace zintu::clag
