// Half-precision packed-panel kernel: C := beta*C + alpha*A*B with every operation in half
// precision. Tile 24 rows by 8 columns: three 8-lane A vectors and one 8-lane B vector per depth
// step; A panels of 24 rows, B panels of 8 columns, packed depth a multiple of 4.
#include "gemm/packed_kernels.h"
#include "unroll.h"
#include "vector_ops.h"

// gcc 12 turns a half-precision multiply-add by lane into a broadcast and a whole-vector
// multiply-add; scheduling before register allocation would then hoist every broadcast of a
// depth step at once and spill accumulators.
#pragma GCC optimize("no-schedule-insns")

namespace {

using zintu::kernels::unroll;
using hv = zintu::kernels::vec<__fp16>;

struct htile {
    hv::type v[8][3];  // column, rows 0-7 / 8-15 / 16-23
};

// One depth step: 24 half-precision fused multiply-adds, column by column.
ZINTU_KERNEL_INLINE void hgemm_step(htile& t, const __fp16* a, const __fp16* b) {
    hv::type av[3];
    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { av[r] = hv::load(a + 8 * r); });
    const hv::type bv = hv::load(b);
    unroll<8>([&](auto c) ZINTU_KERNEL_LAMBDA {
        unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { t.v[c][r] = hv::fma_lane<c>(t.v[c][r], av[r], bv); });
    });
}

// C := (C*beta rounded) + acc*alpha (fused), eight rows at once.
[[gnu::always_inline]] inline void hupdate_vec(__fp16* c, hv::type acc, hv::type alpha, hv::type beta) {
    const hv::type u = hv::mul(hv::load(c), beta);
    hv::store(c, hv::fma(u, acc, alpha));
}

// The same for rows lo..hi-1 of one 8-row vector, highest row first.
[[gnu::always_inline]] inline void hupdate_rows(__fp16* c, hv::type acc, int lo, int hi, __fp16 alpha,
                                                __fp16 beta) {
    __fp16 lanes[hv::lanes];
    hv::store(lanes, acc);
    for (int r = hi - 1; r >= lo; --r) c[r] = hv::fma(hv::mul(c[r], beta), lanes[r], alpha);
}

[[gnu::always_inline]] inline void hgemm_update(const htile& t, __fp16* c, kernel_inttype ldc,
                                                kernel_inttype rows, kernel_inttype cols,
                                                __fp16 alpha, __fp16 beta) {
    const hv::type va = hv::dup(alpha), vb = hv::dup(beta);
#pragma GCC unroll 8
    for (int j = 0; j < 8; ++j) {
        if (j >= cols) break;
        __fp16* col = c + j * ldc;
        if (rows >= 24) {
            hupdate_vec(col, t.v[j][0], va, vb);
            hupdate_vec(col + 8, t.v[j][1], va, vb);
            hupdate_vec(col + 16, t.v[j][2], va, vb);
        } else if (rows >= 16) {
            hupdate_vec(col + 8, t.v[j][1], va, vb);
            hupdate_vec(col, t.v[j][0], va, vb);
            hupdate_rows(col + 16, t.v[j][2], 0, int(rows) - 16, alpha, beta);
        } else if (rows >= 8) {
            hupdate_vec(col, t.v[j][0], va, vb);
            hupdate_rows(col + 8, t.v[j][1], 0, int(rows) - 8, alpha, beta);
        } else {
            hupdate_rows(col, t.v[j][0], 0, int(rows), alpha, beta);
        }
    }
}

}  // namespace

extern "C" ZINTU_PACKED_KERNEL(hgemm_8_2_kernel, __fp16) {
    for (kernel_inttype j = 0; j < n; j += 8) {
        const __fp16* bj = b + j * k;
        for (kernel_inttype i = 0; i < m; i += 24) {
            const __fp16* ap = a + i * k;
            const __fp16* bp = bj;
            htile t;
#pragma GCC unroll 8
            for (int cc = 0; cc < 8; ++cc) t.v[cc][0] = t.v[cc][1] = t.v[cc][2] = hv::zero();
            for (kernel_inttype d = 0; d < k; d += 4) {
                unroll<4>([&](auto q) ZINTU_KERNEL_LAMBDA { hgemm_step(t, ap + 24 * q, bp + 8 * q); });
                ap += 96;
                bp += 32;
            }
            hgemm_update(t, c + i + j * ldc, ldc, m - i, n - j, alpha, beta);
        }
    }
}
