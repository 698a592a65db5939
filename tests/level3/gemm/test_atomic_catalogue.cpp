// The atomic kernel catalogue against the size tables of the kernel sets, the dispatch's misses,
// the layout of the generated code, rounding-sensitive vectors, and sgemm_/dgemm_ and
// cgemm_/zgemm_ reaching the kernels.
#include <cctype>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "atomic_model.h"
#include "level3/gemm/gemm_atomic.h"
#include "reference.h"
#include "zintu/blas.h"

using zintu_test::atomic_entry;
using zintu_test::atomic_geometry;
using zintu::zintu_trans;

namespace {

using shape = std::tuple<long, long, long>;

// One row of a size table: m from m_lo to m_hi; entry j - 1 of kmax is the largest k for n = j.
struct table_row {
    long m_lo, m_hi;
    std::vector<long> kmax;
};
struct size_table {
    char type;
    const char* kase;
    std::size_t count;
    std::vector<table_row> rows;
};

// Builds the tables once, on the first call, and returns the same vector on every later call. Each
// table is the expected shape set of one element type and one case, written as rows of m ranges
// with a largest k for each n.
const std::vector<size_table>& size_tables() {
    // The shared row lists are copied into every size_table that names them, because the rows
    // member holds its vector by value. For example, c_wide_b expands to 34 shapes for each of m =
    // 1 and 2, 10 for each of m = 3 and 4, 5 for each of m = 5 and 6, 2 for each of m = 7 and 8,
    // and 1 for each m from 9 to 12. That gives 68 + 20 + 10 + 4 + 4 = 106, the count its three
    // cases give.
    static const std::vector<table_row> c_wide_b = {
        {1, 2, {10, 7, 6, 4, 3, 2, 2}}, {3, 4, {5, 3, 2}}, {5, 6, {3, 2}}, {7, 8, {2}}, {9, 12, {1}}};
    static const std::vector<table_row> c_narrow_b = {
        {1, 2, {8, 7, 5, 4, 3, 3, 2}}, {3, 4, {4, 3, 2}}, {5, 6, {3, 2}}, {7, 8, {2}}, {9, 12, {1}}};
    // z_all sums to 24 + 9 + 4 + 2 + 1 + 1 = 41 shapes, the count every double-complex case gives.
    static const std::vector<table_row> z_all = {
        {1, 1, {8, 5, 4, 3, 2, 1, 1}}, {2, 2, {4, 3, 2}}, {3, 3, {3, 1}}, {4, 4, {2}}, {5, 6, {1}}};
    // Each count must equal the number of distinct shapes its rows expand to, and the counts of
    // one letter must add up to the totals checked in the test. For the single-precision cases,
    // 904 + 816 + 850 + 780 = 3350.
    static const std::vector<size_table> tables = {
        {'s', "NN", 904, {{1, 4, {22, 17, 14, 12, 9, 8, 8, 5, 4, 4, 4, 4, 3, 1}}, {5, 8, {12, 9, 8, 6, 4, 4, 4}},
                          {9, 12, {8, 6, 4, 4, 3}}, {13, 16, {5, 4, 3}}, {17, 20, {4, 3, 2}}, {21, 24, {3, 2}},
                          {25, 28, {3, 1}}, {29, 36, {2}}, {37, 56, {1}}}},
        {'s', "NT", 816, {{1, 4, {12, 12, 12, 12, 8, 7, 7, 7, 5, 4, 4, 4, 3, 3, 2}}, {5, 8, {9, 8, 7, 7, 4, 4, 3}},
                          {9, 12, {6, 5, 5, 4, 2}}, {13, 16, {5, 4, 3}}, {17, 20, {4, 3, 2}}, {21, 24, {3, 2}},
                          {25, 28, {2, 1}}, {29, 36, {2}}, {37, 56, {1}}}},
        {'s', "TN", 850, {{1, 4, {22, 17, 14, 12, 9, 8, 8, 5, 4, 4, 4, 4, 3, 1}}, {5, 8, {12, 9, 8, 6, 4, 4, 4}},
                          {9, 12, {8, 6, 4, 4, 3}}, {13, 16, {5, 4, 3}}, {17, 20, {4, 3, 2}}, {21, 23, {3, 2}},
                          {24, 24, {3}}}},
        {'s', "TT", 780, {{1, 4, {14, 13, 13, 12, 8, 7, 7, 7, 5, 4, 4, 4, 3, 3, 2}}, {5, 8, {9, 8, 7, 7, 4, 4, 3}},
                          {9, 12, {6, 5, 5, 4, 2}}, {13, 16, {5, 4, 3}}, {17, 20, {4, 3, 2}}, {21, 22, {3, 2}},
                          {23, 23, {2, 2}}, {24, 24, {1, 1}}}},
        {'d', "NN", 346, {{1, 2, {18, 13, 10, 8, 6, 5, 4, 4, 2, 2, 2, 2, 2, 1}}, {3, 4, {10, 8, 6, 4, 4, 2, 2}},
                          {5, 6, {7, 5, 4, 3, 2}}, {7, 8, {5, 4, 2}}, {9, 10, {4, 3, 2}}, {11, 12, {3, 2}},
                          {13, 14, {2, 1}}, {15, 18, {2}}, {19, 28, {1}}}},
        {'d', "NT", 330, {{1, 2, {12, 12, 8, 8, 6, 5, 4, 4, 3, 3, 2, 2, 2, 1, 1}}, {3, 4, {9, 8, 5, 5, 3, 3, 2}},
                          {5, 6, {6, 5, 4, 3, 2}}, {7, 8, {5, 4, 2}}, {9, 10, {4, 3, 2}}, {11, 12, {3, 2}},
                          {13, 14, {2, 1}}, {15, 18, {2}}, {19, 28, {1}}}},
        {'d', "TN", 342, {{1, 2, {18, 13, 10, 8, 6, 5, 4, 4, 2, 2, 2, 2, 2, 1}}, {3, 4, {10, 8, 6, 4, 4, 2, 2}},
                          {5, 6, {7, 5, 4, 3, 2}}, {7, 8, {5, 4, 2}}, {9, 10, {4, 3, 2}}, {11, 12, {3, 2}},
                          {13, 14, {2, 1}}, {15, 18, {2}}, {19, 24, {1}}}},
        {'d', "TT", 332, {{1, 2, {14, 13, 8, 8, 6, 5, 4, 4, 3, 3, 2, 2, 2, 1, 1}}, {3, 4, {9, 8, 5, 5, 3, 3, 2}},
                          {5, 6, {6, 5, 4, 3, 2}}, {7, 8, {5, 4, 2}}, {9, 10, {4, 3, 2}}, {11, 12, {3, 2}},
                          {13, 14, {2, 1}}, {15, 18, {2}}, {19, 24, {1}}}},
        // Single complex: the NN, TN and CN sets share one table, the other six another.
        {'c', "NN", 106, c_wide_b}, {'c', "TN", 106, c_wide_b}, {'c', "CN", 106, c_wide_b},
        {'c', "NT", 100, c_narrow_b}, {'c', "TT", 100, c_narrow_b}, {'c', "CT", 100, c_narrow_b},
        {'c', "NC", 100, c_narrow_b}, {'c', "TC", 100, c_narrow_b}, {'c', "CC", 100, c_narrow_b},
        // Double complex: one set of 41 shapes for every case.
        {'z', "NN", 41, z_all}, {'z', "NT", 41, z_all}, {'z', "TN", 41, z_all}, {'z', "TT", 41, z_all},
        {'z', "CN", 41, z_all}, {'z', "CT", 41, z_all}, {'z', "NC", 41, z_all}, {'z', "TC", 41, z_all},
        {'z', "CC", 41, z_all},
    };
    // The returned reference stays valid for the whole program because the vector is a
    // function-local static.
    return tables;
}

// Every m from m_lo to m_hi gets, for each n = j + 1, every k from 1 to kmax[j]. For example, the
// row {9, 12, {1}} yields the four shapes (9..12, 1, 1). The set collapses shapes that overlapping
// rows would give twice.
std::set<shape> expand(const size_table& t) {
    std::set<shape> s;
    for (const table_row& r : t.rows)
        for (long m = r.m_lo; m <= r.m_hi; ++m)
            for (std::size_t j = 0; j < r.kmax.size(); ++j)
                for (long k = 1; k <= r.kmax[j]; ++k) s.insert({m, long(j + 1), k});
    return s;
}

// Collects the (m, n, k) of every catalogue entry of one element type and case. The comparison of
// kase is between a std::string and the entry's character string, so it compares text, not
// pointers. Duplicate entries collapse in the set, so this alone cannot catch them.
std::set<shape> generated(char type, const std::string& kase) {
    std::set<shape> s;
    for (const atomic_entry& e : zintu_test::atomic_catalogue())
        if (e.type == type && kase == e.kase) s.insert({e.m, e.n, e.k});
    return s;
}

// Checks each table against itself (its count) and against the catalogue in both directions: no
// listed shape may be missing and no extra shape may be present.
TEST(AtomicCatalogue, MatchesTheSizeTables) {
    std::map<char, std::size_t> totals;
    for (const size_table& t : size_tables()) {
        const std::set<shape> want = expand(t);
        // This first check guards the table's own rows, so a mistyped kmax shows as a table error
        // and not as a catalogue error.
        EXPECT_EQ(want.size(), t.count) << t.type << t.kase << " table";
        const std::set<shape> got = generated(t.type, t.kase);
        EXPECT_EQ(got.size(), t.count) << t.type << t.kase;
        for (const shape& s : want)
            EXPECT_TRUE(got.count(s)) << t.type << t.kase << " lacks " << std::get<0>(s) << "x" << std::get<1>(s)
                                      << "x" << std::get<2>(s);
        for (const shape& s : got)
            EXPECT_TRUE(want.count(s)) << t.type << t.kase << " has extra " << std::get<0>(s) << "x"
                                       << std::get<1>(s) << "x" << std::get<2>(s);
        // The sums use distinct shapes per case. The total size check below can pass only if the
        // catalogue holds no duplicate entry and nothing outside the listed type and case pairs.
        totals[t.type] += got.size();
    }
    EXPECT_EQ(totals['s'], 3350u);
    EXPECT_EQ(totals['d'], 1350u);
    EXPECT_EQ(totals['c'], 918u);
    EXPECT_EQ(totals['z'], 369u);
    // 3350 + 1350 + 918 + 369 = 5987, so the catalogue must be exactly the union of the tables.
    EXPECT_EQ(zintu_test::atomic_catalogue().size(), 5987u);
}

// The kernels of an element type lie in catalogue order (cases NN, NT, TN, TT, for complex
// elements then CN, CT, NC, TC, CC, each by m, n, k), every one on a 32-byte boundary.
TEST(AtomicCatalogue, LayoutOrderAndAlignment) {
    // Alignment is checked for every entry. Ordering is checked only between neighbours of the
    // same element type, so the boundary between two types is not compared.
    const std::vector<atomic_entry>& all = zintu_test::atomic_catalogue();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The entry's code pointer is read as an integer address so that alignment and ordering
        // can be tested numerically.
        const auto addr = reinterpret_cast<std::uintptr_t>(all[i].fn);
        EXPECT_EQ(addr % 32, 0u) << all[i].name;
        // The first entry of each element type has no predecessor of its type, so only its
        // alignment is tested.
        if (i == 0 || all[i].type != all[i - 1].type) continue;
        const auto prev = reinterpret_cast<std::uintptr_t>(all[i - 1].fn);
        EXPECT_GT(addr, prev) << all[i].name;
        // The position of the case inside the type's case-order string ranks the cases. Ties are
        // then broken by m, n and k through lexicographic tuple comparison.
        const std::string order = zintu_test::case_order(all[i].type);
        const auto key = [&](const atomic_entry& e) {
            return std::make_tuple(order.find(e.kase), e.m, e.n, e.k);
        };
        // Strictly increasing keys mean no two entries of a type share a case and shape, and the
        // addresses rise in the same order as the keys.
        EXPECT_LT(key(all[i - 1]), key(all[i])) << all[i].name;
    }
}

