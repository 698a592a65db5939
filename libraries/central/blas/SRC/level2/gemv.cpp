// GEMV, y := alpha*op(A)*x + beta*y: the classic entry points, the spec query with its
// per-target getters and start-up bindings (the binding unit gemv_spec_chooser), and the loops for
// calls no kernel serves. The GEMM chain's matrix-vector step and the square panel's rectangle
// (TRMV, SYMV, HEMV) call GEMV through the typed forwarder gemv.
//
// The entry point checks its arguments, clears or scales y, and then runs a kernel (both
// increments 1) or its own loops. The untransposed kernels take alpha*x as a contiguous array:
// the front end builds it in a fixed buffer on the stack, a chunk of columns at a time, so a call
// allocates nothing and cannot fail once y has been touched. Each chunk adds its columns to y in
// ascending order, which is exactly what one kernel call over all columns does.
#include <algorithm>
#include <complex>
#include <cstring>

#include "argument_check.h"
#include "element_traits.h"
#include "level2/gemv.h"
#include "level1/level1_frame.h"
#include "option_letters.h"
#include "tuning/tuning_family.h"
#include "zintu/blas.h"
#include "zintu/config.h"
#include "zintu/forwarders.h"

using zintu::blas1::per_type;

namespace zintu::gemv {

// ---- Per-target getters -----------------------------------------------------------------------

namespace {

// One thread up to the target's column count, else the configured count.
template <class T, class MS>
int num_threads_for(long n) {
    return n > clag::spec::tuning_table<MS>::gemv_one_thread_up_to ? static_cast<int>(config::get_thread_count(1))
                                                                     : 1;
}

template <class T>
gemv_kernel_t<T>* kernel_for(char trans, int num_threads, long incx, long incy) {
    if (incx != 1 || incy != 1) return nullptr;
    switch (option_letter(trans)) {
    case 'N': return per_type<T>(&sgemv_n_neon_kernel, &dgemv_n_neon_kernel, &cgemv_n_neon_kernel,
                                 &zgemv_n_neon_kernel);
    case 'T':
        return per_type<T>(&sgemv_t_neon_kernel,
                           num_threads == 1 ? &dgemv_t_neon_kernel_serial : &dgemv_t_neon_kernel_parallel,
                           &cgemv_t_neon_kernel, &zgemv_t_neon_kernel);
    case 'C':
        return per_type<T>(&sgemv_t_neon_kernel,
                           num_threads == 1 ? &dgemv_t_neon_kernel_serial : &dgemv_t_neon_kernel_parallel,
                           &cgemv_c_neon_kernel, &zgemv_c_neon_kernel);
    default: return nullptr;
    }
}

template <class T, auto NumThreads, auto Kernel>
gemv_spec<T> spec_for(char trans, long n, long incx, long incy) {
    gemv_spec<T> s;
    s.column_block = is_complex_v<T> ? 7 : 14;
    s.num_threads = NumThreads(n, incx, incy);
    s.kernel = Kernel(trans, static_cast<int>(s.num_threads), n, incx, incy);
    return s;
}

}  // namespace

// The instances of one target (its table's values); the generic and the braxen instances compute
// the same, from this one definition.
#define ZINTU_GEMV_TARGET_INSTANCES(target, MS)                                                          \
    template <class T>                                                                                   \
    int get_num_threads_##target(long n, long, long) {                                                   \
        return num_threads_for<T, MS>(n);                                                                \
    }                                                                                                    \
    template <class T>                                                                                   \
    gemv_kernel_t<T>* get_kernel_##target(char trans, int num_threads, long, long incx, long incy) {     \
        return kernel_for<T>(trans, num_threads, incx, incy);                                            \
    }                                                                                                    \
    template <class T>                                                                                   \
    gemv_spec<T> get_spec_##target(char trans, long n, long incx, long incy) {                           \
        return spec_for<T, &get_num_threads_##target<T>, &get_kernel_##target<T>>(trans, n, incx, incy); \
    }
ZINTU_GEMV_TARGET_INSTANCES(generic, clag::spec::generic_aarch64_machine_spec)
ZINTU_GEMV_TARGET_INSTANCES(braxen, clag::spec::braxen_machine_spec)
#undef ZINTU_GEMV_TARGET_INSTANCES

}  // namespace zintu::gemv

// ---- Start-up bindings (unit gemv_spec_chooser) ---------------------------------------------

