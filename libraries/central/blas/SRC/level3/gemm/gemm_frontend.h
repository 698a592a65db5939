// The matrix-multiply front ends that the level-3 entry points jump to: C := alpha*op(A)*op(B) +
// beta*C for column-major operands, arguments by address as in the classic interface. They check
// the arguments in reference order (the first bad one goes to xerbla_, nothing is written), return
// at once for an empty C, and otherwise describe the call and run the strategy chain. gemm3m is the
// same computation under another reported name. One instance per element type and target tag,
// bound by level3_binding.cpp. These are the front ends zintu::clag::gemm (not the chain
// zintu::clag::gemm of strategy_chain.h, the typed forwarder ::gemm or the direct
// zintu::clag::direct::gemm).
#pragma once
#include <complex>

#include "level3/frame/clag_spec.h"

namespace zintu::clag {

// The GEMM front end (zintu::clag::gemm over the classic arguments; the chain of the same name
// takes a problem description).
template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void gemm(const char* transa, const char* transb, const I* m, const I* n, const I* k, const TC* alpha, const TA* a,
          const I* lda, const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc);

template <bool Fortran, class I, class TA, class TB, class TC, class MS>
void gemm3m(const char* transa, const char* transb, const I* m, const I* n, const I* k, const TC* alpha, const TA* a,
            const I* lda, const TB* b, const I* ldb, const TC* beta, TC* c, const I* ldc);

// The signature of a front end of element type T (the type of its start-up binding pointer).
template <class T>
using gemm_front_end_t = void(const char*, const char*, const int*, const int*, const int*, const T*, const T*,
                              const int*, const T*, const int*, const T*, T*, const int*);

}  // namespace zintu::clag
