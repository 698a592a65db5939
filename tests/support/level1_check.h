// Helpers for the level-1 tests: strided vectors against a guard page, logical element offsets,
// bitwise comparison (any NaN matches an expected NaN), and re-running a test program on the
// forced targets.
#pragma once
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "guarded_buffer.h"
#include "reference.h"
#include "reference_twins.h"
#include "subprocess.h"
#include "zintu/platform.h"

namespace zintu_test {

// Elements spanned by n logical elements with increment inc.
inline std::size_t span(long n, long inc) {
    return n <= 0 ? 0 : 1 + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(std::labs(inc));
}
// Offset of logical element i from the lowest address (a negative increment starts at the top).
inline std::ptrdiff_t offset(long n, long inc, long i) { return inc >= 0 ? i * inc : (i - (n - 1)) * inc; }

// A vector of span(n, inc) random elements whose last one ends at a guard page.
template <class T>
class guarded_vector {
public:
    guarded_vector(long n, long inc, std::uint32_t seed) : buf_(span(n, inc)) {
        const auto d = random_data<T>(buf_.size(), seed);
        if (!d.empty()) std::memcpy(buf_.data(), d.data(), d.size() * sizeof(T));
    }
    T* data() { return buf_.data(); }
    std::vector<T> values() const { return std::vector<T>(buf_.data(), buf_.data() + buf_.size()); }

private:
    guarded_buffer<T> buf_;
};

template <class R>
bool same_real_bits(R got, R want) {
    if (std::isnan(want)) return std::isnan(got);
    return std::memcmp(&got, &want, sizeof(R)) == 0;
}
template <class T>
bool same_bits(T got, T want) {
    if constexpr (is_complex_v<T>)
        return same_real_bits(got.real(), want.real()) && same_real_bits(got.imag(), want.imag());
    else return same_real_bits(got, want);
}

template <class T>
::testing::AssertionResult bits_equal(const std::vector<T>& got, const std::vector<T>& want) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!same_bits(got[i], want[i]))
            return ::testing::AssertionFailure() << "element " << i << ": " << got[i] << " expected " << want[i];
    return ::testing::AssertionSuccess();
}

// |got - want| within tol * scale[i] for every element.
template <class T>
::testing::AssertionResult near_all(const std::vector<T>& got, const std::vector<T>& want,
                                    const std::vector<double>& scale, double tol) {
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!(std::abs(got[i] - want[i]) <= tol * scale[i]))
            return ::testing::AssertionFailure() << "element " << i << ": " << got[i] << " expected " << want[i];
    return ::testing::AssertionSuccess();
}

// Runs this test program again with ZINTU_TARGET forcing the generic and the tevane_m4 target,
// limited to filter; each run must pass its tests.
inline void expect_passes_on_forced_targets(const std::string& program, const std::string& filter) {
    if (std::getenv("ZINTU_TARGET")) GTEST_SKIP() << "already the child";
    for (const char* target : {"ZINTU_GENERIC", "ZINTU_TEVANE_M4"}) {
        const auto r = run_process({test_program(program), "--gtest_filter=" + filter},
                                   {{"ZINTU_TARGET", std::string(target)}, {"ZINTU_TARGET_VERBOSE", std::nullopt}});
        EXPECT_EQ(r.exit_status, 0) << target << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("[  PASSED  ]"), std::string::npos) << target << "\n" << r.out;
        EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << target << "\n" << r.out;
    }
}

// In a child started by expect_passes_on_forced_targets: the target it asked for is the one decided.
inline void expect_forced_target() {
    const char* requested = std::getenv("ZINTU_TARGET");
    if (!requested) return;
    const auto want = std::string(requested) == "ZINTU_TEVANE_M4" ? ZINTU_TEVANE_M4 : ZINTU_GENERIC;
    EXPECT_EQ(zintu_ifunc_choose_target(), want);
}

}  // namespace zintu_test
