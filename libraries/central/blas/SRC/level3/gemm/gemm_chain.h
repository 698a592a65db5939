// The matrix-multiply list of the strategy chain (strategy_chain.h), strategies<T, gemm> of the
// four element types, and the strategies only GEMM runs: the fixed-size kernels, one dot product,
// a matrix-vector product, a rank-1 update and the small path, before the packed drivers.
//
// For every call of the GEMM and GEMM3M front ends the list ends at gemm_sequential at the latest:
// the front ends describe C with unit row stride and allow the sequential driver, which then
// accepts. The large driver gemm_large<true> and gemm_ref and gemm_backstop behind it are members
// of the list that no GEMM call reaches (the large driver runs for HGEMM, SYMM and HEMM).
#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "complex_product.h"
#include "level3/frame/clag_spec.h"
#include "level3/frame/gemm_drivers.h"
#include "level3/frame/gemm_large.h"
#include "level3/frame/strategy_chain.h"
#include "level3/gemm/gemm_atomic.h"
#include "level3/small/gemm_small.h"
#include "tuning/tuning_family.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

// Fixed-size kernels for exact transposition pairs and sizes; tried only when C has unit row
// stride. zintu::dispatch_atomic<T> declines for sizes it has no kernel for.
struct gemm_atomic {
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        return p.C.row_stride == 1;
    }
    template <class Ctx>
    bool operator()(const Ctx& p) const {
        // The descriptors step along k with their row stride; the kernels take the leading
        // dimensions of A and B as stored.
        const std::int64_t lda = p.transa == ZINTU_NOTRANS ? p.A.row_stride : p.A.col_stride;
        const std::int64_t ldb = p.transb == ZINTU_NOTRANS ? p.B.col_stride : p.B.row_stride;
        return dispatch_atomic<typename Ctx::element_type>(p.transa, p.transb, p.m, p.n, p.k, p.A.data, lda, p.B.data, ldb, p.C.data,
                               p.C.col_stride, p.alpha, p.beta);
    }
};

// m = n = 1 (not both operands conjugated): c00 := beta*c00 + alpha*dot(row of op(A), column of op(B)).
struct blas3_dot {
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        return p.m == 1 && p.n == 1 && !(p.transa == ZINTU_TRANS_C && p.transb == ZINTU_TRANS_C);
    }
    // In order: c00 := 0 (beta = 0) or c00*beta; d := the dot product through the typed forwarders
    // (op(B)'s column first, or the conjugated operand first); c00 := c00 + alpha*d, fused for real
    // types, a complex product and an addition for complex ones.
    template <class Ctx>
    void operator()(const Ctx& p) const {
        using T = typename Ctx::element_type;
        T* c = p.C.data;
        *c = is_zero(p.beta) ? T(0) : product(*c, p.beta);
        const int k = static_cast<int>(p.k);
        const int inca = static_cast<int>(p.A.row_stride), incb = static_cast<int>(p.B.row_stride);
        T d;
        if constexpr (is_complex_v<T>) {
            if (p.transa == ZINTU_TRANS_C) d = dotc<T>(&k, p.A.data, &inca, p.B.data, &incb);
            else if (p.transb == ZINTU_TRANS_C) d = dotc<T>(&k, p.B.data, &incb, p.A.data, &inca);
            else d = dotu<T>(&k, p.B.data, &incb, p.A.data, &inca);
            const T ad = product(p.alpha, d);
            *c = T(c->real() + ad.real(), c->imag() + ad.imag());
        } else {
            d = dotu<T>(&k, p.B.data, &incb, p.A.data, &inca);
            *c = std::fma(p.alpha, d, *c);
        }
    }

private:
    // a*b: rounded for real types; the library's complex product (Annex G when a part is NaN).
    template <class T>
    static T product(const T& a, const T& b) {
        if constexpr (is_complex_v<T>) return complex_product(a, b);
        else return a * b;
    }
};

