// GBMV, y := alpha*op(A)*x + beta*y for an m by n band matrix A with kl sub- and ku
// super-diagonals (A(i, j) at a[(ku + i - j) + j*lda]): the entry points, bound at start-up (the
// binding unit clag_gbmv_chooser) to a per-target instance of one template. A is read through the
// band view (banded_matrix_base) of M = op(A): A for "N", its transpose for "T" and "C" (the
// conjugation is the kernel's). After the beta pass over y, every column c of M with a band part
// adds alpha*x_c times that part to y through one AXPBY kernel call with beta 1: for "N" the band
// part of column j of A, for "T" / "C" that of row i (stride lda - 1, conjugated for "C").
#include <algorithm>
#include <complex>

#include "argument_check.h"
#include "element_traits.h"
#include "level1/level1_routines.h"
#include "option_letters.h"
#include "level2/sym_level2.h"
#include "targets/targets.h"
#include "views/banded_matrix.h"
#include "zintu/blas.h"
#include "zintu/forwarders.h"

namespace zintu::clag {

template <class T, class MS>
void gbmv(const char* trans, const int* m_, const int* n_, const int* kl_, const int* ku_, const T* alpha_,
          const T* a, const int* lda_, const T* x, const int* incx_, const T* beta_, T* y, const int* incy_) {
    const kernel_inttype m = blas1::widen(m_), n = blas1::widen(n_), kl = blas1::widen(kl_),
                         ku = blas1::widen(ku_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    static constexpr routine_name name = routine_name::of<T>("GBMV ");
    int info = 0;
    if (!trans_valid(trans)) info = 1;
    else if (m < 0) info = 2;
    else if (n < 0) info = 3;
    else if (kl < 0) info = 4;
    else if (ku < 0) info = 5;
    else if (lda < kl + ku + 1) info = 8;
    else if (incx == 0) info = 10;
    else if (incy == 0) info = 13;
    if (info != 0) {
        argument_error(name.text, info);
        return;
    }
    const unsigned t = option_letter(trans);
    const bool none = t == 'N', conj = t == 'C';
    if (m == 0 || n == 0) return;

    const kernel_inttype len_x = none ? n : m, len_y = none ? m : n;
    x = blas1::first_element(x, len_x, incx);
    y = blas1::first_element(y, len_y, incy);
    // M = A ("N") or its transpose: column c of M pairs x_c with the band part of column c.
    banded_matrix_base<const T> band = make_banded_matrix(a, m, n, kl, ku, lda);
    if (!none) band = band.transpose();
    axpby_kernel_t<T>* const kernel = zintu_axpby_get_kernel<T>(band.band_step, incy, conj);

    const T alpha = *alpha_, beta = *beta_;
    // Nothing to add and nothing to scale: y is not touched.
    if (is_zero(alpha) && is_one(beta)) return;
    sym::beta_pass(len_y, beta, y, incy, sym::after_zero::multiply);
    if (is_zero(alpha)) return;

    const T one(1);
    band.for_each_band_column([&](kernel_inttype c, kernel_inttype first, kernel_inttype len) {
        kernel(len, scalar_product(alpha, x[c * incx]), band.address(first, c), one, y + first * incy, band.band_step,
               incy);
    });
}

}  // namespace zintu::clag

// The entry points, each with its binding zintu_clag_<name>fptr to zintu::clag::gbmv of the decided target.
#define ZINTU_GBMV_ENTRY(name, T)                                                                                \
    constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(zintu::clag::gbmv, T)>> \
        zintu_clag_##name##fptr{};                                                                               \
    extern "C" void name(const char* trans, const int* m, const int* n, const int* kl, const int* ku,            \
                         const T* alpha, const T* a, const int* lda, const T* x, const int* incx,                \
                         const T* beta, T* y, const int* incy, int) {                                            \
        zintu_clag_##name##fptr(trans, m, n, kl, ku, alpha, a, lda, x, incx, beta, y, incy);                     \
    }
ZINTU_GBMV_ENTRY(sgbmv_, float)
ZINTU_GBMV_ENTRY(dgbmv_, double)
ZINTU_GBMV_ENTRY(cgbmv_, std::complex<float>)
ZINTU_GBMV_ENTRY(zgbmv_, std::complex<double>)
#undef ZINTU_GBMV_ENTRY

// Start-up group, in this order: the scalable-vector kernel records, then s, d, c, z.
ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_sgbmv_fptr, zintu_clag_dgbmv_fptr,
                      zintu_clag_cgbmv_fptr, zintu_clag_zgbmv_fptr);
