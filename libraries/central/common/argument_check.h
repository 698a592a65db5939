// The argument checks of the classic entry points:
//   routine_name::of<T>(op)       the name a routine reports to xerbla_: the precision letter of
//                                 its element type, then the operation as the routine is named,
//                                 trailing blanks included ("SGEMV ", "DGER  ", "CGEMM3M");
//   argument_error(name, info)    the report of the invalid argument at 1-based position info:
//                                 xerbla_ with the name and the name's length (6, or 7 for the
//                                 seven-character names), then false, so that a check written as a
//                                 chain of tests in reference order ends with
//                                 `return info == 0 || argument_error(name, info)`;
//   check_arguments(name, tests)  the same over a list of tests (the rank-k checks).
// Used by the level-2 and level-3 front ends (GEMV, GBMV, GER, GERB, TRMV, TBMV, SYMV, HEMV, SBMV,
// HBMV, the rank updates, GEMM, SYMM, HEMM, the rank-k updates) and the half-precision reference
// GEMM.
#pragma once
#include <complex>
#include <cstring>
#include <initializer_list>

#include "zintu/blas.h"

namespace zintu {

// The letter of T's precision in a routine name.
template <class T> inline constexpr char precision_letter = 0;
template <> inline constexpr char precision_letter<__fp16> = 'H';
template <> inline constexpr char precision_letter<float> = 'S';
template <> inline constexpr char precision_letter<double> = 'D';
template <> inline constexpr char precision_letter<std::complex<float>> = 'C';
template <> inline constexpr char precision_letter<std::complex<double>> = 'Z';

// A routine's name for xerbla_, built at compile time: routine_name::of<double>("GER  ") is "DGER  ".
struct routine_name {
    char text[8];  // NUL-terminated; six or seven characters

    template <class T>
    static constexpr routine_name of(const char* operation) {
        static_assert(precision_letter<T> != 0);
        routine_name r{};
        r.text[0] = precision_letter<T>;
        for (int i = 0; operation[i] != 0; ++i) r.text[i + 1] = operation[i];
        return r;
    }
};

// Reports the invalid argument at 1-based position info under the routine's name; false. Kept out
// of line: it is the rare path of every check.
[[gnu::cold, gnu::noinline]] inline bool argument_error(const char* name, int info) {
    xerbla_(name, &info, std::strlen(name));
    return false;
}

// One test of an argument check: failed, and the position reported when it is the first to fail.
struct argument_test {
    bool failed;
    int info;
};

// Reports the first failing test under name; true when none fails.
inline bool check_arguments(const char* name, std::initializer_list<argument_test> tests) {
    for (const argument_test& t : tests)
        if (t.failed) return argument_error(name, t.info);
    return true;
}

}  // namespace zintu
