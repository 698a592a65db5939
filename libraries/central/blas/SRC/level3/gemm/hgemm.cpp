// Half-precision matrix multiply: the front ends of every target tag (bound by
// level3_binding.cpp) and the two large-driver (gemm_large) paths behind them.
//   FP16 path (the processor has half-precision arithmetic, scalar and vector): packed half
//     panels and the 24 by 8 half kernel, every multiply-add rounded to half.
//   Single-precision path (everywhere else): operands widened to single precision while packed,
//     each C block staged in single precision around the 12 by 8 kernel and rounded back to half
//     at the end of every depth block.
// This unit does no half-precision arithmetic itself (only conversions), so the single-precision
// path runs on processors without it. Both paths take their values from the target's table.
#include <type_traits>

#include "level3/gemm/gemm_frontend_impl.h"
#include "zintu/machine.h"

namespace zintu::clag {

namespace {

// Both capability bits: scalar (fphp) and vector (asimdhp) half-precision arithmetic.
bool half_arithmetic() {
    const auto f = zintu::machine::get_cpu_features();
    return f.flags[zintu::machine::feature_fphp] && f.flags[zintu::machine::feature_asimdhp];
}

// The tuned spec of one path, then the overrides of its kernel type K (__fp16 or float): the
// target's half row, or its single-precision row for the same shape with line-aligned blocks.
template <class K, class MS>
spec::gemm_tuned_routine_spec<K, MS> half_data_spec(const spec::gemm_problem_context<__fp16, MS>& p) {
    spec::gemm_tuned_routine_spec<K, MS> s;
    if constexpr (std::is_same_v<K, __fp16>) {
        s = spec::tuning<spec::problem_type::gemm, __fp16, MS>::build(p);
    } else {
        s = spec::tuning<spec::problem_type::gemm, float, MS>::build(spec::shape_context<float, MS>(
            p.transa, p.transb, p.m, p.n, p.k, float(p.alpha), float(p.beta)));
        s.a_block_align = s.b_block_align = s.c_block_align = zintu::machine::get_spec().alignment;
    }
    apply_overrides(s);
    return s;
}

}  // namespace

namespace detail {
template <class MS>
void half_gemm(const spec::gemm_problem_context<__fp16, MS>& p) {
    if (blas3_set_or_scale::accepts(p)) return blas3_set_or_scale{}(p);
    problem_views<spec::gemm_problem_context<__fp16, MS>> v(p);
    if (half_arithmetic()) gemm_large<true>{}.impl(half_data_spec<__fp16>(p), v.A, v.B, v.C, p.alpha, p.beta);
    else gemm_large<true>{}.impl(half_data_spec<float>(p), v.A, v.B, v.C, p.alpha, p.beta);
}
}  // namespace detail

ZINTU_GEMM_FRONT_END_INSTANCES(gemm, __fp16)

}  // namespace zintu::clag
