// GEMV's spec query (declared with the other matrix-vector tuning getters in zintu/level2.h) and its
// kernels. Used by gemv.cpp.
#pragma once
#include "level2/gemv_kernels.h"
#include "zintu/level2.h"
