// AXPY: the entry points and the OpenBLAS-signature adaptors bit for bit against a scalar model of
// the kernels (leading elements with a rounded product, fused blocks, the strided loop with the
// recovering complex product), the quick exits, the guard pages, the reference BLAS, the
// no-prefetch twins and the getters' choices.
#include <cmath>
#include <complex>
#include <limits>

#include "level1_check.h"
#include "level1_models.h"
#include "zintu/forwarders.h"
#include "level1/level1_fallbacks.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu_test;

template <class T> constexpr long block = model::axpy_block<T>;
using model::is_zero;

template <class T>
int call_adaptor(long n, T alpha, const T* x, long incx, T* y, long incy) {
    if constexpr (std::is_same_v<T, float>) return saxpy_k(n, 0, 0, alpha, x, incx, y, incy, nullptr, 0);
    else if constexpr (std::is_same_v<T, double>) return daxpy_k(n, 0, 0, alpha, x, incx, y, incy, nullptr, 0);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return caxpy_k(n, 0, 0, alpha.real(), alpha.imag(), x, incx, y, incy, nullptr, 0);
    else return zaxpy_k(n, 0, 0, alpha.real(), alpha.imag(), x, incx, y, incy, nullptr, 0);
}

struct increments {
    int x, y;
};
const increments increment_table[] = {{1, 1}, {2, 1}, {1, 2}, {-1, 1}, {1, -1}, {-1, -1},
                                      {-3, 2}, {2, -3}, {0, 1}, {1, 0}, {0, -2}, {0, 0}};

template <class T>
std::vector<long> sizes() {
    const long b = block<T>;
    return {0, 1, b - 1, b, b + 1, 5 * b + 3};
}

template <class T>
std::vector<T> alphas() {
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    if constexpr (is_complex_v<T>) return {T(R(0.75), R(-1.25)), T(0, 0), T(-0.0f, 0), T(0, nan), T(nan, 0)};
    else return {R(0.75), R(0), R(-0.0), nan};
}

template <class T>
class Level1Axpy : public ::testing::Test {};
TYPED_TEST_SUITE(Level1Axpy, element_types);

// Entry point and adaptor against the model, every size, increment pair and alpha; x holds a NaN
// at one element so that a zero alpha is seen not to read it.
TYPED_TEST(Level1Axpy, EntryAndAdaptorMatchTheModel) {
    using T = TypeParam;
    for (long n : sizes<T>())
        for (const auto inc : increment_table)
            for (const T alpha : alphas<T>()) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " incx " << inc.x << " incy " << inc.y
                                                  << " alpha " << alpha);
                guarded_vector<T> x(n, inc.x, 1), y(n, inc.y, 2), y2(n, inc.y, 2);
                if (n > 0 && is_zero(alpha)) x.data()[0] = T(std::numeric_limits<real_t<T>>::quiet_NaN());
                auto want = y.values();
                model::axpy(n, alpha, x.values(), inc.x, want, inc.y);

                const int ni = int(n), incx = inc.x, incy = inc.y;
                ::axpy<T>(&ni, &alpha, x.data(), &incx, y.data(), &incy);
                EXPECT_TRUE(bits_equal(y.values(), want));

                // The adaptor takes the logical first elements.
                const long first_x = n > 0 ? offset(n, inc.x, 0) : 0, first_y = n > 0 ? offset(n, inc.y, 0) : 0;
                EXPECT_EQ(call_adaptor(n, alpha, x.data() + first_x, inc.x, y2.data() + first_y, inc.y), 0);
                EXPECT_TRUE(bits_equal(y2.values(), want));
            }
}

// n <= 0 touches neither vector (both sit on inaccessible pages), whatever the increments.
TYPED_TEST(Level1Axpy, NothingTouchedForEmptyVectors) {
    using T = TypeParam;
    guarded_buffer<T> none(0);
    const T alpha = T(2);
    for (const int n : {0, -1, -1000})
        for (const auto inc : increment_table) {
            ::axpy<T>(&n, &alpha, none.data(), &inc.x, none.data(), &inc.y);
            call_adaptor<T>(n, alpha, none.data(), inc.x, none.data(), inc.y);
        }
}

// Within rounding of the reference BLAS, negative and zero increments included.
TYPED_TEST(Level1Axpy, AgreesWithReference) {
    using T = TypeParam;
    using R = real_t<T>;
    const T alpha = T(R(-0.625));
    for (long n : sizes<T>())
        for (const auto inc : increment_table) {
            guarded_vector<T> x(n, inc.x, 3), y(n, inc.y, 4);
            auto want = y.values();
            std::vector<double> scale(want.size(), 0.0);
            for (long i = 0; i < n; ++i)
                scale[offset(n, inc.y, i)] += std::abs(alpha) * std::abs(x.values()[offset(n, inc.x, i)]) + 1.0;
            const int ni = int(n), incx = inc.x, incy = inc.y;
            ::axpy_reference<T>(&ni, &alpha, x.data(), &incx, want.data(), &incy);
            ::axpy<T>(&ni, &alpha, x.data(), &incx, y.data(), &incy);
            EXPECT_TRUE(near_all(y.values(), want, scale, 4 * std::numeric_limits<R>::epsilon()))
                << "n " << n << " incx " << inc.x << " incy " << inc.y;
        }
}