// A linear search by exact kernel name. A name not in the catalogue throws, so a mistyped name in
// a table below becomes a test error instead of a dereference of nothing.
const atomic_entry& find(const std::string& name) {
    for (const atomic_entry& e : zintu_test::atomic_catalogue())
        if (name == e.name) return e;
    throw std::runtime_error("no kernel " + name);
}

// The save area a kernel opens with its first instruction (sub sp, sp, #size), 0 when it has none.
long frame_size(const atomic_entry& e) {
    // Reads the first 32-bit instruction word at the kernel's entry address.
    const std::uint32_t first = *static_cast<const std::uint32_t*>(e.fn);
    // On AArch64, SUB (immediate) of 64 bits with both the destination and the source as sp, and
    // no 12-bit shift, has every bit outside the imm12 field (bits 10 to 21) fixed. The mask keeps
    // exactly those fixed bits, so any other first instruction, including a shifted immediate,
    // reports 0.
    if ((first & 0xffc003ffu) != 0xd10003ffu) return 0;
    // Extracts imm12. For example, sub sp, sp, #64 gives 64. A frame of 4096 bytes or more would
    // need the shifted form and reads as 0 here.
    return long((first >> 10) & 0xfff);
}

// Frames that follow from the registers each plan uses: callee-saved general registers beyond the
// thirteenth stream pointer (the frame-pointer and link registers included) and d8-d15.
TEST(AtomicCatalogue, SaveAreas) {
    const std::pair<const char*, long> frames[] = {
        {"kernel_sgemm_1_1_1_NN", 0},     {"kernel_sgemm_8_1_1_NN", 0},     {"kernel_sgemm_6_1_2_NN", 16},
        {"kernel_sgemm_7_1_3_NN", 32},    {"kernel_sgemm_5_3_2_NN", 64},    {"kernel_sgemm_5_3_1_NN", 48},
        {"kernel_sgemm_1_1_13_NN", 80},   {"kernel_sgemm_4_1_21_NN", 144},  {"kernel_sgemm_4_1_22_NN", 144},
        {"kernel_sgemm_3_5_2_NT", 48},    {"kernel_sgemm_3_4_10_NT", 128},  {"kernel_sgemm_3_4_12_NT", 160},
        {"kernel_sgemm_24_1_3_TN", 160},  {"kernel_sgemm_2_1_11_TT", 64},   {"kernel_sgemm_3_1_11_TT", 80},
        {"kernel_sgemm_13_1_1_TT", 32},   {"kernel_sgemm_24_2_1_TT", 160},  {"kernel_dgemm_1_1_1_NN", 0},
        {"kernel_dgemm_3_1_1_NN", 0},     {"kernel_dgemm_3_3_1_NN", 48},    {"kernel_dgemm_1_1_13_NN", 80},
        {"kernel_dgemm_1_1_18_NN", 112},  {"kernel_dgemm_1_15_1_NT", 80},   {"kernel_dgemm_1_1_12_NT", 160},
        {"kernel_dgemm_24_1_1_TN", 160},  {"kernel_dgemm_24_1_1_TT", 160},
        // Complex kernels always save d8-d15 (64 bytes); 14 pointers take x19 (80), 16 take
        // x19-x21 (96).
        {"kernel_cgemm_1_1_1_NN", 64},    {"kernel_cgemm_1_1_10_NN", 64},   {"kernel_cgemm_12_1_1_TN", 64},
        {"kernel_cgemm_1_1_6_NC", 64},    {"kernel_cgemm_1_1_7_NC", 80},    {"kernel_cgemm_1_1_8_NC", 96},
        {"kernel_cgemm_1_2_7_NC", 80},    {"kernel_cgemm_2_1_7_NC", 80},    {"kernel_cgemm_2_1_8_NC", 96},
        {"kernel_cgemm_2_2_7_NC", 80},    {"kernel_cgemm_1_1_8_NT", 96},    {"kernel_cgemm_2_2_7_NT", 80},
        {"kernel_cgemm_1_1_8_CC", 64},    {"kernel_cgemm_12_1_1_CC", 64},   {"kernel_zgemm_1_1_1_NN", 64},
        {"kernel_zgemm_1_1_8_NT", 96},    {"kernel_zgemm_1_1_7_NC", 80},    {"kernel_zgemm_1_1_8_NC", 96},
        {"kernel_zgemm_1_1_8_CC", 64},    {"kernel_zgemm_6_1_1_TT", 64},
    };
    // Each named kernel's frame must match exactly; find throws if a name has left the catalogue.
    for (const auto& [name, size] : frames) EXPECT_EQ(frame_size(find(name)), size) << name;
    // Beyond the sampled names, every single- and double-complex entry in the catalogue must open
    // with a frame of at least 64 bytes.
    for (const atomic_entry& e : zintu_test::atomic_catalogue())
        if (e.type == 'c' || e.type == 'z') {
            EXPECT_GE(frame_size(e), 64) << e.name;
        }
}

