// The option letters of the triangular matrix-vector routines (TRMV, TBMV): every combination of
// uplo, trans and diag, and two in lower case; which elements a triangle of uplo keeps.
#pragma once
#include <vector>

namespace zintu_test {

// Element (i, j) lies in the triangle uplo keeps (diagonal included).
inline bool stored(char uplo, int i, int j) { return uplo == 'L' || uplo == 'l' ? i >= j : i <= j; }

struct option_case {
    char uplo, trans, diag;
};

inline std::vector<option_case> every_option() {
    std::vector<option_case> v;
    for (char u : {'U', 'L'})
        for (char t : {'N', 'T', 'C'})
            for (char d : {'N', 'U'}) v.push_back({u, t, d});
    v.push_back({'l', 'c', 'u'});
    v.push_back({'u', 'n', 'n'});
    return v;
}

}  // namespace zintu_test
