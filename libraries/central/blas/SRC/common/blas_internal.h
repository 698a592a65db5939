// blas_internal: the option letters of the transposition codes (zintu_trans, targets/
// transposition.h), both ways (c_to_trans, trans_to_c_ptr). Used by the GEMM front ends and
// strategy chain, the atomic and small paths, the level-3 problem descriptions (clag_spec.h) and
// the interleaved batch.
#pragma once
#include "option_letters.h"
#include "targets/transposition.h"

namespace zintu {

// The code of an option letter, either case; any other byte gives 0.
constexpr zintu_trans c_to_trans(char c) {
    const unsigned u = option_letter(c);
    if (u == 'N') return ZINTU_NOTRANS;
    if (u == 'T') return ZINTU_TRANS_T;
    if (u == 'C') return ZINTU_TRANS_C;
    return static_cast<zintu_trans>(0);
}

// The one-letter option string of a code 1, 2 or 3 ("N", "T", "C"); any other code is a fatal
// assertion.
const char* trans_to_c_ptr(zintu_trans t);

}  // namespace zintu
