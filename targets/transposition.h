// The transposition codes zintu_trans: 1 none, 2 transpose, 3 conjugate transpose (0 for a letter
// that is none of N, T, C). The small routes of the target tables take them; the option letters
// and their decoding (c_to_trans) are the common frame's (common/blas_internal.h).
#pragma once
#include <cstdint>

namespace zintu {

enum zintu_trans : std::int32_t {
    ZINTU_NOTRANS = 1,
};
inline constexpr zintu_trans ZINTU_TRANS_T = static_cast<zintu_trans>(2);
inline constexpr zintu_trans ZINTU_TRANS_C = static_cast<zintu_trans>(3);

}  // namespace zintu
