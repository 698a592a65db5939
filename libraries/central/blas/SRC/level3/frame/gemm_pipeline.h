// Pipeline stages of the packed drivers (gemm_drivers.h, gemm_large.h, the rank-k driver). A
// driver is one compile-time composition of stages, each
// holding the next by value and calling it with (first operand, second operand, C view, position,
// alpha, beta):
//   resident<B>  walks B in depth x n blocks (with the matching A slab and C columns)
//   pack<B>      packs the B block into its buffer and passes the packed B on
//   resident<A>  walks the A slab in depth x m blocks (with the matching C rows)
//   pack<A>      packs the A block into its buffer and passes the packed A on
// and the C stage (c_copy over kernel_exec, kernel_exec.h) at the end. The builders
// make_resident, make_pack_a and make_pack_b (and make_c_copy, make_kernel_exec) build each stage
// around the next one, so a driver writes its chain as one nested expression.
#pragma once
#include <algorithm>
#include <cstdint>

#include "views/clag_matrix.h"

namespace zintu::clag {

// Operand a stage works on: 0 the first (A), 1 the second (B).
enum class which_matrix : int { A = 0, B = 1 };

// Block sizes, loop order and next stage of both resident stages, and their block walk.
template <class Next>
struct resident_blocks {
    std::int64_t depth_block;
    std::int64_t width_block;
    bool depth_outer;  // depth blocks outer, width blocks inner
    Next next;

    // True when a depth by width operand is below both block sizes and goes on as one block.
    bool one_block(std::int64_t depth, std::int64_t width) const {
        return depth < depth_block && width < width_block;
    }

    // Calls body(d, w, db, wb) for the blocks of a depth by width operand: d = 0, depth_block, ...
    // below depth and w = 0, width_block, ... below width, db by wb the size of the block there.
    template <class Body>
    void for_each_block(std::int64_t depth, std::int64_t width, Body body) const {
        const auto visit = [&](std::int64_t d, std::int64_t w) {
            body(d, w, std::min(depth - d, depth_block), std::min(width - w, width_block));
        };
        if (depth_outer) {
            for (std::int64_t d = 0; d < depth; d += depth_block)
                for (std::int64_t w = 0; w < width; w += width_block) visit(d, w);
        } else {
            for (std::int64_t w = 0; w < width; w += width_block)
                for (std::int64_t d = 0; d < depth; d += depth_block) visit(d, w);
        }
    }
};

template <which_matrix W, class Next>
struct resident;

// Walks the B view in blocks of depth_block rows by width_block columns (n blocks), with the
// matching A slab and C columns; each block's position moves by its column and depth offsets.
template <class Next>
struct resident<which_matrix::B, Next> : resident_blocks<Next> {
    template <class AV, class BV, class CV, class T>
    void operator()(const AV& a, const BV& b, CV& c, compute_position pos, T alpha, T beta) {
        if (this->one_block(b.rows, b.cols)) return this->next(a, b, c, pos, alpha, beta);
        this->for_each_block(b.rows, b.cols, [&](std::int64_t kk, std::int64_t jj, std::int64_t kb, std::int64_t nb) {
            CV c_slab = c.block(0, jj, c.rows, nb);
            this->next(a.block(kk, 0, kb, a.cols), b.block(kk, jj, kb, nb), c_slab, pos.advanced(0, jj, kk), alpha,
                       beta);
        });
    }
};

// Walks an A slab (given with its packed B block) in blocks of depth_block rows by width_block
// columns (m blocks), with the matching C rows; the packed B is advanced to each block's depth
// and the position by the block's row and depth offsets.
template <class Next>
struct resident<which_matrix::A, Next> : resident_blocks<Next> {
    template <class AV, class PB, class CV, class T>
    void operator()(const AV& a, const PB& b, CV& c, compute_position pos, T alpha, T beta) {
        if (a.rows == 0 || a.cols == 0) return;
        if (this->one_block(a.rows, a.cols)) return this->next(a, b, c, pos, alpha, beta);
        this->for_each_block(a.rows, a.cols, [&](std::int64_t k2, std::int64_t ii, std::int64_t kb2, std::int64_t mb) {
            CV c_block = c.block(ii, 0, mb, c.cols);
            this->next(a.block(k2, ii, kb2, mb), packed_depth_window(b, k2, kb2), c_block, pos.advanced(ii, 0, k2),
                       alpha, beta);
        });
    }
};

// Packs operand W into its part of the arena with its packing stage and passes the packed operand
// on in its place.
template <which_matrix W, class T, class Convert, class Next>
struct pack {
    buffer_pool<T> pool;
    Convert convert;
    Next next;

    template <class X, class Y, class CV, class S>
    void operator()(const X& a, const Y& b, CV& c, compute_position pos, S alpha, S beta) {
        if constexpr (W == which_matrix::A) next(convert(a, pool.data), b, c, pos, alpha, beta);
        else next(a, convert(b, pool.data), c, pos, alpha, beta);
    }
};

// The resident stage of operand W: blocks of depth_block by width_block, depth blocks outer when
// depth_outer is set.
template <which_matrix W, class Next>
resident<W, Next> make_resident(std::int64_t depth_block, std::int64_t width_block, bool depth_outer, Next next) {
    return {{depth_block, width_block, depth_outer, next}};
}

// The pack stages of A and B over their part of the arena.
template <class T, class Convert, class Next>
pack<which_matrix::A, T, Convert, Next> make_pack_a(buffer_pool<T> pool, Convert convert, Next next) {
    return {pool, convert, next};
}
template <class T, class Convert, class Next>
pack<which_matrix::B, T, Convert, Next> make_pack_b(buffer_pool<T> pool, Convert convert, Next next) {
    return {pool, convert, next};
}

}  // namespace zintu::clag
