// Temporary: kernels that are still being written stop the program if reached. Each kernel's
// line goes when its real implementation lands; the file goes with the last one.
#include "gemm/packed_kernels.h"
#include "zintu_assert.h"

#define PENDING(name, T) \
    ZINTU_PACKED_KERNEL(name, T) { (void)a; (void)b; (void)c; (void)k; (void)m; (void)n; (void)ldc; (void)alpha; (void)beta; ZINTU_ASSERT(!"kernel not built yet"); }
#define PENDING_20(name, T)                                                                           \
    void name(const T*, const T*, T*, kernel_inttype, kernel_inttype, kernel_inttype, kernel_inttype, \
              kernel_inttype, kernel_inttype, kernel_inttype, kernel_inttype, T, T) {                 \
        ZINTU_ASSERT(!"kernel not built yet");                                                        \
    }

extern "C" {
PENDING(dgemm_vanilla_big, double)
PENDING(dgemm_vanilla_big_no_prefetch, double)
PENDING(dgemm_braxen_big, double)
PENDING(sgemm_vanilla_big, float)
PENDING(sgemm_vanilla_big_no_prefetch, float)
PENDING_20(dgemm_20x2_vanilla_no_prefetch_A, double)
PENDING_20(dgemm_20x2_vanilla_no_prefetch_B, double)
PENDING_20(sgemm_20x2_vanilla_no_prefetch_A, float)
PENDING_20(sgemm_20x2_vanilla_no_prefetch_B, float)
}