// Instructions from a kernel's entry up to and including its return.
long instruction_count(const atomic_entry& e) {
    // Counting walks forward word by word and stops at the first word equal to the RET encoding,
    // which it includes. A kernel without a RET would run past its end.
    const auto* code = static_cast<const std::uint32_t*>(e.fn);
    long n = 0;
    while (code[n] != 0xd65f03c0u) ++n;  // RET
    return n + 1;
}

// Lengths that follow from the register plan, the schedule and the save rules.
TEST(AtomicCatalogue, KernelLengths) {
    const std::pair<const char*, long> lengths[] = {
        {"kernel_sgemm_1_1_1_NN", 20},   {"kernel_sgemm_1_1_12_NN", 65},  {"kernel_sgemm_3_13_3_NN", 239},
        {"kernel_sgemm_56_1_1_NN", 121}, {"kernel_sgemm_1_2_5_TN", 52},   {"kernel_sgemm_1_13_3_TN", 206},
        {"kernel_sgemm_10_1_1_TT", 54},  {"kernel_sgemm_13_2_2_TT", 123}, {"kernel_sgemm_11_4_4_TT", 207},
        {"kernel_dgemm_1_1_1_NN", 20},   {"kernel_dgemm_1_1_3_NN", 27},   {"kernel_dgemm_3_2_3_NN", 69},
        {"kernel_dgemm_1_13_2_NN", 167}, {"kernel_dgemm_3_1_1_NT", 27},   {"kernel_dgemm_3_3_2_NT", 78},
        {"kernel_dgemm_2_1_12_NT", 97},  {"kernel_dgemm_1_13_2_NT", 155},
    };
    // The byte span of the single-precision NN set equals the distance from its first kernel to
    // the first NT kernel only because the layout test puts the NT kernels directly after the NN
    // ones.
    for (const auto& [name, count] : lengths) EXPECT_EQ(instruction_count(find(name)), count) << name;
    // The single-precision NN set spans 390400 bytes, fill included.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(find("kernel_sgemm_1_1_1_NT").fn) -
                  reinterpret_cast<std::uintptr_t>(find("kernel_sgemm_1_1_1_NN").fn),
              390400u);
}

