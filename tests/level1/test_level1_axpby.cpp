// AXPBY and WAXPBY: entry points and adaptors bit for bit against the scalar models (the SCAL and
// AXPY exits, the unit-stride kernels' leading elements and blocks, the portable kernel of each
// increment pair), the conjugating kernels reached through the getter, guard pages, and the
// getters' choices on every target.
#include <cmath>
#include <complex>
#include <limits>

#include "exact_arith.h"
#include "level1_check.h"
#include "level1_models.h"
#include "zintu/forwarders.h"
#include "level1/level1_fallbacks.h"
#include "level1/level1_kernels.h"

namespace {

using namespace zintu_test;

// Typed fixture with an empty body: each test builds its own vectors and runs once per type in
// element_types.
template <class T>
class Level1Axpby : public ::testing::Test {};
TYPED_TEST_SUITE(Level1Axpby, element_types);

template <class T>
std::vector<long> sizes() {
    // Sizes sit around the model's block length b, namely empty, one element, one short of a
    // block, one block, one past it, and five blocks plus three, so leading elements, whole blocks
    // and a tail all occur. For example, b = 8 gives 0, 1, 7, 8, 9, 43.
    const long b = model::axpby_block<T>;
    return {0, 1, b - 1, b, b + 1, 5 * b + 3};
}

struct increments {
    int x, y;
};
// The pairs cover unit stride, mixed signs, and a zero increment on x, on y or on both, so every
// branch of the getter's choice in GettersChooseByIncrementsAndConjugation is met.
const increments increment_table[] = {{1, 1}, {2, 1}, {1, -1}, {-1, -1}, {-3, 2},
                                      {0, 1}, {0, -2}, {1, 0}, {-2, 0}, {0, 0}};

// (alpha, beta): the kernels, the SCAL exit (alpha 0 or -0), the AXPY exit (beta 1, complex 1 - 0i),
// NaN scalars that take the kernel path, and beta 0 without a shortcut.
template <class T>
std::vector<std::pair<T, T>> scalars() {
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    std::vector<std::pair<T, T>> s = {{T(R(0.75)), T(R(-1.5))}, {T(0), T(R(2))}, {T(R(-0.0)), T(1)},
                                      {T(R(0.75)), T(1)},       {T(nan), T(R(0.5))}, {T(R(0.5)), T(0)}};
    // The complex-only pairs are a general beta, beta 1 - 0i (still the AXPY exit), beta 1 + NaN i
    // (not exactly one, so the kernel path), and alpha 0 + NaN i (not zero, so no SCAL exit).
    if constexpr (is_complex_v<T>) {
        s.push_back({T(R(0.5), R(-2)), T(R(-0.25), R(1.25))});
        s.push_back({T(R(0.5), R(-2)), T(1, R(-0.0))});
        s.push_back({T(R(0.5), R(-2)), T(1, nan)});
        s.push_back({T(0, nan), T(R(0.5), R(0.5))});
    }
    return s;
}

// The complex adaptors take each scalar as separate real and imaginary parts. The int returned is
// the adaptor's status, which the tests expect to be 0.
template <class T>
int call_adaptor(long n, T alpha, const T* x, long incx, T beta, T* y, long incy) {
    if constexpr (std::is_same_v<T, float>) return saxpby_k(n, alpha, x, incx, beta, y, incy);
    else if constexpr (std::is_same_v<T, double>) return daxpby_k(n, alpha, x, incx, beta, y, incy);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return caxpby_k(n, alpha.real(), alpha.imag(), x, incx, beta.real(), beta.imag(), y, incy);
    else return zaxpby_k(n, alpha.real(), alpha.imag(), x, incx, beta.real(), beta.imag(), y, incy);
}

// x holds an infinity and y a NaN at their first logical elements: only the exits that skip x
// (alpha 0) or keep y's own value (beta 1 for AXPY, 1 for SCAL) leave them unseen.
TYPED_TEST(Level1Axpby, EntryAndAdaptorMatchTheModel) {
    using T = TypeParam;
    using R = real_t<T>;
    expect_forced_target();
    for (long n : sizes<T>())
        for (const auto inc : increment_table)
            for (const auto& [alpha, beta] : scalars<T>()) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " incx " << inc.x << " incy " << inc.y
                                                  << " alpha " << alpha << " beta " << beta);
                // y and y2 are built with the same arguments, so the adaptor starts from exactly
                // what the entry point started from, and both are compared with the same want.
                guarded_vector<T> x(n, inc.x, 11), y(n, inc.y, 12), y2(n, inc.y, 12);
                // The infinities are planted only when logical element 1 exists. y and y2 get the
                // same value so that they stay identical.
                if (n > 1) {
                    x.data()[offset(n, inc.x, 1)] = T(std::numeric_limits<R>::infinity());
                    y.data()[offset(n, inc.y, 1)] = y2.data()[offset(n, inc.y, 1)] = T(std::numeric_limits<R>::infinity());
                }
                // want starts as a full copy of y's storage and the model updates it in place, so
                // slots that no logical element reaches must also come out unchanged.
                auto want = y.values();
                model::axpby(n, alpha, x.values(), inc.x, beta, want, inc.y);

