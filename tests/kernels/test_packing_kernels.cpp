// Panel-packing kernels against a scalar model of the panel layout, over a table of shapes: every
// remainder of every panel width, several depths (main loop, half pass and single steps), gaps in
// the leading dimension, depth and width padding and gaps between panels. Sources end (or start)
// at a guard page, so a load past the block faults; the destination is pre-filled with a sentinel
// and also ends at a guard page, so every element written and every element left is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "packing/interleave_kernels.h"

namespace {

using u64 = std::uint64_t;
using word = std::uint32_t;  // elements are handled as 1, 2 or 4 words
using zintu_test::guard_side;
using zintu_test::guarded_buffer;

constexpr word sentinel = 0xA5A5A5A5u;
constexpr word gap_poison = 0x7FC0DEADu;  // source elements between the block's columns or rows

enum class orientation { n, t };

struct kernel_case {
    const char* name;
    orientation kind;
    u64 W;
    u64 words;
    void (*call)(u64 m, u64 n, const word* a, u64 lda, u64 depth, u64 width, word* b, u64 panel_size);
};

#define ZINTU_KERNEL(name, kind, W, T)                                                              \
    kernel_case {                                                                                   \
        #name, orientation::kind, W, sizeof(T) / sizeof(word),                                      \
            [](u64 m, u64 n, const word* a, u64 lda, u64 depth, u64 width, word* b, u64 ps) {       \
                name(m, n, reinterpret_cast<const T*>(a), lda, depth, width, reinterpret_cast<T*>(b), ps); \
            }                                                                                       \
    }

using cfloat = std::complex<float>;
using cdouble = std::complex<double>;

const kernel_case all_kernels[] = {
    ZINTU_KERNEL(n_interleave_kernel_s2, n, 2, float),   ZINTU_KERNEL(n_interleave_kernel_s4, n, 4, float),
    ZINTU_KERNEL(n_interleave_kernel_s6, n, 6, float),   ZINTU_KERNEL(n_interleave_kernel_s8, n, 8, float),
    ZINTU_KERNEL(n_interleave_kernel_d2, n, 2, double),  ZINTU_KERNEL(n_interleave_kernel_d4, n, 4, double),
    ZINTU_KERNEL(n_interleave_kernel_d6, n, 6, double),  ZINTU_KERNEL(n_interleave_kernel_d8, n, 8, double),
    ZINTU_KERNEL(n_interleave_kernel_c2, n, 2, cfloat),  ZINTU_KERNEL(n_interleave_kernel_c4, n, 4, cfloat),
    ZINTU_KERNEL(n_interleave_kernel_c6, n, 6, cfloat),  ZINTU_KERNEL(n_interleave_kernel_c8, n, 8, cfloat),
    ZINTU_KERNEL(n_interleave_kernel_z2, n, 2, cdouble), ZINTU_KERNEL(n_interleave_kernel_z4, n, 4, cdouble),
    ZINTU_KERNEL(n_interleave_kernel_z6, n, 6, cdouble), ZINTU_KERNEL(n_interleave_kernel_z8, n, 8, cdouble),
    ZINTU_KERNEL(t_interleave_kernel_s2, t, 2, float),   ZINTU_KERNEL(t_interleave_kernel_s4, t, 4, float),
    ZINTU_KERNEL(t_interleave_kernel_s6, t, 6, float),   ZINTU_KERNEL(t_interleave_kernel_s8, t, 8, float),
    ZINTU_KERNEL(t_interleave_kernel_s20, t, 20, float), ZINTU_KERNEL(t_interleave_kernel_d2, t, 2, double),
    ZINTU_KERNEL(t_interleave_kernel_d4, t, 4, double),  ZINTU_KERNEL(t_interleave_kernel_d6, t, 6, double),
    ZINTU_KERNEL(t_interleave_kernel_d8, t, 8, double),  ZINTU_KERNEL(t_interleave_kernel_d20, t, 20, double),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_s2, t, 2, float),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_s4, t, 4, float),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_s6, t, 6, float),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_s8, t, 8, float),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_s20, t, 20, float),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_d2, t, 2, double),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_d4, t, 4, double),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_d6, t, 6, double),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_d8, t, 8, double),
    ZINTU_KERNEL(t_interleave_kernel_zero_pad_d20, t, 20, double),
};

u64 ceil_div(u64 x, u64 y) { return (x + y - 1) / y; }

struct shape {
    u64 count;       // panel-direction count c
    u64 data_depth;  // h
    u64 lda_gap, depth, width, panel_size;
    guard_side side;
};

std::string describe(const kernel_case& k, const shape& s) {
    return std::string(k.name) + " c=" + std::to_string(s.count) + " h=" + std::to_string(s.data_depth) +
           " lda_gap=" + std::to_string(s.lda_gap) + " depth=" + std::to_string(s.depth) +
           " width=" + std::to_string(s.width) + " panel_size=" + std::to_string(s.panel_size) +
           (s.side == guard_side::after ? " guard after" : " guard before");
}

