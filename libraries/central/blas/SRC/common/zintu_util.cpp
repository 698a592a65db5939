// Small exported helpers of zintu/config.h: zintu_max and zintu_min (also used by the
// half-precision reference GEMM and the TRMV tuning), and the zintu_omp_* queries, which answer as
// outside a parallel region in this single-threaded build.
#include "zintu/config.h"

extern "C" {
std::int64_t zintu_max(std::int64_t a, std::int64_t b) { return a >= b ? a : b; }
std::int64_t zintu_min(std::int64_t a, std::int64_t b) { return b <= a ? b : a; }
// This build runs no threads of its own: every query answers as outside a parallel region.
std::int32_t zintu_omp_get_num_threads() { return 1; }
std::int32_t zintu_omp_get_max_threads() { return 1; }
std::int32_t zintu_omp_get_thread_num() { return 0; }
std::int32_t zintu_omp_in_parallel() { return 0; }
std::int32_t zintu_omp_get_nested() { return 0; }
}
