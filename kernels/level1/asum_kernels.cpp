// Unit-stride sums of magnitudes, in a cascade of levels, largest step first. A level runs while
// (or, for the once-only levels, if) enough values remain: its accumulators start from zero with
// the running sum s in lane 0 of the first, every accumulator receives per step the sum of the
// magnitudes of two vectors (vector 2a and 2a+1 of the step into accumulator a, the pair added
// first), and after its last step the accumulators are reduced pairwise ((A0+A1)+(A2+A3)) ... ,
// then their lanes pairwise, into s. Complex vectors are summed as their 2n real values, with the
// last few elements as |Re| + |Im| each.
//
//   sasum:  steps of 64 (8 accumulators, repeated), 32, 16, 8 (once each), 4 (two lanes), singles
//   dasum:  steps of 32 (8 accumulators, repeated), 4 (repeated), singles
//   scasum: the sasum levels over reals 64, 32, 16, 8 (the 16-real step without prefetch), then
//           single elements
//   dzasum: steps of 32 reals (repeated), 8 reals (two accumulators, repeated), single elements
#include "level1/asum_kernels.h"

#include <cmath>
#include <type_traits>

#include "level1/reduction_ops.h"

namespace {

using i64 = kernel_inttype;
using zintu::kernels::unroll;

template <class R>
using vec = zintu::kernels::reduce_vec<R>;

enum class prefetch { none, two, four };  // read prefetches 1024, 1088 (, 1152, 1216) bytes ahead

// Pairwise sum of accumulators first .. first + count - 1.
template <int Count, class V>
ZINTU_KERNEL_INLINE V tree(const V* a) {
    using R = std::remove_cvref_t<decltype(a[0][0])>;
    if constexpr (Count == 1) return a[0];
    else return vec<R>::add(tree<Count / 2>(a), tree<Count / 2>(a + Count / 2));
}

// One level: Accs accumulators, 2 * Accs vectors per step; Repeat runs it while a whole step
// remains, else at most once. Advances x and count (in reals) and updates s.
template <int Accs, bool Repeat, prefetch P, class R>
ZINTU_KERNEL_INLINE void level(const R*& x, i64& count, R& s) {
    using V = vec<R>;
    using VT = typename V::type;
    constexpr int step = 2 * Accs * V::lanes;
    if (count < step) return;
    VT a[Accs];
    a[0] = V::with_lane0(s);
    unroll<Accs - 1>([&](auto i) { a[i + 1] = V::zero(); });
    do {
        VT v[2 * Accs];
        if constexpr (2 * Accs >= 4) {
            unroll<Accs / 2>([&](auto q) {
                const auto block = V::load4_advance(x);
                unroll<4>([&](auto j) { v[4 * q + j] = block.val[j]; });
            });
        } else {
            unroll<2 * Accs>([&](auto j) { v[j] = V::load(x + j * V::lanes); });
            x += step;
        }
        unroll<Accs>([&](auto i) { a[i] = V::add(a[i], V::add(V::abs(v[2 * i]), V::abs(v[2 * i + 1]))); });
        if constexpr (P != prefetch::none) {
            const R* base = x - step;
            __builtin_prefetch(reinterpret_cast<const char*>(base) + 1024, 0, 3);
            __builtin_prefetch(reinterpret_cast<const char*>(base) + 1088, 0, 3);
            if constexpr (P == prefetch::four) {
                __builtin_prefetch(reinterpret_cast<const char*>(base) + 1152, 0, 3);
                __builtin_prefetch(reinterpret_cast<const char*>(base) + 1216, 0, 3);
            }
        }
        count -= step;
    } while (Repeat && count >= step);
    s = V::sum_lanes(tree<Accs>(a));  // lanes added pairwise
}

template <bool Complex>
float sasum(i64 count, const float* x) {
    float s = 0.0f;
    level<8, true, prefetch::four>(x, count, s);
    level<4, false, prefetch::two>(x, count, s);
    level<2, false, Complex ? prefetch::none : prefetch::two>(x, count, s);
    level<1, false, prefetch::none>(x, count, s);
    if constexpr (Complex) {
        for (; count > 0; count -= 2, x += 2) s = s + (std::fabs(x[0]) + std::fabs(x[1]));
        return s;
    }
    if (count >= 4) {
        const float lane0 = s + (std::fabs(x[0]) + std::fabs(x[1])), lane1 = std::fabs(x[2]) + std::fabs(x[3]);
        s = lane0 + lane1;
        x += 4, count -= 4;
    }
    for (; count > 0; --count, ++x) s = s + std::fabs(*x);
    return s;
}

template <bool Complex>
double dasum(i64 count, const double* x) {
    double s = 0.0;
    level<8, true, prefetch::four>(x, count, s);
    if constexpr (Complex) {
        level<2, true, prefetch::none>(x, count, s);
        for (; count > 0; count -= 2, x += 2) s = s + (std::fabs(x[0]) + std::fabs(x[1]));
        return s;
    }
    level<1, true, prefetch::none>(x, count, s);
    for (; count > 0; --count, ++x) s = s + std::fabs(*x);
    return s;
}

}  // namespace

extern "C" {

float sasum_kernel(kernel_inttype n, const float* x, kernel_inttype) { return sasum<false>(n, x); }
double dasum_kernel(kernel_inttype n, const double* x, kernel_inttype) { return dasum<false>(n, x); }
float scasum_kernel(kernel_inttype n, const std::complex<float>* x, kernel_inttype) {
    return sasum<true>(2 * n, reinterpret_cast<const float*>(x));
}
double dzasum_kernel(kernel_inttype n, const std::complex<double>* x, kernel_inttype) {
    return dasum<true>(2 * n, reinterpret_cast<const double*>(x));
}

}
