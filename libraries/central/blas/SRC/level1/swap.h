// Exchange: the unit-stride kernels. The thread-count hooks (always 1) and kernel getters (the
// unit-stride kernel for incx = incy = 1, null otherwise) of sswap_ .. zswap_ are plain functions,
// the same on every target, declared with the kernel type swap_kernel_t in zintu/level1.h. Used by
// swap.cpp and the SWAP tests.
#pragma once
#include "level1/swap_kernels.h"
#include "zintu/level1.h"
