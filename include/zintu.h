// The whole public interface of the zintu linear-algebra library, for C++ (every header below
// zintu/). A C program includes the C headers it needs one by one: zintu/blas.h, zintu/cblas.h,
// zintu/matrix_kernels.h, zintu/interleave_batch.h, zintu/direct_gemm.h, zintu/small_gemm.h and
// zintu/status.h are written for C as well.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include "zintu/api.h"
#include "zintu/blas.h"
#include "zintu/cblas.h"
#include "zintu/config.h"
#include "zintu/direct_gemm.h"
#include "zintu/forwarders.h"
#include "zintu/gemm_overrides.h"
#include "zintu/interleave_batch.h"
#include "zintu/level1.h"
#include "zintu/level2.h"
#include "zintu/machine.h"
#include "zintu/matrix_kernels.h"
#include "zintu/platform.h"
#include "zintu/small_gemm.h"
#include "zintu/status.h"

#endif
