// The single-precision small routes the library has, made alike (gemm_small_route.h), each with its
// override variables, setters, cache blocks and kernel table:
// - sgemm_small_generic_aarch64, the route of every target but braxen: the four cases run through
//   the small-GEMM framework with the generic table's tiles;
// - sgemm_small_braxen, braxen's: NN products go to the NN driver its table names
//   (targets/braxen/sgemm_small_braxen.cpp), NT, TN and TT run through the framework as on the
//   generic route, with the braxen variables and kernel table.
#include "level3/small/gemm_small.h"
#include "level3/small/gemm_small_route.h"
#include "zintu/small_gemm.h"

namespace zintu::gemm {

// ---- The generic route ----------------------------------------------------------------------

std::int64_t sgemm_c2_block_generic = 0;
std::int64_t sgemm_c3_block_generic = 0;
namespace {
std::int64_t sgemm_m_tile_generic = 0;
std::int64_t sgemm_n_tile_generic = 0;
std::int64_t sgemm_k_tile_generic = 0;
}  // namespace

void sgemm_set_c2_block_generic(kernel_inttype value) { sgemm_c2_block_generic = value; }
void sgemm_set_c3_block_generic(kernel_inttype value) { sgemm_c3_block_generic = value; }

ZINTU_SMALL_ROUTE(generic, sgemm_small_generic_aarch64, clag::spec::generic_aarch64_machine_spec, sgemm_m_tile_generic,
                  sgemm_n_tile_generic, sgemm_k_tile_generic, sgemm_c2_block_generic, sgemm_c3_block_generic)

// ---- The braxen route -----------------------------------------------------------------------

std::int64_t sgemm_m_tile_braxen = 0, sgemm_n_tile_braxen = 0, sgemm_k_tile_braxen = 0;
std::int64_t sgemm_c2_block_braxen = 0, sgemm_c3_block_braxen = 0;

void sgemm_set_m_tile_braxen(long value) { sgemm_m_tile_braxen = value; }
void sgemm_set_n_tile_braxen(long value) { sgemm_n_tile_braxen = value; }
void sgemm_set_k_tile_braxen(long value) { sgemm_k_tile_braxen = value; }
void sgemm_set_c2_block_braxen(long value) { sgemm_c2_block_braxen = value; }
void sgemm_set_c3_block_braxen(long value) { sgemm_c3_block_braxen = value; }

ZINTU_SMALL_ROUTE(braxen, sgemm_small_braxen, clag::spec::braxen_machine_spec, sgemm_m_tile_braxen, sgemm_n_tile_braxen,
                  sgemm_k_tile_braxen, sgemm_c2_block_braxen, sgemm_c3_block_braxen)

}  // namespace zintu::gemm

// The exported setters: the generic tiles are stored here, every other value through its route's
// setter.
extern "C" {
void zintu_sgemm_set_m_tile_generic(long value) noexcept { zintu::gemm::sgemm_m_tile_generic = value; }
void zintu_sgemm_set_n_tile_generic(long value) noexcept { zintu::gemm::sgemm_n_tile_generic = value; }
void zintu_sgemm_set_k_tile_generic(long value) noexcept { zintu::gemm::sgemm_k_tile_generic = value; }
void zintu_sgemm_set_c2_block_generic(long value) noexcept { zintu::gemm::sgemm_set_c2_block_generic(value); }
void zintu_sgemm_set_c3_block_generic(long value) noexcept { zintu::gemm::sgemm_set_c3_block_generic(value); }
void zintu_sgemm_set_m_tile_braxen(long value) noexcept { zintu::gemm::sgemm_set_m_tile_braxen(value); }
void zintu_sgemm_set_n_tile_braxen(long value) noexcept { zintu::gemm::sgemm_set_n_tile_braxen(value); }
void zintu_sgemm_set_k_tile_braxen(long value) noexcept { zintu::gemm::sgemm_set_k_tile_braxen(value); }
void zintu_sgemm_set_c2_block_braxen(long value) noexcept { zintu::gemm::sgemm_set_c2_block_braxen(value); }
void zintu_sgemm_set_c3_block_braxen(long value) noexcept { zintu::gemm::sgemm_set_c3_block_braxen(value); }
}
