// What makes a single-precision small route (the generic one and braxen's, gemm_small_routes.cpp):
// the tile and block getters over the route's override variables and the built-in tiles of its
// target's table (tuning family), the options records of the four cases, the kernel table, the
// exported setters of the overrides, and the route itself: the NN driver of the table where it
// names one, the framework for every other case.
#pragma once
#include "level3/frame/clag_spec.h"
#include "level3/small/gemm_small.h"
#include "tuning/tuning_family.h"

namespace zintu::gemm::detail {

// An override of 0 means the built-in value.
inline kernel_inttype block_or(std::int64_t override_value, kernel_inttype built_in) {
    return override_value != 0 ? override_value : built_in;
}
inline kernel_inttype tile_of(kernel_inttype d, std::int64_t override_value, kernel_inttype factor) {
    return d * (override_value != 0 ? override_value : factor);
}

struct case_shape {
    trans_t trans;
    l_order_t order;
    gemm_small_options<float>::offset_fn *a_offset, *b_offset;
    unrolled_t<float>* unrolled;
    kernel_inttype rblock_m, rblock_n, rblock_k;
    kfunc_t<float>*kernel_beta1, *kernel_beta0, *kernel_general;
};
inline constexpr case_shape sgemm_small_cases[4] = {
    {trans_nn, order_nmk, offset_notrans_a, offset_notrans_b, sgemm_unrolled_NN, 12, 4, 8,
     sgemm_alt_kernel_NN_n4m12k8_bet1, sgemm_alt_kernel_NN_n4m12k8_bet0, sgemm_alt_kernel_NN_n4m12k8},
    {trans_nt, order_nmk, offset_notrans_a, offset_trans_b, sgemm_unrolled_NT, 12, 4, 8,
     sgemm_alt_kernel_NT_n4m12k8_bet1, sgemm_alt_kernel_NT_n4m12k8_bet0, sgemm_alt_kernel_NT_n4m12k8},
    {trans_tn, order_nmk, offset_trans_a, offset_notrans_b, sgemm_unrolled_TN, 5, 3, 8, sgemm_alt_kernel_TN_n3m5k8_bet1,
     sgemm_alt_kernel_TN_n3m5k8_bet0, sgemm_alt_kernel_TN_n3m5k8},
    {trans_tt, order_mnk, offset_trans_a, offset_trans_b, sgemm_unrolled_TT, 4, 12, 8, sgemm_alt_kernel_TT_m4n12k8_bet1,
     sgemm_alt_kernel_TT_m4n12k8_bet0, sgemm_alt_kernel_TT_m4n12k8},
};

// Rows 0..23: six per case, for (alpha, beta) = (1, 1), (2, 1), (1, 0), (2, 0), (1, 2), (2, 2).
// Keys and kernels are constant data, so a lookup works before any initialiser has run.
constexpr simple_map<float> make_sgemm_kernel_table() {
    simple_map<float> table{};
    constexpr double alphas[6] = {1, 2, 1, 2, 1, 2};
    constexpr double betas[6] = {1, 1, 0, 0, 2, 2};
    int row = 0;
    for (const case_shape& c : sgemm_small_cases) {
        kfunc_t<float>* const by_beta[3] = {c.kernel_beta1, c.kernel_beta0, c.kernel_general};
        for (int r = 0; r < 6; ++r, ++row)
            table.rows[row] = {
                get_kernel_key<double>(c.trans, c.order, c.rblock_m, c.rblock_n, c.rblock_k, alphas[r], betas[r]),
                by_beta[r / 2]};
    }
    return table;
}

// The options record of case `index` for a target's getters.
constexpr gemm_small_options<float> case_options(int index, kernel_inttype (*c2)(), kernel_inttype (*c3)(),
                                                 kernel_inttype (*m_tile)(kernel_inttype, kernel_inttype),
                                                 kernel_inttype (*n_tile)(kernel_inttype, kernel_inttype),
                                                 kernel_inttype (*k_tile)(kernel_inttype, kernel_inttype),
                                                 int (*threads)(kernel_inttype, kernel_inttype, kernel_inttype)) {
    const case_shape& c = sgemm_small_cases[index];
    return {c.a_offset, c.b_offset, c.trans,    c.order, c.unrolled, &gemm_small_driver<float>,
            c.rblock_m, c.rblock_n, c.rblock_k, c2,      c3,         m_tile,
            n_tile,     k_tile,     threads};
}

}  // namespace zintu::gemm::detail