// One row of C (m = 1, neither operand conjugated) or one column (n = 1, B not conjugated) by a
// matrix-vector product.
struct blas3_gemv {
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        const bool row_form = p.m == 1 && p.transa != ZINTU_TRANS_C && p.transb != ZINTU_TRANS_C;
        const bool column_form = p.n == 1 && p.transb != ZINTU_TRANS_C;
        return row_form || column_form;
    }
    // Row form: y = the row of C (stride ldc), x = the row of op(A); column form: y = the column
    // of C, x = the column of op(B). Sizes and strides came from 32-bit arguments.
    template <class Ctx>
    void operator()(const Ctx& p) const {
        using T = typename Ctx::element_type;
        const auto i32 = [](std::int64_t v) { return static_cast<int>(v); };
        if (p.m == 1 && p.transa != ZINTU_TRANS_C && p.transb != ZINTU_TRANS_C) {
            const int k = i32(p.k), n = i32(p.n), incx = i32(p.A.row_stride), incy = i32(p.C.col_stride);
            if (p.transb == ZINTU_NOTRANS) {
                const int ldb = i32(p.B.col_stride);
                gemv<T>("T", &k, &n, &p.alpha, p.B.data, &ldb, p.A.data, &incx, &p.beta, p.C.data, &incy);
            } else {
                const int ldb = i32(p.B.row_stride);
                gemv<T>("N", &n, &k, &p.alpha, p.B.data, &ldb, p.A.data, &incx, &p.beta, p.C.data, &incy);
            }
            return;
        }
        const int k = i32(p.k), m = i32(p.m), incx = i32(p.B.row_stride), incy = i32(p.C.row_stride);
        if (p.transa == ZINTU_NOTRANS) {
            const int lda = i32(p.A.row_stride);
            gemv<T>("N", &m, &k, &p.alpha, p.A.data, &lda, p.B.data, &incx, &p.beta, p.C.data, &incy);
        } else {
            const int lda = i32(p.A.col_stride);
            gemv<T>(trans_to_c_ptr(p.transa), &k, &m, &p.alpha, p.A.data, &lda, p.B.data, &incx, &p.beta, p.C.data,
                    &incy);
        }
    }
};

// k = 1 with unit row stride of C and A not conjugated: a rank-1 update with beta.
struct blas3_gerb {
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        return p.k == 1 && p.C.row_stride == 1 && p.transa != ZINTU_TRANS_C;
    }
    // x = the column of op(A) (stride A.col_stride), y = the row of op(B) (stride B.col_stride).
    template <class Ctx>
    void operator()(const Ctx& p) const {
        using T = typename Ctx::element_type;
        const int m = static_cast<int>(p.m), n = static_cast<int>(p.n);
        const int incx = static_cast<int>(p.A.col_stride), incy = static_cast<int>(p.B.col_stride);
        const int ldc = static_cast<int>(p.C.col_stride);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            gerb<T>(&m, &n, &p.alpha, p.A.data, &incx, p.B.data, &incy, &p.beta, p.C.data, &ldc);
        } else if (p.transb == ZINTU_TRANS_C) {
            gerbc<T>(&m, &n, &p.alpha, p.A.data, &incx, p.B.data, &incy, &p.beta, p.C.data, &ldc);
        } else {
            gerbu<T>(&m, &n, &p.alpha, p.A.data, &incx, p.B.data, &incy, &p.beta, p.C.data, &ldc);
        }
    }
};

// Small single and single-complex products on unpacked operands, below the size cubes of the
// target's table (by element type and whether each operand is transposed), on the target's route.
struct gemm_small {
    template <class Ctx>
    static bool accepts(const Ctx& p) {
        return spec::small_path_admits<typename Ctx::element_type, typename Ctx::machine_spec>(
            spec::size_product(p.m, p.n, p.k), spec::transposition_pair(p.transa, p.transb));
    }
    template <class Ctx>
    void operator()(const Ctx& p) const {
        using T = typename Ctx::element_type;
        const std::int64_t lda = p.transa == ZINTU_NOTRANS ? p.A.row_stride : p.A.col_stride;
        const std::int64_t ldb = p.transb == ZINTU_NOTRANS ? p.B.col_stride : p.B.row_stride;
        if constexpr (std::is_same_v<T, float>) {
            spec::tuning_table<typename Ctx::machine_spec>::sgemm_small_route(
                p.transa, p.transb, p.m, p.n, p.k, p.alpha, p.A.data, lda, p.B.data, ldb, p.beta, p.C.data,
                p.C.col_stride);
        } else if constexpr (std::is_same_v<T, std::complex<float>>) {
            zintu::gemm::cgemm_small_vanilla(p.transa, p.transb, p.m, p.n, p.k, p.alpha, p.A.data, lda, p.B.data, ldb,
                                             p.beta, p.C.data, p.C.col_stride);
        }
    }
};

// The GEMM list; its last three members are never reached (above).
template <class T>
struct strategies<T, spec::problem_type::gemm> {
    static constexpr std::tuple<blas3_set_or_scale, gemm_atomic, blas3_dot, blas3_gemv, blas3_gerb, gemm_small,
                                gemm_basic, gemm_sequential, gemm_large<true>, gemm_ref, gemm_backstop>
        value{};
};

}  // namespace zintu::clag