                // The entry point takes every argument by pointer, Fortran style, so n and the
                // increments are first copied into int locals.
                const int ni = int(n), incx = inc.x, incy = inc.y;
                ::axpby<T>(&ni, &alpha, x.data(), &incx, &beta, y.data(), &incy);
                EXPECT_TRUE(bits_equal(y.values(), want));

                // The entry point gets the storage starts, while the adaptor is handed pointers to
                // the logical first elements as offset places them. With n = 0, offset is not
                // called and 0 is used.
                const long first_x = n > 0 ? offset(n, inc.x, 0) : 0, first_y = n > 0 ? offset(n, inc.y, 0) : 0;
                EXPECT_EQ(call_adaptor(n, alpha, x.data() + first_x, inc.x, beta, y2.data() + first_y, inc.y), 0);
                EXPECT_TRUE(bits_equal(y2.values(), want));
            }
}

// This test has no expectations; it passes by not faulting. The zero-size guarded buffer stands
// for x, y and w, and the scalars are ones that would take no exit.
TYPED_TEST(Level1Axpby, NothingTouchedForEmptyVectors) {
    using T = TypeParam;
    guarded_buffer<T> none(0);
    const T alpha = T(2), beta = T(3);
    for (const int n : {0, -1, -1000})
        for (const auto inc : increment_table) {
            ::axpby<T>(&n, &alpha, none.data(), &inc.x, &beta, none.data(), &inc.y);
            // The adaptor's status is ignored here; only the absence of any access is tested.
            call_adaptor<T>(n, alpha, none.data(), inc.x, beta, none.data(), inc.y);
            ::waxpby<T>(&n, &alpha, none.data(), &inc.x, &beta, none.data(), &inc.y, none.data(), &inc.x);
        }
}

// The kernels a getter should return for the unit pair: plain, conjugating, and the WAXPBY one.
template <class T>
struct axpby_kernels {
    axpby_kernel_t<T>* unit;
    axpby_kernel_t<T>* conj;
    waxpby_kernel_t<T>* waxpby;
};
template <class T>
axpby_kernels<T> unit_kernels() {
    // Real types reuse the plain kernel as conj. The getter test never reads it for them, because
    // its conjugating branch requires a complex type.
    if constexpr (std::is_same_v<T, float>) return {&saxpby_kernel, &saxpby_kernel, &swaxpby_kernel};
    else if constexpr (std::is_same_v<T, double>) return {&daxpby_kernel, &daxpby_kernel, &dwaxpby_kernel};
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return {&caxpby_kernel, &caxpby_conj_kernel, &cwaxpby_kernel};
    else return {&zaxpby_kernel, &zaxpby_conj_kernel, &zwaxpby_kernel};
}

