// The SYMM and HEMM front ends that the level-3 entry points jump to: C := alpha*A*B + beta*C
// (side 'L') or alpha*B*A + beta*C (side 'R') with A symmetric (complex symmetric: no
// conjugation) or Hermitian and only the triangle named by uplo stored, B and C m by n, all
// column-major, arguments by address as in the classic interface. One instance per element type
// and target tag, bound by level3_binding.cpp.
#pragma once
#include <complex>

#include "level3/frame/clag_spec.h"

namespace zintu::clag {

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void symm(const char* side, const char* uplo, const I* m, const I* n, const TC* alpha, const TA* a, const I* lda,
          const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc);

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void hemm(const char* side, const char* uplo, const I* m, const I* n, const TC* alpha, const TA* a, const I* lda,
          const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc);

// The signature of a SYMM or HEMM front end of element type T.
template <class T>
using symm_front_end_t = void(const char*, const char*, const int*, const int*, const T*, const T*, const int*,
                              const T*, const int*, const T*, T*, const int*);

}  // namespace zintu::clag
