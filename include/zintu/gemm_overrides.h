// Block-size overrides of the matrix-multiply drivers, per kernel element type T (__fp16, float,
// double, std::complex<float>, std::complex<double>). Until a setter has been called the tuned
// values stay untouched. A set override replaces the tuned value in every spec built afterwards:
//   l1_cntg  depth of packed A and B blocks          l1_strd  m extent of a packed A block
//   l2_cntg  carried, read by no driver              l2_strd  n extent of a packed B block
//   a/b/c_block_align  byte alignments of the large driver's areas (0 or 1: none)
// Sizes must be positive: a size setter given 0 or a negative value ignores the call, and an
// alignment setter given a negative value ignores it. An empty optional clears a size override.
// The store is plain process-wide data: set overrides before matrix multiplies start.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <optional>

#include "zintu/api.h"

namespace zintu::clag {

template <class T> ZINTU_API void set_l1_cntg_override(std::optional<long> value);
template <class T> ZINTU_API void set_l1_strd_override(std::optional<long> value);
template <class T> ZINTU_API void set_l2_cntg_override(std::optional<long> value);
template <class T> ZINTU_API void set_l2_strd_override(std::optional<long> value);
template <class T> ZINTU_API void set_a_block_align_override(long value);
template <class T> ZINTU_API void set_b_block_align_override(long value);
template <class T> ZINTU_API void set_c_block_align_override(long value);

template <class T> ZINTU_API std::optional<long> get_l1_cntg_override();
template <class T> ZINTU_API std::optional<long> get_l1_strd_override();
template <class T> ZINTU_API std::optional<long> get_l2_cntg_override();
template <class T> ZINTU_API std::optional<long> get_l2_strd_override();
template <class T> ZINTU_API std::optional<long> get_a_block_align_override();
template <class T> ZINTU_API std::optional<long> get_b_block_align_override();
template <class T> ZINTU_API std::optional<long> get_c_block_align_override();

// True once any setter has been called.
ZINTU_API bool use_overrides();

}  // namespace zintu::clag

#endif
