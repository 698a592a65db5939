// Tuning getters of SYMV, SYR, SYR2, HER and HER2 (see sym_tuning.h) and their start-up bindings,
// one group per routine family.
//
// A thread-count table is a list of bands (inclusive upper bound of n, count): n in a band gets
// the smaller of the maximum and the band's count, n above the last band the maximum itself.
// Tables are looked up as listed; they need not be monotonic.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <type_traits>

#include "level1/level1_frame.h"
#include "tuning/sve_kernel_specs.h"
#include "tuning/sym_tuning.h"

using zintu::blas1::per_type;

namespace zintu::clag {

namespace {

struct band {
    kernel_inttype bound;
    kernel_inttype threads;
};
struct band_table {
    const band* bands;
    std::size_t count;
};
template <std::size_t N>
constexpr band_table table(const band (&b)[N]) {
    return {b, N};
}

// first_band_fixed: the first band answers its count whatever the maximum (the braxen SYMV tables).
kernel_inttype look_up(band_table t, kernel_inttype n, kernel_inttype max_threads, bool first_band_fixed = false) {
    for (std::size_t i = 0; i < t.count; ++i)
        if (n <= t.bands[i].bound)
            return i == 0 && first_band_fixed ? t.bands[0].threads : std::min(max_threads, t.bands[i].threads);
    return max_threads;
}

constexpr band symv_braxen_s[] = {{79, 1}, {119, 2}, {249, 4}, {499, 8}, {1619, 16}, {3039, 28}};
constexpr band symv_braxen_d[] = {{69, 1}, {79, 2}, {159, 4}, {494, 8}, {2924, 28}};
constexpr band symv_braxen_c[] = {{42, 1}, {119, 4}, {394, 8}, {659, 16}, {1439, 28}};
constexpr band symv_braxen_z[] = {{42, 1}, {94, 4}, {289, 8}, {484, 16}, {2004, 28}};

constexpr band syr_generic_s[] = {{65, 1},    {125, 4},   {225, 12},  {325, 16},  {375, 32},  {425, 16},
                                  {550, 24},  {750, 32},  {850, 56},  {950, 64},  {1100, 56}, {1300, 64},
                                  {1900, 56}, {2250, 64}, {4250, 56}, {4750, 24}, {5250, 56}, {5750, 24}};
constexpr band syr_generic_d[] = {{55, 1},    {125, 4},   {175, 16},  {225, 12},  {275, 16},  {375, 24},
                                  {550, 32},  {1300, 64}, {1500, 44}, {1700, 32}, {1900, 56}, {2250, 44},
                                  {3250, 56}, {3750, 64}, {4250, 24}, {4750, 12}, {5250, 56}, {5750, 12}};
constexpr band syr_generic_c[] = {{55, 1},    {75, 4},    {85, 6},    {125, 4},   {225, 16},  {325, 24},  {475, 32},
                                  {550, 56},  {850, 64},  {950, 56},  {1300, 44}, {1500, 64}, {1900, 32}, {2250, 56},
                                  {2750, 64}, {3250, 56}, {3750, 64}, {4750, 16}, {5750, 12}};
constexpr band syr_generic_z[] = {{35, 1},   {55, 4},   {95, 6},   {125, 12}, {175, 16},  {225, 32},   {275, 24},  {325, 64},
                                  {550, 32}, {650, 64}, {850, 32}, {950, 44}, {2750, 64}, {3250, 56}, {4250, 16}};
constexpr band syr_braxen_s[] = {{80, 1},    {150, 4},   {300, 12},  {550, 16},   {1050, 24},
                                 {2500, 54}, {4000, 32}, {8500, 54}, {12250, 32}, {14500, 24}};
constexpr band syr_braxen_d[] = {{75, 1},    {95, 4},    {125, 6},   {175, 8},   {225, 12},  {375, 16},   {650, 24},
                                 {3250, 56}, {3750, 44}, {4750, 56}, {5750, 44}, {8750, 32}, {9750, 16}, {10250, 24}};
constexpr band syr_braxen_c[] = {{50, 1},    {95, 4},    {150, 12},  {300, 16},  {550, 24},   {1600, 54},  {1900, 44},
                                 {5500, 54}, {6250, 32}, {7000, 54}, {8500, 32}, {10000, 12}, {13000, 24}, {14500, 8}};
constexpr band syr_braxen_z[] = {{35, 1},    {65, 4},    {150, 12},  {300, 24},  {450, 44},
                                 {3250, 54}, {4000, 44}, {5500, 32}, {6250, 12}, {7000, 16}};

constexpr band syr2_generic_s[] = {{50, 1},   {65, 8},   {80, 6},    {150, 8},   {225, 16},  {375, 24}, {550, 32},
                                   {850, 64}, {1600, 32}, {4000, 48}, {4750, 32}, {6250, 48}, {7000, 24}};
constexpr band syr2_generic_d[] = {{50, 1},    {65, 4},    {80, 6},    {95, 8},     {150, 12},   {225, 24},   {700, 32},
                                   {1300, 64}, {1600, 48}, {3250, 64}, {4000, 32}, {10750, 16}, {11500, 24}, {14500, 16}};
constexpr band syr2_braxen_s[] = {{50, 1},    {65, 4},    {80, 8},    {95, 6},     {150, 12},   {300, 16},
                                  {550, 24},  {7000, 54}, {7750, 32}, {8500, 54}, {11500, 32}, {12250, 16}};
constexpr band syr2_braxen_d[] = {{50, 1},    {80, 4},    {150, 6},   {300, 16},   {550, 24},  {4750, 54},
                                  {5500, 44}, {8500, 32}, {9250, 16}, {11500, 24}, {12250, 32}};

constexpr band her_generic_c[] = {{50, 1},     {80, 4},     {150, 6},    {225, 24},   {300, 16},   {450, 32},   {550, 64},
                                  {700, 32},   {2500, 64},  {4000, 48},  {4750, 32},  {7000, 16},  {8500, 12},  {9250, 16},
                                  {10000, 24}, {10750, 12}, {11500, 16}, {13000, 12}, {13750, 16}, {14500, 12}};
constexpr band her_generic_z[] = {{35, 1},    {50, 4},    {65, 16},   {80, 6},    {150, 12},
                                  {700, 32},  {2500, 64}, {3250, 32}, {4000, 24}, {14500, 16}};
constexpr band her_braxen_c[] = {{65, 1},    {80, 4},    {95, 12},   {150, 6},    {300, 16},   {850, 24},   {1300, 44}, {1600, 54},
                                 {2500, 32}, {5500, 54}, {8500, 32}, {9250, 12}, {10750, 8}, {12250, 24}, {13000, 8}};
constexpr band her_braxen_z[] = {{50, 1},    {95, 4},    {150, 6},    {300, 16},   {550, 24},   {5500, 56},  {8500, 32},
                                 {9250, 12}, {11500, 24}, {12250, 32}, {13000, 24}, {13750, 8}, {14500, 24}};

constexpr band her2_generic_c[] = {{20, 1},    {50, 4},    {65, 8},    {80, 6},    {95, 12},   {150, 16},
                                   {225, 24},  {450, 32},  {700, 48},  {2500, 64}, {3250, 32}, {4000, 48},
                                   {5500, 24}, {6250, 64}, {7000, 24}, {7750, 48}, {8500, 24}, {10750, 16}};
constexpr band her2_generic_z[] = {{20, 1},   {35, 4},    {80, 12},   {95, 24},   {150, 16},   {300, 32},   {375, 64},
                                   {450, 32}, {2500, 64}, {4750, 16}, {5500, 32}, {7000, 16}, {12250, 24}, {13000, 32}};
constexpr band her2_braxen_c[] = {{35, 1},    {50, 6},    {150, 12},  {375, 24},   {450, 44},   {5500, 56},
                                  {8500, 32}, {9250, 12}, {10000, 32}, {11500, 24}, {13000, 16}, {14500, 44}};
constexpr band her2_braxen_z[] = {{20, 1}, {35, 4}, {80, 12}, {150, 16}, {225, 24}, {300, 44}, {4000, 56}, {5500, 32}};

// The table of T among the four (or the two complex) tables of a group.
template <class T>
band_table of4(band_table s, band_table d, band_table c, band_table z) {
    return per_type<T>(s, d, c, z);
}
template <class T>
band_table of2(band_table a, band_table b) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>) return a;
    else return b;
}

