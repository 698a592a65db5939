// Unit-stride Euclidean norm of doubles with a running scale.
//
// Leading zeros are skipped; the first nonzero element sets scale = |v| and ssq = 1. Then blocks
// of 16: S = max(scale, block maximum) (NaN when any operand is NaN), r = 1/S, ssq := ssq *
// ((scale*r)*(scale*r)), the scaled magnitudes e_j = |x_j|*r are squared into four 2-lane sums
// (e_j^2 for the first eight, fused e_(j+8)^2 on top), reduced ((Q0+Q1)+(Q2+Q3)) and then lane 0 +
// lane 1, and added to ssq. The last n mod 16 elements go one at a time by division. The result is
// sqrt(ssq)*scale.
//
// A scale so small that its reciprocal overflows (below 2^-1024) scales the block by division
// instead, so tiny vectors keep a finite, correct norm.
#include "level1/nrm2_kernel.h"

#include <arm_neon.h>

#include <cmath>

#include "level1/reduction_loads.h"
#include "unroll.h"

namespace {

using i64 = kernel_inttype;
using zintu::kernels::load64_advance;
using zintu::kernels::unroll;

// max with NaN propagation (FMAX), unlike std::fmax.
ZINTU_KERNEL_INLINE double max_nan(double a, double b) {
    return vget_lane_f64(vmax_f64(vdup_n_f64(a), vdup_n_f64(b)), 0);
}

struct block {
    float64x2_t a[8];  // magnitudes of the 16 elements, two per vector

    ZINTU_KERNEL_INLINE double maximum() const {
        const float64x2_t m = vmaxq_f64(vmaxq_f64(vmaxq_f64(a[0], a[1]), vmaxq_f64(a[2], a[3])),
                                        vmaxq_f64(vmaxq_f64(a[4], a[5]), vmaxq_f64(a[6], a[7])));
        return vmaxvq_f64(m);
    }

    // Sum of the squares of the scaled magnitudes e; Scale(v) forms e from a magnitude vector.
    template <class Scale>
    ZINTU_KERNEL_INLINE double sum_of_squares(Scale scale) const {
        float64x2_t e[8], q[4];
        unroll<8>([&](auto j) { e[j] = scale(a[j]); });
        unroll<4>([&](auto k) { q[k] = vmulq_f64(e[k], e[k]); });
        unroll<4>([&](auto k) { q[k] = vfmaq_f64(q[k], e[k + 4], e[k + 4]); });
        const float64x2_t s = vaddq_f64(vaddq_f64(q[0], q[1]), vaddq_f64(q[2], q[3]));
        return vgetq_lane_f64(s, 0) + vgetq_lane_f64(s, 1);
    }
};

ZINTU_KERNEL_INLINE block load_block(const double*& x) {
    block b;
    const float64x2x4_t lo = load64_advance(x), hi = load64_advance(x);
    unroll<4>([&](auto j) {
        b.a[j] = vabsq_f64(lo.val[j]);
        b.a[j + 4] = vabsq_f64(hi.val[j]);
    });
    return b;
}

double norm(i64 n, const double* x) {
    const double* end = x + n;
    while (x < end && *x == 0.0) ++x;
    if (x == end) return 0.0;
    double scale = std::fabs(*x++), ssq = 1.0;
    if (x == end) return scale;
    constexpr double largest = 1.7976931348623157e308;
    for (i64 blocks = (end - x) / 16; blocks > 0; --blocks) {
        const block b = load_block(x);
        __builtin_prefetch(x + 256 - 16, 0, 3);
        const double S = max_nan(scale, b.maximum());
        const double r = 1.0 / S;
        if (__builtin_expect(r > largest, 0)) {
            // The reciprocal overflowed: divide by the scale instead.
            const double t = scale / S;
            ssq = ssq * (t * t);
            const float64x2_t sv = vdupq_n_f64(S);
            ssq = ssq + b.sum_of_squares([&](float64x2_t v) { return vdivq_f64(v, sv); });
        } else {
            const double sr = scale * r;
            ssq = ssq * (sr * sr);
            const float64x2_t rv = vdupq_n_f64(r);
            ssq = ssq + b.sum_of_squares([&](float64x2_t v) { return vmulq_f64(v, rv); });
        }
        scale = S;
    }
    for (; x < end; ++x) {
        if (*x == 0.0) continue;
        const double a = std::fabs(*x);
        const double S = max_nan(scale, a);
        const double t = scale / S, u = a / S;
        ssq = ssq * (t * t) + u * u;
        scale = S;
    }
    return std::sqrt(ssq) * scale;
}

}  // namespace

extern "C" double dnrm2_kernel(kernel_inttype n, const double* x, [[maybe_unused]] kernel_inttype incx) {
    return norm(n, x);
}