// which picks the public (0), generic (1) or braxen (2) WAXPBY getter, so it must be 0, 1 or 2.
template <class T>
waxpby_kernel_t<T>* waxpby_getter(int which, long incx, long incy, long incw) {
    using G = waxpby_kernel_t<T>* (*)(std::int64_t, std::int64_t, std::int64_t);
    G g[3];
    if constexpr (std::is_same_v<T, float>)
        g[0] = zintu_swaxpby_get_kernel, g[1] = zintu_swaxpby_get_kernel_generic, g[2] = zintu_swaxpby_get_kernel_braxen;
    else if constexpr (std::is_same_v<T, double>)
        g[0] = zintu_dwaxpby_get_kernel, g[1] = zintu_dwaxpby_get_kernel_generic, g[2] = zintu_dwaxpby_get_kernel_braxen;
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        g[0] = zintu_cwaxpby_get_kernel, g[1] = zintu_cwaxpby_get_kernel_generic, g[2] = zintu_cwaxpby_get_kernel_braxen;
    else
        g[0] = zintu_zwaxpby_get_kernel, g[1] = zintu_zwaxpby_get_kernel_generic, g[2] = zintu_zwaxpby_get_kernel_braxen;
    return g[which](incx, incy, incw);
}

// Every (incx, incy, conj) request: the public getter and both per-target instances name the
// kernel of the choice rules; the WAXPBY getters answer only for three unit increments.
TYPED_TEST(Level1Axpby, GettersChooseByIncrementsAndConjugation) {
    using T = TypeParam;
    expect_forced_target();
    const auto k = unit_kernels<T>();
    for (const bool conj : {false, true})
        for (const auto inc : increment_table) {
            // want is set on every path: for real types conj skips the first branch, and the if
            // constexpr keeps the complex-only conjugating template from being named for them.
            axpby_kernel_t<T>* want;
            const bool unit = inc.x == 1 && inc.y == 1;
            if (conj && is_complex_v<T>) {
                if constexpr (is_complex_v<T>) want = unit ? k.conj : &zintu::axpby_conj_inc_else<T>;
            } else {
                // The order of the tests matters: the unit pair first, then both increments zero,
                // then x zero, then y zero, else the general kernel. For example, {0, -2} gives
                // axpby_incx0, {-2, 0} gives axpby_incy0, and {0, 0} gives axpby_inc00.
                want = unit                      ? k.unit
                       : inc.x == 0 && inc.y == 0 ? &zintu::axpby_inc00<T>
                       : inc.x == 0              ? &zintu::axpby_incx0<T>
                       : inc.y == 0              ? &zintu::axpby_incy0<T>
                                                 : &zintu::axpby_inc_else<T>;
            }
            EXPECT_EQ(zintu_axpby_get_kernel<T>(inc.x, inc.y, conj), want) << inc.x << " " << inc.y << " " << conj;
            EXPECT_EQ(zintu_axpby_get_kernel_generic<T>(inc.x, inc.y, conj), want);
            EXPECT_EQ(zintu_axpby_get_kernel_braxen<T>(inc.x, inc.y, conj), want);
            // Each of the three WAXPBY getters is asked with incw 1, 0 and -1. Only incx = incy =
            // incw = 1 yields the unit WAXPBY kernel; everything else must be nullptr.
            for (int which = 0; which < 3; ++which)
                for (const int incw : {1, 0, -1})
                    EXPECT_EQ(waxpby_getter<T>(which, inc.x, inc.y, incw),
                              unit && incw == 1 ? k.waxpby : nullptr);
        }
}

