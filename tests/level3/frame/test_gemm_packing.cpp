// The packing stage and dispatch: every element type, panel width, stride orientation and
// remainder against a scalar model of the panel layout. Sources end at a guard page, so a read
// past the last source element faults; destinations start out as sentinels, so the test sees
// exactly which elements were written.
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "views/clag_matrix.h"
#include "guarded_buffer.h"
#include "level3/frame/gemm_packing.h"
#include "reference.h"

using namespace zintu::clag;

namespace {

// Destination and gap filler. Real types get a quiet NaN; complex types get (NaN, -99). Checks use
// bits_equal, so NaN sentinels still compare equal to themselves.
template <class T>
T sentinel() {
    using R = zintu_test::real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    if constexpr (zintu_test::is_complex_v<T>) return T(nan, R(-99));
    else return nan;
}

template <class T>
T value_at(std::int64_t i, std::int64_t j) {
    using R = zintu_test::real_t<T>;
    // Element (i, j) holds 1 + i + 100*j, for example (2, 3) gives 303. Complex values carry the
    // negation as their imaginary part, so a swapped or lost half changes the bits.
    if constexpr (zintu_test::is_complex_v<T>) return T(R(1 + i + 100 * j), R(-1 - i - 100 * j));
    else return T(1 + i + 100 * j);
}

enum class orientation { columns, rows, both_unit, neither };

// The label names the stride that is 1: columns uses rs 1, so it prints "row stride 1".
const char* name(orientation o) {
    switch (o) {
    case orientation::columns: return "row stride 1";
    case orientation::rows: return "column stride 1";
    case orientation::both_unit: return "both strides 1";
    default: return "no unit stride";
    }
}

// A rows x cols source view whose last element ends at a guard page.
template <class T>
struct source {
    std::int64_t rows, cols, rs, cs;
    zintu_test::guarded_buffer<T> mem;

