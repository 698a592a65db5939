// The small-matrix path of single-precision and single-complex matrix multiplies: products below
// the strategy chain's size cubes are computed on unpacked operands (the chain's gemm_small
// strategy; the routes are in gemm_small_routes.cpp). The single-precision route
// cuts every dimension into whole register blocks and a remainder; the piece made of whole blocks
// runs through register-block kernels found by key in a kernel table, every other piece through
// the unrolled kernel set of its case. The single-complex route computes the largest block of
// whole register tiles with its own kernels and the thin edges with the unrolled set.
//
// All matrices are column-major with leading dimensions in elements; nothing is packed, copied or
// allocated.
#pragma once
#include <complex>
#include <cstdint>

#include "common/blas_internal.h"
#include "targets/targets.h"
#include "small/small_kernels.h"
#include "unrolled/unrolled_kernels.h"
#include "zintu_assert.h"

namespace zintu::gemm {

// Transposition pair of a single-precision case (first letter for A).
enum trans_t : std::int32_t {
    trans_nn = 0,
    trans_nt = 0x90000,
    trans_tn = 0x120000,
    trans_tt = 0x1b0000,
};

// Loop order: which of m, n, k are the loop dimensions dim1, dim2, dim3. The upper half selects
// dim3 (0 k, 1 m, 2 n), bit 0 which of the other two is dim1.
enum l_order_t : std::int32_t {
    order_nmk = 0,        // dim1 n, dim2 m, dim3 k
    order_mnk = 1,        // m, n, k
    order_nkm = 0x10000,  // n, k, m
    order_knm = 0x10001,  // k, n, m
    order_mkn = 0x20000,  // m, k, n
    order_kmn = 0x20001,  // k, m, n
};

// One register-block kernel: computes a fixed-size block of C over a run of length k along dim3.
template <class FloatType>
using kfunc_t = void(kernel_inttype k, const FloatType* A, kernel_inttype lda, const FloatType* B, kernel_inttype ldb,
                     FloatType* C, kernel_inttype ldc, FloatType alpha, FloatType beta);

template <class FloatType>
using unrolled_t = void(kernel_inttype m, kernel_inttype n, kernel_inttype k, FloatType alpha, const FloatType* A,
                        kernel_inttype lda, const FloatType* B, kernel_inttype ldb, FloatType beta, FloatType* C,
                        kernel_inttype ldc);

template <class FloatType>
struct gemm_small_options;

template <class FloatType>
void gemm_small_driver(int transA, int transB, kernel_inttype m, kernel_inttype n, kernel_inttype k, FloatType alpha,
                       const FloatType* A, kernel_inttype lda, const FloatType* B, kernel_inttype ldb, FloatType beta,
                       FloatType* C, kernel_inttype ldc, const gemm_small_options<FloatType>& options);

// One transposition case of the single-precision route.
template <class FloatType>
struct gemm_small_options {
    using offset_fn = kernel_inttype(l_order_t order, kernel_inttype ld, kernel_inttype x, kernel_inttype y,
                                     kernel_inttype z);
    offset_fn* a_offset;  // offset of A's element at loop position (x, y, z)
    offset_fn* b_offset;
    trans_t trans;
    l_order_t order;
    unrolled_t<FloatType>* unrolled;  // pieces that are not whole register blocks
    decltype(&gemm_small_driver<FloatType>) driver;
    kernel_inttype rblock_m, rblock_n, rblock_k;
    kernel_inttype (*get_c2_block)();
    kernel_inttype (*get_c3_block)();
    kernel_inttype (*get_m_tile)(kernel_inttype, kernel_inttype);
    kernel_inttype (*get_n_tile)(kernel_inttype, kernel_inttype);
    kernel_inttype (*get_k_tile)(kernel_inttype, kernel_inttype);
    int (*get_num_threads)(kernel_inttype m, kernel_inttype n, kernel_inttype k);
};

// The key of a kernel: case, dim3 choice, block shape and the value classes of alpha (1 or not)
// and beta (0, 1 or other). Different kernels never share a key; every key of a real query is
// non-zero.
template <class FloatType>
constexpr int get_kernel_key(trans_t trans, l_order_t order, std::uint64_t rblock_m, std::uint64_t rblock_n,
                             std::uint64_t rblock_k, FloatType alpha, FloatType beta) {
    ZINTU_ASSERT(rblock_m <= 32 && rblock_n <= 32 && rblock_k <= 32);
    const bool alpha_one = alpha == FloatType(1);
    const std::uint32_t ab = beta == FloatType(0)   ? (alpha_one ? 0x18000u : 0x60000u)
                             : beta == FloatType(1) ? (alpha_one ? 0x30000u : 0x78000u)
                                                    : (alpha_one ? 0x48000u : 0u);
    const std::uint32_t key = std::uint32_t(trans) + ab + std::uint32_t(std::int32_t(order) >> 1) +
                              (std::uint32_t(rblock_m - 1) << 10) + (std::uint32_t(rblock_n - 1) << 5) +
                              std::uint32_t(rblock_k);
    return int(key);
}

// A fixed table of 100 rows {key, kernel}; rows that nothing fills hold {0, null}.
template <class FloatType>
struct simple_map {
    struct row {
        int key;
        kfunc_t<FloatType>* kernel;
    };
    row rows[100];

