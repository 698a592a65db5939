// Unit-stride dot-product kernels. The number of partial sums, the element each one receives and
// the order of the final additions are fixed per kernel (they decide the last bits); every product
// is fused into its partial sum.
//
//   sdot: one 4-lane sum; the n mod 8 leading elements go singly into lane 0, then 8 per step
//         (elements b+j and b+4+j into lane j). Below 8 elements: n mod 4 singly into A0, then the
//         last four as two fused pairs A0 and A1.
//   ddot: eight 2-lane sums; steps of 32 (2-lane vector j into sum j mod 8), then of 16 (j mod 4),
//         one of 8, one of 4, at most three single elements into lane 0 of sum 0.
//   cdot, zdot: two pairs of (real, imaginary) sums; 8 (4) elements per step, the first half in
//         pair A, the second in pair B; the n mod 8 (4) last elements singly on the reduced sums.
#include "level1/dot_kernels.h"

#include <arm_neon.h>

#include <cmath>
#include <type_traits>

#include "level1/reduction_loads.h"
#include "unroll.h"

namespace {

using i64 = kernel_inttype;
using zintu::kernels::load64_advance;
using zintu::kernels::unroll;

ZINTU_KERNEL_INLINE void prefetch_read(const void* p, i64 bytes) {
    __builtin_prefetch(static_cast<const char*>(p) + bytes, 0, 3);
}

// One complex element on scalar sums: four fused steps, in the order of the vector lanes.
template <bool Conj, class R>
ZINTU_KERNEL_INLINE void complex_step(R& re, R& im, const std::complex<R>* xp, const std::complex<R>* yp) {
    const R a = xp->real(), b = xp->imag(), c = yp->real(), d = yp->imag();
    re = std::fma(a, c, re);
    im = std::fma(a, d, im);
    if constexpr (Conj) {
        re = std::fma(b, d, re);
        im = std::fma(-b, c, im);
    } else {
        re = std::fma(-b, d, re);
        im = std::fma(b, c, im);
    }
}

// The same four steps on lanes of deinterleaved (real, imaginary) vectors.
template <bool Conj, class V>
ZINTU_KERNEL_INLINE void complex_step(V& re, V& im, V a, V b, V c, V d) {
    if constexpr (std::is_same_v<V, float32x4_t>) {
        re = vfmaq_f32(re, a, c);
        im = vfmaq_f32(im, a, d);
        re = Conj ? vfmaq_f32(re, b, d) : vfmsq_f32(re, b, d);
        im = Conj ? vfmsq_f32(im, b, c) : vfmaq_f32(im, b, c);
    } else {
        re = vfmaq_f64(re, a, c);
        im = vfmaq_f64(im, a, d);
        re = Conj ? vfmaq_f64(re, b, d) : vfmsq_f64(re, b, d);
        im = Conj ? vfmsq_f64(im, b, c) : vfmaq_f64(im, b, c);
    }
}

float sdot(i64 n, const float* x, const float* y) {
    if (n < 8) {
        const i64 h = n % 4;
        float a0 = 0.0f, a1 = 0.0f;
        for (i64 i = 0; i < h; ++i) a0 = std::fma(x[i], y[i], a0);
        if (n - h == 4) {
            a0 = std::fma(x[h + 1], y[h + 1], std::fma(x[h], y[h], a0));
            a1 = std::fma(x[h + 3], y[h + 3], std::fma(x[h + 2], y[h + 2], 0.0f));
        }
        return a0 + a1;
    }
    const i64 head = n % 8;
    float a0 = 0.0f;
    for (i64 i = 0; i < head; ++i) a0 = std::fma(x[i], y[i], a0);
    float32x4_t acc = vsetq_lane_f32(a0, vdupq_n_f32(0.0f), 0);
    x += head;
    y += head;
    i64 steps = (n - head) / 8;
    // Four steps per iteration; each step's two products go to the sum in order. The pointers
    // advance past each 64-byte load, so the loads post-increment their address registers.
    for (i64 it = steps / 4; it > 0; --it) {
        const float32x4x4_t x0 = load64_advance(x), y0 = load64_advance(y);
        const float32x4x4_t x1 = load64_advance(x), y1 = load64_advance(y);
        unroll<4>([&](auto s) {
            acc = vfmaq_f32(acc, s < 2 ? x0.val[2 * s] : x1.val[2 * s - 4], s < 2 ? y0.val[2 * s] : y1.val[2 * s - 4]);
            acc = vfmaq_f32(acc, s < 2 ? x0.val[2 * s + 1] : x1.val[2 * s - 3],
                            s < 2 ? y0.val[2 * s + 1] : y1.val[2 * s - 3]);
            prefetch_read(x, 2048 - 32 + 8 * 4 * (s - 3));
            prefetch_read(y, 2048 - 32 + 8 * 4 * (s - 3));
        });
    }
    for (steps %= 4; steps > 0; --steps, x += 8, y += 8) {
        acc = vfmaq_f32(acc, vld1q_f32(x), vld1q_f32(y));
        acc = vfmaq_f32(acc, vld1q_f32(x + 4), vld1q_f32(y + 4));
        prefetch_read(x, 2048);
        prefetch_read(y, 2048);
    }
    return (vgetq_lane_f32(acc, 0) + vgetq_lane_f32(acc, 1)) + (vgetq_lane_f32(acc, 2) + vgetq_lane_f32(acc, 3));
}

double ddot(i64 n, const double* x, const double* y) {
    float64x2_t v[8];
    unroll<8>([&](auto j) { v[j] = vdupq_n_f64(0.0); });
    for (; n >= 32; n -= 32, x += 32, y += 32) {
        float64x2x4_t xs[4], ys[4];
        unroll<4>([&](auto q) {
            xs[q] = vld1q_f64_x4(x + 8 * q);
            ys[q] = vld1q_f64_x4(y + 8 * q);
        });
        // 2-lane vector j of the step (elements 2j, 2j+1) is xs[j / 4].val[j % 4].
        unroll<8>([&](auto j) { v[j] = vfmaq_f64(v[j], xs[j / 4].val[j % 4], ys[j / 4].val[j % 4]); });
        prefetch_read(x, 896);
        prefetch_read(x, 960);
        prefetch_read(y, 896);
        prefetch_read(y, 960);
        unroll<8>([&](auto j) { v[j] = vfmaq_f64(v[j], xs[2 + j / 4].val[j % 4], ys[2 + j / 4].val[j % 4]); });
        prefetch_read(x + 16, 896);
        prefetch_read(x + 16, 960);
        prefetch_read(y + 16, 896);
        prefetch_read(y + 16, 960);
    }
    for (; n >= 16; n -= 16, x += 16, y += 16) {
        const float64x2x4_t x0 = vld1q_f64_x4(x), x1 = vld1q_f64_x4(x + 8);
        const float64x2x4_t y0 = vld1q_f64_x4(y), y1 = vld1q_f64_x4(y + 8);
        unroll<4>([&](auto j) { v[j] = vfmaq_f64(v[j], x0.val[j], y0.val[j]); });
        unroll<4>([&](auto j) { v[j] = vfmaq_f64(v[j], x1.val[j], y1.val[j]); });
    }
    if (n >= 8) {
        const float64x2x4_t x0 = vld1q_f64_x4(x), y0 = vld1q_f64_x4(y);
        unroll<4>([&](auto j) { v[j] = vfmaq_f64(v[j], x0.val[j], y0.val[j]); });
        n -= 8, x += 8, y += 8;
    }
    if (n >= 4) {
        unroll<2>([&](auto j) { v[j] = vfmaq_f64(v[j], vld1q_f64(x + 2 * j), vld1q_f64(y + 2 * j)); });
        n -= 4, x += 4, y += 4;
    }
    if (n > 0) {
        double a0 = vgetq_lane_f64(v[0], 0);
        for (i64 i = 0; i < n; ++i) a0 = std::fma(x[i], y[i], a0);
        v[0] = vsetq_lane_f64(a0, v[0], 0);
    }
    const float64x2_t s = vaddq_f64(vaddq_f64(vaddq_f64(v[0], v[1]), vaddq_f64(v[2], v[3])),
                                    vaddq_f64(vaddq_f64(v[4], v[5]), vaddq_f64(v[6], v[7])));
    return vgetq_lane_f64(s, 0) + vgetq_lane_f64(s, 1);
}

// (lane 0 + lane 1) + (lane 2 + lane 3).
ZINTU_KERNEL_INLINE float reduce4(float32x4_t v) {
    return (vgetq_lane_f32(v, 0) + vgetq_lane_f32(v, 1)) + (vgetq_lane_f32(v, 2) + vgetq_lane_f32(v, 3));
}

template <bool Conj>
std::complex<float> cdot(i64 n, const std::complex<float>* x, const std::complex<float>* y) {
    float32x4_t ra = vdupq_n_f32(0.0f), ia = ra, rb = ra, ib = ra;
    const float* xp = reinterpret_cast<const float*>(x);
    const float* yp = reinterpret_cast<const float*>(y);
    for (i64 steps = n / 8; steps > 0; --steps, xp += 16, yp += 16) {
        const float32x4x2_t xa = vld2q_f32(xp), xb = vld2q_f32(xp + 8);
        const float32x4x2_t ya = vld2q_f32(yp), yb = vld2q_f32(yp + 8);
        complex_step<Conj>(ra, ia, xa.val[0], xa.val[1], ya.val[0], ya.val[1]);
        complex_step<Conj>(rb, ib, xb.val[0], xb.val[1], yb.val[0], yb.val[1]);
        prefetch_read(xp, 2048);
        prefetch_read(yp, 2048);
    }
    float re = reduce4(ra) + reduce4(rb), im = reduce4(ia) + reduce4(ib);
    const i64 done = n - n % 8;
    for (i64 i = done; i < n; ++i) complex_step<Conj>(re, im, x + i, y + i);
    return {re, im};
}

template <bool Conj>
std::complex<double> zdot(i64 n, const std::complex<double>* x, const std::complex<double>* y) {
    float64x2_t ra = vdupq_n_f64(0.0), ia = ra, rb = ra, ib = ra;
    const double* xp = reinterpret_cast<const double*>(x);
    const double* yp = reinterpret_cast<const double*>(y);
    i64 steps = n / 4;
    // Two steps per iteration.
    for (; steps >= 2; steps -= 2, xp += 16, yp += 16) {
        unroll<2>([&](auto s) {
            const float64x2x2_t xa = vld2q_f64(xp + 8 * s), xb = vld2q_f64(xp + 8 * s + 4);
            const float64x2x2_t ya = vld2q_f64(yp + 8 * s), yb = vld2q_f64(yp + 8 * s + 4);
            complex_step<Conj>(ra, ia, xa.val[0], xa.val[1], ya.val[0], ya.val[1]);
            complex_step<Conj>(rb, ib, xb.val[0], xb.val[1], yb.val[0], yb.val[1]);
            prefetch_read(xp + 8 * s, 2048);
            prefetch_read(yp + 8 * s, 2048);
        });
    }
    if (steps > 0) {
        const float64x2x2_t xa = vld2q_f64(xp), xb = vld2q_f64(xp + 4);
        const float64x2x2_t ya = vld2q_f64(yp), yb = vld2q_f64(yp + 4);
        complex_step<Conj>(ra, ia, xa.val[0], xa.val[1], ya.val[0], ya.val[1]);
        complex_step<Conj>(rb, ib, xb.val[0], xb.val[1], yb.val[0], yb.val[1]);
        prefetch_read(xp, 2048);
        prefetch_read(yp, 2048);
    }
    const float64x2_t r = vaddq_f64(ra, rb), im2 = vaddq_f64(ia, ib);
    double re = vgetq_lane_f64(r, 0) + vgetq_lane_f64(r, 1);
    double im = vgetq_lane_f64(im2, 0) + vgetq_lane_f64(im2, 1);
    for (i64 i = n - n % 4; i < n; ++i) complex_step<Conj>(re, im, x + i, y + i);
    return {re, im};
}

}  // namespace

extern "C" {

ZINTU_DOT_KERNEL(sdot_kernel, float) { return sdot(n, x, y); }
ZINTU_DOT_KERNEL(ddot_kernel, double) { return ddot(n, x, y); }
ZINTU_DOT_KERNEL(cdot_kernel, std::complex<float>) { return cdot<false>(n, x, y); }
ZINTU_DOT_KERNEL(cdot_conj_kernel, std::complex<float>) { return cdot<true>(n, x, y); }
ZINTU_DOT_KERNEL(zdot_kernel, std::complex<double>) { return zdot<false>(n, x, y); }
ZINTU_DOT_KERNEL(zdot_conj_kernel, std::complex<double>) { return zdot<true>(n, x, y); }

}
