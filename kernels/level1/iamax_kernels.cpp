// Unit-stride index of the first element of largest magnitude.
//
// The first element sets the best magnitude. The elements after it go in blocks of 256 bytes
// (64 single, 32 double, 32 single-complex or 16 double-complex elements): the block maximum is
// taken with vector maxima that are NaN when any magnitude is NaN, and it replaces the best (the
// index becoming the block's first element) unless best >= maximum. The winning block is then
// scanned once: the first of its first B - 1 elements whose magnitude equals the best gives the
// index, else its last element. The remaining elements follow one at a time by the same rule.
// Without NaN this is the first element of largest magnitude; a NaN block maximum or element
// replaces the best, and the next block or element replaces a NaN best.
#include "level1/iamax_kernels.h"

#include <cmath>

#include "complex_traits.h"
#include "level1/reduction_ops.h"

namespace {

using i64 = kernel_inttype;
using zintu::kernels::unroll;

template <class T>
ZINTU_KERNEL_INLINE auto magnitude(const T& v) {
    if constexpr (!zintu::is_complex_v<T>) return std::fabs(v);
    else return std::fabs(v.real()) + std::fabs(v.imag());
}

// Pairwise maximum of registers a[0 .. N-1].
template <int N, class V>
ZINTU_KERNEL_INLINE typename V::type max_tree(const typename V::type* a) {
    if constexpr (N == 1) return a[0];
    else return V::max(max_tree<N / 2, V>(a), max_tree<N / 2, V>(a + N / 2));
}

// The largest magnitude of the 256 bytes at p (NaN when any is NaN); p advances past them.
template <class T, class R>
ZINTU_KERNEL_INLINE R block_maximum(const R*& p) {
    using V = zintu::kernels::reduce_vec<R>;
    if constexpr (std::is_same_v<T, R>) {
        typename V::type m[16];
        unroll<4>([&](auto q) {
            const auto r = V::load4_advance(p);
            unroll<4>([&](auto j) { m[4 * q + j] = V::abs(r.val[j]); });
        });
        return V::max_across(max_tree<16, V>(m));
    } else {
        typename V::type m[8];
        unroll<8>([&](auto q) {
            const auto s = V::load_split_advance(p);
            m[q] = V::add(V::abs(s.val[0]), V::abs(s.val[1]));
        });
        return V::max_across(max_tree<8, V>(m));
    }
}

template <class T>
auto search(i64 n, const T* x, i64 incx) {
    using R = typename zintu::kernels::vec<T>::scalar;  // the real type: one part of a complex element
    constexpr i64 B = 256 / sizeof(T);
    if (n <= 0 || incx <= 0) return iamax_result<R>{0, R(0)};
    R best = magnitude(x[0]);
    i64 index = 1;
    const i64 blocks = (n - 1) / B;
    const R* p = reinterpret_cast<const R*>(x + 1);
    for (i64 b = 0; b < blocks; ++b) {
        const R M = block_maximum<T>(p);
        if (!(best >= M)) best = M, index = 2 + b * B;
        const char* base = reinterpret_cast<const char*>(p) - 256;
        unroll<4>([&](auto k) { __builtin_prefetch(base + 1024 + 64 * k, 0, 3); });
    }
    if (blocks > 0) {
        i64 offset = 0;
        while (offset < B - 1 && !(magnitude(x[index - 1 + offset]) == best)) ++offset;
        index += offset;
    }
    for (i64 i = 1 + blocks * B + 1; i <= n; ++i) {
        const R m = magnitude(x[i - 1]);
        if (!(best >= m)) best = m, index = i;
    }
    return iamax_result<R>{index, best};
}

}  // namespace

extern "C" {
iamax_result<float> isamax_kernel(kernel_inttype n, const float* x, kernel_inttype incx) { return search(n, x, incx); }
iamax_result<double> idamax_kernel(kernel_inttype n, const double* x, kernel_inttype incx) {
    return search(n, x, incx);
}
iamax_result<float> icamax_kernel(kernel_inttype n, const std::complex<float>* x, kernel_inttype incx) {
    return search(n, x, incx);
}
iamax_result<double> izamax_kernel(kernel_inttype n, const std::complex<double>* x, kernel_inttype incx) {
    return search(n, x, incx);
}
}