    // The kernel of the first row with this key; a key without a row is a fatal assertion.
    kfunc_t<FloatType>* operator[](int key) const {
        for (const row& r : rows)
            if (r.key == key) return r.kernel;
        ZINTU_ASSERT(0);
    }
};

// The tables of the generic and braxen routes (identical contents), complete from the first
// instruction of the process on.
extern const simple_map<float> kernel_table_generic_s;
extern const simple_map<float> kernel_table_braxen_s;

// Offset from C of the C element at loop position (x, y, z); 0 for an unknown order.
kernel_inttype get_Cij(l_order_t order, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z);

// The four operand offset functions of the single-precision cases.
kernel_inttype offset_notrans_a(l_order_t, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z);
kernel_inttype offset_trans_a(l_order_t, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z);
kernel_inttype offset_notrans_b(l_order_t, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z);
kernel_inttype offset_trans_b(l_order_t, kernel_inttype ld, kernel_inttype x, kernel_inttype y, kernel_inttype z);

// The register-block loop over a piece whose sizes are whole register blocks.
template <class FloatType>
void gemm_small(kernel_inttype m, kernel_inttype n, kernel_inttype k, FloatType alpha, const FloatType* A,
                kernel_inttype lda, const FloatType* B, kernel_inttype ldb, FloatType* C, kernel_inttype ldc,
                FloatType beta, const gemm_small_options<FloatType>& options);

// The kernel of a case, order, register block and scalars, through the getter bound at start-up.
template <class FloatType>
kfunc_t<FloatType>* get_kernel(trans_t trans, l_order_t order, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                               FloatType alpha, FloatType beta);
template <class FloatType>
kfunc_t<FloatType>* get_kernel_generic(trans_t trans, l_order_t order, kernel_inttype m, kernel_inttype n,
                                       kernel_inttype k, FloatType alpha, FloatType beta);
template <class FloatType>
kfunc_t<FloatType>* get_kernel_braxen(trans_t trans, l_order_t order, kernel_inttype m, kernel_inttype n,
                                      kernel_inttype k, FloatType alpha, FloatType beta);

// Hidden explicitly: these explicit specializations would otherwise be exported from the shared library.
#define ZINTU_SMALL_KERNEL_GETTER(getter)                                                             \
    template <>                                                                                       \
    __attribute__((visibility("hidden"))) kfunc_t<float>* getter<float>(trans_t trans, l_order_t order, kernel_inttype m, kernel_inttype n, \
                                  kernel_inttype k, float alpha, float beta);
ZINTU_SMALL_KERNEL_GETTER(get_kernel)
ZINTU_SMALL_KERNEL_GETTER(get_kernel_generic)
ZINTU_SMALL_KERNEL_GETTER(get_kernel_braxen)
#undef ZINTU_SMALL_KERNEL_GETTER

// The single-precision routes, sgemm_small_generic_aarch64 (every target but braxen) and
// sgemm_small_braxen, are declared with the target tables' records (targets/records.h); braxen's
// NN driver with braxen's table (targets/braxen/sgemm_small_braxen.h).

// The single-complex route of every target.
void cgemm_small_vanilla(zintu_trans transa, zintu_trans transb, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                         std::complex<float> alpha, const std::complex<float>* A, kernel_inttype lda,
                         const std::complex<float>* B, kernel_inttype ldb, std::complex<float> beta,
                         std::complex<float>* C, kernel_inttype ldc);

// Thread getters of the routes (the library is single-threaded: 1).
int get_num_threads_generic(kernel_inttype m, kernel_inttype n, kernel_inttype k);
int get_num_threads_braxen(kernel_inttype m, kernel_inttype n, kernel_inttype k);

// Cache-block getters and their overrides (0: the built-in value).
extern std::int64_t sgemm_c2_block_generic;
extern std::int64_t sgemm_c3_block_generic;
void sgemm_set_c2_block_generic(kernel_inttype value);
void sgemm_set_c3_block_generic(kernel_inttype value);
#define ZINTU_SMALL_BLOCK_GETTERS(target)                                        \
    kernel_inttype sgemm_get_c2_block_nn_##target();                             \
    kernel_inttype sgemm_get_c3_block_nn_##target();                             \
    kernel_inttype sgemm_get_c2_block_nt_##target();                             \
    kernel_inttype sgemm_get_c3_block_nt_##target();                             \
    kernel_inttype sgemm_get_c2_block_tn_##target();                             \
    kernel_inttype sgemm_get_c3_block_tn_##target();                             \
    kernel_inttype sgemm_get_c2_block_tt_##target();                             \
    kernel_inttype sgemm_get_c3_block_tt_##target();                             \
    kernel_inttype sgemm_get_m_tile_tt_##target(kernel_inttype, kernel_inttype); \
    kernel_inttype sgemm_get_n_tile_tt_##target(kernel_inttype, kernel_inttype); \
    kernel_inttype sgemm_get_k_tile_tt_##target(kernel_inttype, kernel_inttype);
ZINTU_SMALL_BLOCK_GETTERS(generic)
ZINTU_SMALL_BLOCK_GETTERS(braxen)
#undef ZINTU_SMALL_BLOCK_GETTERS

// The braxen tuning variables and setters.
extern std::int64_t sgemm_m_tile_braxen, sgemm_n_tile_braxen, sgemm_k_tile_braxen;
extern std::int64_t sgemm_c2_block_braxen, sgemm_c3_block_braxen;
void sgemm_set_m_tile_braxen(long value);
void sgemm_set_n_tile_braxen(long value);
void sgemm_set_k_tile_braxen(long value);
void sgemm_set_c2_block_braxen(long value);
void sgemm_set_c3_block_braxen(long value);

}  // namespace zintu::gemm
