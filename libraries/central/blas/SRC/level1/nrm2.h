// Norm kernel (double only: dnrm2_kernel at unit stride). The kernel type nrm2_kernel_t, its getter
// zintu_nrm2_get_kernel<double> (dnrm2_kernel for incx = 1, else null; the public getter forwards
// through the pointer bound at start-up, always the generic instance) and the NRM2 thread-count
// hook zintu::nrm2_get_num_threads (always 1) are declared in zintu/level1.h. Used by nrm2.cpp and
// the NRM2 tests.
#pragma once
#include "level1/nrm2_kernel.h"
#include "zintu/level1.h"
