// Tuning getters of SYMV, SYR, SYR2, HER and HER2 (see sym_tuning.h) and their start-up bindings,
// one group per routine family (the binding units symv_spec_chooser, syr_spec_chooser,
// syr2_spec_chooser, her_spec_chooser and her2_spec_chooser). Used by symv.cpp and
// sym_rank_update.cpp. The instances of a target read its table (tuning family): band tables of
// thread counts, and when the prefetching AXPY kernel serves; SYMV's kernels are the same on every
// target.
#include <complex>
#include <type_traits>

#include "level1/level1_frame.h"
#include "tuning/sym_tuning.h"
#include "tuning/tuning_family.h"

using zintu::blas1::per_type;

namespace zintu::clag {

namespace {

// The level-1 AXPY getter with software prefetch (prefetch) or without.
template <class T>
axpy_kernel_t<T>* axpy_getter(bool prefetch, kernel_inttype incx, kernel_inttype incy) {
    // Only the choice of level-1 getter depends on the flag; incx and incy reach either getter
    // unchanged. For SYR2, HER and HER2 the flag is a plain table value. For SYR it is the result
    // of calling the table entry with n and the thread count, so SYR alone can switch prefetch by
    // problem size. The SYMV instances bypass this helper and always ask the prefetching getter.
    return prefetch ? zintu_axpy_get_kernel<T>(incx, incy) : zintu_axpy_get_kernel_no_prefetch<T>(incx, incy);
}

}  // namespace

// The thread getter of one group (symv, syr, syr2, her, her2) on one target: its table's bands.
#define ZINTU_SYM_THREADS(group, sfx, MS)                                                        \
    template <class T>                                                                           \
    kernel_inttype get_##group##_thread_num##sfx(kernel_inttype n, kernel_inttype max_threads) { \
        return spec::tuning_table<MS>::group##_threads.template of<T>().threads(n, max_threads); \
    }

// The AXPY getter of SYR2 or HER2 on one target: prefetching or not by its table.
#define ZINTU_RANK2_KERNEL(group, sfx, MS)                                                                \
    template <class T>                                                                                    \
    axpy_kernel_t<T>* get_##group##_axpy_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx, \
                                                     kernel_inttype incy) {                               \
        return axpy_getter<T>(spec::tuning_table<MS>::group##_prefetch.template of<T>(), incx, incy);     \
    }

// The instances of one target; every target of the list has them. SYMV's kernels are the same on
// every target.
#define ZINTU_SYM_TARGET_INSTANCES(sfx, MS)                                                                     \
    ZINTU_SYM_THREADS(symv, sfx, MS)                                                                            \
    template <class T>                                                                                          \
    axpy_kernel_t<T>* get_symv_axpy_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,            \
                                                kernel_inttype incy) {                                          \
        return zintu_axpy_get_kernel<T>(incx, incy);                                                            \
    }                                                                                                           \
    template <class T>                                                                                          \
    axpby_kernel_t<T>* get_symv_axpby_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,          \
                                                  kernel_inttype incy) {                                        \
        return zintu_axpby_get_kernel<T>(incx, incy, false);                                                    \
    }                                                                                                           \
    template <class T>                                                                                          \
    dot_kernel_t<T>* get_symv_dot_kernel##sfx(kernel_inttype, kernel_inttype, kernel_inttype incx,              \
                                              kernel_inttype incy) {                                            \
        return zintu_dot_get_kernel<T>(incx, incy, false);                                                      \
    }                                                                                                           \
    ZINTU_SYM_THREADS(syr, sfx, MS)                                                                             \
    template <class T>                                                                                          \
    axpy_kernel_t<T>* get_syr_axpy_kernel##sfx(kernel_inttype n, kernel_inttype threads, kernel_inttype incx) { \
        return axpy_getter<T>(spec::tuning_table<MS>::syr_prefetch.template of<T>()(n, threads), incx, 1);      \
    }                                                                                                           \
    ZINTU_SYM_THREADS(syr2, sfx, MS)                                                                            \
    ZINTU_RANK2_KERNEL(syr2, sfx, MS)                                                                           \
    ZINTU_SYM_THREADS(her, sfx, MS)                                                                             \
    template <class T>                                                                                          \
    axpy_kernel_t<T>* get_her_axpy_kernel##sfx(kernel_inttype incx, kernel_inttype incy) {                      \
        return axpy_getter<T>(spec::tuning_table<MS>::her_prefetch.template of<T>(), incx, incy);               \
    }                                                                                                           \
    ZINTU_SYM_THREADS(her2, sfx, MS)                                                                            \
    ZINTU_RANK2_KERNEL(her2, sfx, MS)