// Every shape and pair of codes outside the catalogue misses without touching memory (the
// pointers are null), whatever the codes.
template <class T>
void check_misses() {
    // The catalogue letter of T, which selects which entries count as members.
    constexpr char type = zintu_test::type_letter<T>;
    constexpr bool complex_type = type == 'c' || type == 'z';
    // Member keys carry the case string, so a shape that exists in one case still has to miss in
    // every other case.
    std::set<std::tuple<std::string, long, long, long>> members;
    for (const atomic_entry& e : zintu_test::atomic_catalogue())
        if (e.type == type) members.insert({e.kase, e.m, e.n, e.k});
    // The operation of a code: a real conjugate transpose is a transpose.
    const auto letter = [](int code) { return code == 1 ? 'N' : code == 2 || !complex_type ? 'T' : 'C'; };
    long tried = 0;
    // Codes 0 and 4 lie just outside the valid range 1 to 3. They are tried for every shape and
    // must never hit.
    for (int ca = 0; ca <= 4; ++ca)
        for (int cb = 0; cb <= 4; ++cb) {
            const bool valid = ca >= 1 && ca <= 3 && cb >= 1 && cb <= 3;
            // An invalid pair gets an empty case string, which no member has, so every shape is
            // tried for it.
            const std::string kase = valid ? std::string{letter(ca), letter(cb)} : std::string();
            // The ranges reach one past the largest catalogue m (56), n (15) and k (22) and
            // include zero, so the borders of every table row are probed. That is 25 code pairs
            // times 61 × 18 × 26 shapes, minus the members.
            for (long m = 0; m <= 60; ++m)
                for (long n = 0; n <= 17; ++n)
                    for (long k = 0; k <= 25; ++k) {
                        if (valid && members.count({kase, m, n, k})) continue;
                        ++tried;
                        // All operand pointers are null. A wrong hit would run a kernel on null
                        // and crash instead of only reporting, so the dispatch must reject the
                        // call before any access.
                        if (zintu::dispatch_atomic<T>(zintu_trans(ca), zintu_trans(cb), m, n, k, nullptr, 1, nullptr,
                                                      1, nullptr, 1, T(1), T(1)))
                            ADD_FAILURE() << "hit for codes " << ca << "," << cb << " " << m << "x" << n << "x" << k;
                    }
        }
    EXPECT_GT(tried, 0);
    // Sizes that equal a member only in their low 32 bits, negative sizes, and codes outside 1 to 3.
    const long big = (1L << 32) + 1;
    // LONG_MIN + 1 is negative, but its low 32 bits are 1, which covers truncation of negative
    // sizes too.
    const long shapes[][3] = {{big, 1, 1}, {1, big, 1}, {1, 1, big}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1},
                              {LONG_MIN + 1, 1, 1}, {1, 1, LONG_MIN + 1}};
    for (const auto& s : shapes)
        for (int ca = 1; ca <= 3; ++ca)
            EXPECT_FALSE(zintu::dispatch_atomic<T>(zintu_trans(ca), zintu_trans(1), s[0], s[1], s[2], nullptr, 1,
                                                   nullptr, 1, nullptr, 1, T(1), T(1)));
    // Out-of-range codes, including the extremes of int, paired with each valid code on either
    // side, must miss even for the member shape 1 × 1 × 1.
    for (int bad : {-1, 5, 255, INT_MAX, INT_MIN})
        for (int good : {1, 2, 3}) {
            EXPECT_FALSE(zintu::dispatch_atomic<T>(zintu_trans(bad), zintu_trans(good), 1, 1, 1, nullptr, 1, nullptr, 1,
                                                   nullptr, 1, T(1), T(1)));
            EXPECT_FALSE(zintu::dispatch_atomic<T>(zintu_trans(good), zintu_trans(bad), 1, 1, 1, nullptr, 1, nullptr, 1,
                                                   nullptr, 1, T(1), T(1)));
        }
}

TEST(AtomicDispatch, MissesOutsideTheCatalogueFloat) { check_misses<float>(); }
TEST(AtomicDispatch, MissesOutsideTheCatalogueDouble) { check_misses<double>(); }
TEST(AtomicDispatch, MissesOutsideTheCatalogueComplex) { check_misses<std::complex<float>>(); }
TEST(AtomicDispatch, MissesOutsideTheCatalogueDoubleComplex) { check_misses<std::complex<double>>(); }

