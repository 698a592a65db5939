// Level-1 reductions for instruction counting: runs one routine REPS times on N unit-stride
// elements. The same source is linked once against zintu and once against OpenBLAS alone.
//
//   level1_reduce_bench ROUTINE [N [REPS]]    ROUTINE: sdot ddot zdotc dnrm2 dasum idamax
//
// Counting REPS = 2 minus REPS = 1 under ../shared/tools/insncount/run gives exactly one call.
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

extern "C" {
// Declared by hand in the Fortran form, with every argument passed by pointer and no hidden length
// arguments, since none of these routines takes a character option.
float sdot_(const int*, const float*, const int*, const float*, const int*);
double ddot_(const int*, const double*, const int*, const double*, const int*);
std::complex<double> zdotc_(const int*, const std::complex<double>*, const int*, const std::complex<double>*,
                            const int*);
double dnrm2_(const int*, const double*, const int*);
double dasum_(const int*, const double*, const int*);
int idamax_(const int*, const double*, const int*);
}

namespace {

// Fixed seeds give the same operands on every run and in both library builds; sizeof(T) == 16
// selects std::complex<double>, which gets two draws per element, while float and double get one.
template <class T>
std::vector<T> data(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(n);
    for (auto& x : v) {
        if constexpr (sizeof(T) == 16) x = T(d(gen), d(gen));
        else x = T(d(gen));
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s sdot|ddot|zdotc|dnrm2|dasum|idamax [N [REPS]]\n", argv[0]);
        return 2;
    }
    const char* r = argv[1];
    // N defaults to 4096 and REPS to 1; atoi yields 0 for non-numeric text.
    const int n = argc > 2 ? std::atoi(argv[2]) : 4096;
    const int reps = argc > 3 ? std::atoi(argv[3]) : 1;
    const int one = 1;
    double sink = 0;
    // No warm-up call: each branch builds its vectors and then calls the routine exactly REPS
    // times, so the set-up cancels in the REPS = 2 minus REPS = 1 difference.
    if (!std::strcmp(r, "sdot")) {
        auto x = data<float>(n, 1), y = data<float>(n, 2);
        for (int i = 0; i < reps; ++i) sink += sdot_(&n, x.data(), &one, y.data(), &one);
    } else if (!std::strcmp(r, "ddot")) {
        auto x = data<double>(n, 1), y = data<double>(n, 2);
        for (int i = 0; i < reps; ++i) sink += ddot_(&n, x.data(), &one, y.data(), &one);
    } else if (!std::strcmp(r, "zdotc")) {
        auto x = data<std::complex<double>>(n, 1), y = data<std::complex<double>>(n, 2);
        // Only the real part of the complex result goes into the sink.
        for (int i = 0; i < reps; ++i) sink += zdotc_(&n, x.data(), &one, y.data(), &one).real();
    } else if (!std::strcmp(r, "dnrm2")) {
        auto x = data<double>(n, 1);
        for (int i = 0; i < reps; ++i) sink += dnrm2_(&n, x.data(), &one);
    } else if (!std::strcmp(r, "dasum")) {
        auto x = data<double>(n, 1);
        for (int i = 0; i < reps; ++i) sink += dasum_(&n, x.data(), &one);
    } else if (!std::strcmp(r, "idamax")) {
        auto x = data<double>(n, 1);
        // idamax_ returns a 1-based index, which is added as a number.
        for (int i = 0; i < reps; ++i) sink += idamax_(&n, x.data(), &one);
    } else {
        std::fprintf(stderr, "unknown routine %s\n", r);
        return 2;
    }
    // Printing sink makes every call's result part of the output.
    std::printf("%s n=%d reps=%d: %g\n", r, n, reps, sink);
    return 0;
}