namespace {
using zintu::bind::choose;
using zintu::bind::variant;
using zintu::clag::spec::braxen_machine_spec;
using zintu::clag::spec::generic_aarch64_machine_spec;
namespace gv = zintu::gemv;

// The generic and the braxen instances; every other target binds the generic one.
template <class T>
constexpr auto choose_num_threads = &choose<variant<generic_aarch64_machine_spec, &gv::get_num_threads_generic<T>>,
                                            variant<braxen_machine_spec, &gv::get_num_threads_braxen<T>>>;
template <class T>
constexpr auto choose_spec = &choose<variant<generic_aarch64_machine_spec, &gv::get_spec_generic<T>>,
                                     variant<braxen_machine_spec, &gv::get_spec_braxen<T>>>;

constexpr zintu::bind::binding<choose_num_threads<float>> get_num_threads_float_fptr{};
constexpr zintu::bind::binding<choose_num_threads<double>> get_num_threads_double_fptr{};
constexpr zintu::bind::binding<choose_num_threads<std::complex<float>>> get_num_threads_complex_float_fptr{};
constexpr zintu::bind::binding<choose_num_threads<std::complex<double>>> get_num_threads_complex_double_fptr{};
constexpr zintu::bind::binding<choose_spec<float>> get_spec_float_fptr{};
constexpr zintu::bind::binding<choose_spec<double>> get_spec_double_fptr{};
constexpr zintu::bind::binding<choose_spec<std::complex<float>>> get_spec_complex_float_fptr{};
constexpr zintu::bind::binding<choose_spec<std::complex<double>>> get_spec_complex_double_fptr{};
// Start-up group, in this order: the thread-count functions, then the spec getters, each s, d, c, z.
ZINTU_BIND_AT_STARTUP(get_num_threads_float_fptr, get_num_threads_double_fptr, get_num_threads_complex_float_fptr,
                      get_num_threads_complex_double_fptr, get_spec_float_fptr, get_spec_double_fptr,
                      get_spec_complex_float_fptr, get_spec_complex_double_fptr);
}  // namespace