// m = n = 1 vectors whose result shows the order of summation, the fusing of each step and the
// handling of signed zeros and NaNs; run through sgemm_ / dgemm_ for every pair of option letters.
template <class T>
struct vector_case {
    // Names the case in failure messages.
    const char* what;
    std::vector<T> a, b;  // op(A)(0, p) and op(B)(p, 0)
    // expected is compared bit for bit, sign of zero included. A NaN expected value accepts any
    // NaN.
    T alpha, beta, c, expected;
};

template <class T>
void check_vectors(const std::vector<vector_case<T>>& cases) {
    // 'C' on real data acts as a transpose, and the lower-case 't' checks that option letters are
    // read without regard to case. All 16 pairs must give the same result.
    const char letters[] = {'N', 'T', 'C', 't'};
    for (const vector_case<T>& v : cases)
        for (char ta : letters)
            for (char tb : letters) {
                const int m = 1, n = 1, k = int(v.a.size());
                // With m = n = 1 op(A) is a row and op(B) a column: stored as 1 by k (lda 1) when
                // A is N, as k by 1 when T; the other way round for B.
                const int lda = ta == 'N' ? 1 : k, ldb = tb == 'N' ? k : 1, ldc = 1;
                // A fresh copy of C for each pair, since the call overwrites it.
                T c = v.c;
                if constexpr (sizeof(T) == 4)
                    sgemm_(&ta, &tb, &m, &n, &k, &v.alpha, v.a.data(), &lda, v.b.data(), &ldb, &v.beta, &c, &ldc);
                else
                    dgemm_(&ta, &tb, &m, &n, &k, &v.alpha, v.a.data(), &lda, v.b.data(), &ldb, &v.beta, &c, &ldc);
                // NaN never compares equal, so a NaN expectation only requires some NaN.
                if (std::isnan(v.expected)) EXPECT_TRUE(std::isnan(c)) << v.what << " " << ta << tb;
                else {
                    EXPECT_EQ(c, v.expected) << v.what << " " << ta << tb;
                    // EXPECT_EQ treats +0 and −0 as equal, so the sign is checked separately.
                    EXPECT_EQ(std::signbit(c), std::signbit(v.expected)) << v.what << " " << ta << tb;
                }
            }
}

TEST(AtomicGemm, RoundingVectorsSingle) {
    // u = 2^-23 is the spacing of floats just above 1.
    const float u = std::ldexp(1.0f, -23), nan = std::numeric_limits<float>::quiet_NaN();
    // Traced cases. "ascending sum": 2^24 + 1 rounds back to 2^24, then subtracting 2^24 gives 0;
    // any other order would leave 1. "fused step": (1 + u)(1 − u) = 1 − 2^-46, which alone rounds
    // to 1, so only an FMA onto −1 keeps −2^-46. "alpha rounds apart": alpha times the sum must
    // round to 1 before C's −1 is added, giving 0. The −0 beta and the NaN in C show that a zero
    // beta drops C without reading it.
    check_vectors<float>({
        {"ascending sum", {16777216.0f, 1.0f, -16777216.0f}, {1, 1, 1}, 1, 0, 5, 0.0f},
        {"fused step", {1, 1 + u}, {-1, 1 - u}, 1, 0, 5, -std::ldexp(1.0f, -46)},
        {"alpha rounds apart", {1 + u}, {1}, 1 - u, 1, -1, 0.0f},
        {"fused beta step", {1}, {-1}, 1, 1 - u, 1 + u, -std::ldexp(1.0f, -46)},
        {"fused steps", {1, 1 + std::ldexp(1.0f, -12)}, {-(1 + std::ldexp(1.0f, -11)), 1 + std::ldexp(1.0f, -12)},
         1, 0, 5, std::ldexp(1.0f, -24)},
        {"sum starts at +0", {-1}, {0.0f}, 2, 0, 5, 0.0f},
        {"negative alpha on +0", {-1}, {0.0f}, -2, 0, 5, -0.0f},
        {"beta zero hides NaN in C", {2}, {3}, 1, -0.0f, nan, 6.0f},
        {"NaN alpha", {2}, {3}, nan, 1, 1, nan},
        {"NaN beta", {2}, {3}, 1, nan, 1, nan},
    });
}

TEST(AtomicGemm, RoundingVectorsDouble) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Powers chosen so that (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60, whose last term survives only
    // inside a fused step.
    const double e29 = std::ldexp(1.0, -29), e30 = std::ldexp(1.0, -30);
    // "fused chain" adds −(1 + 2^-29) and the exact square to get 2^-60. "fused update" gets the
    // same from −(1 + 2^-29) plus beta·C = (1 + 2^-30)^2, so the beta step must be fused onto
    // alpha times the sum.
    check_vectors<double>({
        {"fused chain", {-1, 1 + e30}, {1 + e29, 1 + e30}, 1, 0, 5, std::ldexp(1.0, -60)},
        {"fused update", {1}, {1 + e29}, -1, 1 + e30, 1 + e30, std::ldexp(1.0, -60)},
        {"sum starts at +0", {-1}, {0.0}, 2, 0, 5, 0.0},
        {"negative alpha on +0", {-1}, {0.0}, -2, 0, 5, -0.0},
        {"beta zero hides NaN in C", {2}, {3}, 1, -0.0, nan, 6.0},
        {"NaN alpha", {2}, {3}, nan, 1, 1, nan},
        {"NaN beta", {2}, {3}, 1, nan, 1, nan},
    });
}

