// The lanes of one interleaved element held in registers: W lanes in W/2 NEON registers, or one
// scalar for W = 1. The kernels are written once over W with these few operations.
#pragma once
#include <cmath>

#include "vector_ops.h"

namespace zintu::interleave_batch {

template <int W>
struct lane_block {
    static_assert(W == 2 || W == 4 || W == 8 || W == 16);
    using V = zintu::kernels::vec<double>;
    static constexpr int regs = W / V::lanes;
    V::type r[regs];

    static lane_block zero() {
        lane_block x;
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) x.r[i] = V::zero();
        return x;
    }
    static lane_block load(const double* p) {
        lane_block x;
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) x.r[i] = V::load(p + V::lanes * i);
        return x;
    }
    void store(double* p) const {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) V::store(p + V::lanes * i, r[i]);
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
                for (int i = 0; i < 4; ++i) r[4 * g + i] = V::fma(r[4 * g + i], xv.val[i], yv.val[i]);
            }
        } else {
            fma(load(x), load(y));
        }
    }
    // this := fma(x, y, this), one rounding per lane.
    void fma(const lane_block& x, const lane_block& y) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = V::fma(r[i], x.r[i], y.r[i]);
    }
    // this := fma(x, y, this) with x the same in every lane.
    void fma(double x, const lane_block& y) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = V::fma(r[i], y.r[i], x);
    }
    // this := this * s (rounded) in every lane.
    void scale(double s) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = V::mul(r[i], s);
    }
    // this := this * y (rounded), lane by lane.
    void mul(const lane_block& y) {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = V::mul(r[i], y.r[i]);
    }
    void negate() {
#pragma GCC unroll 8
        for (int i = 0; i < regs; ++i) r[i] = V::neg(r[i]);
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
inline void fma_chain(lane_block<W>& acc, kernel_inttype steps, const double* x, kernel_inttype sx,
                      const double* y, kernel_inttype sy) {
    const kernel_inttype single_steps = steps % U;
    for (kernel_inttype s = 0; s < single_steps; ++s) {
        acc.fma_from(x, y);
        x += sx;
        y += sy;
    }
    for (kernel_inttype s = single_steps; s < steps; s += U) {
#pragma GCC unroll 8
        for (int u = 0; u < U; ++u) {
            acc.fma_from(x, y);
            x += sx;
            y += sy;
        }
    }
}

// acc[l] := fma(x[l], y[l], acc[l]) for l < width: two lanes at a time, an odd last lane alone.
inline void fma_lanes(double* acc, kernel_inttype width, const double* x, const double* y) {
    kernel_inttype l = 0;
    for (; l + 2 <= width; l += 2) {
        lane_block<2> s = lane_block<2>::load(acc + l);
        s.fma(lane_block<2>::load(x + l), lane_block<2>::load(y + l));
        s.store(acc + l);
    }
    if (l < width) acc[l] = std::fma(x[l], y[l], acc[l]);
}

}  // namespace zintu::interleave_batch
