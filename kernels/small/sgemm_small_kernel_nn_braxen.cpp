// The braxen straight-line NN kernel: C := alpha*A*B + beta*C for a whole m by n block over one
// depth block, both operands as stored.
//
// Columns are cut into tiles of 6 (then one tile of 5, 4, 3, 2 or 1), rows into tiles of 12 (then
// one of 10, 9, ..., 1; a rest of 11 rows is 10 + 1). Inside a tile column the rows split into
// pieces of 4, 2 and 1 lanes, one accumulator each. Every tile shape is its own straight-line code,
// instantiated from one template per beta code (beta 1, beta 0, general): 3 x 6 x 11 tile codes.
// Each element sums A(i, p)*B(p, j) in increasing p, one fused multiply-add per step; depth runs in
// groups of 4 (one 4-step B load per column) and then single steps.
#include "vector_ops.h"
#include "gemm/tile_support.h"
#include "small/small_kernels.h"

namespace {

using namespace zintu::kernels;
using V = vec<float>;

enum class beta_code { one, zero, general };

// The pieces of a row tile, from the top.
template <int R>
struct row_split {
    static constexpr int count = R >= 8 ? (R == 8 ? 2 : 3) : R == 7 ? 3 : R >= 5 ? 2 : R == 4 ? 1 : R == 3 ? 2 : 1;
    static constexpr int width(int q) {
        constexpr int fours = R >= 8 ? 2 + (R == 12) : R >= 4 ? 1 : 0;
        if (q < fours) return 4;
        const int rest = R - 4 * fours;
        return q == fours && rest >= 2 ? 2 : 1;
    }
    static constexpr int offset(int q) { return q == 0 ? 0 : offset(q - 1) + width(q - 1); }
};

// A piece of W lanes in the low lanes of a vector (the other lanes are not used).
template <int W>
ZINTU_KERNEL_INLINE V::type load_piece(const float* p) {
    if constexpr (W == 4)
        return V::load(p);
    else if constexpr (W == 2)
        return V::combine(V::load_half(p), V::zero_half());
    else
        return V::load_dup(p);
}
template <int W>
ZINTU_KERNEL_INLINE void store_piece(float* p, V::type v) {
    if constexpr (W == 4)
        V::store(p, v);
    else if constexpr (W == 2)
        V::store_half(p, V::low(v));
    else
        V::store_lane<0>(p, v);
}

template <beta_code BC, int R, int CC>
__attribute__((noinline)) void tile(kernel_inttype k, float alpha, const float* A, kernel_inttype lda, const float* B,
                                    kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    using split = row_split<R>;
    constexpr int pieces = split::count;
    constexpr bool hint = (R == 12 || R == 10 || R == 9 || R == 7) && CC >= 3;

    V::type acc[CC][pieces];
    unroll<CC>([&](auto c) ZINTU_KERNEL_LAMBDA {
        unroll<pieces>([&](auto q) ZINTU_KERNEL_LAMBDA { acc[c][q] = V::zero(); });
    });
    const float* a = A;

    // One depth step: the A pieces of the current column times lane `s` of each B vector.
    auto step = [&](const V::type(&bv)[CC], auto s) ZINTU_KERNEL_LAMBDA {
        if constexpr (hint) prefetch<prefetch_plan::standard>(a, 32 * lda);
        V::type ap[pieces];
        unroll<pieces>([&](auto q) ZINTU_KERNEL_LAMBDA { ap[q] = load_piece<split::width(q)>(a + split::offset(q)); });
        a += lda;
        unroll<CC>([&](auto c) ZINTU_KERNEL_LAMBDA {
            V::type b = bv[c];
            opaque(b);
            unroll<pieces>([&](auto q) ZINTU_KERNEL_LAMBDA { acc[c][q] = V::fma_lane(acc[c][q], ap[q], b, s); });
        });
    };

    kernel_inttype p = 0;
    for (; p + 4 <= k; p += 4) {
        V::type bv[CC];
        unroll<CC>([&](auto c) ZINTU_KERNEL_LAMBDA { bv[c] = V::load(B + c * ldb + p); });
        unroll<4>([&](auto s) ZINTU_KERNEL_LAMBDA { step(bv, s); });
    }
    for (; p < k; ++p) {
        V::type bv[CC];
        unroll<CC>([&](auto c) ZINTU_KERNEL_LAMBDA { bv[c] = V::load_dup(B + c * ldb + p); });
        step(bv, std::integral_constant<int, 0>{});
    }

    unroll<CC>([&](auto c) ZINTU_KERNEL_LAMBDA {
        unroll<pieces>([&](auto q) ZINTU_KERNEL_LAMBDA {
            constexpr int w = split::width(q);
            float* cp = C + c * ldc + split::offset(q);
            V::type v;
            if constexpr (BC == beta_code::zero) {
                v = V::mul(acc[c][q], alpha);
            } else if constexpr (BC == beta_code::one) {
                v = V::fma(load_piece<w>(cp), acc[c][q], alpha);
            } else {
                v = V::fma(V::mul(acc[c][q], alpha), load_piece<w>(cp), beta);
            }
            store_piece<w>(cp, v);
        });
    });
}

struct operands {
    kernel_inttype m, k;
    float alpha;
    const float* A;
    kernel_inttype lda;
    const float* B;
    kernel_inttype ldb;
    float beta;
    float* C;
    kernel_inttype ldc;
};

// Row tiles of R rows while they fit, then the next shape.
template <beta_code BC, int CC, int R, int... Rest>
ZINTU_KERNEL_INLINE void row_tiles(const operands& o, kernel_inttype j, kernel_inttype i) {
    for (; i + R <= o.m; i += R)
        tile<BC, R, CC>(o.k, o.alpha, o.A + i, o.lda, o.B + j * o.ldb, o.ldb, o.beta, o.C + i + j * o.ldc, o.ldc);
    if constexpr (sizeof...(Rest) > 0) row_tiles<BC, CC, Rest...>(o, j, i);
}

template <beta_code BC, int CC, int... Rest>
ZINTU_KERNEL_INLINE void column_tiles(const operands& o, kernel_inttype n, kernel_inttype j) {
    for (; j + CC <= n; j += CC) row_tiles<BC, CC, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1>(o, j, 0);
    if constexpr (sizeof...(Rest) > 0) column_tiles<BC, Rest...>(o, n, j);
}

template <beta_code BC>
void run(const operands& o, kernel_inttype n) {
    column_tiles<BC, 6, 5, 4, 3, 2, 1>(o, n, 0);
}

}  // namespace

extern "C" void sgemm_small_kernel_nn_braxen(kernel_inttype m, kernel_inttype n, kernel_inttype k, float alpha,
                                             const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb,
                                             float beta, float* C, kernel_inttype ldc) {
    const operands o{m, k, alpha, A, lda, B, ldb, beta, C, ldc};
    if (beta == 1.0f)
        run<beta_code::one>(o, n);
    else if (beta == 0.0f)
        run<beta_code::zero>(o, n);
    else
        run<beta_code::general>(o, n);
}
