// On a processor with half-precision arithmetic: hgescal_out_of_place (which multiplies without
// it) gives exactly what the processor's half-precision multiply gives, alpha as first operand,
// for every half pattern, including NaN selection.
#include <gtest/gtest.h>
#include <sys/auxv.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "zintu/matrix_kernels.h"

namespace {

std::uint16_t hardware_multiply(std::uint16_t alpha, std::uint16_t x) {
    __fp16 a, v, r;
    std::memcpy(&a, &alpha, 2);
    std::memcpy(&v, &x, 2);
    asm("fmul %h0, %h1, %h2" : "=w"(r) : "w"(a), "w"(v));  // operand order fixed
    std::uint16_t bits;
    std::memcpy(&bits, &r, 2);
    return bits;
}

TEST(HalfScaleOnFp16Hardware, MatchesTheHalfPrecisionMultiply) {
    const unsigned long hwcap = getauxval(AT_HWCAP);
    if (!(hwcap & HWCAP_FPHP) || !(hwcap & HWCAP_ASIMDHP)) GTEST_SKIP() << "no half-precision arithmetic";
    const std::uint16_t alphas[] = {0x0000, 0x8000, 0x3c00, 0x4200, 0x7bff, 0x0001, 0x03ff, 0x3555,
                                    0x7c00, 0xfc00, 0x7e55, 0xfd12, 0x7c01, 0xc7ff};
    constexpr int m = 61, n = (65536 + m - 1) / m;  // every pattern, through heads and blocks
    std::vector<std::uint16_t> a(m * n), b(m * n);
    for (int i = 0; i < m * n; ++i) a[i] = static_cast<std::uint16_t>(i);
    for (std::uint16_t alpha : alphas) {
        __fp16 alpha_h;
        std::memcpy(&alpha_h, &alpha, 2);
        hgescal_out_of_place(alpha_h, m, n, reinterpret_cast<const __fp16*>(a.data()), m,
                             reinterpret_cast<__fp16*>(b.data()), m);
        int failures = 0;
        for (int i = 0; i < m * n && failures < 5; ++i)
            if (b[i] != hardware_multiply(alpha, a[i])) {
                ++failures;
                ADD_FAILURE() << std::hex << "alpha 0x" << alpha << " x 0x" << a[i] << ": 0x" << b[i]
                              << ", hardware 0x" << hardware_multiply(alpha, a[i]);
            }
    }
}

}  // namespace
