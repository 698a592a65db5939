// TRMV's tuning getters: a thread count for a product of order n under a maximum, and two
// problem-size thresholds, per element type; each public getter jumps through a pointer bound at
// start-up (unit trmv_spec_chooser) to the instance of the decided target. The getters and their
// per-target instances are declared in zintu/level2.h.
#pragma once
#include "zintu/level2.h"
