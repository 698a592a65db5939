// GBMV, y := alpha*op(A)*x + beta*y for an m by n band matrix A with kl sub- and ku
// super-diagonals (A(i, j) at a[(ku + i - j) + j*lda]): the entry points, bound at start-up (unit
// clag_gbmv_chooser) to a per-target instance of one template. After the beta pass over y, "N"
// adds alpha*x_j times the band part of column j to y, and "T" / "C" scatter alpha*x_i times the
// band part of row i (stride lda - 1, conjugated for "C") into y, each through one AXPBY kernel
// call with beta 1.
#include <algorithm>
#include <complex>

#include "level3/frame/clag_spec.h"
#include "level1/level1_routines.h"
#include "tuning/sve_kernel_specs.h"
#include "level2/sym_level2.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

using zintu::blas1::per_type;

namespace zintu::clag {

template <class T, class MS>
void gbmv(const char* trans, const int* m_, const int* n_, const int* kl_, const int* ku_, const T* alpha_,
          const T* a, const int* lda_, const T* x, const int* incx_, const T* beta_, T* y, const int* incy_) {
    const kernel_inttype m = blas1::widen(m_), n = blas1::widen(n_), kl = blas1::widen(kl_),
                         ku = blas1::widen(ku_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    const bool none = lsame_(trans, "N") != 0, transpose = lsame_(trans, "T") != 0, conj = lsame_(trans, "C") != 0;
    int info = 0;
    if (!none && !transpose && !conj) info = 1;
    else if (m < 0) info = 2;
    else if (n < 0) info = 3;
    else if (kl < 0) info = 4;
    else if (ku < 0) info = 5;
    else if (lda < kl + ku + 1) info = 8;
    else if (incx == 0) info = 10;
    else if (incy == 0) info = 13;
    if (info != 0) {
        xerbla_(per_type<T>("SGBMV ", "DGBMV ", "CGBMV ", "ZGBMV "), &info, 6);
        return;
    }
    if (m == 0 || n == 0) return;

    const kernel_inttype len_x = none ? n : m, len_y = none ? m : n;
    x = blas1::first_element(x, len_x, incx);
    y = blas1::first_element(y, len_y, incy);
    axpby_kernel_t<T>* const kernel =
        none ? zintu_axpby_get_kernel<T>(1, incy, false) : zintu_axpby_get_kernel<T>(lda - 1, incy, conj);

    const T alpha = *alpha_, beta = *beta_;
    // Nothing to add and nothing to scale: y is not touched.
    if (blas1::is_zero(alpha) && blas1::is_one(beta)) return;
    sym::beta_pass(len_y, beta, y, incy, sym::after_zero::multiply);
    if (blas1::is_zero(alpha)) return;

    const T one(1);
    if (none) {
        for (kernel_inttype j = 0, last = std::min(n - 1, m + ku - 1); j <= last; ++j) {
            const kernel_inttype i0 = std::max<kernel_inttype>(0, j - ku), i1 = std::min(m - 1, j + kl);
            if (i1 < i0) continue;
            kernel(i1 - i0 + 1, scalar_product(alpha, x[j * incx]), a + (ku + i0 - j) + j * lda, one, y + i0 * incy, 1,
                   incy);
        }
    } else {
        for (kernel_inttype i = 0, last = std::min(m - 1, n + kl - 1); i <= last; ++i) {
            const kernel_inttype j0 = std::max<kernel_inttype>(0, i - kl), j1 = std::min(n - 1, i + ku);
            if (j1 < j0) continue;
            kernel(j1 - j0 + 1, scalar_product(alpha, x[i * incx]), a + (ku + i - j0) + j0 * lda, one, y + j0 * incy,
                   lda - 1, incy);
        }
    }
}

}  // namespace zintu::clag

// The entry points, each with its binding zintu_clag_<name>fptr to zintu::clag::gbmv of the decided target.
#define ZINTU_GBMV_ENTRY(name, T)                                                                                \
    constexpr zintu::bind::binding<&zintu::bind::choose_three_way<ZINTU_TARGET_INSTANCES(zintu::clag::gbmv, T)>> \
        zintu_clag_##name##fptr{};                                                                               \
    extern "C" void name(const char* trans, const int* m, const int* n, const int* kl, const int* ku,            \
                         const T* alpha, const T* a, const int* lda, const T* x, const int* incx,                \
                         const T* beta, T* y, const int* incy, int) {                                            \
        zintu_clag_##name##fptr(trans, m, n, kl, ku, alpha, a, lda, x, incx, beta, y, incy);                     \
    }
ZINTU_LEVEL1_TYPED_ENTRIES(ZINTU_GBMV_ENTRY, sgbmv_, dgbmv_, cgbmv_, zgbmv_);
#undef ZINTU_GBMV_ENTRY
