// COPY: the entry points against the sequential element-by-element loop (zero increments
// included) and the reference BLAS, bit for bit: signalling NaNs and negative zeros arrive
// unchanged; guard pages around both vectors.
#include <complex>
#include <cstring>

#include "exact_arith.h"
#include "kernel_check.h"
#include "level1_check.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

template <class T>
void model_copy(long n, const std::vector<T>& x, long incx, std::vector<T>& y, long incy) {
    // The copy goes in element order, so when an increment maps several logical elements to one
    // slot, the last write wins; this is the behaviour the zero-increment pairs check.
    for (long i = 0; i < n; ++i) y[offset(n, incy, i)] = x[offset(n, incx, i)];
}

template <class T>
class Level1Copy : public ::testing::Test {};
TYPED_TEST_SUITE(Level1Copy, element_types);

struct increments {
    int x, y;
};
// These pairs add zero incx (one value broadcast) and zero incy next to positive and negative
// strides.
const increments increment_table[] = {{1, 1}, {2, 3}, {-1, 1}, {1, -1}, {-2, -3}, {2, 0},
                                      {-2, 0}, {0, 0}, {0, 1}, {0, 3},  {0, -3}};

TYPED_TEST(Level1Copy, EntryMatchesTheLoopAndTheReference) {
    using T = TypeParam;
    using R = real_t<T>;
    // b is the number of elements in 64 bytes, e.g. 16 floats or 4 complex doubles; the sizes
    // straddle it.
    const long b = 64 / static_cast<long>(sizeof(T));
    expect_forced_target();
    for (long n : {0L, 1L, 2L, 3L, 5L, b - 1, b, b + 1, 5 * b + 3})
        for (const auto inc : increment_table) {
            SCOPED_TRACE(::testing::Message() << "n " << n << " incx " << inc.x << " incy " << inc.y);
            guarded_vector<T> x(n, inc.x, 9), y(n, inc.y, 10);
            // The special values are written as raw bytes. sentinel_nan goes into the first real
            // part at the storage start, and for complex types -0 goes into that element's
            // imaginary part, since two R values are copied. -0 also goes into the real part of
            // the logical last element.
            if (n > 1) {
                R special[2] = {sentinel_nan<R>(), -R(0)};
                auto* raw = reinterpret_cast<unsigned char*>(x.data());
                std::memcpy(raw, special, sizeof(special[0]) * (is_complex_v<T> ? 2 : 1));
                std::memcpy(raw + offset(n, inc.x, n - 1) * sizeof(T), special + 1, sizeof(R));
            }
            auto want = y.values(), reference = y.values();
            model_copy(n, x.values(), inc.x, want, inc.y);
            const int ni = int(n);
            ::copy<T>(&ni, x.data(), &inc.x, y.data(), &inc.y);
            EXPECT_TRUE(exact::differing(y.values(), want) == 0);  // raw bits: a quieted signalling NaN differs
            ::copy_reference<T>(&ni, x.data(), &inc.x, reference.data(), &inc.y);
            EXPECT_TRUE(bits_equal(y.values(), reference));
        }
}

// This test has no expectations; it passes only if no access to the zero-size buffer faults.
TYPED_TEST(Level1Copy, NothingTouchedForEmptyVectors) {
    using T = TypeParam;
    guarded_buffer<T> none(0);
    for (const int n : {0, -1, -1000})
        for (const auto inc : increment_table) ::copy<T>(&n, none.data(), &inc.x, none.data(), &inc.y);
}

TEST(Level1CopyTargets, SameResultsOnForcedTargets) {
    // The filter reruns the entry test on every forced target.
    expect_passes_on_forced_targets("test_level1_copy", "Level1Copy/*.EntryMatchesTheLoopAndTheReference");
}

}  // namespace
