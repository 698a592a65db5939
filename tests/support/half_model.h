// A software model of IEEE half-precision multiplication (round to nearest, ties to even), built
// from exact double arithmetic and integer rounding only: it uses no half-precision conversion or
// arithmetic instruction, so it is independent of the code it checks.
#pragma once
#include <cmath>
#include <cstdint>

namespace zintu_test {

inline bool half_is_nan(std::uint16_t h) { return (h & 0x7fffu) > 0x7c00u; }
inline bool half_is_signalling(std::uint16_t h) { return half_is_nan(h) && !(h & 0x0200u); }

// The exact value of a non-NaN half pattern.
inline double half_value(std::uint16_t h) {
    const int exponent = (h >> 10) & 0x1f;
    const int fraction = h & 0x3ff;
    double v;
    if (exponent == 0x1f) v = INFINITY;
    else if (exponent == 0) v = std::ldexp(fraction, -24);
    else v = std::ldexp(fraction + 1024, exponent - 25);
    return (h & 0x8000u) ? -v : v;
}

// Rounds a non-NaN value, exact in F, to the nearest half pattern, ties to even.
template <class F>
std::uint16_t half_round(F v) {
    const std::uint16_t sign = std::signbit(v) ? 0x8000u : 0;
    const F a = std::fabs(v);
    if (a >= 65520.0) return sign | 0x7c00u;  // 65520 lies halfway between 65504 and 2^16
    if (a == 0.0) return sign;
    // Quantum of the binade (subnormals share the quantum 2^-24).
    int e = std::ilogb(a);
    if (e < -14) e = -14;
    const F scaled = std::ldexp(a, 10 - e);  // exact: a power-of-two scaling
    F q = std::floor(scaled);
    const F rest = scaled - q;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(q, 2.0) == 1.0)) q += 1.0;
    // q counts quanta of 2^(e-10); 2048 quanta carry into the next binade.
    const F r = std::ldexp(q, e - 10);
    if (r < std::ldexp(F(1), -14)) return sign | static_cast<std::uint16_t>(q);  // subnormal (or min normal)
    const int re = std::ilogb(r);
    const auto fraction = static_cast<std::uint16_t>(std::ldexp(r, 10 - re) - 1024.0);
    return sign | static_cast<std::uint16_t>((re + 15) << 10) | fraction;
}

// alpha * x as the processor's multiply gives it with alpha as the first operand: a signalling
// alpha (quietened), else a signalling x (quietened), else a NaN alpha, else a NaN x; a product
// with no NaN operand is correctly rounded (0 times infinity gives the default NaN 0x7e00).
inline std::uint16_t half_multiply(std::uint16_t alpha, std::uint16_t x) {
    if (half_is_signalling(alpha)) return alpha | 0x0200u;
    if (half_is_signalling(x)) return x | 0x0200u;
    if (half_is_nan(alpha)) return alpha;
    if (half_is_nan(x)) return x;
    const double p = half_value(alpha) * half_value(x);  // exact
    if (std::isnan(p)) return 0x7e00u;
    return half_round(p);
}

}  // namespace zintu_test
