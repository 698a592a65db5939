// Panel-packing kernels (layout and guarantees in interleave_kernels.h).
//
// Every kernel is one template over the element size S in bytes (4 single, 8 double and
// single-complex, 16 double-complex) and the panel width W. The kernels never look at values:
// they move bytes through byte vectors, and the shuffles that transpose a block of columns are
// pure permutations, so every bit pattern (NaN payloads, -0.0) arrives unchanged.
#include "packing/interleave_kernels.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "unroll.h"
#include "vector_ops.h"
#include "zintu_assert.h"

namespace {

using u64 = std::uint64_t;
using byte = unsigned char;

using zintu::kernels::lane;
using zintu::kernels::unroll;
using B8 = zintu::kernels::vec<std::uint8_t>;
using U32 = zintu::kernels::vec<std::uint32_t>;
using U64 = zintu::kernels::vec<std::uint64_t>;
using V = zintu::kernels::vec<float>;
using D = zintu::kernels::vec<double>;

ZINTU_KERNEL_INLINE B8::type zero_vector() { return B8::zero(); }

// Loads the first `Bytes` bytes at p (Bytes 0, 4, 8, 12 or 16) into a vector whose other bytes are
// zero; nothing beyond p + Bytes is read.
template <int Bytes>
ZINTU_KERNEL_INLINE B8::type load_bytes(const byte* p) {
    static_assert(Bytes >= 0 && Bytes <= 16 && Bytes % 4 == 0);
    if constexpr (Bytes == 16) {
        return B8::load(p);
    } else if constexpr (Bytes == 0) {
        return zero_vector();
    } else {
        U64::type v = U64::zero();
        if constexpr (Bytes >= 8) {
            std::uint64_t lo;
            std::memcpy(&lo, p, 8);
            v = U64::set_lane(lo, v, lane<0>);
        }
        if constexpr (Bytes % 8 == 4) {
            std::uint32_t w;
            std::memcpy(&w, p + (Bytes - 4), 4);
            const U32::type v32 = U32::set_lane(w, U32::from(v), lane<Bytes / 4 - 1>);
            return B8::from(v32);
        }
        return B8::from(v);
    }
}

// How many of `total` bytes fall into 16-byte vector q (0 ... 16).
constexpr int bytes_in_vector(int total, int q) { return std::clamp(total - 16 * q, 0, 16); }

// Stores the first `Bytes` bytes of v at p (Bytes 8 or 16).
template <int Bytes>
ZINTU_KERNEL_INLINE void store_bytes(byte* p, B8::type v) {
    static_assert(Bytes == 8 || Bytes == 16);
    if constexpr (Bytes == 16) {
        B8::store(p, v);
    } else {
        B8::store_half(p, B8::low(v));
    }
}

// Writes `bytes` zero bytes at p (a multiple of 8: every run of zeros is a whole number of steps
// of an even panel width, or of 8-byte units).
ZINTU_KERNEL_INLINE void zero_fill(byte* p, u64 bytes) {
    const B8::type z = zero_vector();
    // The empty asm keeps the compiler from turning the loops into a call to memset.
    for (; bytes >= 64; bytes -= 64, p += 64) {
        asm("" : "+r"(p));
        B8::store(p, z);
        B8::store(p + 16, z);
        B8::store(p + 32, z);
        B8::store(p + 48, z);
    }
    for (; bytes >= 16; bytes -= 16, p += 16) {
        asm("" : "+r"(p));
        B8::store(p, z);
    }
    if (bytes >= 8) B8::store_half(p, B8::low(z));
}

// The panels of one call: whole(src, out) for every panel of W lanes, partial(r, src, out) for a
// last panel of r < W lanes (r a compile-time constant), then whole zero panels (data_bytes each)
// while the panel's first lane is below width. src advances lane_bytes per lane, out panel_bytes
// per panel.
template <int W, class Whole, class Partial>
ZINTU_KERNEL_INLINE void each_panel(u64 count, const byte* src, u64 lane_bytes, u64 width, byte* out,
                                    u64 panel_bytes, u64 data_bytes, Whole whole, Partial partial) {
    u64 remaining = count;
    for (; static_cast<kernel_inttype>(remaining) >= W; remaining -= W, src += W * lane_bytes, out += panel_bytes)
        whole(src, out);
    auto zero_panels = [&](u64 next, byte* p) {
        for (; next < width; next += W, p += panel_bytes) zero_fill(p, data_bytes);
    };
    if (remaining == 0) {
        zero_panels(count, out);
        return;
    }
    ZINTU_ASSERT(remaining < W);
    zintu::kernels::dispatch<1, W - 1>(int(remaining), [&](auto r) { partial(r, src, out); });
    zero_panels(count - remaining + W, out + panel_bytes);
}

// ------------------------------------------------------------------------------------------------
// n_ kernels: W columns, each contiguous along the depth.

// Combines lane La of A and lane Lb of B (64-bit lanes) into one vector (A's lane first).
template <int La, int Lb>
ZINTU_KERNEL_INLINE D::type combine(D::type a, D::type b) {
    if constexpr (La == 0 && Lb == 0) return D::zip1(a, b);
    else if constexpr (La == 1 && Lb == 1) return D::zip2(a, b);
    else if constexpr (La == 0) return D::copy_lane(b, a, lane<0>);
    else return D::ext(a, b, lane<1>);
}

// A block of W source columns, NQ 16-byte vectors (16·NQ/S depth steps) of each, transposed into
// depth-step order and stored: the first Steps steps (Steps·W·S bytes) go to out.
template <int S, int W, int NQ, int Steps>
ZINTU_KERNEL_INLINE void transpose_store(const B8::type (&col)[W][NQ], byte* out) {
    if constexpr (S == 16) {
        unroll<Steps>([&](auto s) {
            unroll<W>([&](auto l) { B8::store(out + (s * W + l) * 16, col[l][s]); });
        });
    } else {
        // Work in 64-bit units: a unit is one element (S = 8) or the elements of two neighbouring
        // columns at one depth step (S = 4, made by zipping the column pairs). Unit (g, s) of unit
        // column g and step s then sits in lane s % 2 of u[g][s / 2].
        constexpr int WU = S == 8 ? W : W / 2;
        constexpr int RU = S == 8 ? NQ : 2 * NQ;
        D::type u[WU][RU];
        if constexpr (S == 8) {
            unroll<W>([&](auto l) {
                unroll<NQ>([&](auto q) { u[l][q] = D::from(col[l][q]); });
            });
        } else {
            unroll<WU>([&](auto g) {
                unroll<NQ>([&](auto q) {
                    const V::type a = V::from(col[2 * g][q]);
                    const V::type b = V::from(col[2 * g + 1][q]);
                    u[g][2 * q] = D::from(V::zip1(a, b));
                    u[g][2 * q + 1] = D::from(V::zip2(a, b));
                });
            });
        }
        constexpr int units = Steps * WU;
        unroll<(units + 1) / 2>([&](auto k) {
            constexpr int p0 = 2 * k, g0 = p0 % WU, s0 = p0 / WU;
            if constexpr (p0 + 1 < units) {
                constexpr int p1 = p0 + 1, g1 = p1 % WU, s1 = p1 / WU;
                D::type v;
                if constexpr (g0 == g1 && s0 / 2 == s1 / 2)
                    v = u[g0][s0 / 2];  // both units already side by side
                else
                    v = combine<s0 % 2, s1 % 2>(u[g0][s0 / 2], u[g1][s1 / 2]);
                B8::store(out + 16 * k, B8::from(v));
            } else {
                const D::type v = u[g0][s0 / 2];
                const D::half h = s0 % 2 == 0 ? D::low(v) : D::high(v);
                B8::store_half(out + 16 * k, B8::from(h));
            }
        });
    }
}

// Loads Bytes bytes (4 ... 32) from each of the first R columns, starting at byte offset off; the
// columns from R to W - 1 are zero.
template <int W, int NQ, int R, int Bytes>
ZINTU_KERNEL_INLINE void load_columns(B8::type (&col)[W][NQ], const byte* const (&src)[W], u64 off) {
    unroll<W>([&](auto l) {
        unroll<NQ>([&](auto q) {
            constexpr int here = bytes_in_vector(Bytes, q);
            if constexpr (l < R)
                col[l][q] = load_bytes<here>(src[l] + off + 16 * q);
            else
                col[l][q] = zero_vector();
        });
    });
}

// The depth steps i ... end - 1 of one panel whose first R columns come from src, in blocks of
// Steps steps: out and the step index advance together. With Prefetch every column is prefetched
// 256 bytes ahead with a streaming hint.
template <int S, int W, int R, int Steps, bool Prefetch = false>
ZINTU_KERNEL_INLINE void n_pass(const byte* const (&src)[W], byte*& out, u64& i, u64 end) {
    constexpr int bytes = Steps * S;
    constexpr int NQ = (bytes + 15) / 16;
    for (; i < end; i += Steps, out += Steps * W * S) {
        if constexpr (Prefetch) unroll<W>([&](auto l) { __builtin_prefetch(src[l] + i * S + 256, 0, 0); });
        B8::type col[W][NQ];
        load_columns<W, NQ, R, bytes>(col, src, i * S);
        transpose_store<S, W, NQ, Steps>(col, out);
    }
}

// Full panels: U depth steps of all W columns per main-loop iteration (each column prefetched 256
// bytes ahead with a streaming hint), then at most one pass of U/2 steps, then single steps, then
// the zero steps up to depth. A partial panel of R columns has its own straight-line path: two
// steps at a time, then one, with zero in lanes R to W - 1. Zero panels follow up to width.
template <int S, int W>
__attribute__((flatten)) void n_interleave(u64 m, u64 n, const byte* a, u64 lda, u64 depth, u64 width,
                                           byte* b, u64 panel_size) {
    constexpr int U = 32 / S;  // depth steps per main-loop iteration: 32 bytes of every column
    const u64 col_bytes = lda * S;
    const u64 panel_bytes = panel_size * S;
    const u64 data_bytes = W * depth * S;
    const u64 zero_bytes = depth > m ? (depth - m) * W * S : 0;
    each_panel<W>(
        n, a, col_bytes, width, b, panel_bytes, data_bytes,
        [&](const byte* first, byte* out) {
            const byte* src[W];
            unroll<W>([&](auto l) { src[l] = first + l * col_bytes; });
            u64 i = 0;
            n_pass<S, W, W, U, true>(src, out, i, m / U * U);
            if constexpr (U > 2) n_pass<S, W, W, U / 2>(src, out, i, m / (U / 2) * (U / 2));
            n_pass<S, W, W, 1>(src, out, i, m);
            zero_fill(out, zero_bytes);
        },
        [&](auto r, const byte* first, byte* out) {
            constexpr int R = r;
            const byte* src[W];
            unroll<W>([&](auto l) { src[l] = l < R ? first + l * col_bytes : nullptr; });
            u64 i = 0;
            n_pass<S, W, R, 2>(src, out, i, m & ~u64(1));
            n_pass<S, W, R, 1>(src, out, i, m);
            zero_fill(out, zero_bytes);
        });
}

// ------------------------------------------------------------------------------------------------
// t_ kernels: the W elements of a depth step are contiguous, the depth steps lda apart.

// Copies the R elements at src to the first R lanes of one depth step at out and writes zero into
// lanes R to W - 1: 16-byte pieces and at most one 8-byte piece.
template <int S, int W, int R>
ZINTU_KERNEL_INLINE void t_step(const byte* src, byte* out) {
    constexpr int out_bytes = W * S, in_bytes = R * S;
    unroll<(out_bytes + 15) / 16>([&](auto q) {
        constexpr int here = bytes_in_vector(in_bytes, q);
        constexpr int store = out_bytes - 16 * q >= 16 ? 16 : 8;
        store_bytes<store>(out + 16 * q, load_bytes<here>(src + 16 * q));
    });
}

template <int S, int W, int R>
ZINTU_KERNEL_INLINE void t_panel(u64 n, const byte* a, u64 row_bytes, byte* out, u64 zero_bytes) {
    for (u64 j = 0; j < n; ++j, a += row_bytes, out += W * S) t_step<S, W, R>(a, out);
    zero_fill(out, zero_bytes);
}

// One depth step per iteration, no prefetch; a partial panel of R lanes has its own straight-line
// path. Both the plain and the zero_pad t_ kernels write zero into the spare lanes of a partial
// panel, so no stale or uninitialised value ever reaches the micro-kernels' arithmetic.
template <int S, int W>
__attribute__((flatten)) void t_interleave(u64 m, u64 n, const byte* a, u64 lda, u64 depth, u64 width,
                                           byte* b, u64 panel_size) {
    const u64 row_bytes = lda * S;
    const u64 panel_bytes = panel_size * S;
    const u64 data_bytes = W * depth * S;
    const u64 zero_bytes = depth > n ? (depth - n) * W * S : 0;
    each_panel<W>(
        m, a, S, width, b, panel_bytes, data_bytes,
        [&](const byte* first, byte* out) { t_panel<S, W, W>(n, first, row_bytes, out, zero_bytes); },
        [&](auto r, const byte* first, byte* out) { t_panel<S, W, r>(n, first, row_bytes, out, zero_bytes); });
}

}  // namespace

