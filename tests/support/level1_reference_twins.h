// The reference twins of the level-1 routines (axpy_reference<T>, copy_reference<T>,
// scal_reference<T, S>, dotu_reference<T> .. rot_reference<T, C, S>): see reference_twins.h.
#pragma once
#include "reference_twins.h"
