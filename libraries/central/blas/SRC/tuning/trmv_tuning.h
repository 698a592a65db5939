// TRMV's tuning getters: a thread count for a product of order n under a maximum, and two
// problem-size thresholds, per element type; each public getter jumps through a pointer bound at
// start-up (unit trmv_spec_chooser) to the instance of the decided target.
#pragma once
#include <cstdint>

#include "zintu/api.h"

namespace zintu {

template <class T> ZINTU_API std::int64_t get_trmv_num_threads(std::int64_t n, std::int64_t max_threads);
template <class T> ZINTU_API std::int64_t get_trmv_small_problem_size();
template <class T> ZINTU_API std::int64_t get_trmv_simple_reduction_problem_size();

template <class T> ZINTU_API std::int64_t get_trmv_num_threads_generic(std::int64_t n, std::int64_t max_threads);
template <class T> ZINTU_API std::int64_t get_trmv_num_threads_tevane_m4(std::int64_t n, std::int64_t max_threads);
template <class T> ZINTU_API std::int64_t get_trmv_num_threads_braxen(std::int64_t n, std::int64_t max_threads);
template <class T> ZINTU_API std::int64_t get_trmv_small_problem_size_generic();
template <class T> ZINTU_API std::int64_t get_trmv_small_problem_size_tevane_m4();
template <class T> ZINTU_API std::int64_t get_trmv_small_problem_size_braxen();
template <class T> ZINTU_API std::int64_t get_trmv_simple_reduction_problem_size_generic();
template <class T> ZINTU_API std::int64_t get_trmv_simple_reduction_problem_size_tevane_m4();
template <class T> ZINTU_API std::int64_t get_trmv_simple_reduction_problem_size_braxen();

}  // namespace zintu