namespace zintu::gemv {

template <class T> gemv_spec<T> get_spec(char trans, long n, long incx, long incy) {
    return per_type<T>(get_spec_float_fptr, get_spec_double_fptr, get_spec_complex_float_fptr,
                       get_spec_complex_double_fptr)(trans, n, incx, incy);
}
template <class T> int get_num_threads(long n, long incx, long incy) {
    return per_type<T>(get_num_threads_float_fptr, get_num_threads_double_fptr, get_num_threads_complex_float_fptr,
                       get_num_threads_complex_double_fptr)(n, incx, incy);
}

// ---- The routine ------------------------------------------------------------------------------

namespace {

enum class mode { none, transpose, conjugate_transpose };

// The untransposed kernel on alpha*x built a chunk of columns at a time in a stack buffer (a
// multiple of the 8- and 6-column blocks).
template <class T>
void gemv_n_chunked(gemv_kernel_t<T>* kernel, kernel_inttype m, kernel_inttype n, T alpha, const T* a,
                    kernel_inttype lda, const T* x, T beta, T* y) {
    constexpr kernel_inttype chunk = (8192 / sizeof(T)) / 24 * 24;
    alignas(16) T buffer[chunk];
    const int one = 1;
    for (kernel_inttype j = 0; j < n; j += chunk) {
        const int cols = static_cast<int>(std::min(chunk, n - j));
        std::memcpy(static_cast<void*>(buffer), x + j, static_cast<std::size_t>(cols) * sizeof(T));
        scal<T, T>(&cols, &alpha, buffer, &one);
        kernel(m, cols, alpha, a + j * lda, lda, buffer, 1, beta, y, 1);
    }
}

// The loops for any increments: one partial sum per output element.
template <class T>
void gemv_loops(mode md, kernel_inttype m, kernel_inttype n, T alpha, const T* a, kernel_inttype lda, const T* x,
                kernel_inttype incx, T* y, kernel_inttype incy) {
    if (md == mode::none) {
        for (kernel_inttype i = 0; i < m; ++i) {
            T s(0);
            const T* xp = x;
            for (kernel_inttype j = 0; j < n; ++j, xp += incx) s = blas1::mul_add(a[i + j * lda], *xp, s);
            y[i * incy] = blas1::mul_add(s, alpha, y[i * incy]);
        }
        return;
    }
    const bool conj = md == mode::conjugate_transpose;
    for (kernel_inttype j = 0; j < n; ++j) {
        const T* col = a + j * lda;
        T s(0);
        kernel_inttype i = 0;
        if constexpr (std::is_same_v<T, float>) {
            // Unit-stride x: the first 4*floor(m/4) products rounded, then added in order.
            if (incx == 1)
                for (const kernel_inttype rounded = m & ~kernel_inttype(3); i < rounded; ++i) s = s + col[i] * x[i];
        }
        for (; i < m; ++i) {
            T aij = col[i];
            if constexpr (is_complex_v<T>)
                if (conj) aij = std::conj(aij);
            s = blas1::mul_add(aij, x[i * incx], s);
        }
        y[j * incy] = blas1::mul_add(s, alpha, y[j * incy]);
    }
}

}  // namespace

template <class T>
void gemv(const char* trans, const int* m_, const int* n_, const T* alpha_, const T* a, const int* lda_, const T* x,
          const int* incx_, const T* beta_, T* y, const int* incy_, const char* name) {
    const kernel_inttype m = blas1::widen(m_), n = blas1::widen(n_), lda = blas1::widen(lda_);
    const kernel_inttype incx = blas1::widen(incx_), incy = blas1::widen(incy_);
    const T alpha = *alpha_, beta = *beta_;
    const unsigned letter = option_letter(trans);
    const mode md = letter == 'T' ? mode::transpose : letter == 'C' ? mode::conjugate_transpose : mode::none;

    int info = 0;
    if (!trans_valid(trans)) info = 1;
    else if (m < 0) info = 2;
    else if (n < 0) info = 3;
    else if (lda < std::max<kernel_inttype>(1, m)) info = 6;
    else if (incx == 0) info = 8;
    else if (incy == 0) info = 11;
    if (info != 0) {
        argument_error(name, info);
        return;
    }
    if (m == 0 || n == 0) return;

    gemv_kernel_t<T>* const kernel = get_spec<T>(*trans, n, incx, incy).kernel;
    const kernel_inttype len_x = md == mode::none ? n : m, len_y = md == mode::none ? m : n;

    if (!is_zero(beta)) {
        const int len = static_cast<int>(len_y), inc = static_cast<int>(incy);
        scal<T, T>(&len, &beta, y, &inc);
    } else {
        blas1::clear_vector(blas1::first_element(y, len_y, incy), len_y, incy);
    }
    if (is_zero(alpha)) return;

    if (kernel) {
        if (md == mode::none) gemv_n_chunked(kernel, m, n, alpha, a, lda, x, beta, y);
        else kernel(m, n, alpha, a, lda, x, incx, beta, y, incy);
        return;
    }
    gemv_loops(md, m, n, alpha, a, lda, blas1::first_element(x, len_x, incx), incx,
               blas1::first_element(y, len_y, incy), incy);
}

}  // namespace zintu::gemv

#define ZINTU_GEMV_ENTRY(name, T)                                                                             \
    template zintu::gemv::gemv_spec<T> zintu::gemv::get_spec<T>(char, long, long, long);                      \
    template zintu::gemv::gemv_spec<T> zintu::gemv::get_spec_generic<T>(char, long, long, long);              \
    template zintu::gemv::gemv_spec<T> zintu::gemv::get_spec_braxen<T>(char, long, long, long);               \
    template int zintu::gemv::get_num_threads<T>(long, long, long);                                           \
    template int zintu::gemv::get_num_threads_generic<T>(long, long, long);                                   \
    template int zintu::gemv::get_num_threads_braxen<T>(long, long, long);                                    \
    template gemv_kernel_t<T>* zintu::gemv::get_kernel_generic<T>(char, int, long, long, long);               \
    template gemv_kernel_t<T>* zintu::gemv::get_kernel_braxen<T>(char, int, long, long, long);                \
    extern "C" void name(const char* trans, const int* m, const int* n, const T* alpha, const T* a,           \
                         const int* lda, const T* x, const int* incx, const T* beta, T* y, const int* incy,   \
                         int) {                                                                               \
        zintu::gemv::gemv<T>(trans, m, n, alpha, a, lda, x, incx, beta, y, incy,                              \
                             zintu::routine_name::of<T>("GEMV ").text);                                       \
    }
ZINTU_GEMV_ENTRY(sgemv_, float)
ZINTU_GEMV_ENTRY(dgemv_, double)
ZINTU_GEMV_ENTRY(cgemv_, std::complex<float>)
ZINTU_GEMV_ENTRY(zgemv_, std::complex<double>)
#undef ZINTU_GEMV_ENTRY
