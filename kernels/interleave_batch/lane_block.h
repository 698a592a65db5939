// The lanes of one interleaved element held in registers: W lanes in W/2 NEON registers, or one
// scalar for W = 1. The kernels are written once over W with these few operations.
#pragma once
#include <arm_neon.h>

#include <cmath>
#include <cstdint>

namespace zintu::interleave_batch {

template <int W>
struct lane_block {
    static_assert(W == 2 || W == 4 || W == 8 || W == 16);
    static constexpr int regs = W / 2;
    float64x2_t r[regs];

    static lane_block zero() {
        lane_block x;
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) x.r[i] = vdupq_n_f64(0.0);
        return x;
    }
    static lane_block load(const double* p) {
        lane_block x;
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) x.r[i] = vld1q_f64(p + 2 * i);
        return x;
    }
    void store(double* p) const {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) vst1q_f64(p + 2 * i, r[i]);
    }
    // this := fma(x, y, this) with x and y loaded from memory; 8 lanes are loaded by one
    // four-register load each.
    void fma_from(const double* x, const double* y) {
        if constexpr (W >= 8) {
#pragma GCC unroll 2
            for (int g = 0; g < regs / 4; ++g) {
                const float64x2x4_t xv = vld1q_f64_x4(x + 8 * g);
                const float64x2x4_t yv = vld1q_f64_x4(y + 8 * g);
#pragma GCC unroll 4
                for (int i = 0; i < 4; ++i) r[4 * g + i] = vfmaq_f64(r[4 * g + i], xv.val[i], yv.val[i]);
            }
        } else {
            fma(load(x), load(y));
        }
    }
    // this := fma(x, y, this), one rounding per lane.
    void fma(const lane_block& x, const lane_block& y) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = vfmaq_f64(r[i], x.r[i], y.r[i]);
    }
    // this := fma(x, y, this) with x the same in every lane.
    void fma(double x, const lane_block& y) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = vfmaq_n_f64(r[i], y.r[i], x);
    }
    // this := this * s (rounded) in every lane.
    void scale(double s) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = vmulq_n_f64(r[i], s);
    }
    // this := this * y (rounded), lane by lane.
    void mul(const lane_block& y) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = vmulq_f64(r[i], y.r[i]);
    }
    void negate() {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = vnegq_f64(r[i]);
    }
};

template <>
struct lane_block<1> {
    static constexpr int regs = 1;
    double r;

    static lane_block zero() { return {0.0}; }
    static lane_block load(const double* p) { return {*p}; }
    void store(double* p) const { *p = r; }
    void fma_from(const double* x, const double* y) { r = std::fma(*x, *y, r); }
    void fma(const lane_block& x, const lane_block& y) { r = std::fma(x.r, y.r, r); }
    void fma(double x, const lane_block& y) { r = std::fma(x, y.r, r); }
    void scale(double s) { r = r * s; }
    void mul(const lane_block& y) { r = r * y.r; }
    void negate() { r = -r; }
};

// acc := fma(x(s), y(s), acc) for s = 0 ... steps - 1 in order, x and y stepping by sx and sy; the
// loop takes U steps per turn after the steps % U single ones.
template <int U, int W>
inline void fma_chain(lane_block<W>& acc, std::int64_t steps, const double* x, std::int64_t sx,
                      const double* y, std::int64_t sy) {
    const std::int64_t single_steps = steps % U;
    for (std::int64_t s = 0; s < single_steps; ++s) {
        acc.fma_from(x, y);
        x += sx;
        y += sy;
    }
    for (std::int64_t s = single_steps; s < steps; s += U) {
#pragma GCC unroll 8
        for (int u = 0; u < U; ++u) {
            acc.fma_from(x, y);
            x += sx;
            y += sy;
        }
    }
}

// acc[l] := fma(x[l], y[l], acc[l]) for l < width: two lanes at a time, an odd last lane alone.
inline void fma_lanes(double* acc, std::int64_t width, const double* x, const double* y) {
    std::int64_t l = 0;
    for (; l + 2 <= width; l += 2) {
        lane_block<2> s = lane_block<2>::load(acc + l);
        s.fma(lane_block<2>::load(x + l), lane_block<2>::load(y + l));
        s.store(acc + l);
    }
    if (l < width) acc[l] = std::fma(x[l], y[l], acc[l]);
}

}  // namespace zintu::interleave_batch