// The getters of one case of a target, over the target's override variables and the built-in
// tiles of its table (machine spec MS).
#define ZINTU_SMALL_CASE_GETTERS(cs, index, target, MS, m_var, n_var, k_var, c2_var, c3_var)             \
    kernel_inttype sgemm_get_c2_block_##cs##_##target() {                                                \
        return detail::block_or(c2_var, clag::spec::tuning_table<MS>::sgemm_small_tiles[index].c2);      \
    }                                                                                                    \
    kernel_inttype sgemm_get_c3_block_##cs##_##target() {                                                \
        return detail::block_or(c3_var, clag::spec::tuning_table<MS>::sgemm_small_tiles[index].c3);      \
    }                                                                                                    \
    kernel_inttype sgemm_get_m_tile_##cs##_##target(kernel_inttype d, kernel_inttype) {                  \
        return detail::tile_of(d, m_var, clag::spec::tuning_table<MS>::sgemm_small_tiles[index].m_tile); \
    }                                                                                                    \
    kernel_inttype sgemm_get_n_tile_##cs##_##target(kernel_inttype d, kernel_inttype) {                  \
        return detail::tile_of(d, n_var, clag::spec::tuning_table<MS>::sgemm_small_tiles[index].n_tile); \
    }                                                                                                    \
    kernel_inttype sgemm_get_k_tile_##cs##_##target(kernel_inttype d, kernel_inttype) {                  \
        return detail::tile_of(d, k_var, clag::spec::tuning_table<MS>::sgemm_small_tiles[index].k_tile); \
    }

// The route `route` of target MS under the name `target` (in namespace zintu::gemm): the getters of
// all four cases, the options records sgemm_small_options_<target>[4], the thread getter, the
// kernel table and its getter, and the route. The route takes the target's own NN routine where its
// tuning table names one; the test is a plain if, folded all the same: under -fsanitize=undefined
// gcc does not take a function's address as non-null in a constant expression.
#define ZINTU_SMALL_ROUTE(target, route, MS, m_var, n_var, k_var, c2_var, c3_var)                                      \
    ZINTU_SMALL_CASE_GETTERS(nn, 0, target, MS, m_var, n_var, k_var, c2_var, c3_var)                                   \
    ZINTU_SMALL_CASE_GETTERS(nt, 1, target, MS, m_var, n_var, k_var, c2_var, c3_var)                                   \
    ZINTU_SMALL_CASE_GETTERS(tn, 2, target, MS, m_var, n_var, k_var, c2_var, c3_var)                                   \
    ZINTU_SMALL_CASE_GETTERS(tt, 3, target, MS, m_var, n_var, k_var, c2_var, c3_var)                                   \
    int get_num_threads_##target(kernel_inttype, kernel_inttype, kernel_inttype) { return 1; }                         \
    constexpr gemm_small_options<float> sgemm_small_options_##target[4] = {                                            \
        detail::case_options(0, sgemm_get_c2_block_nn_##target, sgemm_get_c3_block_nn_##target,                        \
                             sgemm_get_m_tile_nn_##target, sgemm_get_n_tile_nn_##target, sgemm_get_k_tile_nn_##target, \
                             get_num_threads_##target),                                                                \
        detail::case_options(1, sgemm_get_c2_block_nt_##target, sgemm_get_c3_block_nt_##target,                        \
                             sgemm_get_m_tile_nt_##target, sgemm_get_n_tile_nt_##target, sgemm_get_k_tile_nt_##target, \
                             get_num_threads_##target),                                                                \
        detail::case_options(2, sgemm_get_c2_block_tn_##target, sgemm_get_c3_block_tn_##target,                        \
                             sgemm_get_m_tile_tn_##target, sgemm_get_n_tile_tn_##target, sgemm_get_k_tile_tn_##target, \
                             get_num_threads_##target),                                                                \
        detail::case_options(3, sgemm_get_c2_block_tt_##target, sgemm_get_c3_block_tt_##target,                        \
                             sgemm_get_m_tile_tt_##target, sgemm_get_n_tile_tt_##target, sgemm_get_k_tile_tt_##target, \
                             get_num_threads_##target),                                                                \
    };                                                                                                                 \
    constinit const simple_map<float> kernel_table_##target##_s = detail::make_sgemm_kernel_table();                   \
    template <>                                                                                                        \
    kfunc_t<float>* get_kernel_##target<float>(trans_t trans, l_order_t order, kernel_inttype m, kernel_inttype n,     \
                                               kernel_inttype k, float alpha, float beta) {                            \
        return kernel_table_##target##_s[get_kernel_key<float>(trans, order, m, n, k, alpha, beta)];                   \
    }                                                                                                                  \
    void route(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n, kernel_inttype k,           \
               float alpha, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float beta,        \
               float* C, kernel_inttype ldc) {                                                                         \
        const int index = clag::spec::transposition_pair(transA, transB);                                              \
        if (constexpr auto nn = clag::spec::tuning_table<MS>::sgemm_small_nn; nn != nullptr)                           \
            if (index == 0) return nn(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc);                   \
        gemm_small_driver<float>(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc,                         \
                                 sgemm_small_options_##target[index]);                                                 \
    }