    // The count of elements from the first to the last inclusive, for example rows 6, cols 10, rs
    // 1, cs 6 gives 5 + 54 + 1 = 60. Empty views still get one element, so the buffer is never
    // empty.
    static std::size_t span(std::int64_t rows, std::int64_t cols, std::int64_t rs, std::int64_t cs) {
        return rows == 0 || cols == 0 ? 1 : std::size_t((rows - 1) * rs + (cols - 1) * cs + 1);
    }
    source(std::int64_t r, std::int64_t c, std::int64_t rs_, std::int64_t cs_)
        : rows(r), cols(c), rs(rs_), cs(cs_), mem(span(r, c, rs_, cs_)) {
        // The whole buffer starts as sentinels, and only the strided element positions then
        // receive value_at. Gaps between elements keep the sentinel.
        mem.fill(sentinel<T>());
        for (std::int64_t j = 0; j < cols; ++j)
            for (std::int64_t i = 0; i < rows; ++i) mem[i * rs + j * cs] = value_at<T>(i, j);
    }
    general_view<const T> view() const { return make_general_matrix<const T>(mem.data(), rows, cols, rs, cs); }
};

template <class T>
source<T> make_source(orientation o, std::int64_t rows, std::int64_t cols) {
    switch (o) {
    // Columns: rs 1 with 3 spare elements between columns. Rows: cs 1 with 2 spare elements
    // between rows. Neither: rs 2 and cs 2*rows+5, for example rows 6 gives cs 17, so column 0
    // spans indices 0..10 and indices 11..16 are a gap.
    case orientation::columns: return source<T>(rows, cols, 1, rows + 3);
    case orientation::rows: return source<T>(rows, cols, cols + 2, 1);
    case orientation::both_unit: return source<T>(rows, cols, 1, 1);  // one row or one column
    default: return source<T>(rows, cols, 2, 2 * rows + 5);
    }
}

// What the packed buffer must hold: data in the source's lanes and depth steps, zero in every
// other element of the first W*depth of each panel, the rest untouched.
template <class T>
std::vector<T> model(const source<T>& s, std::int64_t W, std::int64_t depth, std::int64_t width, std::int64_t ps,
                     bool split, std::size_t size) {
    std::vector<T> want(size, sentinel<T>());
    using R = zintu_test::real_t<T>;
    for (std::int64_t j = 0; j < width; ++j)
        for (std::int64_t i = 0; i < depth; ++i) {
            // Positions past the source (i >= rows or j >= cols) are expected to be packed as
            // zero.
            const T v = (i < s.rows && j < s.cols) ? value_at<T>(i, j) : T(0);
            // Column j sits in panel j/W, which starts at j/W * ps. Depth step i starts i*W into
            // that panel, and the lane is j%W. For example, W 4, ps 24, i 2, j 5 gives base 24 + 8
            // = 32 and index 33.
            const std::int64_t base = (j / W) * ps + i * W;
            if constexpr (zintu_test::is_complex_v<T>) {
                if (split) {
                    // Split layout works in real units. Each depth step holds the W real parts and
                    // then the W imaginary parts. For W 4, lane 1 puts its real part at 2*base+1
                    // and its imaginary part at 2*base+5.
                    R* r = reinterpret_cast<R*>(want.data()) + 2 * base + j % W;
                    r[0] = v.real();
                    r[W] = v.imag();
                    continue;
                }
            }
            want[base + j % W] = v;
        }
    return want;
}

template <class T, class Interleaver>
void check_convert(orientation o, std::int64_t W, std::int64_t rows, std::int64_t cols, std::int64_t granule,
                   std::int64_t group) {
    const source<T> s = make_source<T>(o, rows, cols);
    // The last argument true is always_repack, so every call packs; the ConvertCache test covers
    // the false case.
    auto conv = make_convert<Interleaver, T>(W, 672, granule, group, true);
    // For example, rows 9 with granule 4 give depth 12, and cols 7 with W 3 and group 3 give width
    // 9. rows 0 gives depth 0.
    const std::int64_t depth = roundup(rows, granule), width = roundup(cols, W * group);
    // 2W sentinel elements follow the packed width*depth, so a write past the packed size shows up
    // as a changed sentinel.
    std::vector<T> buffer(std::size_t(width * depth + 2 * W), sentinel<T>());
    const auto packed = conv(s.view(), buffer.data());
    const std::string what = std::string(name(o)) + " W " + std::to_string(W) + " rows " + std::to_string(rows) +
                             " cols " + std::to_string(cols) + " granule " + std::to_string(granule) + " group " +
                             std::to_string(group);
    ASSERT_EQ(packed.data, buffer.data()) << what;
    ASSERT_EQ(packed.panel_width, W) << what;
    ASSERT_EQ(packed.depth, depth) << what;
    ASSERT_EQ(packed.width, width) << what;
    ASSERT_EQ(packed.panel_size, W * depth) << what;
    // The split layout is expected only for complex T with the split interleaver. Real T with that
    // interleaver is modelled as interleaved.
    constexpr bool split = zintu_test::is_complex_v<T> && std::is_same_v<Interleaver, neon_interleave_split_complex>;
    const auto want = model(s, W, depth, width, W * depth, split, buffer.size());
    EXPECT_TRUE(zintu_test::bits_equal(buffer.data(), want.data(), buffer.size())) << what;
}

template <class T, class Interleaver>
void check_widths(const std::vector<std::int64_t>& widths, const std::vector<std::pair<int, int>>& granule_group) {
    // cols runs from 0 to 2W+1, covering empty, partial, exactly full and past-two-panel widths.
    // both_unit is left out here because strides 1, 1 describe only a single row or column.
    for (orientation o : {orientation::columns, orientation::rows, orientation::neither})
        for (std::int64_t W : widths)
            for (auto [granule, group] : granule_group)
                for (std::int64_t rows : {0, 1, 6, 9})
                    for (std::int64_t cols = 0; cols <= 2 * W + 1; ++cols) check_convert<T, Interleaver>(o, W, rows, cols, granule, group);
    // Both strides 1: a single row or column.
    for (std::int64_t W : widths) {
        // A single row of 2W+1 columns with granule 1, then 7 rows of a single column with the
        // granule of the last pair.
        check_convert<T, Interleaver>(orientation::both_unit, W, 1, 2 * W + 1, 1, 1);
        check_convert<T, Interleaver>(orientation::both_unit, W, 7, 1, granule_group.back().first, 1);
    }
}

TEST(Packing, Double) {
    check_widths<double, neon_interleave>({1, 2, 3, 4, 6, 8, 20}, {{1, 1}, {4, 3}});
}
TEST(Packing, Float) {
    check_widths<float, neon_interleave>({1, 2, 4, 5, 6, 8, 20}, {{1, 1}, {4, 2}});
}
TEST(Packing, ComplexInterleaved) {
    check_widths<std::complex<float>, neon_interleave>({2, 3, 4, 6, 8}, {{1, 1}, {1, 5}});
    check_widths<std::complex<double>, neon_interleave>({2, 4, 6, 8}, {{1, 1}, {2, 2}});
}
TEST(Packing, ComplexSplit) {
    check_widths<std::complex<float>, neon_interleave_split_complex>({2, 4, 5}, {{1, 1}, {3, 2}});
    check_widths<std::complex<double>, neon_interleave_split_complex>({2, 4, 8}, {{1, 1}, {3, 2}});
}
TEST(Packing, RealSplitIsInterleaved) {
    check_widths<double, neon_interleave_split_complex>({8, 20}, {{1, 1}});
    check_widths<float, neon_interleave_split_complex>({4}, {{4, 3}});
}

// A panel size above W*depth leaves the end of every panel untouched.
TEST(Packing, PanelGapsUntouched) {
    // ps = W*depth + 5 leaves five sentinel elements at the end of each panel. depth 7 exceeds the
    // 5 source rows, so steps 5 and 6 are zero-filled. The interleaver is called directly on a
    // hand-built destination.
    for (orientation o : {orientation::columns, orientation::rows, orientation::neither})
        for (std::int64_t W : {4, 6, 20}) {
            const source<double> s = make_source<double>(o, 5, 2 * W + 3);
            const std::int64_t depth = 7, width = roundup(s.cols, W), ps = W * depth + 5;
            std::vector<double> buffer(std::size_t(width / W * ps + 3), sentinel<double>());
            interleaved_matrix<double> d{buffer.data(), W, depth, width, ps};
            neon_interleave{}(s.view(), d);
            const auto want = model(s, W, depth, width, ps, false, buffer.size());
            EXPECT_TRUE(zintu_test::bits_equal(buffer.data(), want.data(), buffer.size()))
                << name(o) << " W " << W;
        }
}

// Without always_repack a stage skips the pack of the block it packed last into the same buffer.
TEST(Packing, ConvertCache) {
    // 6 rows with rs 1 and cs 6, so the columns are contiguous.
    source<double> s(6, 10, 1, 6);
    // 10 columns in panels of 4 make 12 packed columns of depth 6
    zintu_test::guarded_buffer<double> buf1(72), buf2(72);
    buf1.fill(sentinel<double>());
    buf2.fill(sentinel<double>());
    // The last argument false enables the skip: a repeat of the same block into the same buffer
    // does no pack.
    auto conv = make_convert<neon_interleave, double>(4, 672, 1, 1, false);
    auto view = s.view();
    conv(view, buf1.data());
    const double first = buf1[0];
    s.mem[0] = -5;  // changes the source behind the stage's back
    conv(view, buf1.data());
    EXPECT_EQ(buf1[0], first) << "same block, same buffer: no pack";
    auto moved = view;
    // Only row_offset changes. The stage then packs again and reads the -5 now at mem[0].
    moved.row_offset = 1;
    conv(moved, buf1.data());
    EXPECT_EQ(buf1[0], -5) << "another row offset packs";
    s.mem[0] = -6;
    // Same block as the last pack but a different destination, so it packs and sees -6.
    conv(moved, buf2.data());
    EXPECT_EQ(buf2[0], -6) << "another buffer packs";
    auto always = make_convert<neon_interleave, double>(4, 672, 1, 1, true);
    always(view, buf1.data());
    s.mem[0] = -7;
    always(view, buf1.data());
    EXPECT_EQ(buf1[0], -7) << "always_repack packs every call";
}

TEST(PackingDeathTest, SplitPackerChecksItsLeadingDimensions) {
    std::vector<std::complex<double>> a(64), b(256);
    // Each call passes a bad leading dimension and is expected to abort with the shown text: 9
    // rows against lda 8, then ldb 31.
    EXPECT_DEATH(zintu::matrix::n_interleave_complex<double>(9, 4, a.data(), 8, b.data(), 64), "m <= lda");
    EXPECT_DEATH(zintu::matrix::n_interleave_complex<double>(8, 4, a.data(), 8, b.data(), 31), "mb <= ldb");
}

}  // namespace