template <class T>
struct kernels_of {
    axpy_kernel_t<T>* unit;
    axpy_kernel_t<T>* unit_no_prefetch;
};
template <class T>
kernels_of<T> unit_kernels() {
    if constexpr (std::is_same_v<T, float>) return {&saxpy_kernel, &saxpy_kernel_no_prefetch};
    else if constexpr (std::is_same_v<T, double>) return {&daxpy_kernel, &daxpy_kernel_no_prefetch};
    else if constexpr (std::is_same_v<T, std::complex<float>>) return {&caxpy_kernel, &caxpy_kernel_no_prefetch};
    else return {&zaxpy_kernel, &zaxpy_kernel_no_prefetch};
}

// The kernels without prefetches give the same bits as the prefetching ones.
TYPED_TEST(Level1Axpy, NoPrefetchKernelsGiveTheSameBits) {
    using T = TypeParam;
    const auto k = unit_kernels<T>();
    const T alpha = T(real_t<T>(1.375));
    for (long n : {1L, 3 * block<T> - 1, 40 * block<T> + 7}) {
        guarded_vector<T> x(n, 1, 5), y(n, 1, 6), y2(n, 1, 6);
        k.unit(n, alpha, x.data(), y.data(), 1, 1);
        k.unit_no_prefetch(n, alpha, x.data(), y2.data(), 1, 1);
        EXPECT_TRUE(bits_equal(y2.values(), y.values())) << "n " << n;
    }
}

// (1, 1) gives the unit-stride kernel, every other pair the strided one, for the public getters
// and both per-target instances.
TYPED_TEST(Level1Axpy, GettersChooseByIncrements) {
    using T = TypeParam;
    expect_forced_target();
    const auto k = unit_kernels<T>();
    for (const auto inc : increment_table) {
        const bool unit = inc.x == 1 && inc.y == 1;
        axpy_kernel_t<T>* want = unit ? k.unit : &zintu::axpy_inc_else<T>;
        axpy_kernel_t<T>* want_np = unit ? k.unit_no_prefetch : &zintu::axpy_inc_else<T>;
        EXPECT_EQ(zintu_axpy_get_kernel<T>(inc.x, inc.y), want);
        EXPECT_EQ(zintu_axpy_get_kernel_generic<T>(inc.x, inc.y), want);
        EXPECT_EQ(zintu_axpy_get_kernel_braxen<T>(inc.x, inc.y), want);
        EXPECT_EQ(zintu_axpy_get_kernel_no_prefetch<T>(inc.x, inc.y), want_np);
        EXPECT_EQ(zintu_axpy_get_kernel_no_prefetch_generic<T>(inc.x, inc.y), want_np);
        EXPECT_EQ(zintu_axpy_get_kernel_no_prefetch_braxen<T>(inc.x, inc.y), want_np);
    }
}

// The unit-stride kernel has no infinity recovery; the strided one has.
TEST(Level1AxpyComplex, InfiniteAlphaRecoveredOnlyByTheStridedKernel) {
    using T = std::complex<double>;
    const double inf = std::numeric_limits<double>::infinity();
    const T alpha(inf, inf), x(0, 1);
    T y(0, 0);
    zaxpy_kernel(1, alpha, &x, &y, 1, 1);
    EXPECT_TRUE(std::isnan(y.real()) && std::isnan(y.imag()));
    y = T(0, 0);
    zintu::axpy_inc_else<T>(1, alpha, &x, &y, 2, 2);
    EXPECT_EQ(y, T(-inf, inf));
}

// incy = 0 adds every alpha*x[i] into y[0] in element order; incx = 0 adds alpha*x[0] everywhere.
TEST(Level1AxpyReal, ZeroIncrementsFollowTheSequentialLoop) {
    const int n = 3, one = 1, zero = 0;
    const double alpha = 2, x[3] = {1, 10, 100};
    double y[3] = {0.5, 0.25, 0.125};
    daxpy_(&n, &alpha, x, &one, y, &zero);
    EXPECT_EQ(y[0], 222.5);
    EXPECT_EQ(y[1], 0.25);
    daxpy_(&n, &alpha, x, &zero, y, &one);
    EXPECT_EQ(y[0], 224.5);
    EXPECT_EQ(y[1], 2.25);
    EXPECT_EQ(y[2], 2.125);
}

TEST(Level1AxpyTargets, SameResultsOnForcedTargets) {
    expect_passes_on_forced_targets("test_level1_axpy",
                                    "Level1Axpy/*.EntryAndAdaptorMatchTheModel:Level1Axpy/*.GettersChooseByIncrements");
}

}  // namespace
