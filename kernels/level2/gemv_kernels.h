// The matrix-vector kernels of GEMV for unit increments. Each computes on a column-major A with
// leading dimension lda (elements) and relies on the front end: m >= 1, n >= 1, lda >= m, unit
// increments (not read), alpha != 0, y already scaled or cleared by beta.
//
//   ?gemv_n_neon_kernel   y := y + A*x; x is the front end's copy already multiplied by alpha;
//                         alpha and beta are not read
//   sgemv_t_neon_kernel, dgemv_t_neon_kernel_serial / _parallel (14 / 8 columns a block)
//                         y := alpha*A^T*x when beta == 0 (y not read), y := y + alpha*A^T*x else
//   [cz]gemv_t_neon_kernel, [cz]gemv_c_neon_kernel
//                         y := y + alpha*op(A)^T*x, op(A) = A or conj(A); beta is not read
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "unroll.h"
#include "zintu/level2.h"

extern "C" {
gemv_kernel_t<float> sgemv_n_neon_kernel, sgemv_t_neon_kernel;
gemv_kernel_t<double> dgemv_n_neon_kernel, dgemv_t_neon_kernel_serial, dgemv_t_neon_kernel_parallel;
gemv_kernel_t<std::complex<float>> cgemv_n_neon_kernel, cgemv_t_neon_kernel, cgemv_c_neon_kernel;
gemv_kernel_t<std::complex<double>> zgemv_n_neon_kernel, zgemv_t_neon_kernel, zgemv_c_neon_kernel;
}

namespace zintu::kernels {
// Calls step(i, std::integral_constant<int, Rows>) for i = first, first + Rows, ... while the step
// stays within bound; returns the first row not covered.
template <int Rows, class F>
ZINTU_KERNEL_INLINE std::int64_t row_steps(std::int64_t first, std::int64_t bound, F&& step) {
    for (; first + Rows <= bound; first += Rows) step(first, std::integral_constant<int, Rows>{});
    return first;
}
}  // namespace zintu::kernels
