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

#include <cmath>

#include "level1/reduction_ops.h"

namespace {

using i64 = kernel_inttype;
using zintu::kernels::unroll;
using V = zintu::kernels::reduce_vec<double>;

struct block {
    V::type a[8];  // magnitudes of the 16 elements, two per register

    ZINTU_KERNEL_INLINE double maximum() const {
        const V::type m = V::max(V::max(V::max(a[0], a[1]), V::max(a[2], a[3])),
                                 V::max(V::max(a[4], a[5]), V::max(a[6], a[7])));
        return V::max_across(m);
    }

    // Sum of the squares of the scaled magnitudes e; Scale(v) forms e from a magnitude vector.
    template <class Scale>
    ZINTU_KERNEL_INLINE double sum_of_squares(Scale scale) const {
        V::type e[8], q[4];
        unroll<8>([&](auto j) { e[j] = scale(a[j]); });
        unroll<4>([&](auto k) { q[k] = V::mul(e[k], e[k]); });
        unroll<4>([&](auto k) { q[k] = V::fma(q[k], e[k + 4], e[k + 4]); });
        const V::type s = V::add(V::add(q[0], q[1]), V::add(q[2], q[3]));
        return V::sum_lanes(s);
    }
};

ZINTU_KERNEL_INLINE block load_block(const double*& x) {
    block b;
    const V::type4 lo = V::load4_advance(x), hi = V::load4_advance(x);
    unroll<4>([&](auto j) {
        b.a[j] = V::abs(lo.val[j]);
        b.a[j + 4] = V::abs(hi.val[j]);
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
        const double S = V::max(scale, b.maximum());
        const double r = 1.0 / S;
        if (__builtin_expect(r > largest, 0)) {
            // The reciprocal overflowed: divide by the scale instead.
            const double t = scale / S;
            ssq = ssq * (t * t);
            const V::type sv = V::dup(S);
            ssq = ssq + b.sum_of_squares([&](V::type v) { return vdivq_f64(v, sv); });
        } else {
            const double sr = scale * r;
            ssq = ssq * (sr * sr);
            ssq = ssq + b.sum_of_squares([&](V::type v) { return V::mul(v, r); });
        }
        scale = S;
    }
    for (; x < end; ++x) {
        if (*x == 0.0) continue;
        const double a = std::fabs(*x);
        const double S = V::max(scale, a);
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
