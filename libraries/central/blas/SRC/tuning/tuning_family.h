// The tuning family: every target's table (targets/targets.h), the table a machine spec without one
// of its own reads (a test's: the generic one), and the values that are the same on every target
// because they belong to an algorithm. The level-1, level-2 and level-3 routines, their per-target
// getters (trmv_tuning, sym_tuning, system_spec_chooser, machine_spec_chooser) and the tuned-spec
// builders of level3/frame/gemm_tuning.h read their values here.
#pragma once
#include <cstdint>

#include "targets/targets.h"
#include "zintu/machine.h"

namespace zintu::clag::spec {

// A machine spec without a table of its own reads the generic target's.
template <class MS>
struct tuning_table : tuning_table<generic_aarch64_machine_spec> {};

// ---- Values the same on every target ----------------------------------------------------------

// The small-size rule of a matrix multiply's thread request: one thread for m*n*k up to
// tiny_product, or up to small_product when no dimension exceeds small_edge.
inline constexpr std::int64_t tiny_product = 512;
inline constexpr std::int64_t small_edge = 127;
inline constexpr std::int64_t small_product = 2047;

// The single-pack basic driver takes a product whose two operands fill at most this many bytes.
inline constexpr std::uint64_t basic_operand_bytes = 32767;

// Rows of TRMV's panels; rows and resident byte budget of SYMV's and HEMV's panels.
inline constexpr kernel_inttype trmv_panel_height = 500;
inline constexpr std::int64_t symv_panel_height = 100;
inline constexpr std::int64_t symv_resident_budget = 102400;
inline constexpr std::int64_t hemv_panel_height = 50;
inline constexpr std::int64_t hemv_resident_budget = 204800;

// Columns per block of the column-blocked level-2 updates (SYR2, HER, HER2, and GER where its
// target fixes none): 0.9 of the level-1 data cache in elements of T, read on every call.
template <class T>
kernel_inttype l1_block_columns() {
    return static_cast<kernel_inttype>(0.9 * static_cast<double>(zintu_get_system_l1_max_elements<T>()));
}

// ---- Readers of the per-target values ----------------------------------------------------------

// GER's columns per block on target MS.
template <class T, class MS>
kernel_inttype ger_columns() {
    constexpr const auto& fixed = tuning_table<MS>::ger_columns;
    if constexpr (fixed.has_value()) return fixed->template of<T>();
    else return l1_block_columns<T>();
}

// Whether the single-precision or single-complex small path takes a product of target MS.
template <class T, class MS>
bool small_path_admits(std::int64_t product, int pair) {
    if constexpr (std::is_same_v<T, float>) return tuning_table<MS>::sgemm_small_cubes.admits(product, pair);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return tuning_table<MS>::cgemm_small_cubes.admits(product, pair);
    else return false;
}

}  // namespace zintu::clag::spec