#define ZINTU_DEFINE_INTERLEAVE_KERNEL(name, T, body, W)                                           \
    extern "C" void name(u64 m, u64 n, const T* a, u64 lda, u64 depth, u64 width, T* b,           \
                         u64 panel_size) noexcept {                                               \
        body<sizeof(T), W>(m, n, reinterpret_cast<const byte*>(a), lda, depth, width,             \
                           reinterpret_cast<byte*>(b), panel_size);                               \
    }

using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_s2, float, n_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_s4, float, n_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_s6, float, n_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_s8, float, n_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_d2, double, n_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_d4, double, n_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_d6, double, n_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_d8, double, n_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_c2, cfloat, n_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_c4, cfloat, n_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_c6, cfloat, n_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_c8, cfloat, n_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_z2, cdouble, n_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_z4, cdouble, n_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_z6, cdouble, n_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(n_interleave_kernel_z8, cdouble, n_interleave, 8)

ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_s2, float, t_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_s4, float, t_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_s6, float, t_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_s8, float, t_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_s20, float, t_interleave, 20)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_d2, double, t_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_d4, double, t_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_d6, double, t_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_d8, double, t_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_d20, double, t_interleave, 20)

ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_s2, float, t_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_s4, float, t_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_s6, float, t_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_s8, float, t_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_s20, float, t_interleave, 20)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_d2, double, t_interleave, 2)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_d4, double, t_interleave, 4)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_d6, double, t_interleave, 6)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_d8, double, t_interleave, 8)
ZINTU_DEFINE_INTERLEAVE_KERNEL(t_interleave_kernel_zero_pad_d20, double, t_interleave, 20)
