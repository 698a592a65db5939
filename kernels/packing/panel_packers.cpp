// The 20-lane double packer and the 4-lane split-complex packers (panel_packers.h).
#include "packing/panel_packers.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "vector_ops.h"
#include "zintu_assert.h"

namespace zintu::clag {

namespace {

using D = kernels::vec<double>;

// One 20-lane panel of E source columns (E = 1 ... 20): r data steps, then zero steps up to depth;
// lanes E to 19 are zero in every step.
template <int E>
void n_interleave_panel20(const double* a, std::uint64_t lda, std::uint64_t r, std::uint64_t depth, double* b) {
    // Two-lane zero vector shared by the tail lanes of data steps and by the all-zero steps past
    // r.
    const D::type zero = D::zero();
    // Zeroes lanes E to 19 of one step: a single scalar at lane E when E is odd, then two-lane
    // stores from the next even lane; for E = 5 that is step[5], then stores at 6, 8, ..., 18, and
    // for E = 20 nothing.
    auto zero_tail = [&](double* step) {
        if constexpr (E % 2 != 0) step[E] = 0.0;
        for (int l = E + E % 2; l < 20; l += 2) D::store(step + l, zero);
    };
    std::uint64_t i = 0;
    // Two depth steps at a time: each load takes steps i and i+1 of one column, zip1 gathers step
    // i of columns l and l+1, zip2 step i+1; i + 1 < r keeps both loads inside the r data steps.
    for (; i + 1 < r; i += 2) {
        double* s0 = b + i * 20;
        double* s1 = s0 + 20;
        for (int l = 0; l + 1 < E; l += 2) {
            const D::type x = D::load(a + l * lda + i);
            const D::type y = D::load(a + (l + 1) * lda + i);
            D::store(s0 + l, D::zip1(x, y));
            D::store(s1 + l, D::zip2(x, y));
        }
        // An odd E leaves one column unpaired; its loaded pair is split lane by lane into the two
        // steps.
        if constexpr (E % 2 != 0) {
            const D::type x = D::load(a + (E - 1) * lda + i);
            s0[E - 1] = D::get_lane(x, kernels::lane<0>);
            s1[E - 1] = D::get_lane(x, kernels::lane<1>);
        }
        zero_tail(s0);
        zero_tail(s1);
    }
    // An odd r leaves one step, copied element by element so no load reaches row r.
    if (i < r) {
        double* s0 = b + i * 20;
        for (int l = 0; l < E; ++l) s0[l] = a[l * lda + i];
        zero_tail(s0);
    }
    // Steps r to depth - 1 are zero in all 20 lanes.
    for (i = r; i < depth; ++i)
        for (int l = 0; l < 20; l += 2) D::store(b + i * 20 + l, zero);
}

// Entry e - 1 is the panel writer for e source columns, so index 19 packs a full panel.
template <int... E>
constexpr auto make_panel20_table(std::integer_sequence<int, E...>) {
    using fn = void (*)(const double*, std::uint64_t, std::uint64_t, std::uint64_t, double*);
    return std::array<fn, sizeof...(E)>{&n_interleave_panel20<E + 1>...};
}

}  // namespace

template <int W, bool ZeroPad, class S, class T>
void n_interleave(std::uint64_t m, std::uint64_t n, const S* a, std::uint64_t lda, std::uint64_t depth,
                  std::uint64_t width, T* b, std::uint64_t panel_size) {
    // Only the 20-lane double to double packer exists; the two ZeroPad instances run the same
    // code.
    static_assert(W == 20 && std::is_same_v<S, double> && std::is_same_v<T, double>);
    // Spare lanes of the last panel are zero in both instances (ZeroPad only names the intent).
    static constexpr auto panel = make_panel20_table(std::make_integer_sequence<int, 20>{});
    // With depth >= m, r equals m; depth only bounds it from above.
    const std::uint64_t r = std::min(depth, m);
    // Full panels need 20 columns inside both n and width.
    const std::uint64_t full = std::min(width, n) / 20;
    for (std::uint64_t p = 0; p < full; ++p) panel[19](a + 20 * p * lda, lda, r, depth, b + p * panel_size);
    std::uint64_t next = full;
    // Columns left after the full panels; 1 to 19 of them make one partial panel. Example: n = 45,
    // width = 64 gives full = 2 and e = 5, so panel 2 holds 5 columns, and the zero loop then
    // fills panel 3 (60 < 64) and stops at 80.
    const std::uint64_t e = n - 20 * full;
    if (e >= 1 && e <= 19) panel[e - 1](a + 20 * full * lda, lda, r, depth, b + next++ * panel_size);
    // Whole zero panels up to the packed width, as the other panel packers write them.
    for (; 20 * next < width; ++next) std::fill_n(b + next * panel_size, 20 * depth, 0.0);
}

template void n_interleave<20, false, double, double>(std::uint64_t, std::uint64_t, const double*, std::uint64_t,
                                                      std::uint64_t, std::uint64_t, double*, std::uint64_t);
template void n_interleave<20, true, double, double>(std::uint64_t, std::uint64_t, const double*, std::uint64_t,
                                                     std::uint64_t, std::uint64_t, double*, std::uint64_t);

}  // namespace zintu::clag

