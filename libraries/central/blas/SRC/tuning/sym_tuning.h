// Tuning getters of SYMV, SYR, SYR2, HER and HER2: per element type, the thread count for a
// problem of order n under a maximum, and the level-1 kernel the routine loops over. Each public
// getter jumps through a pointer bound at start-up to its target's instance (_generic,
// _tevane_m4, _braxen). The kernel getters only choose which level-1 getter to ask: with or
// without software prefetch. The getters and their per-target instances are declared in
// zintu/level2.h.
#pragma once
#include "zintu/level2.h"
