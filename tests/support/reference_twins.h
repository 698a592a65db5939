// The reference twins: the netlib routines linked under the names name_reference_ (they check
// and compute exactly as the reference BLAS does). They live in the test-only archive
// libzintu_reference.a, not in the library.
//
// Their declarations are generated from the library's (tools/make_twin_declarations.py): every
// routine of zintu/blas.h with a twin, as name_reference_ with exactly its parameters, and every
// typed forwarder family of zintu/forwarders.h, as family_reference<T> (gemm_reference<T>,
// dotu_reference<T>, scal_reference<T, S> ...), reaching the twin of T's precision as the library's
// family reaches its routine. Where netlib has no routine, the library's own hgemm_reference_,
// csbmv_reference_ and zsbmv_reference_ stand in.
#pragma once
#include "reference_twin_declarations.h"