// PF and NP: the level-1 AXPY getters with and without software prefetch.
template <class T>
axpy_kernel_t<T>* pf(kernel_inttype incx, kernel_inttype incy) {
    return zintu_axpy_get_kernel<T>(incx, incy);
}
template <class T>
axpy_kernel_t<T>* np(kernel_inttype incx, kernel_inttype incy) {
    return zintu_axpy_get_kernel_no_prefetch<T>(incx, incy);
}

// The braxen float SYR choice: whether the prefetching kernel serves n at this thread count.
bool syr_braxen_float_prefetch(kernel_inttype n, kernel_inttype threads) {
    if (threads <= 1) return true;
    if (threads == 2) return n > 1200;
    if (threads <= 4) return n > 500;
    if (threads <= 6) return n > 9000;
    if (threads <= 12) return n > 12500;
    if (threads <= 24) return n > 15500;
    if (threads <= 32) return n > 14000;
    if (threads <= 44) return n > 23000;
    return threads >= 55;
}

}  // namespace

// ---- SYMV ---------------------------------------------------------------------------------------

template <class T>
kernel_inttype get_symv_thread_num_generic(kernel_inttype, kernel_inttype max_threads) {
    return max_threads;
}
template <class T>
kernel_inttype get_symv_thread_num_tevane_m4(kernel_inttype, kernel_inttype max_threads) {
    return max_threads;
}
template <class T>
kernel_inttype get_symv_thread_num_braxen(kernel_inttype n, kernel_inttype max_threads) {
    return look_up(of4<T>(table(symv_braxen_s), table(symv_braxen_d), table(symv_braxen_c), table(symv_braxen_z)), n,
                   max_threads, true);
}

