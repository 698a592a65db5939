// Level-2 calls with nothing to compute (n = 0, or m = 0 where the routine has m) read only what
// each routine reads before its quick return. Each row of the table passes null for the pointers
// the routine does not read on such a call; the pointers it does pass point to NaN guards that
// must come back bit for bit, and nothing is reported.
//
// Returning before alpha and beta are read: GBMV, GER / GERU / GERC, GERB / GERBU / GERBC, HEMV,
// the complex SYR (CSYR, ZSYR), and TRMV and TBMV (no scalars; A and x unread). Reading alpha (and
// beta) first, but not A, x or y: GEMV ("read all scalar arguments"), SYMV (the driver gets their
// values), SBMV and HBMV (no early return: the zeroing tests beta, the next step alpha), the real
// SYR (alpha = 0 or n = 0), SYR2, HER and HER2 (the driver gets alpha's value); their rows pass
// alpha and beta and leave the operands null.
#include <algorithm>
#include <complex>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level1_check.h"
#include "xerbla_capture.h"
#include "zintu/forwarders.h"

namespace {

using namespace zintu_test;

enum class routine { gemv, gbmv, ger, gerc, gerb, gerbc, trmv, tbmv, symv, hemv, sbmv, hbmv, syr, syr2, her, her2 };
// ger: GER for the real types, GERU for the complex ones; gerb: GERB and GERBU alike.

const char* base_name(routine r) {
    static const char* names[] = {"gemv", "gbmv", "ger",  "gerc", "gerb", "gerbc", "trmv", "tbmv",
                                  "symv", "hemv", "sbmv", "hbmv", "syr",  "syr2",  "her",  "her2"};
    return names[static_cast<int>(r)];
}

enum null_pointer : unsigned { null_alpha = 1, null_beta = 2, null_a = 4, null_x = 8, null_y = 16 };
constexpr unsigned scalars = null_alpha | null_beta, operands = null_a | null_x | null_y;

struct empty_call {
    routine r;
    char precision;  // S, D, C, Z
    int m, n;        // m only where the routine has it
    unsigned nulls;
};

const empty_call empty_calls[] = {
    // These return before alpha and beta are read.
    {routine::gbmv, 'S', 0, 3, scalars | operands},
    {routine::gbmv, 'D', 4, 0, scalars},
    {routine::gbmv, 'C', 0, 0, null_alpha | null_a | null_x},
    {routine::gbmv, 'Z', 2, 0, null_beta | null_y},
    {routine::ger, 'S', 0, 2, null_alpha | operands},
    {routine::ger, 'D', 3, 0, null_alpha},
    {routine::ger, 'C', 0, 1, null_alpha | null_x | null_y},
    {routine::gerc, 'Z', 2, 0, null_alpha | null_a},
    {routine::gerb, 'S', 0, 2, scalars | operands},
    {routine::gerb, 'D', 3, 0, scalars},
    {routine::gerb, 'C', 2, 0, null_beta | null_x},
    {routine::gerbc, 'Z', 0, 0, null_alpha | null_y | null_a},
    {routine::hemv, 'C', 0, 0, scalars},
    {routine::hemv, 'C', 0, 0, null_alpha},
    {routine::hemv, 'Z', 0, 0, null_beta},
    {routine::hemv, 'Z', 0, 0, scalars | operands},
    {routine::syr, 'C', 0, 0, null_alpha},
    {routine::syr, 'Z', 0, 0, null_alpha | null_x | null_a},
    {routine::trmv, 'S', 0, 0, null_a | null_x},
    {routine::trmv, 'Z', 0, 0, null_a},
    {routine::tbmv, 'D', 0, 0, null_a | null_x},
    {routine::tbmv, 'C', 0, 0, null_x},
    // These read alpha (and beta) first; the operands stay unread.
    {routine::gemv, 'D', 0, 3, operands},
    {routine::gemv, 'C', 2, 0, operands},
    {routine::symv, 'S', 0, 0, operands},
    {routine::symv, 'Z', 0, 0, operands},
    {routine::sbmv, 'D', 0, 0, operands},
    {routine::sbmv, 'C', 0, 0, operands},
    {routine::hbmv, 'Z', 0, 0, operands},
    {routine::syr, 'S', 0, 0, null_x | null_a},
    {routine::syr2, 'D', 0, 0, operands},
    {routine::her, 'C', 0, 0, null_x | null_a},
    {routine::her2, 'Z', 0, 0, operands},
};

void PrintTo(const empty_call& e, std::ostream* os) {
    *os << e.precision << base_name(e.r) << " m " << e.m << " n " << e.n << " null pointers " << e.nulls;
}

// One call of the row's routine for element type T, with guards behind every pointer it passes.
template <class T>
void run_empty(const empty_call& e) {
    using R = real_t<T>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    const T alpha_value = T(R(2)), beta_value = T(R(3));
    const R real_alpha = 2;
    std::vector<T> a(8, T(nan)), x(4, T(nan)), y(4, T(nan));
    const std::vector<T> a0 = a, x0 = x, y0 = y;
    const T* alpha = (e.nulls & null_alpha) ? nullptr : &alpha_value;
    const T* beta = (e.nulls & null_beta) ? nullptr : &beta_value;
    [[maybe_unused]] const R* ralpha = (e.nulls & null_alpha) ? nullptr : &real_alpha;
    T* ap = (e.nulls & null_a) ? nullptr : a.data();
    T* xp = (e.nulls & null_x) ? nullptr : x.data();
    T* yp = (e.nulls & null_y) ? nullptr : y.data();
    const int m = e.m, n = e.n, one = 1, k = 1, lda = std::max(1, e.m), ldb = 2, ldg = 3;
    xerbla_reset();
    switch (e.r) {
    case routine::gemv: gemv<T>("N", &m, &n, alpha, ap, &lda, xp, &one, beta, yp, &one); break;
    case routine::gbmv: gbmv<T>("T", &m, &n, &k, &k, alpha, ap, &ldg, xp, &one, beta, yp, &one); break;
    case routine::ger:
        if constexpr (is_complex_v<T>) geru<T>(&m, &n, alpha, xp, &one, yp, &one, ap, &lda);
        else ger<T>(&m, &n, alpha, xp, &one, yp, &one, ap, &lda);
        break;
    case routine::gerb:
        if constexpr (is_complex_v<T>) gerbu<T>(&m, &n, alpha, xp, &one, yp, &one, beta, ap, &lda);
        else gerb<T>(&m, &n, alpha, xp, &one, yp, &one, beta, ap, &lda);
        break;
    case routine::trmv: trmv<T>("U", "N", "N", &n, ap, &one, xp, &one); break;
    case routine::tbmv: tbmv<T>("L", "C", "U", &n, &k, ap, &ldb, xp, &one); break;
    case routine::symv: symv<T>("U", &n, alpha, ap, &one, xp, &one, beta, yp, &one); break;
    case routine::sbmv: sbmv<T>("L", &n, &k, alpha, ap, &ldb, xp, &one, beta, yp, &one); break;
    case routine::syr: syr<T>("U", &n, alpha, xp, &one, ap, &one); break;
    default:
        if constexpr (is_complex_v<T>) {
            switch (e.r) {
            case routine::gerc: gerc<T>(&m, &n, alpha, xp, &one, yp, &one, ap, &lda); break;
            case routine::gerbc: gerbc<T>(&m, &n, alpha, xp, &one, yp, &one, beta, ap, &lda); break;
            case routine::hemv: hemv<T>("L", &n, alpha, ap, &one, xp, &one, beta, yp, &one); break;
            case routine::hbmv: hbmv<T>("U", &n, &k, alpha, ap, &ldb, xp, &one, beta, yp, &one); break;
            case routine::her: her<T>("L", &n, ralpha, xp, &one, ap, &one); break;
            case routine::her2: her2<T>("U", &n, alpha, xp, &one, yp, &one, ap, &one); break;
            default: FAIL() << "no complex form of " << base_name(e.r);
            }
        } else if (e.r == routine::syr2) {
            syr2<T>("L", &n, alpha, xp, &one, yp, &one, ap, &one);
        } else {
            FAIL() << "no real form of " << base_name(e.r);
        }
    }
    EXPECT_TRUE(xerbla_calls().empty());
    EXPECT_TRUE(bits_equal(a, a0));
    EXPECT_TRUE(bits_equal(x, x0));
    EXPECT_TRUE(bits_equal(y, y0));
}

class Level2EmptyCall : public ::testing::TestWithParam<empty_call> {};

TEST_P(Level2EmptyCall, ReadsOnlyWhatItsPartReads) {
    const empty_call& e = GetParam();
    switch (e.precision) {
    case 'S': return run_empty<float>(e);
    case 'D': return run_empty<double>(e);
    case 'C': return run_empty<std::complex<float>>(e);
    default: return run_empty<std::complex<double>>(e);
    }
}

// Row names such as chemv_n0_null_alpha_beta.
std::string row_name(const ::testing::TestParamInfo<empty_call>& info) {
    const empty_call& e = info.param;
    std::string s(1, char(e.precision + ('a' - 'A')));
    s += base_name(e.r);
    if ((e.r == routine::ger || e.r == routine::gerb) && (e.precision == 'C' || e.precision == 'Z')) s += 'u';
    const bool has_m = e.r == routine::gemv || e.r == routine::gbmv || e.r == routine::ger ||
                       e.r == routine::gerc || e.r == routine::gerb || e.r == routine::gerbc;
    if (has_m) s += "_m" + std::to_string(e.m);
    s += "_n" + std::to_string(e.n) + "_null";
    const char* parts[] = {"alpha", "beta", "a", "x", "y"};
    for (int b = 0; b < 5; ++b)
        if (e.nulls & (1u << b)) s += std::string("_") + parts[b];
    return s + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Rows, Level2EmptyCall, ::testing::ValuesIn(empty_calls), row_name);

}  // namespace
