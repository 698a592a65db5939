/* Tuning setters of the single-precision small-matrix path. Each stores its value in one override
   (0 restores the built-in value): the m-, n- and k-tile factors and the c2 and c3 cache blocks,
   one set for the generic route and one for the braxen route. A cache block that is not a whole
   number of register blocks is reduced (or raised) to one. */
#ifndef ZINTU_SMALL_GEMM_H
#define ZINTU_SMALL_GEMM_H

#include "zintu/api.h"

ZINTU_EXTERN_C_BEGIN

ZINTU_API void zintu_sgemm_set_m_tile_generic(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_n_tile_generic(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_k_tile_generic(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_c2_block_generic(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_c3_block_generic(long value) ZINTU_NOEXCEPT;

ZINTU_API void zintu_sgemm_set_m_tile_braxen(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_n_tile_braxen(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_k_tile_braxen(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_c2_block_braxen(long value) ZINTU_NOEXCEPT;
ZINTU_API void zintu_sgemm_set_c3_block_braxen(long value) ZINTU_NOEXCEPT;

ZINTU_EXTERN_C_END

#endif