// The conjugating kernels, reached only through the getter, against the model.
TYPED_TEST(Level1Axpby, ConjugatingKernelsMatchTheModel) {
    using T = TypeParam;
    // Real types run nothing in this test.
    if constexpr (is_complex_v<T>) {
        using R = real_t<T>;
        const T alpha(R(0.5), R(-2)), beta(R(-0.25), R(1.25));
        for (long n : sizes<T>())
            for (const auto inc : increment_table) {
                guarded_vector<T> x(n, inc.x, 13), y(n, inc.y, 14);
                auto want = y.values();
                // The unit pair is checked element by element against the unit-stride model; other
                // pairs use the strided model. Both have conjugation on.
                if (inc.x == 1 && inc.y == 1) {
                    for (long i = 0; i < n; ++i)
                        want[i] = model::axpby_unit(alpha, x.values()[i], beta, want[i], false, true);
                } else {
                    model::axpby_strided(n, alpha, x.values(), inc.x, beta, want, inc.y, true);
                }
                // The kernel is called only for n > 0, with the logical first elements and the
                // increments after the y pointer, as in the getter-returned signature.
                if (n > 0)
                    zintu_axpby_get_kernel<T>(inc.x, inc.y, true)(n, alpha, x.data() + offset(n, inc.x, 0), beta,
                                                                  y.data() + offset(n, inc.y, 0), inc.x, inc.y);
                EXPECT_TRUE(bits_equal(y.values(), want)) << "n " << n << " incx " << inc.x << " incy " << inc.y;
            }
    }
}

// beta exactly one ((1, 0) or (1, -0) for the complex types) through the getter: y's own value
// stands for beta*y. The unit-stride chains add y's parts where they would add the products with
// beta's real part and have no terms with beta's imaginary part; the strided kernels add alpha*x
// to y itself. So y = (inf, 0) keeps a finite imaginary part, and every finite result is that of
// the shortened chain. (Real kernels: 1*y is exact, so the same formulas hold.)
TYPED_TEST(Level1Axpby, KernelsTakeBetaOneAsY) {
    using T = TypeParam;
    using R = real_t<T>;
    namespace ex = zintu_test::exact;
    const R inf = std::numeric_limits<R>::infinity();
    const long n = 2 * model::axpby_block<T> + 3;  // leading elements and whole blocks
    T alpha = T(R(0.75));
    if constexpr (is_complex_v<T>) alpha = T(R(0.5), R(-2));
    std::vector<T> betas = {T(1)};
    if constexpr (is_complex_v<T>) betas.push_back(T(1, R(-0.0)));
    for (const bool conj : {false, true})
        for (const increments inc : {increments{1, 1}, increments{2, 1}, increments{1, -1}, increments{-2, 3}})
            for (const T beta : betas) {
                guarded_vector<T> x(n, inc.x, 21), y(n, inc.y, 22);
                // Logical element 1 of y gets real part infinity and imaginary part zero; that
                // element is what the last checks inspect.
                y.data()[offset(n, inc.y, 1)] = T(inf);
                auto want = y.values();
                const auto xv = x.values();
                for (long i = 0; i < n; ++i) {
                    T xi = xv[offset(n, inc.x, i)];
                    T& yi = want[offset(n, inc.y, i)];
                    // For the unit pair, each part of alpha*x is one fma over a product rounded
                    // first, and conjugation flips the sign of x's imaginary part. y's parts are
                    // then added as they stand, with no beta term.
                    if (inc.x == 1 && inc.y == 1) {
                        if constexpr (is_complex_v<T>) {
                            const R ar = alpha.real(), ai = alpha.imag();
                            const R re = std::fma(conj ? xi.imag() : -xi.imag(), ai, xi.real() * ar);
                            const R im = std::fma(conj ? -xi.imag() : xi.imag(), ar, xi.real() * ai);
                            yi = T(re + yi.real(), im + yi.imag());
                        } else {
                            yi = xi * alpha + yi;
                        }
                    } else {
                        // The strided expectation comes from the exact helpers: alpha times x
                        // (conjugated when asked) added to y itself.
                        yi = ex::add_scaled(yi, alpha, conj ? ex::conj(xi) : xi);
                    }
                }
                zintu_axpby_get_kernel<T>(inc.x, inc.y, conj)(n, alpha, x.data() + offset(n, inc.x, 0), beta,
                                                              y.data() + offset(n, inc.y, 0), inc.x, inc.y);
                const auto got = y.values();
                EXPECT_EQ(ex::differing(got, want), 0u)
                    << "incx " << inc.x << " incy " << inc.y << " conj " << conj << " beta " << beta << ": "
                    << got[offset(n, inc.y, 1)] << " for " << want[offset(n, inc.y, 1)];
                // Since no beta term is formed, the infinite real part is never multiplied by
                // zero, so the imaginary part stays finite.
                const T kept = got[offset(n, inc.y, 1)];
                EXPECT_EQ(std::real(kept), inf);
                EXPECT_TRUE(std::isfinite(std::imag(kept))) << kept;
            }
}

