// The single-complex small route of every target: the largest block of whole register tiles goes
// to the case's kernel, the bottom rows, right columns and corner to the case's unrolled kernel.
#include "level3/small/gemm_small.h"

namespace zintu::gemm {

namespace {

using cf = std::complex<float>;
using kernel_fn = void(kernel_inttype, kernel_inttype, kernel_inttype, cf, const cf*, kernel_inttype, const cf*,
                       kernel_inttype, cf, cf*, kernel_inttype);
using unrolled_fn = void(kernel_inttype, kernel_inttype, kernel_inttype, cf, const cf*, std::uint64_t, const cf*,
                         std::uint64_t, cf, cf*, std::uint64_t);

// One transposition pair's kernels: kernel takes only blocks whose rows come in fours and whose
// columns come in column_granule steps, while unrolled takes any shape.
struct complex_case {
    kernel_fn* kernel;
    unrolled_fn* unrolled;
    kernel_inttype column_granule;
};

// Indexed by 3 * (transa - 1) + (transb - 1).
constexpr complex_case complex_cases[9] = {
    {cgemm_small_kernel_NN_nmk, cgemm_unrolled_NN, 2}, {cgemm_small_kernel_NT_nmk, cgemm_unrolled_NT, 2},
    {cgemm_small_kernel_NC_nmk, cgemm_unrolled_NC, 2}, {cgemm_small_kernel_TN_nmk, cgemm_unrolled_TN, 2},
    {cgemm_small_kernel_TT_mnk, cgemm_unrolled_TT, 4}, {cgemm_small_kernel_TC_mnk, cgemm_unrolled_TC, 4},
    {cgemm_small_kernel_CN_nmk, cgemm_unrolled_CN, 2}, {cgemm_small_kernel_CT_mnk, cgemm_unrolled_CT, 4},
    {cgemm_small_kernel_CC_mnk, cgemm_unrolled_CC, 4},
};

bool valid_code(zintu_trans t) { return t == ZINTU_NOTRANS || t == ZINTU_TRANS_T || t == ZINTU_TRANS_C; }

}  // namespace

void cgemm_small_vanilla(zintu_trans transa, zintu_trans transb, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                         cf alpha, const cf* A, kernel_inttype lda, const cf* B, kernel_inttype ldb, cf beta, cf* C,
                         kernel_inttype ldc) {
    ZINTU_ASSERT(valid_code(transa) && valid_code(transb));
    const complex_case& cs = complex_cases[3 * (transa - 1) + (transb - 1)];
    // m is cut down to whole groups of 4, e.g. m = 10 gives 8; for m < 4 the cut would be 0, so mm
    // = m and the whole height is one piece.
    const kernel_inttype mm = m - m % 4 != 0 ? m - m % 4 : m;
    const kernel_inttype g = cs.column_granule;
    // n gets the same cut by the case's granule: n = 5 with g = 4 gives 4, and n = 3 keeps 3.
    const kernel_inttype nn = n - n % g != 0 ? n - n % g : n;

    // This is false only when m or n was shorter than its tile and kept its full size, so such a
    // product goes entirely to the unrolled kernel.
    if (mm % 4 == 0 && nn % g == 0)
        cs.kernel(mm, nn, k, alpha, A, lda, B, ldb, beta, C, ldc);
    else
        cs.unrolled(mm, nn, k, alpha, A, lda, B, ldb, beta, C, ldc);

    // Untransposed, A is m by k, so row mm starts mm elements down; transposed or conjugated, A is
    // stored k by m, and row mm of op(A) is stored column mm.
    const cf* a_rest = A + (transa == ZINTU_NOTRANS ? mm : mm * lda);
    // Untransposed, B is k by n and column nn starts nn columns in; otherwise it is stored row nn.
    const cf* b_rest = B + (transb == ZINTU_NOTRANS ? nn * ldb : nn);
    // The remainder pieces cover disjoint parts of C, so each element is scaled by beta once; this
    // one covers the bottom rows.
    if (mm < m) cs.unrolled(m - mm, nn, k, alpha, a_rest, lda, B, ldb, beta, C + mm, ldc);
    if (nn < n) cs.unrolled(mm, n - nn, k, alpha, A, lda, b_rest, ldb, beta, C + nn * ldc, ldc);
    // The bottom-right corner needs both remainders.
    if (mm < m && nn < n) cs.unrolled(m - mm, n - nn, k, alpha, a_rest, lda, b_rest, ldb, beta, C + mm + nn * ldc, ldc);
}

}  // namespace zintu::gemm
