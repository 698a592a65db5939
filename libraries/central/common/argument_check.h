// The argument checks of the classic entry points: the name a routine reports to xerbla_
// (routine_name::of<T>, the precision letter of its element type and the operation as the routine
// is named, trailing blanks included: "SGEMV ", "DGER  ", "CHEMM ", "ZSYR2K ", "CGEMM3M") and the
// report of an invalid argument (argument_error: xerbla_ with the name, the 1-based position and the
// name's length, 6 but for the seven-character names; check_arguments: the first failing test of a
// list, in the routine's reference order). Used by the level-2 and level-3 front ends (GEMV, GBMV,
// GER, TRMV, TBMV, SYMV, SBMV, the rank updates, GEMM, SYMM, HEMM, the rank-k updates) and the
// half-precision reference GEMM.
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

// Reports the invalid argument at 1-based position info under the routine's name; false.
inline bool argument_error(const char* name, int info) {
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
