// Public interface of the zintu linear-algebra library.
#pragma once
#include "zintu/blas.h"
#include "zintu/cblas.h"
#include "zintu/config.h"
#include "zintu/forwarders.h"
#include "zintu/gemm_overrides.h"
#include "zintu/machine.h"
#include "zintu/matrix_kernels.h"
#include "zintu/platform.h"
#include "zintu/interleave_batch.h"
#include "zintu/direct_gemm.h"
