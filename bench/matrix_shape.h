// The "N" or "MxN" shape argument of the matrix benchmarks (an N by N matrix, or M by N).
#pragma once
#include <cstdio>

namespace zintu_bench {

struct matrix_shape {
    int m, n;
};

// Parses s into out; false for anything else or for a size below 1.
inline bool parse_matrix_shape(const char* s, matrix_shape& out) {
    int m = 0, n = 0;
    char tail = 0;
    if (std::sscanf(s, "%dx%d%c", &m, &n, &tail) == 2) out = {m, n};
    else if (std::sscanf(s, "%d%c", &m, &tail) == 1) out = {m, m};
    else return false;
    return out.m > 0 && out.n > 0;
}

}  // namespace zintu_bench