namespace zintu::matrix {

namespace {

using V = kernels::vec<float>;
using D = kernels::vec<double>;

// The real and imaginary parts of lanes 0 to 3 of one depth step, lanes from `count` on zero.
template <class R, class Lane>
void store_split_step(R* out, std::uint64_t count, Lane lane) {
    // Lane q takes lane(q) for q < count and zero otherwise; real parts go to out[0..3], imaginary
    // parts to out[4..7], so count 3 leaves out[3] and out[7] zero.
    for (std::uint64_t q = 0; q < 4; ++q) {
        const std::complex<R> v = q < count ? lane(q) : std::complex<R>(0);
        out[q] = v.real();
        out[4 + q] = v.imag();
    }
}

// 4 by 4 transpose: the 32-bit trn pairs elements, the 64-bit trn pairs those pairs, so afterwards
// a holds element 0 of the old a, b, c and d in turn.
inline void transpose4(V::type& a, V::type& b, V::type& c, V::type& d) {
    const V::type t0 = V::trn1(a, b), t1 = V::trn2(a, b);
    const V::type t2 = V::trn1(c, d), t3 = V::trn2(c, d);
    a = V::from(D::trn1(D::from(t0), D::from(t2)));
    b = V::from(D::trn1(D::from(t1), D::from(t3)));
    c = V::from(D::trn2(D::from(t0), D::from(t2)));
    d = V::from(D::trn2(D::from(t1), D::from(t3)));
}

// Four consecutive complex elements (the lanes of one depth step) into re0..re3 im0..im3.
inline void split_lanes(const float* x, float* out) {
    // v0 holds re0 im0 re1 im1 and v1 re2 im2 re3 im3; uzp1 keeps the even positions (real parts),
    // uzp2 the odd ones.
    const V::type v0 = V::load(x), v1 = V::load(x + 4);
    V::store(out, V::uzp1(v0, v1));
    V::store(out + 4, V::uzp2(v0, v1));
}
inline void split_lanes(const double* x, double* out) {
    // Each load is one complex element (re, im); zip1 of two elements gives their real parts, zip2
    // their imaginary parts.
    const D::type c0 = D::load(x), c1 = D::load(x + 2), c2 = D::load(x + 4), c3 = D::load(x + 6);
    D::store(out, D::zip1(c0, c1));
    D::store(out + 2, D::zip1(c2, c3));
    D::store(out + 4, D::zip2(c0, c1));
    D::store(out + 6, D::zip2(c2, c3));
}

// Depth steps of four complex columns c[0..3] into split steps at out (8 reals per step), as many
// as the vector path takes at once; returns the first step not written.
inline std::uint64_t split_columns(const float* const c[4], std::uint64_t m, float* out) {
    std::uint64_t i = 0;
    // Four steps at a time: vld2q_f32 splits four steps of one column into reals and imaginaries,
    // and the transposes turn columns into steps, so q0.val[0] holds step i's reals across the
    // four columns. The return value is a multiple of 4, and the caller's scalar loop packs the
    // last m % 4 steps.
    for (; i + 4 <= m; i += 4) {
        float32x4x2_t q0 = vld2q_f32(c[0] + 2 * i), q1 = vld2q_f32(c[1] + 2 * i);
        float32x4x2_t q2 = vld2q_f32(c[2] + 2 * i), q3 = vld2q_f32(c[3] + 2 * i);
        transpose4(q0.val[0], q1.val[0], q2.val[0], q3.val[0]);
        transpose4(q0.val[1], q1.val[1], q2.val[1], q3.val[1]);
        float* s = out + 8 * i;
        const V::type steps[8] = {q0.val[0], q0.val[1], q1.val[0], q1.val[1],
                                      q2.val[0], q2.val[1], q3.val[0], q3.val[1]};
        for (int v = 0; v < 8; ++v) V::store(s + 4 * v, steps[v]);
    }
    return i;
}
inline std::uint64_t split_columns(const double* const c[4], std::uint64_t m, double* out) {
    // One step at a time, so all m steps are written and the caller's loop does nothing.
    for (std::uint64_t i = 0; i < m; ++i) {
        const D::type x0 = D::load(c[0] + 2 * i), x1 = D::load(c[1] + 2 * i);
        const D::type x2 = D::load(c[2] + 2 * i), x3 = D::load(c[3] + 2 * i);
        double* s = out + 8 * i;
        D::store(s, D::zip1(x0, x1));
        D::store(s + 2, D::zip1(x2, x3));
        D::store(s + 4, D::zip2(x0, x1));
        D::store(s + 6, D::zip2(x2, x3));
    }
    return m;
}

}  // namespace

template <class R>
void t_interleave_complex(std::uint64_t m, std::uint64_t n, const std::complex<R>* a, std::uint64_t lda,
                          std::complex<R>* b, std::uint64_t ldb) {
    // Empty source: nothing is written, not even zero lanes.
    if (n == 0 || m == 0) return;
    const std::uint64_t full = m / 4, rem = m % 4;
    // Source column i is depth step i; it lands 8 reals into each panel, and a panel of ldb
    // complex elements spans 2*ldb reals.
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::complex<R>* src = a + i * lda;
        R* out = reinterpret_cast<R*>(b) + 8 * i;
        for (std::uint64_t p = 0; p < full; ++p)
            split_lanes(reinterpret_cast<const R*>(src + 4 * p), out + 2 * p * ldb);
        // The last m % 4 lanes form a partial panel whose spare lanes are zero.
        if (rem) store_split_step(out + 2 * full * ldb, rem, [&](std::uint64_t q) { return src[4 * full + q]; });
    }
}

