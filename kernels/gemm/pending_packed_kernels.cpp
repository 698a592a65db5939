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
PENDING(hgemm_8_2_kernel, __fp16)
PENDING(cgemm_large_kernel_TN_nmk, std::complex<float>)
PENDING(cgemm_large_kernel_CN_nmk, std::complex<float>)
PENDING(cgemm_large_kernel_TC_nmk, std::complex<float>)
PENDING(cgemm_large_kernel_CC_nmk, std::complex<float>)
PENDING(zgemm_vanilla_big_TN, std::complex<double>)
PENDING(zgemm_vanilla_big_TC, std::complex<double>)
PENDING(zgemm_vanilla_big_CN, std::complex<double>)
PENDING(zgemm_vanilla_big_CC, std::complex<double>)
PENDING(dgemm_sve_big, double)
PENDING(sgemm_sve_big, float)
PENDING(hgemm_sve_big, __fp16)
PENDING(cgemm_sve_big_X_X, std::complex<float>)
PENDING(cgemm_sve_big_X_C, std::complex<float>)
PENDING(cgemm_sve_big_C_X, std::complex<float>)
PENDING(cgemm_sve_big_C_C, std::complex<float>)
PENDING(zgemm_sve_big_X_X, std::complex<double>)
PENDING(zgemm_sve_big_X_C, std::complex<double>)
PENDING(zgemm_sve_big_C_X, std::complex<double>)
PENDING(zgemm_sve_big_C_C, std::complex<double>)
}