#define ZINTU_SYMV_KERNEL_GETTERS(sfx)                                                                       \
    template <class T>                                                                                       \
    axpy_kernel_t<T>* get_symv_axpy_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,         \
                                                kernel_inttype incy) {                                       \
        return pf<T>(incx, incy);                                                                            \
    }                                                                                                        \
    template <class T>                                                                                       \
    axpby_kernel_t<T>* get_symv_axpby_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,       \
                                                  kernel_inttype incy) {                                     \
        return zintu_axpby_get_kernel<T>(incx, incy, false);                                                 \
    }                                                                                                        \
    template <class T>                                                                                       \
    dot_kernel_t<T>* get_symv_dot_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,           \
                                              kernel_inttype incy) {                                         \
        return zintu_dot_get_kernel<T>(incx, incy, false);                                                   \
    }
ZINTU_SYMV_KERNEL_GETTERS(_generic)
ZINTU_SYMV_KERNEL_GETTERS(_tevane_m4)
ZINTU_SYMV_KERNEL_GETTERS(_braxen)
#undef ZINTU_SYMV_KERNEL_GETTERS

// ---- SYR ----------------------------------------------------------------------------------------

template <class T>
kernel_inttype get_syr_thread_num_generic(kernel_inttype n, kernel_inttype max_threads) {
    return look_up(of4<T>(table(syr_generic_s), table(syr_generic_d), table(syr_generic_c), table(syr_generic_z)), n,
                   max_threads);
}
template <class T>
kernel_inttype get_syr_thread_num_tevane_m4(kernel_inttype, kernel_inttype max_threads) {
    return max_threads;
}
template <class T>
kernel_inttype get_syr_thread_num_braxen(kernel_inttype n, kernel_inttype max_threads) {
    return look_up(of4<T>(table(syr_braxen_s), table(syr_braxen_d), table(syr_braxen_c), table(syr_braxen_z)), n,
                   max_threads);
}

template <class T>
axpy_kernel_t<T>* get_syr_axpy_kernel_generic(kernel_inttype n, kernel_inttype threads, kernel_inttype incx) {
    bool prefetch = true;
    if constexpr (std::is_same_v<T, float>) prefetch = false;
    else if constexpr (std::is_same_v<T, double>) prefetch = n > 999 && threads <= 1;
    return prefetch ? pf<T>(incx, 1) : np<T>(incx, 1);
}
template <class T>
axpy_kernel_t<T>* get_syr_axpy_kernel_tevane_m4(kernel_inttype n, kernel_inttype, kernel_inttype incx) {
    if constexpr (std::is_same_v<T, std::complex<double>>)
        if (n <= 100) return np<T>(incx, 1);
    return pf<T>(incx, 1);
}
template <class T>
axpy_kernel_t<T>* get_syr_axpy_kernel_braxen(kernel_inttype n, kernel_inttype threads, kernel_inttype incx) {
    bool prefetch = true;
    if constexpr (std::is_same_v<T, float>) prefetch = syr_braxen_float_prefetch(n, threads);
    else if constexpr (std::is_same_v<T, double>)
        prefetch = static_cast<double>(n) >= std::fma(static_cast<double>(threads), 840.24, -791.72);
    return prefetch ? pf<T>(incx, 1) : np<T>(incx, 1);
}

