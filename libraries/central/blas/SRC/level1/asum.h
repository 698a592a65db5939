// Sums of magnitudes: the unit-stride kernels and the list of element types with their letters.
// The kernel type asum_kernel_t, the getters zintu_asum_get_kernel (the unit-stride kernel of T for
// incx = 1, null for every other increment) and the thread-count hooks (always 1) are declared in
// zintu/level1.h. Used by asum.cpp and the ASUM tests.
#pragma once
#include <complex>

#include "level1/asum_kernels.h"
#include "zintu/level1.h"

#define ZINTU_ASUM_TYPES(X, ...)                        \
    X(s, float __VA_OPT__(, ) __VA_ARGS__)              \
    X(d, double __VA_OPT__(, ) __VA_ARGS__)             \
    X(sc, std::complex<float> __VA_OPT__(, ) __VA_ARGS__) \
    X(dz, std::complex<double> __VA_OPT__(, ) __VA_ARGS__)
