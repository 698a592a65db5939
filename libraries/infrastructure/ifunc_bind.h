// Start-up binding: each binding unit keeps one pointer per routine, set before main by a static
// initialiser that asks for the target (a fresh call per pointer; only the first call of the
// process decides) and stores the instance of that target.
//
//   namespace { kernel_t* zintu_foo_fptr = zintu::bind::three_way(&foo_generic, &foo_tevane_m4, &foo_braxen); }
//
// A namespace-scope initialiser like the one above is the static initialiser of the unit.
#pragma once
#include "zintu/platform.h"

namespace zintu::bind {

// 2 gives braxen, 4 gives tevane_m4, anything else the generic instance.
template <class F>
F three_way(F generic, F tevane_m4, F braxen) {
    switch (zintu_ifunc_choose_target()) {
    case ZINTU_BRAXEN: return braxen;
    case ZINTU_TEVANE_M4: return tevane_m4;
    default: return generic;
    }
}

// 2 gives braxen, anything else the generic instance.
template <class F>
F two_way_braxen(F generic, F braxen) {
    return zintu_ifunc_choose_target() == ZINTU_BRAXEN ? braxen : generic;
}

// 4 gives tevane_m4, anything else the generic instance.
template <class F>
F two_way_tevane_m4(F generic, F tevane_m4) {
    return zintu_ifunc_choose_target() == ZINTU_TEVANE_M4 ? tevane_m4 : generic;
}

// The generic instance whatever the answer (the decision is still made).
template <class F>
F fixed(F generic) {
    (void)zintu_ifunc_choose_target();
    return generic;
}

}  // namespace zintu::bind
