// Double-precision packed-panel kernels with an 8 by 6 register tile.
//
// A panels hold 8 rows per depth step (64 bytes), B panels 6 columns per depth step (48 bytes);
// the tile at (i, j) reads the A panel at A + i*k and the B panel at B + j*k. The 48 sums live in
// 24 two-lane vectors; each depth step loads 4 vectors of A and 3 of B and issues 24 fused
// multiply-adds of an A vector by one B lane. The three kernels differ only in prefetch hints.
#include "gemm/packed_kernels.h"
#include "gemm/tile_support.h"
#include "vector_ops.h"

namespace {

using namespace zintu::kernels;
using V = vec<double>;

// acc[4 * c + r] holds rows 2r, 2r + 1 of tile column c.
using tile_acc = V::type[24];

struct step_values {
    V::type a[4];
    V::type b[3];
};

ZINTU_KERNEL_INLINE void load_step(const double* ap, const double* bp, step_values& v) {
    unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA { v.a[r] = V::load(ap + 2 * r); });
    unroll<3>([&](auto h) ZINTU_KERNEL_LAMBDA { v.b[h] = V::load(bp + 2 * h); });
}

ZINTU_KERNEL_INLINE void multiply_step(tile_acc& acc, const step_values& v) {
    unroll<24>([&](auto x) ZINTU_KERNEL_LAMBDA {
        constexpr int c = x / 4, r = x % 4;
        acc[x] = V::fma_lane<c % 2>(acc[x], v.a[r], v.b[c / 2]);
    });
}

// Prefetch hints of the depth loop, per step of a group of four: stream and byte offset from the
// group's first step. A group consumes 256 bytes of A and 192 bytes of B.
struct hint {
    bool b_stream;
    int offset;
};
constexpr int hint_count[4] = {3, 3, 6, 2};
constexpr hint step_hints[4][6] = {
    {{false, 512}, {false, 576}, {false, 640}},
    {{false, 704}, {true, 384}, {true, 448}},
    {{true, 512}, {false, 1152}, {false, 1216}, {false, 1280}, {false, 1344}, {true, 768}},
    {{true, 1024}, {true, 1088}},
};

// The hints of step q of a group whose first step is at ap, bp.
template <prefetch_plan P, int q>
ZINTU_KERNEL_INLINE void issue_hints(const double* ap, const double* bp) {
    unroll<hint_count[q]>([&](auto h) ZINTU_KERNEL_LAMBDA {
        constexpr hint x = step_hints[q][h];
        prefetch<P>(x.b_stream ? bp : ap, x.offset);
    });
}

// Sums over the whole depth, in ascending order from +0.0. The loop runs four steps per pass and
// tests the count after every step; the next step's values are loaded behind the current
// multiply-adds, and the last step runs in the tail, which loads nothing. A step's prefetch hints
// are issued whenever the step runs.
template <prefetch_plan P>
ZINTU_KERNEL_INLINE void depth_loop(const double* ap, const double* bp, kernel_inttype k, tile_acc& acc) {
    const double* const b_panel = bp;
    step_values v;
    load_step(ap, bp, v);
    kernel_inttype left = k;
    for (;;) {
        issue_hints<P, 0>(ap, bp);
        if (--left == 0) break;
        multiply_step(acc, v);
        load_step(ap + 8, bp + 6, v);

        issue_hints<P, 1>(ap, bp);
        if (--left == 0) break;
        multiply_step(acc, v);
        load_step(ap + 16, bp + 12, v);

        issue_hints<P, 2>(ap, bp);
        if (--left == 0) break;
        multiply_step(acc, v);
        load_step(ap + 24, bp + 18, v);

        issue_hints<P, 3>(ap, bp);
        if (--left == 0) break;
        multiply_step(acc, v);
        ap += 32;
        bp += 24;
        load_step(ap, bp, v);
    }
    if constexpr (P == prefetch_plan::braxen) {
        // The next row tile reads this B panel again from its start.
        unroll<4>([&](auto line) ZINTU_KERNEL_LAMBDA { prefetch<P>(b_panel, 64 * line); });
    }
    multiply_step(acc, v);
}

