// The kernel records the target tables name, and the 20 by 2 adaptor one of them names.
#include "targets/records.h"

namespace zintu::clag::spec {

//                                                      kernel                            mr  nr  kg  ag  bg  flag   beta
const generic_kernel_spec<double> generic_dgemm_kernel_spec = {&dgemm_vanilla_big,                8,  6,  1,  1,  1, true,  true};
// Same 8 by 6 panel geometry and beta handling as generic_dgemm_kernel_spec; only the kernel
// differs.
const generic_kernel_spec<double> generic_dgemm_no_prefetch_kernel_spec = {&dgemm_vanilla_big_no_prefetch, 8, 6, 1, 1, 1, true, true};
const generic_kernel_spec<double> braxen_dgemm_kernel_spec = {&dgemm_braxen_big,                  8,  6,  1,  1,  1, true,  true};
// The n <= 2 record of the generic dgemm row: its mr 20 and nr 2 match the panel distances the
// shim passes (20*k and 2*k).
const generic_kernel_spec<double> dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec = {&dgemm_20x2_vanilla_no_prefetch_A_shim, 20, 2, 1, 1, 1, false, true};
// a_group 3 and b_group 2 make packed A widths multiples of 12 and packed B widths multiples of 8,
// and depths are multiples of 4.
const generic_kernel_spec<float> generic_sgemm_kernel_spec = {&sgemm_vanilla_big,                  4,  4,  4,  3,  2, true,  true};
const generic_kernel_spec<float> generic_sgemm_no_prefetch_kernel_spec = {&sgemm_vanilla_big_no_prefetch, 4, 4, 4, 3, 2, true, true};
const generic_kernel_spec<__fp16> generic_hgemm_kernel_spec = {&hgemm_8_2_kernel,                 24,  8,  4,  1,  1, false, true};
// The four complex-float records differ only in their kernel. With beta false they compute C := C
// + alpha*A*B, and b_group 5 makes packed B widths multiples of 10.
const generic_kernel_spec<std::complex<float>> generic_cgemm_TN_kernel_spec = {&cgemm_large_kernel_TN_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<float>> generic_cgemm_CN_kernel_spec = {&cgemm_large_kernel_CN_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<float>> generic_cgemm_TC_kernel_spec = {&cgemm_large_kernel_TC_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<float>> generic_cgemm_CC_kernel_spec = {&cgemm_large_kernel_CC_nmk, 4, 2, 1, 1, 5, false, false};
// The double-complex records use 4 by 4 panels with no granule or grouping, and likewise apply no
// beta.
const generic_kernel_spec<std::complex<double>> generic_zgemm_TN_kernel_spec = {&zgemm_vanilla_big_TN, 4, 4, 1, 1, 1, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_CN_kernel_spec = {&zgemm_vanilla_big_CN, 4, 4, 1, 1, 1, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_TC_kernel_spec = {&zgemm_vanilla_big_TC, 4, 4, 1, 1, 1, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_CC_kernel_spec = {&zgemm_vanilla_big_CC, 4, 4, 1, 1, 1, false, false};

void dgemm_20x2_vanilla_no_prefetch_A_shim(const double* a, const double* b, double* c, kernel_inttype k,
                                           kernel_inttype m, kernel_inttype n, kernel_inttype ldc,
                                           double alpha, double beta) {
    // With k = 100 the A panel distance is 2000 elements and the B panel distance 200; the two
    // zeros start the block at its first row and column.
    dgemm_20x2_vanilla_no_prefetch_A(a, b, c, k, m, n, 20 * k, 2 * k, ldc, 0, 0, alpha, beta);
}
}  // namespace zintu::clag::spec