template <class R>
void n_interleave_complex(std::uint64_t m, std::uint64_t n, const std::complex<R>* a, std::uint64_t lda,
                          std::complex<R>* b, std::uint64_t ldb) {
    // The assertions check the preconditions before the empty-source return.
    ZINTU_ASSERT(m <= lda);
    const std::uint64_t mb = 4 * m;
    ZINTU_ASSERT(mb <= ldb);
    if (m == 0 || n == 0) return;
    // ceil(n/4) panels; n = 10 gives lanes 4, 4 and 2.
    const std::uint64_t panels = (n + 3) / 4;
    for (std::uint64_t p = 0; p < panels; ++p) {
        const std::complex<R>* col = a + 4 * p * lda;
        const std::uint64_t lanes = std::min<std::uint64_t>(4, n - 4 * p);
        R* out = reinterpret_cast<R*>(b) + 2 * p * ldb;
        std::uint64_t i = 0;
        // Only a full four-lane panel takes the vector path; a partial panel goes wholly through
        // the scalar loop below, which zeroes its spare lanes.
        if (lanes == 4) {
            const R* const c[4] = {reinterpret_cast<const R*>(col), reinterpret_cast<const R*>(col + lda),
                                   reinterpret_cast<const R*>(col + 2 * lda), reinterpret_cast<const R*>(col + 3 * lda)};
            i = split_columns(c, m, out);
        }
        // Steps the vector path left; for float these are the last m % 4.
        for (; i < m; ++i) store_split_step(out + 8 * i, lanes, [&](std::uint64_t q) { return col[i + q * lda]; });
    }
}

// Instances for float and double of both split packers.
template void t_interleave_complex<float>(std::uint64_t, std::uint64_t, const std::complex<float>*, std::uint64_t,
                                          std::complex<float>*, std::uint64_t);
template void t_interleave_complex<double>(std::uint64_t, std::uint64_t, const std::complex<double>*, std::uint64_t,
                                           std::complex<double>*, std::uint64_t);
template void n_interleave_complex<float>(std::uint64_t, std::uint64_t, const std::complex<float>*, std::uint64_t,
                                          std::complex<float>*, std::uint64_t);
template void n_interleave_complex<double>(std::uint64_t, std::uint64_t, const std::complex<double>*, std::uint64_t,
                                           std::complex<double>*, std::uint64_t);

}  // namespace zintu::matrix
