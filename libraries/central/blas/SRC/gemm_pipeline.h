// Pipeline stages of the packed drivers. A driver is one compile-time composition of stages, each
// holding the next by value and calling it with (first operand, second operand, C view, position,
// alpha, beta):
//   resident<B>  walks B in depth x n blocks (with the matching A slab and C columns)
//   pack<B>      packs the B block and passes the packed B on
//   resident<A>  walks the A slab in depth x m blocks (with the matching C rows)
//   pack<A>      packs the A block and passes the packed A on
// and the C stage (c_copy over kernel_exec) at the end.
#pragma once
#include <algorithm>
#include <cstdint>

#include "clag_matrix.h"

namespace zintu::clag {

// Operand a stage works on: 0 the first (A), 1 the second (B).
enum class which_matrix : int { A = 0, B = 1 };

// Calls body(d, w) for d = 0, depth_block, ... below depth and w = 0, width_block, ... below
// width; the depth loop is the outer one when depth_outer is set.
template <class Body>
void for_each_block(bool depth_outer, std::int64_t depth, std::int64_t depth_block, std::int64_t width,
                    std::int64_t width_block, Body body) {
    if (depth_outer) {
        for (std::int64_t d = 0; d < depth; d += depth_block)
            for (std::int64_t w = 0; w < width; w += width_block) body(d, w);
    } else {
        for (std::int64_t w = 0; w < width; w += width_block)
            for (std::int64_t d = 0; d < depth; d += depth_block) body(d, w);
    }
}

template <which_matrix W, class Next>
struct resident;

// Walks the B view in blocks of depth_block rows by width_block columns. A whole B below both
// block sizes goes on as one block.
template <class Next>
struct resident<which_matrix::B, Next> {
    std::int64_t depth_block;
    std::int64_t width_block;
    bool depth_outer;  // depth blocks outer, n blocks inner
    Next next;

    template <class AV, class BV, class CV, class T>
    void operator()(const AV& a, const BV& b, CV& c, compute_position pos, T alpha, T beta) {
        const std::int64_t k = b.rows, n = b.cols;
        if (depth_block > k && width_block > n) return next(a, b, c, pos, alpha, beta);
        for_each_block(depth_outer, k, depth_block, n, width_block, [&](std::int64_t kk, std::int64_t jj) {
            const std::int64_t kb = std::min(k - kk, depth_block), nb = std::min(n - jj, width_block);
            const AV a_slab = a.block(kk, 0, kb, a.cols);
            const BV b_block = b.block(kk, jj, kb, nb);
            CV c_slab = c.block(0, jj, c.rows, nb);
            next(a_slab, b_block, c_slab, pos.at_depth(kk), alpha, beta);
        });
    }
};

// Walks an A slab (given with its packed B block) in blocks of depth_block rows by width_block
// columns; the packed B is advanced to each block's depth.
template <class Next>
struct resident<which_matrix::A, Next> {
    std::int64_t depth_block;
    std::int64_t width_block;
    bool depth_outer;  // depth blocks outer, m blocks inner
    Next next;

    template <class AV, class PB, class CV, class T>
    void operator()(const AV& a, const PB& b, CV& c, compute_position pos, T alpha, T beta) {
        const std::int64_t kb = a.rows, m = a.cols;
        if (kb == 0 || m == 0) return;
        if (kb < depth_block && m < width_block) return next(a, b, c, pos, alpha, beta);
        for_each_block(depth_outer, kb, depth_block, m, width_block, [&](std::int64_t k2, std::int64_t ii) {
            const std::int64_t kb2 = std::min(kb - k2, depth_block), mb = std::min(m - ii, width_block);
            const AV a_block = a.block(k2, ii, kb2, mb);
            PB b_at = b;
            b_at.data = b.data + b.panel_width * k2;
            b_at.depth = kb2;
            CV c_block = c.block(ii, 0, mb, c.cols);
            next(a_block, b_at, c_block, pos.at_depth(k2), alpha, beta);
        });
    }
};

// Packs operand W into buffer with its packing stage and passes the packed operand on in its place.
template <which_matrix W, class T, class Convert, class Next>
struct pack {
    T* buffer;
    Convert convert;
    Next next;

    template <class X, class Y, class CV, class S>
    void operator()(const X& a, const Y& b, CV& c, compute_position pos, S alpha, S beta) {
        if constexpr (W == which_matrix::A) next(convert(a, buffer), b, c, pos, alpha, beta);
        else next(a, convert(b, buffer), c, pos, alpha, beta);
    }
};

}  // namespace zintu::clag