// Member shapes of every case through the classic entry points, against the model bit for bit.
template <class T>
void check_entry_points() {
    const std::vector<atomic_entry>& all = zintu_test::atomic_catalogue();
    // A fixed seed makes the sampled operands the same on every run.
    std::uint64_t state = 12345;
    auto value = [&] {
        // A 64-bit linear congruential step. The top 53 bits are then used.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // A value in [−0.5, 0.5) scaled by 2^-2 to 2^2, exact in double and rounded once when T is
        // float.
        return T(std::ldexp(double(state >> 11) / double(1ull << 53) - 0.5, int(state % 5) - 2));
    };
    int checked = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const atomic_entry& e = all[i];
        // Takes the entries of this type whose global catalogue index is a multiple of 37, so
        // roughly one in 37 of each type is run.
        if (e.type != zintu_test::type_letter<T> || i % 37 != 0) continue;
        // Geometry with a gap of 1, giving the leading dimensions and the spans the buffers below
        // are sized from.
        const atomic_geometry g(e, 1);
        std::vector<T> a(g.a_span()), b(g.b_span()), c(g.c_span());
        for (T& x : a) x = value();
        for (T& x : b) x = value();
        for (T& x : c) x = value();
        // The model works on its own copy of C, so c keeps its original values for the entry-point
        // call.
        std::vector<T> expected = c;
        const T alpha = value(), beta = value();
        zintu_test::atomic_model(g, a.data(), b.data(), expected.data(), alpha, beta);
        // A's letter is lower-case 'n' for the N case. Otherwise it alternates between C and T by
        // index parity, both of which are a transpose for real types.
        const char ta = e.kase[0] == 'N' ? 'n' : (i % 2 ? 'C' : 'T');
        // B's letter uses lower-case 't' or 'c' for transposed cases, so both upper and lower case
        // options reach the kernels.
        const char tb = e.kase[1] == 'N' ? 'N' : (i % 3 ? 't' : 'c');
        const int m = int(e.m), n = int(e.n), k = int(e.k), lda = int(g.lda), ldb = int(g.ldb), ldc = int(g.ldc);
        if constexpr (sizeof(T) == 4)
            sgemm_(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
        else
            dgemm_(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
        // memcmp compares raw bits, so signed zeros and NaN payloads must match the model exactly.
        EXPECT_EQ(0, std::memcmp(c.data(), expected.data(), c.size() * sizeof(T))) << e.name;
        ++checked;
    }
    // Guards against the sampling silently picking almost nothing, for example if the catalogue
    // order changed.
    EXPECT_GT(checked, 30);
}

TEST(AtomicGemm, SgemmReachesTheKernels) { check_entry_points<float>(); }
TEST(AtomicGemm, DgemmReachesTheKernels) { check_entry_points<double>(); }

// m = n = 1 vectors of the complex cases whose results show the order of the two passes, the sign
// of each step, the fused alpha and beta steps and the zero tests: a(p) and b(p) are the stored
// values behind op(A)(0, p) and op(B)(p, 0); every case named in `cases` stores `expected`. Run
// through the dispatch, and through cgemm_ / zgemm_ when alpha is not zero (a zero alpha never
// reaches the kernels from there).
template <class T>
struct complex_vector {
    const char* what;
    // Two-letter case pairs separated by single spaces, such as "NN NT"; the test runs each listed
    // pair.
    const char* cases;
    std::vector<T> a, b;
    T alpha, beta, c, expected;
};

template <class R>
bool same_part(R got, R want) {
    // A NaN expected part accepts any NaN. Otherwise the value and the sign bit must both match,
    // so −0 and +0 differ.
    return std::isnan(want) ? std::isnan(got) : got == want && std::signbit(got) == std::signbit(want);
}

template <class T>
void check_complex_vectors(const std::vector<complex_vector<T>>& vectors) {
    for (const complex_vector<T>& v : vectors)
        for (std::size_t at = 0; at + 1 < std::strlen(v.cases); at += 3) {
            const char ta = v.cases[at], tb = v.cases[at + 1];
            const int m = 1, n = 1, k = int(v.a.size());
            // The same storage rule as for real vectors: element p sits at offset p for every
            // letter.
            const int lda = ta == 'N' ? 1 : k, ldb = tb == 'N' ? k : 1, ldc = 1;
            const auto code = [](char op) { return op == 'N' ? zintu::ZINTU_NOTRANS : op == 'T' ? zintu::ZINTU_TRANS_T : zintu::ZINTU_TRANS_C; };
            T c = v.c;
            // Every listed case must be a catalogue member for m = n = 1 and this k, so the
            // dispatch must report a hit.
            EXPECT_TRUE(zintu::dispatch_atomic<T>(code(ta), code(tb), m, n, k, v.a.data(), lda, v.b.data(), ldb, &c, ldc,
                                                  v.alpha, v.beta))
                << v.what << " " << ta << tb;
            EXPECT_TRUE(same_part(c.real(), v.expected.real()) && same_part(c.imag(), v.expected.imag()))
                << v.what << " " << ta << tb << " through the dispatch: " << c << ", expected " << v.expected;
            // The comparison is true for −0 parts too, so the nz alpha also skips the entry point.
            if (v.alpha.real() == 0 && v.alpha.imag() == 0) continue;
            // Resets C, which the dispatch call has already overwritten.
            c = v.c;
            if constexpr (std::is_same_v<T, std::complex<float>>)
                cgemm_(&ta, &tb, &m, &n, &k, &v.alpha, v.a.data(), &lda, v.b.data(), &ldb, &v.beta, &c, &ldc);
            else
                zgemm_(&ta, &tb, &m, &n, &k, &v.alpha, v.a.data(), &lda, v.b.data(), &ldb, &v.beta, &c, &ldc);
            EXPECT_TRUE(same_part(c.real(), v.expected.real()) && same_part(c.imag(), v.expected.imag()))
                << v.what << " " << ta << tb << " through the entry point: " << c << ", expected " << v.expected;
        }
}

TEST(AtomicGemm, ComplexVectorsSingle) {
    using C = std::complex<float>;
    // c = 1 + 2^-12. Its square, 1 + 2^-11 + 2^-24, rounds to 1 + 2^-11 in float, which is where
    // the −2^-24 and 2 + 4e results below come from.
    const float e = std::ldexp(1.0f, -12), c = 1 + e, nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity(), t15 = std::ldexp(1.0f, -15);
    const float t24 = std::ldexp(1.0f, -24), t30 = std::ldexp(1.0f, -30), big = std::ldexp(1.0f, 24);
    const char* all = "NN NT TN TT CN CT NC TC CC";
    // nz is the complex zero with both parts −0. As alpha it must still count as zero.
    const C one(1, 0), zero(0, 0), nz(-0.0f, -0.0f);
    // Checks, for example: "conjugates of both" computes (1 − 2i)(3 − 4i) = −5 − 10i. "beta one is
    // not special" multiplies (1, inf) by beta = 1 in full, so the real part becomes 1 − 0·inf =
    // NaN rather than C being copied. The −2^-24 real parts appear only if one product c·c is
    // rounded and the other is subtracted from it in one fused step.
    check_complex_vectors<C>({
        {"every real product before any imaginary one", "NN NT TN TT", {{1, 1}, {e, 0}}, {{1, 1}, {e, 0}}, one, zero,
         zero, {0.0f, 2}},
        {"the real product first", "NN NT TN TT", {{1 + e, 1 + 2 * e}}, {{1 + e, 1}}, one, zero, zero,
         {0.0f, 2 + 4 * e}},
        {"fused alpha step", "NN NT TN TT CN CT", {{1 + e, 0}}, {{1, 1}}, {c, c}, zero, zero, {-t24, 2 + 4 * e}},
        {"fused alpha step, B conjugated", "NC TC CC", {{1, 0}}, {{c, c}}, {c, c}, zero, zero, {2 + 4 * e, -t24}},
        {"fused alpha step, A real", "NN NT TN TT CN CT", {{1, 0}}, {{c, c}}, {c, c}, zero, zero, {-t24, 2 + 4 * e}},
        {"fused beta step in order", all, {{1, 0}}, {{1, 0}}, one, {c, c}, {c, c}, {1 - t24, 2 + 4 * e}},
        {"i times i", "NN NT TN TT", {{0, 1}}, {{0, 1}}, one, zero, zero, {-1, 0.0f}},
        {"one conjugate of i times i", "CN CT NC TC", {{0, 1}}, {{0, 1}}, one, zero, zero, {1, 0.0f}},
        {"both conjugates of i", "CC", {{0, 1}}, {{0, 1}}, one, zero, zero, {-1, 0.0f}},
        {"A conjugated against B = 1", "CN CT CC", {{0, 1}}, {{1, 0}}, one, zero, zero, {0.0f, -1}},
        {"A not conjugated against B = 1", "NN NT TN TT NC TC", {{0, 1}}, {{1, 0}}, one, zero, zero, {0.0f, 1}},
        {"conjugates of both", "CC", {{1, 2}}, {{3, 4}}, one, zero, zero, {-5, -10}},
        {"conjugate of B", "NC TC", {{1, 2}}, {{3, 4}}, one, zero, zero, {11, 2}},
        {"conjugate of A", "CN CT", {{1, 2}}, {{3, 4}}, one, zero, zero, {11, -2}},
        {"no conjugate", "NN NT TN TT", {{1, 2}}, {{3, 4}}, one, zero, zero, {-5, 10}},
        {"real pass before imaginary pass", "NN NT TN TT", {{1, t15}, {1, 0}}, {{1, -t15}, {-1, 0}}, one, zero, zero,
         {t30, 0.0f}},
        {"real pass before imaginary pass, one conjugate", "CN CT NC TC", {{1, t15}, {1, 0}}, {{1, t15}, {-1, 0}}, one,
         zero, zero, {t30, 0.0f}},
        {"imaginary sum in order, A conjugated", "CN CT", {{1, t15}, {1, 0}}, {{t15, 1}, {0, -1}}, one, zero, zero,
         {2 * t15, -t30}},
        {"both conjugated, order of the passes", "CC", {{big, big}, {1, 0}}, {{1, 1}, {1, 0}}, one, zero, zero,
         {0.0f, -2 * big}},
        {"alpha zero: beta times C from +0", all, {{nan, nan}}, {{nan, nan}}, nz, {c, c}, {c, c}, {-t24, 2 + 4 * e}},
        {"alpha zero, beta one, C -0", all, {{nan, nan}}, {{nan, nan}}, zero, one, nz, {0.0f, 0.0f}},
        {"beta zero hides NaN", "NN NT TN TT CN CT", {{2, 0}}, {{3, 1}}, one, {0.0f, -0.0f}, {nan, nan}, {6, 2}},
        {"beta zero hides NaN, B conjugated", "NC TC CC", {{2, 0}}, {{3, 1}}, one, {0.0f, -0.0f}, {nan, nan}, {6, -2}},
        {"beta one is not special", all, {{1, 0}}, {{1, 0}}, one, one, {1, inf}, {nan, inf}},
        {"alpha with a NaN imaginary part", all, {{1, 0}}, {{1, 0}}, {0, nan}, zero, zero, {nan, nan}},
        {"beta with a NaN imaginary part", all, {{1, 0}}, {{1, 0}}, one, {0, nan}, {1, 1}, {nan, nan}},
    });
}

TEST(AtomicGemm, ComplexVectorsDouble) {
    using C = std::complex<double>;
    // big = 2^53, where adding 1 is lost to rounding, so the order in which the terms of a pass
    // meet decides the "sum order" results.
    const double nan = std::numeric_limits<double>::quiet_NaN(), t53 = std::ldexp(1.0, -53), big = std::ldexp(1.0, 53);
    const char* all = "NN NT TN TT CN CT NC TC CC";
    const C one(1, 0), zero(0, 0), nz(-0.0, -0.0);
    // In the "sum order" cases, each imaginary product pairs 1 with ±2^53. Only an order that
    // cancels the two ±2^53 terms before the 1s are added gives ±2 instead of 0.
    check_complex_vectors<C>({
        {"every real product before any imaginary one", "NN NT TN TT", {{1, 1}, {t53, 0}}, {{1, 1}, {1, 0}}, one, zero,
         {nan, nan}, {0.0, 2}},
        {"beta i", "NN NT TN TT", {{1, 2}}, {{3, 4}}, one, {0, 1}, {5, 6}, {-11, 15}},
        {"alpha zero, beta one", all, {{nan, nan}}, {{nan, nan}}, nz, one, {-0.0, 0.0}, {0.0, 0.0}},
        {"alpha zero keeps C", all, {{nan, nan}}, {{nan, nan}}, nz, one, {5, 6}, {5, 6}},
        {"conjugate of i", "CN CT CC", {{0, 1}}, {{1, 0}}, one, zero, zero, {0.0, -1}},
        {"i", "NN NT TN TT NC TC", {{0, 1}}, {{1, 0}}, one, zero, zero, {0.0, 1}},
        {"B conjugated", "NC TC", {{1, 2}}, {{3, 4}}, one, zero, zero, {11, 2}},
        {"both conjugated", "CC", {{1, 2}}, {{3, 4}}, one, zero, zero, {-5, -10}},
        {"none conjugated", "NN NT TN TT", {{1, 2}}, {{3, 4}}, one, zero, zero, {-5, 10}},
        {"A conjugated", "CN CT", {{1, 2}}, {{3, 4}}, one, zero, zero, {11, -2}},
        {"B = i conjugated", "NC TC CC", {{1, 0}}, {{0, 1}}, one, zero, zero, {0.0, -1}},
        {"B = i", "NN NT TN TT CN CT", {{1, 0}}, {{0, 1}}, one, zero, zero, {0.0, 1}},
        {"sum order", "NN NT TN TT", {{1, 1}, {1, 1}}, {{big, 1}, {-big, 1}}, one, zero, zero, {-2, 2}},
        {"sum order, A conjugated", "CN CT", {{1, 1}, {1, 1}}, {{big, 1}, {-big, 1}}, one, zero, zero, {2, 2}},
        {"sum order, B conjugated", "NC TC", {{1, 1}, {1, 1}}, {{big, 1}, {-big, 1}}, one, zero, zero, {2, -2}},
        {"sum order, both conjugated", "CC", {{1, 1}, {1, 1}}, {{big, 1}, {-big, 1}}, one, zero, zero, {-2, -2}},
        {"alpha i", "NC", {{1, 0}}, {{1, 0}}, {0, 1}, zero, zero, {0.0, 1}},
        {"NaN alpha", all, {{1, 0}}, {{1, 0}}, {nan, 0}, zero, zero, {nan, nan}},
    });
}

// Member shapes of all nine complex cases through cgemm_ / zgemm_ (option letters in either case):
// bit for bit the model, and within rounding the reference routine.
template <class T>
void check_complex_entry_points() {
    using R = typename T::value_type;
    constexpr char type = zintu_test::type_letter<T>;
    std::uint64_t state = 777;
    auto value = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Uniform parts in [−1, 1), drawn from a separate fixed seed.
        return R(double(state >> 11) / double(1ull << 53) * 2 - 1);
    };
    std::map<std::string, int> per_case;
    const std::vector<atomic_entry>& all = zintu_test::atomic_catalogue();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const atomic_entry& e = all[i];
        // Marks the final entry before the case string changes, so the largest shape of each case
        // is always among the samples.
        const bool last_of_case = i + 1 == all.size() || std::strcmp(all[i + 1].kase, e.kase) != 0;
        // Takes every fifth index of this type plus each case's last entry.
        if (e.type != type || (i % 5 != 0 && !last_of_case)) continue;
        // Alternates the gap between 1 and 2, varying the leading dimensions.
        const atomic_geometry g(e, 1 + long(i % 2));
        std::vector<T> a(g.a_span()), b(g.b_span()), c(g.c_span());
        for (T& x : a) x = T(value(), value());
        for (T& x : b) x = T(value(), value());
        for (T& x : c) x = T(value(), value());
        // Three copies of C for the three routes: kernel model, reference and entry point.
        std::vector<T> expected = c, reference = c;
        const T alpha(value(), value()), beta(value(), value());
        zintu_test::atomic_model(g, a.data(), b.data(), expected.data(), alpha, beta);
        // Lower-cases A's letter on odd indices and B's on indices divisible by 3, so all four
        // letter-case mixes occur.
        const char ta = i % 2 ? char(std::tolower(e.kase[0])) : e.kase[0];
        const char tb = i % 3 ? e.kase[1] : char(std::tolower(e.kase[1]));
        const int m = int(e.m), n = int(e.n), k = int(e.k), lda = int(g.lda), ldb = int(g.ldb), ldc = int(g.ldc);
        // The reference gets the same letters and leading dimensions, so it solves the same
        // problem by a separate route.
        zintu_test::gemm_reference<T>(ta, tb, m, n, k, alpha, a.data(), lda, b.data(), ldb, beta, reference.data(), ldc);
        if constexpr (type == 'c')
            cgemm_(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
        else
            zgemm_(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, c.data(), &ldc);
        // Exact agreement with the model, and agreement within a tolerance that depends on k with
        // the reference routine.
        EXPECT_EQ(0, std::memcmp(c.data(), expected.data(), c.size() * sizeof(T))) << e.name;
        EXPECT_TRUE(zintu_test::near(c.data(), reference.data(), c.size(), zintu_test::gemm_tolerance<T>(k))) << e.name;
        ++per_case[e.kase];
    }
    // All nine complex cases must have been sampled.
    EXPECT_EQ(per_case.size(), 9u);
    // At least eight samples per case.
    for (const auto& [kase, count] : per_case) EXPECT_GE(count, 8) << kase;
}

TEST(AtomicGemm, CgemmReachesTheKernels) { check_complex_entry_points<std::complex<float>>(); }
TEST(AtomicGemm, ZgemmReachesTheKernels) { check_complex_entry_points<std::complex<double>>(); }

}  // namespace