// The layout every kernel must produce. Source element (i, j) is a[i + j*lda] (i < m along the unit
// stride). Within the first W*depth elements of each panel written, data lanes hold the source and
// everything else (spare lanes, depth tail, whole zero panels) is zero; the rest stays as it was.
void model(const kernel_case& k, const word* a, u64 lda, const shape& s, word* b) {
    const u64 W = k.W, c = s.count, h = s.data_depth;
    const u64 panels = std::max(ceil_div(c, W), ceil_div(s.width, W));
    for (u64 p = 0; p < panels; ++p)
        for (u64 step = 0; step < s.depth; ++step)
            for (u64 lane = 0; lane < W; ++lane) {
                word* dst = b + (p * s.panel_size + step * W + lane) * k.words;
                const u64 idx = p * W + lane;
                const bool data = step < h && idx < c;
                const u64 src = k.kind == orientation::n ? step + idx * lda : idx + step * lda;
                for (u64 w = 0; w < k.words; ++w) dst[w] = data ? a[src * k.words + w] : 0;
            }
}

// Runs one shape; returns false (after reporting) on the first mismatch.
bool check_shape(const kernel_case& k, const shape& s) {
    const bool n_kind = k.kind == orientation::n;
    const u64 m = n_kind ? s.data_depth : s.count;  // extent along the unit stride
    const u64 n = n_kind ? s.count : s.data_depth;  // source vectors
    const u64 lda = m + s.lda_gap;
    const u64 src_elems = (m == 0 || n == 0) ? 0 : (n - 1) * lda + m;

    guarded_buffer<word> src(src_elems * k.words, s.side);
    for (u64 e = 0; e < src_elems; ++e) {
        const bool in_block = e % lda < m;
        for (u64 w = 0; w < k.words; ++w) {
            word v = static_cast<word>((e * k.words + w + 1) * 0x9E3779B1u) ^ 0x3C6EF372u;
            if (v == 0 || v == sentinel) v = 0x12345678u;
            src[e * k.words + w] = in_block ? v : gap_poison;
        }
    }

    const u64 panels = std::max(ceil_div(s.count, k.W), ceil_div(s.width, k.W));
    const u64 dst_elems = panels * s.panel_size;
    guarded_buffer<word> dst(dst_elems * k.words, guard_side::after);
    dst.fill(sentinel);
    std::vector<word> expect(dst_elems * k.words, sentinel);
    model(k, src.data(), lda, s, expect.data());

    k.call(m, n, src.data(), lda, s.depth, s.width, dst.data(), s.panel_size);

    for (u64 i = 0; i < expect.size(); ++i) {
        if (dst[i] != expect[i]) {
            const u64 elem = i / k.words, p = elem / s.panel_size, in_panel = elem % s.panel_size;
            ADD_FAILURE() << describe(k, s) << ": element " << elem << " (panel " << p << ", step "
                          << in_panel / k.W << ", lane " << in_panel % k.W << ") is 0x" << std::hex
                          << dst[i] << ", expected 0x" << expect[i];
            return false;
        }
    }
    return true;
}

TEST(PackingKernels, MatchTheModelOverTheShapeTable) {
    // Data depths: none, single steps only, the pair pass, the half pass, one and several main-loop
    // iterations with every kind of tail (U is 8 for single, 4 for double and single-complex, 2 for
    // double-complex elements).
    const u64 depths[] = {0, 1, 2, 3, 6, 7, 8, 13, 22};
    std::mt19937_64 rng(20240611);
    for (const kernel_case& k : all_kernels) {
        std::vector<shape> shapes;
        auto add = [&](u64 c, u64 h) {
            const u64 W = k.W;
            const u64 depth = h + std::vector<u64>{0, 0, 1, 5}[rng() % 4];
            const u64 widths[] = {0, c, ceil_div(c, W) * W, c + 2 * W + 1};
            const u64 width = widths[rng() % 4];
            const u64 panel_size = W * depth + (rng() % 3 == 0 ? 3 : 0);
            shapes.push_back({c, h, rng() % 2 ? 3u : 0u, depth, width, panel_size,
                              rng() % 4 == 0 ? guard_side::before : guard_side::after});
        };
        for (u64 c = 0; c <= 2 * k.W + 1; ++c)
            for (u64 h : depths) add(c, h);
        add(50, 46);  // the demonstration's A and B blocks
        add(48, 46);
        for (const shape& s : shapes)
            if (!check_shape(k, s)) break;
    }
}

TEST(PackingKernelsDeathTest, CountBeyondTheSignedRangeStops) {
    double a[4] = {}, b[64] = {};
    const u64 huge = (u64{1} << 63) + 3;
    EXPECT_DEATH(n_interleave_kernel_d4(1, huge, a, 1, 1, 0, b, 4), "remaining < W");
    EXPECT_DEATH(t_interleave_kernel_d8(huge, 1, a, huge, 1, 0, b, 8), "remaining < W");
}

}  // namespace
