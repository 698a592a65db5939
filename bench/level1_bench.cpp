// Level-1 routines on unit-stride vectors, for instruction counting under insncount. The same
// source is linked once against zintu and once against OpenBLAS alone.
//
//   level1_bench ROUTINE [N [REPS]]    ROUTINE: saxpy daxpy caxpy zaxpy sscal dscal cscal zscal
//                                                scopy dcopy ccopy zcopy
//                                                sdot ddot zdotc dnrm2 dasum idamax   (N 4096, REPS 1)
//
// One untimed warm-up call, then REPS calls on N elements. Counting the instructions of REPS = 2
// minus those of REPS = 1 gives exactly one call, since the set-up and the warm-up cancel.
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "zintu/blas.h"

namespace {

template <class T>
std::vector<T> random_vector(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<T> v(static_cast<std::size_t>(n));
    for (auto& x : v) {
        if constexpr (std::is_floating_point_v<T>) x = T(d(gen));
        else x = T(d(gen), d(gen));
    }
    return v;
}

// Runs one routine of element type T: call(n, x, y) reps + 1 times; returns a checksum.
template <class T, class F>
double run(int n, int reps, F call) {
    auto x = random_vector<T>(n, 1), y = random_vector<T>(n, 2);
    for (int r = 0; r <= reps; ++r) call(&n, x.data(), y.data());
    double sum = 0;
    for (const auto& v : y) sum += std::abs(v);
    return sum;
}

template <class T>
double axpy(int n, int reps, void (*routine)(const int*, const T*, const T*, const int*, T*, const int*)) {
    const T alpha = T(0.5);
    const int one = 1;
    return run<T>(n, reps, [&](const int* np, T* x, T* y) { routine(np, &alpha, x, &one, y, &one); });
}

template <class T>
double scal(int n, int reps, void (*routine)(const int*, const T*, T*, const int*)) {
    const T alpha = T(0.999);
    const int one = 1;
    return run<T>(n, reps, [&](const int* np, T*, T* y) { routine(np, &alpha, y, &one); });
}

template <class T>
double copy(int n, int reps, void (*routine)(const int*, const T*, const int*, T*, const int*)) {
    const int one = 1;
    return run<T>(n, reps, [&](const int* np, T* x, T* y) { routine(np, x, &one, y, &one); });
}

// ---- Reductions: dot products, norm, sum of magnitudes, index of the largest magnitude ----

constexpr int unit = 1;

// Runs call(n, x, y) REPS + 1 times on unit-stride vectors; returns the sum of its results.
template <class T, class F>
double reduce(int n, int reps, F call) {
    const auto x = random_vector<T>(n, 1), y = random_vector<T>(n, 2);
    double sum = 0;
    for (int r = 0; r <= reps; ++r) sum += double(call(&n, x.data(), y.data()));
    return sum;
}

template <class T, class R>
double dot(int n, int reps, R (*routine)(const int*, const T*, const int*, const T*, const int*)) {
    return reduce<T>(n, reps, [&](const int* np, const T* x, const T* y) {
        const R d = routine(np, x, &unit, y, &unit);
        if constexpr (std::is_floating_point_v<R>) return d;
        else return d.real();
    });
}

template <class T, class R>
double one_vector(int n, int reps, R (*routine)(const int*, const T*, const int*)) {
    return reduce<T>(n, reps, [&](const int* np, const T* x, const T*) { return routine(np, x, &unit); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level1_bench ROUTINE [N [REPS]]\n");
        return 2;
    }
    const std::string r = argv[1];
    const int n = argc > 2 ? std::atoi(argv[2]) : 4096;
    const int reps = argc > 3 ? std::atoi(argv[3]) : 1;
    using c = std::complex<float>;
    using z = std::complex<double>;
    double sum;
    if (r == "saxpy") sum = axpy<float>(n, reps, saxpy_);
    else if (r == "daxpy") sum = axpy<double>(n, reps, daxpy_);
    else if (r == "caxpy") sum = axpy<c>(n, reps, caxpy_);
    else if (r == "zaxpy") sum = axpy<z>(n, reps, zaxpy_);
    else if (r == "sscal") sum = scal<float>(n, reps, sscal_);
    else if (r == "dscal") sum = scal<double>(n, reps, dscal_);
    else if (r == "cscal") sum = scal<c>(n, reps, cscal_);
    else if (r == "zscal") sum = scal<z>(n, reps, zscal_);
    else if (r == "scopy") sum = copy<float>(n, reps, scopy_);
    else if (r == "dcopy") sum = copy<double>(n, reps, dcopy_);
    else if (r == "ccopy") sum = copy<c>(n, reps, ccopy_);
    else if (r == "zcopy") sum = copy<z>(n, reps, zcopy_);
    else if (r == "sdot") sum = dot<float>(n, reps, sdot_);
    else if (r == "ddot") sum = dot<double>(n, reps, ddot_);
    else if (r == "zdotc") sum = dot<z>(n, reps, zdotc_);
    else if (r == "dnrm2") sum = one_vector<double>(n, reps, dnrm2_);
    else if (r == "dasum") sum = one_vector<double>(n, reps, dasum_);
    else if (r == "idamax") sum = one_vector<double>(n, reps, idamax_);
    else {
        std::fprintf(stderr, "level1_bench: unknown routine %s\n", r.c_str());
        return 2;
    }
    std::printf("%s n=%d reps=%d checksum %.6e\n", r.c_str(), n, reps, sum);
    return 0;
}
