// The symmetric and Hermitian rank-1 and rank-2 updates of a stored triangle:
//   SYR   A := alpha*x*x^T + A           (s, d; c and z complex-symmetric, nothing conjugated)
//   SYR2  A := alpha*x*y^T + alpha*y*x^T + A                     (s, d)
//   HER   A := alpha*x*x^H + A, alpha real                       (c, z)
//   HER2  A := alpha*x*y^H + conj(alpha)*y*x^H + A               (c, z)
// Column J of A gets its stored segment (upper: rows 0..J, lower: rows J..n-1) updated by one AXPY
// kernel call per vector term, s*v over the segment with the column's scalar s:
//   SYR alpha*x_J;  HER alpha*conj(x_J) (two real products);  SYR2 alpha*y_J then alpha*x_J;
//   HER2 alpha*conj(y_J) then conj(alpha*x_J) (complex products).
// A term whose vector element is zero costs no call. SYR2, HER and HER2 walk the columns in blocks
// of 0.9 times the level-1 bound of the target; the blocks group the calls and never change them.
// HER and HER2 leave the imaginary part of every diagonal element of a column exactly zero once
// the column is done: the stored imaginary parts of the diagonal are never part of the matrix.
// Here are the entry points, their start-up bindings (the binding units clag_syr_chooser,
// clag_syr2_chooser, clag_her_chooser and clag_her2_chooser) and the one front end of all four.
#include <algorithm>
#include <complex>

#include "argument_check.h"
#include "element_traits.h"
#include "option_letters.h"
#include "level1/level1_routines.h"
#include "level2/sym_level2.h"
#include "targets/targets.h"
#include "tuning/sym_tuning.h"
#include "tuning/tuning_family.h"
#include "zintu/machine.h"

namespace zintu::clag {

namespace {

enum class rank_kind { syr, syr2, her, her2 };

constexpr bool two_vectors(rank_kind k) { return k == rank_kind::syr2 || k == rank_kind::her2; }
constexpr bool hermitian(rank_kind k) { return k == rank_kind::her || k == rank_kind::her2; }

// Checks the arguments in reference order and reports the first failure under name: uplo (1),
// n < 0 (2), incx = 0 (5), then for the rank-2 updates incy = 0 (7) and lda < max(1, n) (9), for
// the rank-1 updates lda (7). True when all are valid.
bool rank_param_check(const char* uplo, kernel_inttype n, kernel_inttype incx, const kernel_inttype* incy,
                      kernel_inttype lda, const char* name) {
    int info = 0;
    if (!uplo_valid(uplo)) info = 1;
    else if (n < 0) info = 2;
    else if (incx == 0) info = 5;
    else if (incy && *incy == 0) info = 7;
    else if (lda < std::max<kernel_inttype>(1, n)) info = incy ? 9 : 7;
    return info == 0 || argument_error(name, info);
}

// The name of the routine for xerbla_.
template <class T, rank_kind K>
constexpr routine_name rank_name() {
    switch (K) {
    case rank_kind::syr: return routine_name::of<T>("SYR  ");
    case rank_kind::syr2: return routine_name::of<T>("SYR2 ");
    case rank_kind::her: return routine_name::of<T>("HER  ");
    default: return routine_name::of<T>("HER2 ");
    }
}

// The update of one call after the checks. S is the type of alpha (real for HER).
template <class T, rank_kind K, class S>
struct rank_update {
    axpy_kernel_t<T>* kernel;
    kernel_inttype n, lda, incx, incy;
    bool lower;
    S alpha;
    const T* x0;  // logical first elements
    const T* y0;
    T* a;