// Tile with all 8 rows inside the block; columns 0 .. cols-1 are stored (cols 1 to 6).
ZINTU_KERNEL_INLINE void store_full_rows(const tile_acc& acc, double* c, kernel_inttype ldc, int cols,
                                       double alpha, double beta) {
    if (is_exactly_one(beta)) {
        // C + alpha*acc, one rounding.
        unroll_while<6>([&](auto col) ZINTU_KERNEL_LAMBDA {
            double* cc = c + col * ldc;
            unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA {
                V::store(cc + 2 * r, V::fma(V::load(cc + 2 * r), acc[4 * col + r], alpha));
            });
            return col + 1 < cols;
        });
    } else {
        // (alpha*acc rounded) + beta*C, fused.
        unroll_while<6>([&](auto col) ZINTU_KERNEL_LAMBDA {
            double* cc = c + col * ldc;
            unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA {
                const V::type t = V::mul(acc[4 * col + r], alpha);
                V::store(cc + 2 * r, V::fma(t, V::load(cc + 2 * r), beta));
            });
            return col + 1 < cols;
        });
    }
}

// Tile with R (1 to 7) rows inside the block: (beta*C rounded) + alpha*acc, fused, whatever beta
// is. Row pairs 4-5, 2-3, 0-1 as vectors, then the odd last row alone.
template <int R>
ZINTU_KERNEL_INLINE void store_partial_rows(const tile_acc& acc, double* c, kernel_inttype ldc, int cols,
                                          double alpha, double beta) {
    unroll_while<6>([&](auto col) ZINTU_KERNEL_LAMBDA {
        double* cc = c + col * ldc;
        unroll<3>([&](auto q) ZINTU_KERNEL_LAMBDA {
            constexpr int pair = 2 - q;
            if constexpr (2 * pair + 2 <= R) {
                const V::type u = V::mul(V::load(cc + 2 * pair), beta);
                V::store(cc + 2 * pair, V::fma(u, acc[4 * col + pair], alpha));
            }
        });
        if constexpr (R % 2 == 1) {
            const double s = V::get_lane<0>(acc[4 * col + R / 2]);
            cc[R - 1] = __builtin_fma(alpha, s, beta * cc[R - 1]);
        }
        return col + 1 < cols;
    });
}

template <prefetch_plan P>
ZINTU_KERNEL_INLINE void dgemm_8x6(const double* a, const double* b, double* c, kernel_inttype k,
                                 kernel_inttype m, kernel_inttype n, kernel_inttype ldc, double alpha,
                                 double beta) {
    if (k <= 0) return;
    alpha = positive_zero_if_zero(alpha);
    beta = positive_zero_if_zero(beta);
    for (kernel_inttype j = 0; j < n; j += 6) {
        const double* b_panel = b + j * k;
        const int cols = n - j < 6 ? int(n - j) : 6;
        double* c_tile = c + j * ldc;
        for (kernel_inttype i = 0; i < m; i += 8, c_tile += 8) {
            const double* a_panel = a + i * k;
            unroll<4>([&](auto line) ZINTU_KERNEL_LAMBDA { prefetch<P>(a_panel, 256 + 64 * line); });
            unroll<3>([&](auto line) ZINTU_KERNEL_LAMBDA { prefetch<P>(b_panel, 192 + 64 * line); });
            unroll<4>([&](auto col) ZINTU_KERNEL_LAMBDA { prefetch<P, 2>(c_tile + col * ldc, 64); });

            tile_acc acc;
            unroll<24>([&](auto x) ZINTU_KERNEL_LAMBDA { acc[x] = V::zero(); });
            depth_loop<P>(a_panel, b_panel, k, acc);

            prefetch<P, 2>(c_tile + 4 * ldc, 64);
            prefetch<P, 2>(c_tile + 5 * ldc, 64);

            const int rows = m - i < 8 ? int(m - i) : 8;
            if (rows == 8) {
                store_full_rows(acc, c_tile, ldc, cols, alpha, beta);
            } else {
                dispatch<1, 7>(rows, [&](auto r) ZINTU_KERNEL_LAMBDA {
                    store_partial_rows<r>(acc, c_tile, ldc, cols, alpha, beta);
                });
            }
        }
    }
}

}  // namespace

extern "C" {

[[gnu::flatten]] ZINTU_PACKED_KERNEL(dgemm_vanilla_big, double) {
    dgemm_8x6<prefetch_plan::standard>(a, b, c, k, m, n, ldc, alpha, beta);
}

[[gnu::flatten]] ZINTU_PACKED_KERNEL(dgemm_vanilla_big_no_prefetch, double) {
    dgemm_8x6<prefetch_plan::none>(a, b, c, k, m, n, ldc, alpha, beta);
}

[[gnu::flatten]] ZINTU_PACKED_KERNEL(dgemm_braxen_big, double) {
    dgemm_8x6<prefetch_plan::braxen>(a, b, c, k, m, n, ldc, alpha, beta);
}

}  // extern "C"