// ---- SYR2, HER, HER2 ----------------------------------------------------------------------------

// The step-table instances of the real-only and complex-only groups: the table of T's precision.
#define ZINTU_TABLE_THREADS(group, target, first, second)                                      \
    template <class T>                                                                        \
    kernel_inttype get_##group##_thread_num_##target(kernel_inttype n, kernel_inttype max_threads) { \
        return look_up(of2<T>(table(first), table(second)), n, max_threads);                  \
    }
ZINTU_TABLE_THREADS(syr2, generic, syr2_generic_s, syr2_generic_d)
ZINTU_TABLE_THREADS(syr2, braxen, syr2_braxen_s, syr2_braxen_d)
ZINTU_TABLE_THREADS(her, generic, her_generic_c, her_generic_z)
ZINTU_TABLE_THREADS(her, braxen, her_braxen_c, her_braxen_z)
ZINTU_TABLE_THREADS(her2, generic, her2_generic_c, her2_generic_z)
ZINTU_TABLE_THREADS(her2, braxen, her2_braxen_c, her2_braxen_z)
#undef ZINTU_TABLE_THREADS
#define ZINTU_IDENTITY_THREADS(getter)                                                    \
    template <class T>                                                                    \
    kernel_inttype getter##_tevane_m4(kernel_inttype, kernel_inttype max_threads) {       \
        return max_threads;                                                               \
    }
ZINTU_IDENTITY_THREADS(get_syr2_thread_num)
ZINTU_IDENTITY_THREADS(get_her_thread_num)
ZINTU_IDENTITY_THREADS(get_her2_thread_num)
#undef ZINTU_IDENTITY_THREADS

template <class T>
axpy_kernel_t<T>* get_syr2_axpy_kernel_generic(kernel_inttype, kernel_inttype, kernel_inttype incx, kernel_inttype incy) {
    return np<T>(incx, incy);
}
template <class T>
axpy_kernel_t<T>* get_her_axpy_kernel_generic(kernel_inttype incx, kernel_inttype incy) {
    return np<T>(incx, incy);
}
template <class T>
axpy_kernel_t<T>* get_her2_axpy_kernel_generic(kernel_inttype, kernel_inttype, kernel_inttype incx, kernel_inttype incy) {
    if constexpr (std::is_same_v<T, std::complex<double>>) return pf<T>(incx, incy);
    else return np<T>(incx, incy);
}
#define ZINTU_PREFETCH_RANK_GETTERS(sfx)                                                                    \
    template <class T>                                                                                      \
    axpy_kernel_t<T>* get_syr2_axpy_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,        \
                                                kernel_inttype incy) {                                      \
        return pf<T>(incx, incy);                                                                           \
    }                                                                                                       \
    template <class T>                                                                                      \
    axpy_kernel_t<T>* get_her_axpy_kernel##sfx(kernel_inttype incx, kernel_inttype incy) {                  \
        return pf<T>(incx, incy);                                                                           \
    }                                                                                                       \
    template <class T>                                                                                      \
    axpy_kernel_t<T>* get_her2_axpy_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,        \
                                                kernel_inttype incy) {                                      \
        return pf<T>(incx, incy);                                                                           \
    }
ZINTU_PREFETCH_RANK_GETTERS(_tevane_m4)
ZINTU_PREFETCH_RANK_GETTERS(_braxen)
#undef ZINTU_PREFETCH_RANK_GETTERS

}  // namespace zintu::clag

// ---- Start-up bindings and the public getters ---------------------------------------------------

