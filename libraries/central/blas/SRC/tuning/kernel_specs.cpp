// The kernel spec records, the 20 by 2 adaptor, the thread grid and the two tuned specs that are
// functions of their own.
#include "level3/frame/clag_spec.h"
#include "tuning/gemm_tuning.h"

namespace zintu::clag::spec {

//                                                      kernel                            mr  nr  kg  ag  bg  flag   beta
const generic_kernel_spec<double> generic_dgemm_kernel_spec = {&dgemm_vanilla_big,                8,  6,  1,  1,  1, true,  true};
// The no-prefetch records differ from their plain counterparts only in the kernel function; the
// column values are the same.
const generic_kernel_spec<double> generic_dgemm_no_prefetch_kernel_spec = {&dgemm_vanilla_big_no_prefetch, 8, 6, 1, 1, 1, true, true};
const generic_kernel_spec<double> braxen_dgemm_kernel_spec = {&dgemm_braxen_big,                  8,  6,  1,  1,  1, true,  true};
// The adaptor's record (20 by 2), which the tables and the braxen double builder select when n <=
// 2.
const generic_kernel_spec<double> dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec = {&dgemm_20x2_vanilla_no_prefetch_A_shim, 20, 2, 1, 1, 1, false, true};
const generic_kernel_spec<float> generic_sgemm_kernel_spec = {&sgemm_vanilla_big,                  4,  4,  4,  3,  2, true,  true};
const generic_kernel_spec<float> generic_sgemm_no_prefetch_kernel_spec = {&sgemm_vanilla_big_no_prefetch, 4, 4, 4, 3, 2, true, true};
const generic_kernel_spec<__fp16> generic_hgemm_kernel_spec = {&hgemm_8_2_kernel,                 24,  8,  4,  1,  1, false, true};
// The four records per complex type are listed in the order complex_gemm_kernels indexes them:
// code 0 (TN), 1 (CN), 2 (TC), 3 (CC).
const generic_kernel_spec<std::complex<float>> generic_cgemm_TN_kernel_spec = {&cgemm_large_kernel_TN_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<float>> generic_cgemm_CN_kernel_spec = {&cgemm_large_kernel_CN_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<float>> generic_cgemm_TC_kernel_spec = {&cgemm_large_kernel_TC_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<float>> generic_cgemm_CC_kernel_spec = {&cgemm_large_kernel_CC_nmk, 4, 2, 1, 1, 5, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_TN_kernel_spec = {&zgemm_vanilla_big_TN, 4, 4, 1, 1, 1, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_CN_kernel_spec = {&zgemm_vanilla_big_CN, 4, 4, 1, 1, 1, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_TC_kernel_spec = {&zgemm_vanilla_big_TC, 4, 4, 1, 1, 1, false, false};
const generic_kernel_spec<std::complex<double>> generic_zgemm_CC_kernel_spec = {&zgemm_vanilla_big_CC, 4, 4, 1, 1, 1, false, false};

// Fits the 20 by 2 kernel to the nine-argument kernel signature by deriving its two panel strides
// from k; k = 100 passes 2000 and 200.
void dgemm_20x2_vanilla_no_prefetch_A_shim(const double* a, const double* b, double* c, kernel_inttype k,
                                           kernel_inttype m, kernel_inttype n, kernel_inttype ldc,
                                           double alpha, double beta) {
    dgemm_20x2_vanilla_no_prefetch_A(a, b, c, k, m, n, 20 * k, 2 * k, ldc, 0, 0, alpha, beta);
}

// Rows times columns always equals t: the listed counts take fixed factorisations, any other odd t
// is one row (7 gives 1 by 7) and any other even t two rows (12 gives 2 by 6).
std::pair<std::int64_t, std::int64_t> generic_gemm_get_threads(std::int64_t t) {
    switch (t) {
    case 14: return {2, 7};
    case 16: return {2, 8};
    case 28: return {4, 7};
    case 32: return {4, 8};
    case 56: return {7, 8};
    case 64: return {8, 8};
    default: break;
    }
    if (t % 2 != 0) return {1, t};
    return {2, t / 2};
}

namespace {

// Every entry of braxen_blocks is at most 720, so 16 bits hold each value.
struct block_pair {
    std::int16_t l1_cntg, l1_strd;
};

// Depth (l1_cntg) and m block (l1_strd) of the 8 by 6 double kernel on braxen, by band of k
// (closed at the upper bound) and transposition pair.
constexpr std::uint64_t braxen_k_bounds[12] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 4000};
// Thirteen rows for twelve bounds: the last row serves any k above 4000; the column is the value
// of transposition_pair.
constexpr block_pair braxen_blocks[13][4] = {
    {{96, 16}, {192, 32}, {24, 192}, {400, 40}},
    {{64, 96}, {48, 256}, {224, 16}, {224, 40}},
    {{448, 64}, {400, 64}, {704, 48}, {656, 72}},
    {{384, 72}, {224, 64}, {576, 40}, {528, 24}},
    {{208, 48}, {208, 48}, {544, 16}, {624, 16}},
    {{496, 24}, {448, 48}, {640, 16}, {464, 32}},
    {{336, 72}, {464, 24}, {720, 16}, {656, 40}},
    {{240, 56}, {256, 64}, {544, 32}, {640, 24}},
    {{176, 104}, {128, 128}, {672, 24}, {480, 24}},
    {{48, 256}, {64, 112}, {544, 24}, {496, 32}},
    {{96, 144}, {80, 256}, {336, 24}, {416, 24}},
    {{288, 72}, {320, 64}, {672, 16}, {688, 16}},
    {{368, 48}, {416, 40}, {672, 16}, {688, 16}},
};

}  // namespace

// The braxen double table row names this function as its builder, so spec_from_row calls it
// instead of reading the row's other columns.
gemm_tuned_routine_spec<double, braxen_machine_spec>
get_tuned_routine_spec(const gemm_problem_context<double, braxen_machine_spec>& p) {
    const auto grid = generic_gemm_get_threads(small_size_thread_request(p));
    const std::int64_t align = zintu::machine::get_spec().alignment;
    // l2_strd is 600 when B is not transposed and 900 otherwise, on both the narrow and the 8 by 6
    // path.
    const std::int64_t l2_strd = p.transb == ZINTU_NOTRANS ? 600 : 900;
    if (p.n <= 2)
        return make_gemm_spec<double, braxen_machine_spec>(dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec,
                                                           600, 1000, 600, l2_strd, align, grid);
    // The band is the first bound that k does not exceed: k = 250 stops at band 2 (bound 300), k =
    // 300 also gives band 2, and k = 5000 runs past all twelve bounds to band 12.
    int band = 0;
    while (band < 12 && std::uint64_t(p.k) > braxen_k_bounds[band]) ++band;
    const block_pair b = braxen_blocks[band][transposition_pair(p.transa, p.transb)];
    // On this path l2_cntg repeats the band's l1_cntg.
    return make_gemm_spec<double, braxen_machine_spec>(braxen_dgemm_kernel_spec, b.l1_cntg, b.l1_strd,
                                                       b.l1_cntg, l2_strd, align, grid);
}

gemm_tuned_routine_spec<float, tevane_m4_machine_spec>
get_tuned_routine_spec(const gemm_problem_context<float, tevane_m4_machine_spec>& p) {
    using table = tuning_table<problem_type::gemm, tevane_m4_machine_spec>;
    // Gives exactly what tuning<gemm> builds from the same table row (gated grid, no alignment),
    // before any overrides.
    return spec_from_row(std::get<gemm_row<float, tevane_m4_machine_spec>>(table::rows), p);
}

}  // namespace zintu::clag::spec
