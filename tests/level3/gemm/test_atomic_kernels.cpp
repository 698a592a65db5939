// Every generated atomic kernel, called directly and through the dispatch, against the scalar
// model bit for bit: operands against guard pages, column gaps that must stay untouched, the
// zero-alpha and zero-beta paths with unreadable operands, the registers the calling convention
// preserves, and the directed rounding modes; for real and complex elements alike.
#include <cfenv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "atomic_model.h"
#include "atomic_probe.h"
#include "level3/gemm/gemm_atomic.h"
#include "guarded_buffer.h"

using zintu_test::atomic_entry;
using zintu_test::atomic_geometry;
using zintu_test::guard_side;
using zintu_test::guarded_buffer;

namespace {

constexpr std::size_t capacity = 8192;  // elements; more than any kernel's operand spans

std::uint64_t lcg_state = 0x9e3779b97f4a7c15ull;
std::uint64_t next_random() {
    lcg_state = lcg_state * 6364136223846793005ull + 1442695040888963407ull;
    return lcg_state >> 11;
}
// Full-mantissa values of both signs over a few binades, so that every rounding shows; both parts
// of a complex value so.
template <class T>
T random_value() {
    if constexpr (!std::is_floating_point_v<T>) {
        using R = typename T::value_type;
        const R re = random_value<R>();
        return T(re, random_value<R>());
    } else {
        const double mant = double(next_random()) / double(1ull << 53);
        const int e = int(next_random() % 7) - 3;
        return T(std::ldexp(mant - 0.5, e));
    }
}

template <class T>
T from_bits(std::uint64_t b) {
    T v;
    std::memcpy(&v, &b, sizeof(T));
    return v;
}

// A signalling NaN that marks the gaps between the columns of C; a write there shows.
template <class T>
T gap_mark() {
    if constexpr (!std::is_floating_point_v<T>) return T(gap_mark<typename T::value_type>(), gap_mark<typename T::value_type>());
    else return sizeof(T) == 4 ? from_bits<T>(0x7fa5a5a5u) : from_bits<T>(0x7ff5a5a5a5a5a5a5ull);
}

// A quiet NaN, in both parts of a complex value.
template <class T>
T nan_value() {
    if constexpr (!std::is_floating_point_v<T>) return T(nan_value<typename T::value_type>(), nan_value<typename T::value_type>());
    else return std::numeric_limits<T>::quiet_NaN();
}

template <class T>
std::string text(const T& v) {
    if constexpr (!std::is_floating_point_v<T>) return "(" + text(v.real()) + ", " + text(v.imag()) + ")";
    else return std::to_string(double(v));
}

// The three operand blocks of one call, each placed against a guard page on one side.
template <class T>
struct operands {
    guarded_buffer<T> a_after{capacity, guard_side::after}, b_after{capacity, guard_side::after},
        c_after{capacity, guard_side::after};
    guarded_buffer<T> a_before{capacity, guard_side::before}, b_before{capacity, guard_side::before},
        c_before{capacity, guard_side::before};
    guarded_buffer<T> unreadable{0};

    T *a, *b, *c;
    std::vector<T> expected;

    // Operands of geometry g: A and B random with NaN in their gaps (a kernel that used a gap
    // element would spread it), C random with marked gaps; `c_fill` replaces C's elements when set.
    void place(const atomic_geometry& g, guard_side side, const T* c_fill = nullptr) {
        const bool after = side == guard_side::after;
        a = after ? a_after.data() + capacity - g.a_span() : a_before.data();
        b = after ? b_after.data() + capacity - g.b_span() : b_before.data();
        c = after ? c_after.data() + capacity - g.c_span() : c_before.data();
        const T nan = nan_value<T>();
        for (long x = 0; x < g.a_span(); ++x) a[x] = (x % g.lda) < g.a_rows ? random_value<T>() : nan;
        for (long x = 0; x < g.b_span(); ++x) b[x] = (x % g.ldb) < g.b_rows ? random_value<T>() : nan;
        for (long x = 0; x < g.c_span(); ++x)
            c[x] = (x % g.ldc) < g.m ? (c_fill ? *c_fill : random_value<T>()) : gap_mark<T>();
        expected.assign(c, c + g.c_span());
    }

