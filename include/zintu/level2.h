// Tuning getters of the triangular matrix-vector routine TRMV: per element type, the thread count
// for a problem of order n under a maximum (max_threads) and two problem-size thresholds.
//
// A public getter jumps through a pointer bound at start-up to the instance of the decided target
// (the suffixes _generic, _tevane_m4, _braxen); every getter has those three instances, with the
// same signature. Sizes and thread counts are signed 64-bit.
#pragma once
#include <cstdint>

#include "zintu/api.h"

// TRMV, for float, double, std::complex<float> and std::complex<double>.
namespace zintu {

#define ZINTU_TRMV_TUNING_GETTERS(sfx)                                                          \
    template <class T>                                                                          \
    ZINTU_API std::int64_t get_trmv_num_threads##sfx(std::int64_t n, std::int64_t max_threads); \
    template <class T>                                                                          \
    ZINTU_API std::int64_t get_trmv_small_problem_size##sfx();                                  \
    template <class T>                                                                          \
    ZINTU_API std::int64_t get_trmv_simple_reduction_problem_size##sfx();

ZINTU_TRMV_TUNING_GETTERS()
ZINTU_TRMV_TUNING_GETTERS(_generic)
ZINTU_TRMV_TUNING_GETTERS(_tevane_m4)
ZINTU_TRMV_TUNING_GETTERS(_braxen)
#undef ZINTU_TRMV_TUNING_GETTERS

}  // namespace zintu
