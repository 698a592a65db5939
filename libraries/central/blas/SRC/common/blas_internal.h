// Transposition codes of the level-3 layer and their option letters.
#pragma once
#include <cstdint>

namespace zintu {

// 1 none, 2 transpose, 3 conjugate transpose; 0 for a letter that is none of N, T, C.
enum zintu_trans : std::int32_t {
    ZINTU_NOTRANS = 1,
};
inline constexpr zintu_trans ZINTU_TRANS_T = static_cast<zintu_trans>(2);
inline constexpr zintu_trans ZINTU_TRANS_C = static_cast<zintu_trans>(3);

// The code of an option letter, either case; any other byte gives 0.
constexpr zintu_trans c_to_trans(char c) {
    const unsigned u = static_cast<unsigned char>(c) & 0xDFu;
    if (u == 'N') return ZINTU_NOTRANS;
    if (u == 'T') return ZINTU_TRANS_T;
    if (u == 'C') return ZINTU_TRANS_C;
    return static_cast<zintu_trans>(0);
}

// The one-letter option string of a code 1, 2 or 3 ("N", "T", "C"); any other code is a fatal
// assertion.
const char* trans_to_c_ptr(zintu_trans t);

}  // namespace zintu
