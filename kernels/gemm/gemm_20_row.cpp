// Packed-panel kernels with 20-row tiles as wide as one vector: 20 by 2 for double, 20 by 4 for
// single precision. They take the panel distances and a start position as arguments and come in
// two loop orders: _A keeps one B panel and walks the A panels beneath it, _B keeps one A panel and
// walks the B panels beside it. Both compute each tile the same way:
//
//   * sums start at +0.0 and gain one fused multiply-add per depth step, in ascending order;
//   * only the A vectors that hold rows of the block are loaded and multiplied (w of them);
//   * alpha and beta are classified by bit pattern (zero = +0.0 only, one = exactly 1.0, other),
//     and one of nine store formulas is written to exactly the tile's rows and columns:
//
//       beta \ alpha | zero          | one                 | other
//       zero         | +0.0          | acc                 | alpha*acc
//       one          | (untouched)   | C + acc             | C + acc*alpha (fused)
//       other        | C*beta        | acc + C*beta (fused)| t + C*beta (fused), t = acc*alpha
//
// C is read only by the paths that need it.
#include "vector_ops.h"

// The full tile needs all 32 vector registers (20 sums, 10 A vectors, 2 B vectors in double
// precision); the pre-allocation scheduler would lengthen live ranges past that and spill.
#pragma GCC optimize("no-schedule-insns")

#include "gemm/packed_kernels.h"
#include "gemm/tile_support.h"