    // Column J: its stored segment, then (Hermitian) the diagonal's imaginary part.
    void column(kernel_inttype J) const {
        const kernel_inttype r = lower ? J : 0, len = lower ? n - J : J + 1;
        T* const ap = a + r + J * lda;
        const T xJ = x0[J * incx];
        if constexpr (K == rank_kind::syr) {
            if (!is_zero(xJ)) kernel(len, blas1::mul(alpha, xJ), x0 + r * incx, ap, incx, 1);
        } else if constexpr (K == rank_kind::her) {
            if (!is_zero(xJ)) kernel(len, T(alpha * xJ.real(), -(alpha * xJ.imag())), x0 + r * incx, ap, incx, 1);
        } else {
            const T yJ = y0[J * incy];
            if constexpr (K == rank_kind::syr2) {
                if (yJ != T(0)) kernel(len, alpha * yJ, x0 + r * incx, ap, incx, 1);
                if (xJ != T(0)) kernel(len, alpha * xJ, y0 + r * incy, ap, incy, 1);
            } else {
                if (!is_zero(yJ)) kernel(len, complex_product(alpha, std::conj(yJ)), x0 + r * incx, ap, incx, 1);
                if (!is_zero(xJ))
                    kernel(len, complex_product(std::conj(alpha), std::conj(xJ)), y0 + r * incy, ap, incy, 1);
            }
        }
        if constexpr (hermitian(K)) {
            T& d = a[J + J * lda];
            d = T(d.real(), 0);
        }
    }
};

// The front end of every rank update; y and incy are null for the rank-1 updates.
template <class T, rank_kind K, class S>
void rank_front_end(const char* uplo, const int* n_, const S* alpha_, const T* x, const int* incx_, const T* y,
                    const int* incy_, T* a, const int* lda_) {
    const kernel_inttype n = blas1::widen(n_), incx = blas1::widen(incx_), lda = blas1::widen(lda_);
    const kernel_inttype incy = incy_ ? blas1::widen(incy_) : 0;
    static constexpr routine_name name = rank_name<T, K>();
    if (!rank_param_check(uplo, n, incx, incy_ ? &incy : nullptr, lda, name.text)) return;
    rank_update<T, K, S> u{};
    u.n = n;
    u.lda = lda;
    u.incx = incx;
    u.incy = incy;
    u.lower = triangle_code(uplo) == lower_triangle;
    u.x0 = blas1::first_element(x, n, incx);
    u.y0 = two_vectors(K) ? blas1::first_element(y, n, incy) : nullptr;
    u.a = a;
    kernel_inttype width = n;  // SYR: one pass over the columns
    if constexpr (K == rank_kind::syr) {
        const kernel_inttype t = get_syr_thread_num<T>(n, 1);
        u.kernel = get_syr_axpy_kernel<T>(n, t, incx);
    } else {
        if constexpr (K == rank_kind::syr2) u.kernel = get_syr2_axpy_kernel<T>(n, get_syr2_thread_num<T>(n, 1), incx, incy);
        else if constexpr (K == rank_kind::her) {
            (void)get_her_thread_num<T>(n, 1);
            u.kernel = get_her_axpy_kernel<T>(incx, 1);
        } else {
            u.kernel = get_her2_axpy_kernel<T>(n, get_her2_thread_num<T>(n, 1), incx, incy);
        }
        width = spec::l1_block_columns<T>();
    }
    // The complex SYR returns for n = 0 before it reads alpha; the others read alpha first.
    if constexpr (K == rank_kind::syr && is_complex_v<T>)
        if (n == 0) return;
    u.alpha = *alpha_;
    if (n == 0 || is_zero(u.alpha)) return;
    for (kernel_inttype d = 0; d < n; d += width) {
        const kernel_inttype end = std::min(n, d + width);
        for (kernel_inttype J = d; J < end; ++J) u.column(J);
    }
}

}  // namespace

template <class T, class MS>
void syr(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, T* a, const int* lda) {
    rank_front_end<T, rank_kind::syr, T>(uplo, n, alpha, x, incx, nullptr, nullptr, a, lda);
}
template <class T, class MS>
void her(const char* uplo, const int* n, const typename remove_complex<T>::type* alpha, const T* x, const int* incx,
         T* a, const int* lda) {
    rank_front_end<T, rank_kind::her, typename remove_complex<T>::type>(uplo, n, alpha, x, incx, nullptr, nullptr, a,
                                                                        lda);
}
template <class T, class MS>
void syr2(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
          T* a, const int* lda) {
    rank_front_end<T, rank_kind::syr2, T>(uplo, n, alpha, x, incx, y, incy, a, lda);
}
template <class T, class MS>
void her2(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y, const int* incy,
          T* a, const int* lda) {
    rank_front_end<T, rank_kind::her2, T>(uplo, n, alpha, x, incx, y, incy, a, lda);
}

}  // namespace zintu::clag

// Each entry point with its binding zintu_clag_<name>fptr to zintu::clag::<routine> of the decided
// target.
#define ZINTU_RANK1_ENTRY(name, T, S, routine)                                                                      \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::routine, T)>> \
        zintu_clag_##name##fptr{};                                                                                  \
    extern "C" void name(const char* uplo, const int* n, const S* alpha, const T* x, const int* incx, T* a,         \
                         const int* lda, int) {                                                                     \
        zintu_clag_##name##fptr(uplo, n, alpha, x, incx, a, lda);                                                   \
    }
#define ZINTU_RANK2_ENTRY(name, T, routine)                                                                         \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::routine, T)>> \
        zintu_clag_##name##fptr{};                                                                                  \
    extern "C" void name(const char* uplo, const int* n, const T* alpha, const T* x, const int* incx, const T* y,   \
                         const int* incy, T* a, const int* lda, int) {                                              \
        zintu_clag_##name##fptr(uplo, n, alpha, x, incx, y, incy, a, lda);                                          \
    }
ZINTU_RANK1_ENTRY(ssyr_, float, float, syr)
ZINTU_RANK1_ENTRY(dsyr_, double, double, syr)
ZINTU_RANK1_ENTRY(csyr_, std::complex<float>, std::complex<float>, syr)
ZINTU_RANK1_ENTRY(zsyr_, std::complex<double>, std::complex<double>, syr)
ZINTU_RANK2_ENTRY(ssyr2_, float, syr2)
ZINTU_RANK2_ENTRY(dsyr2_, double, syr2)
ZINTU_RANK1_ENTRY(cher_, std::complex<float>, float, her)
ZINTU_RANK1_ENTRY(zher_, std::complex<double>, double, her)
ZINTU_RANK2_ENTRY(cher2_, std::complex<float>, her2)
ZINTU_RANK2_ENTRY(zher2_, std::complex<double>, her2)
#undef ZINTU_RANK1_ENTRY
#undef ZINTU_RANK2_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then SYR s, d, c, z, SYR2 s, d,
// HER c, z, HER2 c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_ssyr_fptr, zintu_clag_dsyr_fptr,
                      zintu_clag_csyr_fptr, zintu_clag_zsyr_fptr, zintu_clag_ssyr2_fptr, zintu_clag_dsyr2_fptr,
                      zintu_clag_cher_fptr, zintu_clag_zher_fptr, zintu_clag_cher2_fptr, zintu_clag_zher2_fptr);