    // Bitwise comparison of the whole C span, gaps included, with the model's result.
    std::string mismatch(const atomic_geometry& g) const {
        for (long x = 0; x < g.c_span(); ++x)
            if (std::memcmp(&c[x], &expected[x], sizeof(T)) != 0)
                return "C[" + std::to_string(x) + "] = " + text(c[x]) + ", expected " + text(expected[x]);
        return {};
    }
};

template <class T>
void check_kernel_directly(operands<T>& ops, const atomic_entry& e) {
    const T nan = nan_value<T>();
    struct run {
        const char* what;
        guard_side side;
        long gap;
        bool product;  // alpha non-zero
        bool update;   // beta non-zero
        bool bare;     // alpha 1: the sums themselves reach C, so every rounding of the chain shows
    };
    const run runs[] = {
        {"alpha and beta", guard_side::after, 3, true, true, false},
        {"alpha one, beta zero over NaN", guard_side::before, 0, true, false, true},
        {"beta zero over NaN", guard_side::after, 2, true, false, false},
        {"alpha zero, A and B unreadable", guard_side::after, 1, false, true, false},
        {"alpha and beta zero over NaN", guard_side::before, 2, false, false, false},
    };
    for (const run& r : runs) {
        const atomic_geometry g(e, r.gap);
        ops.place(g, r.side, r.update ? nullptr : &nan);
        const T alpha = r.bare ? T(1) : r.product ? random_value<T>() : T(-0.0);
        const T beta = r.update ? random_value<T>() : T(-0.0);
        const T* a = r.product ? ops.a : ops.unreadable.data();
        const T* b = r.product ? ops.b : ops.unreadable.data();
        zintu_test::atomic_model(g, ops.a, ops.b, ops.expected.data(), alpha, beta);
        const zintu_test::probe_report rep = zintu_test::probe_call(e.fn, a, g.lda, b, g.ldb, ops.c, g.ldc, alpha, beta);
        EXPECT_EQ(rep.damage(), "") << e.name << " (" << r.what << ") changed preserved registers";
        const std::string bad = ops.mismatch(g);
        EXPECT_EQ(bad, "") << e.name << " (" << r.what << ")";
    }
}

template <class T>
void check_kernel_through_dispatch(operands<T>& ops, const atomic_entry& e) {
    for (zintu::zintu_trans ca : zintu_test::codes_of(e.type, e.kase[0]))
        for (zintu::zintu_trans cb : zintu_test::codes_of(e.type, e.kase[1])) {
            const atomic_geometry g(e, 2);
            ops.place(g, guard_side::after);
            // The factors leave the sums bare, so a kernel of another case or shape cannot agree.
            const T alpha = T(1), beta = T(0);
            zintu_test::atomic_model(g, ops.a, ops.b, ops.expected.data(), alpha, beta);
            const bool hit = zintu::dispatch_atomic<T>(ca, cb, e.m, e.n, e.k, ops.a, g.lda, ops.b, g.ldb, ops.c, g.ldc,
                                                       alpha, beta);
            EXPECT_TRUE(hit) << e.name << " codes " << int(ca) << "," << int(cb);
            EXPECT_EQ(ops.mismatch(g), "") << e.name << " through the dispatch, codes " << int(ca) << "," << int(cb);
        }
}

class AtomicKernels : public ::testing::TestWithParam<std::tuple<char, std::string>> {
protected:
    template <class T>
    void run_all() {
        const auto [type, kase] = GetParam();
        operands<T> ops;
        int count = 0;
        for (const atomic_entry& e : zintu_test::atomic_catalogue()) {
            if (e.type != type || kase != e.kase) continue;
            ++count;
            check_kernel_directly(ops, e);
            check_kernel_through_dispatch(ops, e);
            if (HasFailure()) return;
        }
        EXPECT_GT(count, 0);
    }

    // The kernels compute in the caller's rounding mode; every fifth kernel of the case is run
    // in each directed mode against the model computed in the same mode.
    template <class T>
    void run_directed() {
        const auto [type, kase] = GetParam();
        operands<T> ops;
        int index = 0;
        for (const atomic_entry& e : zintu_test::atomic_catalogue()) {
            if (e.type != type || kase != e.kase || index++ % 5 != 0) continue;
            for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
                const atomic_geometry g(e, 1);
                ops.place(g, guard_side::after);
                const T alpha = random_value<T>(), beta = random_value<T>();
                std::fesetround(mode);
                zintu_test::atomic_model(g, ops.a, ops.b, ops.expected.data(), alpha, beta);
                reinterpret_cast<zintu::atomic_kernel_t<T>*>(const_cast<void*>(e.fn))(ops.a, g.lda, ops.b, g.ldb,
                                                                                        ops.c, g.ldc, alpha, beta);
                std::fesetround(FE_TONEAREST);
                EXPECT_EQ(ops.mismatch(g), "") << e.name << " in rounding mode " << mode;
            }
            if (HasFailure()) return;
        }
    }
};

// Runs body.template operator()<T>() with the element type of a type letter.
template <class Body>
void with_type(char type, Body body) {
    switch (type) {
        case 's': return body.template operator()<float>();
        case 'd': return body.template operator()<double>();
        case 'c': return body.template operator()<std::complex<float>>();
        default: return body.template operator()<std::complex<double>>();
    }
}

TEST_P(AtomicKernels, EveryKernelDirectlyAndThroughTheDispatch) {
    with_type(std::get<0>(GetParam()), [this]<class T>() { run_all<T>(); });
}

TEST_P(AtomicKernels, DirectedRounding) {
    with_type(std::get<0>(GetParam()), [this]<class T>() { run_directed<T>(); });
}

const auto set_name = [](const auto& info) {
    return std::string(1, std::get<0>(info.param)) + std::get<1>(info.param);
};

INSTANTIATE_TEST_SUITE_P(Sets, AtomicKernels,
                         ::testing::Combine(::testing::Values('s', 'd'),
                                            ::testing::Values(std::string("NN"), std::string("NT"),
                                                              std::string("TN"), std::string("TT"))),
                         set_name);

INSTANTIATE_TEST_SUITE_P(ComplexSets, AtomicKernels,
                         ::testing::Combine(::testing::Values('c', 'z'),
                                            ::testing::Values(std::string("NN"), std::string("NT"),
                                                              std::string("TN"), std::string("TT"),
                                                              std::string("CN"), std::string("CT"),
                                                              std::string("NC"), std::string("TC"),
                                                              std::string("CC"))),
                         set_name);

}  // namespace