namespace {

using namespace zintu::kernels;

enum class scale_class { zero, one, other };

template <class T>
ZINTU_KERNEL_INLINE scale_class classify(T x) {
    const auto bits = bit_pattern(x);
    if (bits == 0) return scale_class::zero;
    if (bits == bit_pattern(T(1))) return scale_class::one;
    return scale_class::other;
}

constexpr int tile_rows = 20;

// The value written for one element (or one vector of elements) of the tile, for every path that
// uses the sums; `c` reads C and is called only by the paths that need it.
template <scale_class BC, scale_class AC, class V, class T, class LoadC>
ZINTU_KERNEL_INLINE V combine(V acc, LoadC c, T alpha, T beta) {
    using Ops = vec<T>;
    if constexpr (BC == scale_class::zero) {
        if constexpr (AC == scale_class::one) return acc;
        else return Ops::mul(acc, alpha);
    } else if constexpr (BC == scale_class::one) {
        if constexpr (AC == scale_class::one) return Ops::add(c(), acc);
        else return Ops::fma(c(), acc, alpha);
    } else {
        if constexpr (AC == scale_class::zero) return Ops::mul(c(), beta);
        else if constexpr (AC == scale_class::one) return Ops::fma(acc, c(), beta);
        else return Ops::fma(Ops::mul(acc, alpha), c(), beta);
    }
}

template <class T, int W>
using tile_acc = typename vec<T>::type[vec<T>::lanes][W];

// Stores rows 0 .. R-1 of columns 0 .. cols-1 (cols at least 1) with the path (BC, AC): the full
// vectors of a column first, in ascending row order, then its remaining rows one by one.
template <class T, int W, int R, scale_class BC, scale_class AC>
ZINTU_KERNEL_INLINE void store_tile(const tile_acc<T, W>& acc, T* c, kernel_inttype ldc, int cols, T alpha,
                                  T beta) {
    using S = vec<T>;
    constexpr int L = S::lanes;
    if constexpr (BC == scale_class::one && AC == scale_class::zero) {
        return;  // C stays as it is, neither read nor written
    } else if constexpr (BC == scale_class::zero && AC == scale_class::zero) {
        unroll_while<L>([&](auto col) ZINTU_KERNEL_LAMBDA {
            T* cc = c + col * ldc;
            unroll<R / L>([&](auto v) ZINTU_KERNEL_LAMBDA { S::store(cc + L * v, S::zero()); });
            unroll<R % L>([&](auto e) ZINTU_KERNEL_LAMBDA { cc[L * (R / L) + e] = T(0); });
            return col + 1 < cols;
        });
    } else {
        unroll_while<L>([&](auto col) ZINTU_KERNEL_LAMBDA {
            T* cc = c + col * ldc;
            unroll<R / L>([&](auto v) ZINTU_KERNEL_LAMBDA {
                T* p = cc + L * v;
                S::store(p, combine<BC, AC>(acc[col][v], [&]() ZINTU_KERNEL_LAMBDA { return S::load(p); }, alpha, beta));
            });
            unroll<R % L>([&](auto e) ZINTU_KERNEL_LAMBDA {
                T* p = cc + L * (R / L) + e;
                const T s = S::template get_lane<e>(acc[col][R / L]);
                *p = combine<BC, AC>(s, [&]() ZINTU_KERNEL_LAMBDA { return *p; }, alpha, beta);
            });
            return col + 1 < cols;
        });
    }
}

// The depth loop over W A vectors. The A vectors and the B vector of step 0 are loaded first;
// each half of the two-step body loads the next B vector into the other B register, issues the
// current step's multiply-adds and reloads every A vector right after its last multiply-add.
// When no step remains, a tail issues the multiply-adds of the last loaded step.
template <class T, int W>
ZINTU_KERNEL_INLINE void depth_loop(const T* ap, const T* bp, kernel_inttype k, tile_acc<T, W>& acc) {
    using S = vec<T>;
    constexpr int L = S::lanes;
    using V = typename S::type;
    if (k < 1) return;  // no depth step: the sums stay +0.0 and the tile is stored as such
    V a[W];
    unroll<W>([&](auto w) ZINTU_KERNEL_LAMBDA { a[w] = S::load(ap + L * w); });

    auto multiply = [&](V b, bool reload) ZINTU_KERNEL_LAMBDA {
        opaque(b);
        unroll<W>([&](auto w) ZINTU_KERNEL_LAMBDA {
            unroll<L>([&](auto col) ZINTU_KERNEL_LAMBDA { acc[col][w] = S::template fma_lane<col>(acc[col][w], a[w], b); });
            if (reload) a[w] = S::load(ap + tile_rows + L * w);
        });
    };

    V b_even = S::load(bp), b_odd;
    kernel_inttype left = k;
    for (;;) {
        if (--left == 0) {
            multiply(b_even, false);
            return;
        }
        b_odd = S::load(bp + L);
        multiply(b_even, true);
        ap += tile_rows;
        bp += L;
        if (--left == 0) {
            multiply(b_odd, false);
            return;
        }
        b_even = S::load(bp + L);
        multiply(b_odd, true);
        ap += tile_rows;
        bp += L;
    }
}

template <class T, int W, int R>
ZINTU_KERNEL_INLINE void store_by_class(const tile_acc<T, W>& acc, T* c, kernel_inttype ldc, int cols, T alpha,
                                      T beta) {
    using sc = scale_class;
    const sc bc = classify(beta);
    const sc ac = classify(alpha);
    auto go = [&](auto b, auto a) ZINTU_KERNEL_LAMBDA {
        if (bc == b.value && ac == a.value) store_tile<T, W, R, b.value, a.value>(acc, c, ldc, cols, alpha, beta);
    };
    using Z = std::integral_constant<sc, sc::zero>;
    using O = std::integral_constant<sc, sc::one>;
    using X = std::integral_constant<sc, sc::other>;
    go(Z{}, Z{}), go(Z{}, O{}), go(Z{}, X{});
    go(O{}, Z{}), go(O{}, O{}), go(O{}, X{});
    go(X{}, Z{}), go(X{}, O{}), go(X{}, X{});
}

// One tile of `rows` rows (1 to 20) and `cols` columns (1 to the vector width), whose rows need
// W A vectors. c points at the tile's first element.
template <class T, int W>
[[gnu::flatten]] void compute_tile(const T* ap, const T* bp, T* c, kernel_inttype k, int rows, int cols,
                                   kernel_inttype ldc, T alpha, T beta) {
    using S = vec<T>;
    constexpr int L = S::lanes;
    tile_acc<T, W> acc;
    unroll<L>([&](auto col) ZINTU_KERNEL_LAMBDA { unroll<W>([&](auto w) ZINTU_KERNEL_LAMBDA { acc[col][w] = S::zero(); }); });
    depth_loop<T, W>(ap, bp, k, acc);
    dispatch<L * (W - 1) + 1, L * W>(rows, [&](auto r) ZINTU_KERNEL_LAMBDA {
        store_by_class<T, W, r>(acc, c, ldc, cols, alpha, beta);
    });
}

template <class T>
ZINTU_KERNEL_INLINE void run_tile(const T* ap, const T* bp, T* c, kernel_inttype k, kernel_inttype m,
                                kernel_inttype n, kernel_inttype ldc, kernel_inttype i, kernel_inttype j,
                                T alpha, T beta) {
    constexpr int L = vec<T>::lanes;
    const int rows = m - i < tile_rows ? int(m - i) : tile_rows;
    const int cols = n - j < L ? int(n - j) : L;
    dispatch<1, tile_rows / L>((rows + L - 1) / L, [&](auto w) ZINTU_KERNEL_LAMBDA {
        compute_tile<T, w>(ap, bp, c + i + j * ldc, k, rows, cols, ldc, alpha, beta);
    });
}

// Loop orders. Only the first pass of the inner loop honours its start argument; the inner loop's
// panel pointer restarts at the first panel on every pass.
template <class T, bool a_panels_inside>
ZINTU_KERNEL_INLINE void gemm_20_row(const T* a, const T* b, T* c, kernel_inttype k, kernel_inttype m,
                                   kernel_inttype n, kernel_inttype a_panel_stride,
                                   kernel_inttype b_panel_stride, kernel_inttype ldc, kernel_inttype row_start,
                                   kernel_inttype col_start, T alpha, T beta) {
    constexpr int L = vec<T>::lanes;
    if constexpr (a_panels_inside) {
        kernel_inttype first_row = row_start;
        for (kernel_inttype j = col_start, u = 0; j < n; j += L, ++u, first_row = 0) {
            const T* bp = b + u * b_panel_stride;
            for (kernel_inttype i = first_row, t = 0; i < m; i += tile_rows, ++t)
                run_tile(a + t * a_panel_stride, bp, c, k, m, n, ldc, i, j, alpha, beta);
        }
    } else {
        kernel_inttype first_col = col_start;
        for (kernel_inttype i = row_start, t = 0; i < m; i += tile_rows, ++t, first_col = 0) {
            const T* ap = a + t * a_panel_stride;
            for (kernel_inttype j = first_col, u = 0; j < n; j += L, ++u)
                run_tile(ap, b + u * b_panel_stride, c, k, m, n, ldc, i, j, alpha, beta);
        }
    }
}

}  // namespace

#define ZINTU_20_ROW_DEFINE(name, T, a_panels_inside)                                                 \
    ZINTU_20_ROW_KERNEL(name, T) {                                                                      \
        gemm_20_row<T, a_panels_inside>(a, b, c, k, m, n, a_panel_stride, b_panel_stride, ldc, row_start, \
                                        col_start, alpha, beta);                                        \
    }

extern "C" {
ZINTU_20_ROW_DEFINE(dgemm_20x2_vanilla_no_prefetch_A, double, true)
ZINTU_20_ROW_DEFINE(dgemm_20x2_vanilla_no_prefetch_B, double, false)
ZINTU_20_ROW_DEFINE(sgemm_20x2_vanilla_no_prefetch_A, float, true)
ZINTU_20_ROW_DEFINE(sgemm_20x2_vanilla_no_prefetch_B, float, false)
}  // extern "C"
