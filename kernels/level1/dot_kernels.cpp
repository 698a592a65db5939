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

#include <cmath>

#include "level1/reduction_ops.h"

namespace {

using i64 = kernel_inttype;
using zintu::kernels::reduce_vec;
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
    re = std::fma(Conj ? b : -b, d, re);
    im = std::fma(Conj ? -b : b, c, im);
}

// The same four steps on the lanes of split (real parts, imaginary parts) registers.
template <bool Conj, class V, class S>
ZINTU_KERNEL_INLINE void complex_step(typename V::type& re, typename V::type& im, S x, S y) {
    const auto a = x.val[0], b = x.val[1], c = y.val[0], d = y.val[1];
    re = V::fma(re, a, c);
    im = V::fma(im, a, d);
    re = Conj ? V::fma(re, b, d) : V::fms(re, b, d);
    im = Conj ? V::fms(im, b, c) : V::fma(im, b, c);
}

float sdot(i64 n, const float* x, const float* y) {
    using V = reduce_vec<float>;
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
    V::type acc = V::with_lane0(a0);
    x += head;
    y += head;
    i64 steps = (n - head) / 8;
    // Four steps per iteration; step s takes registers 2s and 2s+1 of the 32 loaded elements.
    for (i64 it = steps / 4; it > 0; --it) {
        const V::type4 x0 = V::load4_advance(x), y0 = V::load4_advance(y);
        const V::type4 x1 = V::load4_advance(x), y1 = V::load4_advance(y);
        unroll<4>([&](auto s) {
            const V::type4& xq = s < 2 ? x0 : x1;
            const V::type4& yq = s < 2 ? y0 : y1;
            acc = V::fma(acc, xq.val[(2 * s) % 4], yq.val[(2 * s) % 4]);
            acc = V::fma(acc, xq.val[(2 * s + 1) % 4], yq.val[(2 * s + 1) % 4]);
            prefetch_read(x, 2048 - 32 * (4 - s));
            prefetch_read(y, 2048 - 32 * (4 - s));
        });
    }
    for (steps %= 4; steps > 0; --steps, x += 8, y += 8) {
        acc = V::fma(acc, V::load(x), V::load(y));
        acc = V::fma(acc, V::load(x + 4), V::load(y + 4));
        prefetch_read(x, 2048);
        prefetch_read(y, 2048);
    }
    return V::sum_lanes(acc);  // (lane 0 + lane 1) + (lane 2 + lane 3)
}

double ddot(i64 n, const double* x, const double* y) {
    using V = reduce_vec<double>;
    V::type v[8];
    unroll<8>([&](auto j) { v[j] = V::zero(); });
    // Registers j of the step (elements 2j, 2j+1) into sum j mod Sums.
    auto step = [&]<int Registers, int Sums>() ZINTU_KERNEL_LAMBDA {
        if constexpr (Registers >= 4) {
            unroll<Registers / 4>([&](auto q) {
                const V::type4 xq = V::load4_advance(x), yq = V::load4_advance(y);
                unroll<4>([&](auto j) { v[(4 * q + j) % Sums] = V::fma(v[(4 * q + j) % Sums], xq.val[j], yq.val[j]); });
            });
        } else {
            unroll<Registers>([&](auto j) { v[j % Sums] = V::fma(v[j % Sums], V::load(x + 2 * j), V::load(y + 2 * j)); });
            x += 2 * Registers, y += 2 * Registers;
        }
    };
    for (; n >= 32; n -= 32) {
        step.template operator()<16, 8>();
        // After each 16 elements, 896 and 960 bytes ahead of both vectors.
        unroll<2>([&](auto h) {
            prefetch_read(x - 32 + 16 * h, 896);
            prefetch_read(x - 32 + 16 * h, 960);
            prefetch_read(y - 32 + 16 * h, 896);
            prefetch_read(y - 32 + 16 * h, 960);
        });
    }
    for (; n >= 16; n -= 16) step.template operator()<8, 4>();
    if (n >= 8) step.template operator()<4, 4>(), n -= 8;
    if (n >= 4) step.template operator()<2, 2>(), n -= 4;
    if (n > 0) {
        double a0 = V::get_lane<0>(v[0]);
        for (i64 i = 0; i < n; ++i) a0 = std::fma(x[i], y[i], a0);
        v[0] = vsetq_lane_f64(a0, v[0], 0);
    }
    const V::type s = V::add(V::add(V::add(v[0], v[1]), V::add(v[2], v[3])), V::add(V::add(v[4], v[5]), V::add(v[6], v[7])));
    return V::sum_lanes(s);
}

// The (real, imaginary) sums that reduce returns. A plain aggregate rather than std::pair: GCC 10.1
// changed how a pair of floating-point values is passed (its empty base class no longer hides the
// floating-point aggregate) and notes the change at every such call; this type never had another
// convention, and the call never leaves this unit anyway.
template <class R>
struct complex_sums {
    R re, im;
};

// Two pairs of (real, imaginary) sums over Lanes elements each per step; reduce(A, B) gives the
// final (real, imaginary) from the pairs, then the n mod (2 * Lanes) last elements singly.
template <bool Conj, class R, class Reduce>
std::complex<R> complex_dot(i64 n, const std::complex<R>* x, const std::complex<R>* y, Reduce reduce) {
    using V = reduce_vec<R>;
    typename V::type ra = V::zero(), ia = ra, rb = ra, ib = ra;
    const i64 blocked = n - n % (2 * V::lanes);
    const R* xp = reinterpret_cast<const R*>(x);
    const R* yp = reinterpret_cast<const R*>(y);
    for (i64 i = 0; i < blocked; i += 2 * V::lanes) {
        complex_step<Conj, V>(ra, ia, V::load_split_advance(xp), V::load_split_advance(yp));
        complex_step<Conj, V>(rb, ib, V::load_split_advance(xp), V::load_split_advance(yp));
        prefetch_read(xp, 2048 - 64);
        prefetch_read(yp, 2048 - 64);
    }
    auto [re, im] = reduce(ra, ia, rb, ib);
    for (i64 i = blocked; i < n; ++i) complex_step<Conj>(re, im, x + i, y + i);
    return {re, im};
}

// Single complex: each sum (lane 0 + lane 1) + (lane 2 + lane 3), then pair A + pair B.
template <bool Conj>
std::complex<float> cdot(i64 n, const std::complex<float>* x, const std::complex<float>* y) {
    using V = reduce_vec<float>;
    return complex_dot<Conj>(n, x, y, [](V::type ra, V::type ia, V::type rb, V::type ib) {
        return complex_sums<float>{V::sum_lanes(ra) + V::sum_lanes(rb), V::sum_lanes(ia) + V::sum_lanes(ib)};
    });
}

// Double complex: pair A + pair B lane by lane, then lane 0 + lane 1.
template <bool Conj>
std::complex<double> zdot(i64 n, const std::complex<double>* x, const std::complex<double>* y) {
    using V = reduce_vec<double>;
    return complex_dot<Conj>(n, x, y, [](V::type ra, V::type ia, V::type rb, V::type ib) {
        const V::type r = V::add(ra, rb), m = V::add(ia, ib);
        return complex_sums<double>{V::sum_lanes(r), V::sum_lanes(m)};
    });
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
