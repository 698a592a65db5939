// Single-precision packed-panel kernels with a 12 by 8 register tile.
//
// A is packed in panels of 4 rows and B in panels of 4 columns, 4 floats (16 bytes) per depth
// step. The tile at (i, j) uses the three A panels at A + i*k, A + (i + 4)*k, A + (i + 8)*k (tile
// rows 0-3, 4-7, 8-11) and the two B panels at B + j*k, B + (j + 4)*k (tile columns 0-3, 4-7). The
// packed depth k is a multiple of 4. The 96 sums live in 24 four-lane vectors; each depth step
// loads one vector from each of the five panels and issues 24 fused multiply-adds of an A vector by
// one B lane. The two kernels differ only in prefetch hints.
#include "gemm/packed_kernels.h"
#include "gemm/tile_support.h"
#include "vector_ops.h"

namespace {

using namespace zintu::kernels;
using V = vec<float>;

// acc[3 * c + r] holds rows 4r .. 4r + 3 of tile column c.
using tile_acc = V::type[24];

struct panels {
    const float* a[3];
    const float* b[2];
};

struct step_values {
    V::type a[3];
    V::type b[2];
};

// Loads depth step `step` (counted from the panels' current positions).
ZINTU_KERNEL_INLINE void load_step(const panels& p, int step, step_values& v) {
    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { v.a[r] = V::load(p.a[r] + 4 * step); });
    unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA { v.b[h] = V::load(p.b[h] + 4 * step); });
}

// The 8 multiply-adds of A vector r.
ZINTU_KERNEL_INLINE void multiply(tile_acc& acc, const step_values& v, auto r) {
    V::type b[2] = {v.b[0], v.b[1]};
    opaque(b[0]);
    opaque(b[1]);
    unroll<8>([&](auto c) ZINTU_KERNEL_LAMBDA { acc[3 * c + r] = V::fma_lane<c % 4>(acc[3 * c + r], v.a[r], b[c / 4]); });
}

// The current step's 24 multiply-adds, A vector by A vector; each A register is reloaded with
// depth step `next` right after its last multiply-add, the B registers after the last one.
ZINTU_KERNEL_INLINE void multiply_and_load(tile_acc& acc, step_values& v, const panels& p, int next) {
    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA {
        multiply(acc, v, r);
        v.a[r] = V::load(p.a[r] + 4 * next);
    });
    unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA { v.b[h] = V::load(p.b[h] + 4 * next); });
}

ZINTU_KERNEL_INLINE void multiply_last(tile_acc& acc, const step_values& v) {
    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { multiply(acc, v, r); });
}

// Sums over the whole depth, in ascending order from +0.0, four steps per pass (k / 4 passes).
// The next step's values are loaded behind the current multiply-adds; the last step runs in the
// tail, which loads nothing. Each of the five streams gets one prefetch per pass, 128 bytes (two
// passes) ahead of the pass's first step.
template <prefetch_plan P>
ZINTU_KERNEL_INLINE void depth_loop(panels p, kernel_inttype k, tile_acc& acc) {
    step_values v;
    load_step(p, 0, v);
    // One pass of four steps; the last pass ends in the tail instead of loading on.
    auto pass = [&](bool last) ZINTU_KERNEL_LAMBDA {
        prefetch<P>(p.a[0], 128);
        prefetch<P>(p.a[1], 128);
        multiply_and_load(acc, v, p, 1);

        prefetch<P>(p.b[0], 128);
        prefetch<P>(p.b[1], 128);
        prefetch<P>(p.a[2], 128);
        multiply_and_load(acc, v, p, 2);

        multiply_and_load(acc, v, p, 3);
        if (!last) {
            multiply_and_load(acc, v, p, 4);
            unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { p.a[r] += 16; });
            unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA { p.b[h] += 16; });
        }
    };
    for (kernel_inttype passes = k / 4; passes > 1; --passes) pass(false);
    pass(true);
    multiply_last(acc, v);
}

// Tile with R (1 to 12) rows inside the block; columns 0 .. cols-1 are stored (cols 1 to 8).
// Whole groups of four rows (8-11, 4-7, 0-3) go as vectors: (beta*C rounded) + alpha*acc, fused.
// The remaining rows go singly, last row first: (alpha*acc rounded) + beta*C, fused.
template <int R>
ZINTU_KERNEL_INLINE void store_tile(const tile_acc& acc, float* c, kernel_inttype ldc, int cols, float alpha,
                                  float beta) {
    unroll_while<8>([&](auto col) ZINTU_KERNEL_LAMBDA {
        float* cc = c + col * ldc;
        unroll<3>([&](auto q) ZINTU_KERNEL_LAMBDA {
            constexpr int group = 2 - q;
            if constexpr (4 * group + 4 <= R) {
                const V::type u = V::mul(V::load(cc + 4 * group), beta);
                V::store(cc + 4 * group, V::fma(u, acc[3 * col + group], alpha));
            }
        });
        unroll<3>([&](auto q) ZINTU_KERNEL_LAMBDA {
            constexpr int row = R - 1 - q;
            if constexpr (R % 4 > q) {
                const float t = alpha * V::get_lane<row % 4>(acc[3 * col + row / 4]);
                cc[row] = __builtin_fmaf(beta, cc[row], t);
            }
        });
        return col + 1 < cols;
    });
}

template <prefetch_plan P>
ZINTU_KERNEL_INLINE void sgemm_12x8(const float* a, const float* b, float* c, kernel_inttype k,
                                  kernel_inttype m, kernel_inttype n, kernel_inttype ldc, float alpha,
                                  float beta) {
    // Callers pass a positive multiple of 4. A depth below 4 returns at once like 0, touching
    // nothing; steps beyond the last multiple of 4 are never read.
    if (k < 4) return;
    alpha = positive_zero_if_zero(alpha);
    beta = positive_zero_if_zero(beta);
    for (kernel_inttype j = 0; j < n; j += 8) {
        const int cols = n - j < 8 ? int(n - j) : 8;
        float* c_tile = c + j * ldc;
        for (kernel_inttype i = 0; i < m; i += 12, c_tile += 12) {
            const panels p{{a + i * k, a + (i + 4) * k, a + (i + 8) * k}, {b + j * k, b + (j + 4) * k}};
            unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { prefetch<P>(p.a[r], 64); });
            unroll<2>([&](auto h) ZINTU_KERNEL_LAMBDA { prefetch<P>(p.b[h], 64); });

            tile_acc acc;
            unroll<24>([&](auto x) ZINTU_KERNEL_LAMBDA { acc[x] = V::zero(); });
            depth_loop<P>(p, k, acc);

            dispatch<1, 12>(m - i < 12 ? int(m - i) : 12, [&](auto rows) ZINTU_KERNEL_LAMBDA {
                store_tile<rows>(acc, c_tile, ldc, cols, alpha, beta);
            });
        }
    }
}

}  // namespace

extern "C" {

[[gnu::flatten]] ZINTU_PACKED_KERNEL(sgemm_vanilla_big, float) {
    sgemm_12x8<prefetch_plan::standard>(a, b, c, k, m, n, ldc, alpha, beta);
}

[[gnu::flatten]] ZINTU_PACKED_KERNEL(sgemm_vanilla_big_no_prefetch, float) {
    sgemm_12x8<prefetch_plan::none>(a, b, c, k, m, n, ldc, alpha, beta);
}

}  // extern "C"