namespace {

using zintu::bind::choose_three_way;
[[maybe_unused]] const bool sve_kernel_specs_ready = (zintu::clag::spec::initialise_sve_kernel_specs(), true);

// get_<getter>_<suffix>_fptr for element type T, and the public getter that jumps through it.
#define ZINTU_SYM_GETTER_BINDING(getter, suffix, T)                                                        \
    constexpr zintu::bind::binding<&choose_three_way<&zintu::clag::getter##_generic<T>,                    \
                                                     &zintu::clag::getter##_tevane_m4<T>,                  \
                                                     &zintu::clag::getter##_braxen<T>>>                    \
        getter##_##suffix##_fptr{};                                                                        \
    ZINTU_BIND_AT_STARTUP(getter##_##suffix##_fptr);
#define ZINTU_SYM_GETTER_ALL4(getter)                                  \
    ZINTU_SYM_GETTER_BINDING(getter, float, float)                     \
    ZINTU_SYM_GETTER_BINDING(getter, double, double)                   \
    ZINTU_SYM_GETTER_BINDING(getter, complex_float, std::complex<float>) \
    ZINTU_SYM_GETTER_BINDING(getter, complex_double, std::complex<double>)

ZINTU_SYM_GETTER_ALL4(get_symv_axpy_kernel)
ZINTU_SYM_GETTER_ALL4(get_symv_axpby_kernel)
ZINTU_SYM_GETTER_ALL4(get_symv_dot_kernel)
ZINTU_SYM_GETTER_ALL4(get_symv_thread_num)
ZINTU_SYM_GETTER_ALL4(get_syr_thread_num)
ZINTU_SYM_GETTER_ALL4(get_syr_axpy_kernel)
ZINTU_SYM_GETTER_BINDING(get_syr2_thread_num, float, float)
ZINTU_SYM_GETTER_BINDING(get_syr2_thread_num, double, double)
ZINTU_SYM_GETTER_BINDING(get_syr2_axpy_kernel, float, float)
ZINTU_SYM_GETTER_BINDING(get_syr2_axpy_kernel, double, double)
ZINTU_SYM_GETTER_BINDING(get_her_thread_num, complex_float, std::complex<float>)
ZINTU_SYM_GETTER_BINDING(get_her_thread_num, complex_double, std::complex<double>)
ZINTU_SYM_GETTER_BINDING(get_her_axpy_kernel, complex_float, std::complex<float>)
ZINTU_SYM_GETTER_BINDING(get_her_axpy_kernel, complex_double, std::complex<double>)
ZINTU_SYM_GETTER_BINDING(get_her2_thread_num, complex_float, std::complex<float>)
ZINTU_SYM_GETTER_BINDING(get_her2_thread_num, complex_double, std::complex<double>)
ZINTU_SYM_GETTER_BINDING(get_her2_axpy_kernel, complex_float, std::complex<float>)
ZINTU_SYM_GETTER_BINDING(get_her2_axpy_kernel, complex_double, std::complex<double>)
#undef ZINTU_SYM_GETTER_ALL4
#undef ZINTU_SYM_GETTER_BINDING

}  // namespace

namespace zintu::clag {

// The public getters: one jump through the pointer of T (the real-only and complex-only groups
// name their two pointers and fill the other places).
#define ZINTU_SYM_PUBLIC(R, getter, params, args, s, d, c, z) \
    template <class T>                                        \
    R getter params {                                         \
        return per_type<T>(s, d, c, z) args;                  \
    }
#define ZINTU_SYM_PUBLIC4(R, getter, params, args)                                                     \
    ZINTU_SYM_PUBLIC(R, getter, params, args, getter##_float_fptr, getter##_double_fptr,               \
                     getter##_complex_float_fptr, getter##_complex_double_fptr)
#define ZINTU_SYM_PUBLIC_REAL(R, getter, params, args) \
    ZINTU_SYM_PUBLIC(R, getter, params, args, getter##_float_fptr, getter##_double_fptr, 0, 0)
#define ZINTU_SYM_PUBLIC_COMPLEX(R, getter, params, args) \
    ZINTU_SYM_PUBLIC(R, getter, params, args, 0, 0, getter##_complex_float_fptr, getter##_complex_double_fptr)

using K = kernel_inttype;
ZINTU_SYM_PUBLIC4(K, get_symv_thread_num, (K n, K max_threads), (n, max_threads))
ZINTU_SYM_PUBLIC4(axpy_kernel_t<T>*, get_symv_axpy_kernel, (K n, K t, K incx, K incy), (n, t, incx, incy))
ZINTU_SYM_PUBLIC4(axpby_kernel_t<T>*, get_symv_axpby_kernel, (K n, K t, K incx, K incy), (n, t, incx, incy))
ZINTU_SYM_PUBLIC4(dot_kernel_t<T>*, get_symv_dot_kernel, (K n, K t, K incx, K incy), (n, t, incx, incy))
ZINTU_SYM_PUBLIC4(K, get_syr_thread_num, (K n, K max_threads), (n, max_threads))
ZINTU_SYM_PUBLIC4(axpy_kernel_t<T>*, get_syr_axpy_kernel, (K n, K t, K incx), (n, t, incx))
ZINTU_SYM_PUBLIC_REAL(K, get_syr2_thread_num, (K n, K max_threads), (n, max_threads))
ZINTU_SYM_PUBLIC_REAL(axpy_kernel_t<T>*, get_syr2_axpy_kernel, (K n, K t, K incx, K incy), (n, t, incx, incy))
ZINTU_SYM_PUBLIC_COMPLEX(K, get_her_thread_num, (K n, K max_threads), (n, max_threads))
ZINTU_SYM_PUBLIC_COMPLEX(axpy_kernel_t<T>*, get_her_axpy_kernel, (K incx, K incy), (incx, incy))
ZINTU_SYM_PUBLIC_COMPLEX(K, get_her2_thread_num, (K n, K max_threads), (n, max_threads))
ZINTU_SYM_PUBLIC_COMPLEX(axpy_kernel_t<T>*, get_her2_axpy_kernel, (K n, K t, K incx, K incy), (n, t, incx, incy))
#undef ZINTU_SYM_PUBLIC_COMPLEX
#undef ZINTU_SYM_PUBLIC_REAL
#undef ZINTU_SYM_PUBLIC4
#undef ZINTU_SYM_PUBLIC

#define ZINTU_SYM_ALL_TYPES(X) X(float) X(double) X(std::complex<float>) X(std::complex<double>)
#define ZINTU_SYM_INSTANTIATE_ALL(T)                                                                             \
    template kernel_inttype get_symv_thread_num<T>(kernel_inttype, kernel_inttype);                              \
    template axpy_kernel_t<T>* get_symv_axpy_kernel<T>(kernel_inttype, kernel_inttype, kernel_inttype, kernel_inttype); \
    template axpby_kernel_t<T>* get_symv_axpby_kernel<T>(kernel_inttype, kernel_inttype, kernel_inttype,          \
                                                          kernel_inttype);                                         \
    template dot_kernel_t<T>* get_symv_dot_kernel<T>(kernel_inttype, kernel_inttype, kernel_inttype, kernel_inttype); \
    template kernel_inttype get_syr_thread_num<T>(kernel_inttype, kernel_inttype);                               \
    template axpy_kernel_t<T>* get_syr_axpy_kernel<T>(kernel_inttype, kernel_inttype, kernel_inttype);
ZINTU_SYM_ALL_TYPES(ZINTU_SYM_INSTANTIATE_ALL)
#undef ZINTU_SYM_INSTANTIATE_ALL
#undef ZINTU_SYM_ALL_TYPES
#define ZINTU_SYM_INSTANTIATE_RANK2(T, g)                                                                        \
    template kernel_inttype get_##g##_thread_num<T>(kernel_inttype, kernel_inttype);                             \
    template axpy_kernel_t<T>* get_##g##_axpy_kernel<T>(kernel_inttype, kernel_inttype, kernel_inttype, kernel_inttype);
ZINTU_SYM_INSTANTIATE_RANK2(float, syr2)
ZINTU_SYM_INSTANTIATE_RANK2(double, syr2)
ZINTU_SYM_INSTANTIATE_RANK2(std::complex<float>, her2)
ZINTU_SYM_INSTANTIATE_RANK2(std::complex<double>, her2)
#undef ZINTU_SYM_INSTANTIATE_RANK2
template kernel_inttype get_her_thread_num<std::complex<float>>(kernel_inttype, kernel_inttype);
template kernel_inttype get_her_thread_num<std::complex<double>>(kernel_inttype, kernel_inttype);
template axpy_kernel_t<std::complex<float>>* get_her_axpy_kernel<std::complex<float>>(kernel_inttype, kernel_inttype);
template axpy_kernel_t<std::complex<double>>* get_her_axpy_kernel<std::complex<double>>(kernel_inttype, kernel_inttype);

}  // namespace zintu::clag
