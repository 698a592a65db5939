// Calls cblas_dgemm with the order and transposition codes given on the command line, then says
// whether the call returned and whether C was touched.
#include <cstdio>
#include <cstdlib>

#include "zintu/cblas.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const double a[4] = {1, 2, 3, 4}, b[4] = {1, 0, 0, 1};
    double c[4] = {7, 7, 7, 7};
    cblas_dgemm(CBLAS_ORDER(std::atoi(argv[1])), CBLAS_TRANSPOSE(std::atoi(argv[2])),
                CBLAS_TRANSPOSE(std::atoi(argv[3])), 2, 2, 2, 1.0, a, 2, b, 2, 0.0, c, 2);
    std::printf("returned %s\n", c[0] == 7 && c[3] == 7 ? "untouched" : "computed");
    return 0;
}
