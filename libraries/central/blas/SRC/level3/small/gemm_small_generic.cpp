// The single-precision small route of every target but braxen: the four cases run through the
// small-GEMM framework with the generic cache blocks (the generic table's tiles) and the generic
// kernel table; its override variables and setters.
#include "level3/small/gemm_small.h"
#include "level3/small/gemm_small_route.h"
#include "zintu/small_gemm.h"

namespace zintu::gemm {

std::int64_t sgemm_c2_block_generic = 0;
std::int64_t sgemm_c3_block_generic = 0;
namespace {
std::int64_t sgemm_m_tile_generic = 0;
std::int64_t sgemm_n_tile_generic = 0;
std::int64_t sgemm_k_tile_generic = 0;
}  // namespace

ZINTU_SMALL_ROUTE(generic, clag::spec::generic_aarch64_machine_spec, sgemm_m_tile_generic, sgemm_n_tile_generic,
                  sgemm_k_tile_generic, sgemm_c2_block_generic, sgemm_c3_block_generic)

void sgemm_set_c2_block_generic(kernel_inttype value) { sgemm_c2_block_generic = value; }
void sgemm_set_c3_block_generic(kernel_inttype value) { sgemm_c3_block_generic = value; }

void sgemm_small_generic_aarch64(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n,
                                 kernel_inttype k, float alpha, const float* A, kernel_inttype lda, const float* B,
                                 kernel_inttype ldb, float beta, float* C, kernel_inttype ldc) {
    gemm_small_driver<float>(transA, transB, m, n, k, alpha, A, lda, B, ldb, beta, C, ldc,
                             sgemm_small_options_generic[clag::spec::transposition_pair(transA, transB)]);
}

}  // namespace zintu::gemm

extern "C" {
void zintu_sgemm_set_m_tile_generic(long value) noexcept { zintu::gemm::sgemm_m_tile_generic = value; }
void zintu_sgemm_set_n_tile_generic(long value) noexcept { zintu::gemm::sgemm_n_tile_generic = value; }
void zintu_sgemm_set_k_tile_generic(long value) noexcept { zintu::gemm::sgemm_k_tile_generic = value; }
void zintu_sgemm_set_c2_block_generic(long value) noexcept { zintu::gemm::sgemm_set_c2_block_generic(value); }
void zintu_sgemm_set_c3_block_generic(long value) noexcept { zintu::gemm::sgemm_set_c3_block_generic(value); }
}