// The running-value kernels store y[0] back even for an empty loop.
TYPED_TEST(Level1Axpby, ZeroIncrementKernelsFollowTheSequentialLoop) {
    using T = TypeParam;
    const T x[3] = {T(1), T(10), T(100)};
    T y[3] = {T(0), T(5), T(7)};
    // With both increments zero, every x is folded into y[0] in order, each step taking alpha*x +
    // beta*y.
    zintu::axpby_inc00<T>(3, T(1), x, T(2), y, 0, 0);  // 0 -> 1 -> 3 -> 7
    EXPECT_EQ(y[0], T(7));
    // With n = 0 the loop body never runs, yet y[0] is still stored back, unchanged at 7, and y[1]
    // is left alone.
    zintu::axpby_incy0<T>(0, T(1), x, T(2), y, 1, 0);
    EXPECT_EQ(y[0], T(7));
    EXPECT_EQ(y[1], T(5));
}

// The triples add zero and negative increments for w, alongside zero x or y increments.
const struct {
    int x, y, w;
} waxpby_increments[] = {{1, 1, 1}, {1, 1, 2}, {-1, -1, -1}, {0, 1, 1}, {0, -2, 3}, {2, -3, 1},
                         {1, 1, 0},  {-1, 1, 0}, {0, 0, 2},   {2, 0, -1}};

TYPED_TEST(Level1Axpby, WaxpbyMatchesTheModel) {
    using T = TypeParam;
    using R = real_t<T>;
    expect_forced_target();
    for (long n : sizes<T>())
        for (const auto inc : waxpby_increments)
            for (const auto& [alpha, beta] : scalars<T>()) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " incx " << inc.x << " incy " << inc.y << " incw "
                                                  << inc.w << " alpha " << alpha << " beta " << beta);
                guarded_vector<T> x(n, inc.x, 15), y(n, inc.y, 16), w(n, inc.w, 17);
                // Only x gets an infinity here; y keeps its generated values.
                if (n > 1) x.data()[offset(n, inc.x, 1)] = T(std::numeric_limits<R>::infinity());
                auto want = w.values();
                model::waxpby(n, alpha, x.values(), inc.x, beta, y.values(), inc.y, want, inc.w);
                // The snapshots let the test check that WAXPBY writes only w: x and y must come
                // back bit for bit unchanged.
                const auto y_before = y.values(), x_before = x.values();
                const int ni = int(n);
                ::waxpby<T>(&ni, &alpha, x.data(), &inc.x, &beta, y.data(), &inc.y, w.data(), &inc.w);
                EXPECT_TRUE(bits_equal(w.values(), want));
                EXPECT_TRUE(bits_equal(y.values(), y_before));
                EXPECT_TRUE(bits_equal(x.values(), x_before));
            }
}

TEST(Level1AxpbyTargets, SameResultsOnForcedTargets) {
    // The second argument is a gtest filter, with colon-separated patterns naming the three tests
    // to rerun on each forced target.
    expect_passes_on_forced_targets("test_level1_axpby",
                                    "Level1Axpby/*.EntryAndAdaptorMatchTheModel:Level1Axpby/"
                                    "*.GettersChooseByIncrementsAndConjugation:Level1Axpby/*.WaxpbyMatchesTheModel");
}

}  // namespace