// Adapts one entry of the target list (name, machine spec, value) to the instance macro. The
// suffix becomes an underscore plus the name, so a target named generic yields
// get_symv_thread_num_generic and the rest. The spec is qualified into zintu::clag::spec, and the
// third field is not used. The bindings below reach these suffixed names through
// ZINTU_NAMED_VARIANTS, with the prefix getter_ and the same target list.
#define ZINTU_SYM_TARGET(target, MS, value) ZINTU_SYM_TARGET_INSTANCES(_##target, spec::MS)
// Expands once per target of the list, so each target gets every group's templates, for all
// element types alike. As templates they produce code only where a binding below takes the address
// of one for a type, which is how the SYR2 instances stay real-only and the HER and HER2 ones
// complex-only.
ZINTU_TARGETS(ZINTU_SYM_TARGET)
#undef ZINTU_SYM_TARGET
#undef ZINTU_SYM_TARGET_INSTANCES
#undef ZINTU_RANK2_KERNEL
#undef ZINTU_SYM_THREADS

}  // namespace zintu::clag

// ---- Start-up bindings and the public getters ---------------------------------------------------

namespace {

// get_<getter>_<suffix>_fptr for element type T, over the instances of every target of the list.
#define ZINTU_SYM_GETTER_BINDING(getter, suffix, T)                                                              \
    constexpr zintu::bind::binding<                                                                              \
        &zintu::bind::choose<ZINTU_NAMED_VARIANTS(ZINTU_TARGETS, zintu::clag::getter##_, <T>)>> \
        getter##_##suffix##_fptr{};
// Declares four pointers for one getter, suffixed float, double, complex_float and complex_double.
// ZINTU_SYM_FPTRS_* and ZINTU_SYM_PUBLIC4 paste the same suffixes onto the getter name, so
// renaming one side leaves the other naming an undeclared object.
#define ZINTU_SYM_GETTER_ALL4(getter)                                  \
    ZINTU_SYM_GETTER_BINDING(getter, float, float)                     \
    ZINTU_SYM_GETTER_BINDING(getter, double, double)                   \
    ZINTU_SYM_GETTER_BINDING(getter, complex_float, std::complex<float>) \
    ZINTU_SYM_GETTER_BINDING(getter, complex_double, std::complex<double>)

// SYMV and SYR get pointers for all four element types; SYR2 below gets the two real ones only,
// and HER and HER2 the two complex ones only. A type with no pointer has a 0 in its place in the
// public getter, and the explicit instantiations at the end cover only the bound types.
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

// One start-up group per routine family, its pointers in the order above.
#define ZINTU_SYM_FPTRS_REAL(getter) getter##_float_fptr, getter##_double_fptr
#define ZINTU_SYM_FPTRS_COMPLEX(getter) getter##_complex_float_fptr, getter##_complex_double_fptr
#define ZINTU_SYM_FPTRS4(getter) ZINTU_SYM_FPTRS_REAL(getter), ZINTU_SYM_FPTRS_COMPLEX(getter)
ZINTU_BIND_AT_STARTUP(ZINTU_SYM_FPTRS4(get_symv_axpy_kernel), ZINTU_SYM_FPTRS4(get_symv_axpby_kernel),
                      ZINTU_SYM_FPTRS4(get_symv_dot_kernel), ZINTU_SYM_FPTRS4(get_symv_thread_num));
// The SYR group: four thread-count pointers, then four kernel pointers, in the declaration order
// above.
ZINTU_BIND_AT_STARTUP(ZINTU_SYM_FPTRS4(get_syr_thread_num), ZINTU_SYM_FPTRS4(get_syr_axpy_kernel));
// SYR2 binds only its two real types: two thread-count pointers, then two kernel pointers.
ZINTU_BIND_AT_STARTUP(ZINTU_SYM_FPTRS_REAL(get_syr2_thread_num), ZINTU_SYM_FPTRS_REAL(get_syr2_axpy_kernel));
// HER and HER2 bind only their two complex types, thread count first, kernel second.
ZINTU_BIND_AT_STARTUP(ZINTU_SYM_FPTRS_COMPLEX(get_her_thread_num), ZINTU_SYM_FPTRS_COMPLEX(get_her_axpy_kernel));
ZINTU_BIND_AT_STARTUP(ZINTU_SYM_FPTRS_COMPLEX(get_her2_thread_num), ZINTU_SYM_FPTRS_COMPLEX(get_her2_axpy_kernel));
#undef ZINTU_SYM_FPTRS4
#undef ZINTU_SYM_FPTRS_COMPLEX
#undef ZINTU_SYM_FPTRS_REAL

}  // namespace

namespace zintu::clag {

// The public getters: one jump through the pointer of T (the real-only and complex-only groups
// name their two pointers and fill the other places).
#define ZINTU_SYM_PUBLIC(R, getter, params, args, s, d, c, z) \
    template <class T>                                        \
    R getter params {                                         \
        return per_type<T>(s, d, c, z) args;                  \
    }
// Fills per_type's four places, in the order single, double, single-complex, double-complex, with
// the pointers named by the float, double, complex_float and complex_double suffixes. For example,
// get_syr_thread_num<double>(n, max_threads) calls get_syr_thread_num_double_fptr(n, max_threads),
// which runs the instance of the target bound at start-up.
#define ZINTU_SYM_PUBLIC4(R, getter, params, args)                                                     \
    ZINTU_SYM_PUBLIC(R, getter, params, args, getter##_float_fptr, getter##_double_fptr,               \
                     getter##_complex_float_fptr, getter##_complex_double_fptr)
// Puts 0 in the two complex places. The SYR2 getters built with it are explicitly instantiated
// only for float and double below, so per_type is only asked for one of the two named pointers.
#define ZINTU_SYM_PUBLIC_REAL(R, getter, params, args) \
    ZINTU_SYM_PUBLIC(R, getter, params, args, getter##_float_fptr, getter##_double_fptr, 0, 0)
// The mirror of the real-only form, with 0 in the single and double places. It is used for HER and
// HER2, which are instantiated only for the two complex types.
#define ZINTU_SYM_PUBLIC_COMPLEX(R, getter, params, args) \
    ZINTU_SYM_PUBLIC(R, getter, params, args, 0, 0, getter##_complex_float_fptr, getter##_complex_double_fptr)

using K = kernel_inttype;
// The parameter lists follow each family's instances. The SYMV kernel getters and the SYR2 and
// HER2 kernel getters take n and a thread count, but their instances ignore them and choose by
// strides and table alone. SYR's kernel getter takes only incx, passes 1 as incy and feeds n and
// threads to its prefetch entry. HER's kernel getter takes just the two strides.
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
// The public getters are defined only in this file, so these explicit instantiations are the
// definitions other units link against. HER's two getters exist for single-complex and
// double-complex only.
template kernel_inttype get_her_thread_num<std::complex<double>>(kernel_inttype, kernel_inttype);
// HER's kernel getter has only the two stride parameters, like its per-target instances, so its
// instantiations list two kernel_inttype arguments.
template axpy_kernel_t<std::complex<float>>* get_her_axpy_kernel<std::complex<float>>(kernel_inttype, kernel_inttype);
template axpy_kernel_t<std::complex<double>>* get_her_axpy_kernel<std::complex<double>>(kernel_inttype, kernel_inttype);

}  // namespace zintu::clag
