// The option letters of the classic interface (uplo, trans, diag, side). A routine checks an
// option through lsame_ (either case) against the letters it accepts (option_is_one_of and the
// checks of the three common options), and decodes a valid one by its first character with bit
// 0x20 cleared, the upper-case letter (option_letter), into the codes of codes.h. Used by the
// level-2 and level-3 front ends; the transposition codes (zintu_trans, c_to_trans in
// common/blas_internal.h) decode with option_letter too.
#pragma once
#include <cstdint>

#include "codes.h"
#include "zintu/blas.h"

namespace zintu {

// The first character with bit 0x20 cleared: both cases of a letter give the upper-case one.
constexpr unsigned option_letter(char c) { return static_cast<unsigned char>(c) & 0xDFu; }
inline unsigned option_letter(const char* option) { return option_letter(*option); }

// option is one of the letters under lsame_, tested in the order given.
template <class... Letters>
bool option_is_one_of(const char* option, const Letters&... letters) {
    return ((lsame_(option, letters) != 0) || ...);
}

inline bool uplo_valid(const char* uplo) { return option_is_one_of(uplo, "U", "L"); }
inline bool trans_valid(const char* trans) { return option_is_one_of(trans, "N", "T", "C"); }
inline bool diag_valid(const char* diag) { return option_is_one_of(diag, "U", "N"); }

// The codes of valid options: uplo 'L' lower, 'U' upper; diag 'U' unit, 'N' non-unit.
inline std::int32_t triangle_code(const char* uplo) {
    return option_letter(uplo) == 'L' ? lower_triangle : upper_triangle;
}
inline std::int32_t diagonal_code(const char* diag) {
    return option_letter(diag) == 'U' ? unit_diagonal : non_unit_diagonal;
}

}  // namespace zintu
