// The level-3 problem description and the records that steer a packed matrix multiply: the
// compile-time routine tag and the tuned routine spec built for each call from a kernel record
// (generic_kernel_spec, targets/records.h) and a target's table. Used by the level-3 roads and
// the tuned-spec builders (level3/frame/gemm_tuning.h).
#pragma once
#include <complex>
#include <cstdint>
#include <utility>

#include "common/blas_internal.h"
#include "targets/records.h"

namespace zintu::clag::spec {

// Kinds of level-3 problems (used as numbers in template arguments).
enum class problem_type : std::int32_t {
    gemm = 0,          // GEMM, GEMM3M, half-precision GEMM
    symm = 3,          // SYMM and HEMM: descriptions, chain and tuned specs
    syrk = 5,
    syr2k = 6,
    gemmt = 9,
};

// One operand of a problem: element (r, c) at data + r*row_stride + c*col_stride.
template <class T>
struct operand_desc {
    T* data;
    std::int64_t row_stride;
    std::int64_t col_stride;
};

// The index of a transposition pair in the tuning tables: NN 0, NT 1, TN 2, TT 3 (T standing for
// T or C).
inline int transposition_pair(zintu_trans transa, zintu_trans transb) {
    return (transa == ZINTU_NOTRANS ? 0 : 2) + (transb == ZINTU_NOTRANS ? 0 : 1);
}

// One level-3 call. For a matrix multiply, A describes op(A) transposed (k by m), B describes
// op(B) (k by n) and C the m by n output; in both operands row_stride steps along k.
template <class T, problem_type P, class MS>
struct problem_context {
    using element_type = T;
    using machine_spec = MS;
    static constexpr problem_type problem = P;

    zintu_trans transa;
    zintu_trans transb;
    std::int64_t m;
    std::int64_t n;
    std::int64_t k;
    T alpha;
    T beta;
    operand_desc<const T> A;
    operand_desc<const T> B;
    operand_desc<T> C;
    std::int64_t allow_sequential;  // 1: the sequential driver may take the problem
    std::int64_t num_threads;       // thread request, turned into a grid by the tuned spec
};

// Compile-time name of a tuned routine: kernel spec type, problem kind, target tag, data type
// (the data type differs from the kernel's only for half data on a single-precision kernel).
template <class KS, problem_type P, class MS, class D>
struct generic_routine_spec {
    using kernel_spec_type = KS;
    using kernel_type = typename KS::element_type;
    using machine_spec = MS;
    using data_type = D;
    static constexpr problem_type problem = P;
};

// The record built for one call and handed to the drivers.
template <class RS, problem_type P>
struct generic_tuned_routine_spec {
    using routine_spec = RS;
    using kernel_type = typename RS::kernel_type;
    using data_type = typename RS::data_type;
    using machine_spec = typename RS::machine_spec;

    generic_kernel_spec<kernel_type> kernel_spec;
    std::int64_t l1_cntg;        // depth of packed A and B blocks
    std::int64_t l1_strd;        // m extent of a packed A block
    std::int64_t l2_cntg;        // carried, read by no driver
    std::int64_t l2_strd;        // n extent of a packed B block
    std::int64_t a_block_align;  // byte alignments of the large driver's areas (0 or 1: none)
    std::int64_t b_block_align;
    std::int64_t c_block_align;
    std::int64_t grid_rows;
    std::int64_t grid_cols;
    bool a_depth_outer;  // A-side blocking: depth blocks outer, m blocks inner
    bool b_depth_outer;  // B-side blocking: depth blocks outer, n blocks inner
};

template <class T, class MS>
using gemm_tuned_routine_spec =
    generic_tuned_routine_spec<generic_routine_spec<generic_kernel_spec<T>, problem_type::gemm, MS, T>,
                               problem_type::gemm>;

template <class T, class MS>
using gemm_problem_context = problem_context<T, problem_type::gemm, MS>;

}  // namespace zintu::clag::spec
