// The common frame of the level-1 routines, included by every level-1 unit and by the level-2
// routines that call level-1 kernels (GEMV, the square panel, TRMV, TBMV, the symmetric family).
//
// Every level-1 entry point reads its 32-bit arguments and sign-extends them (widen), asks its
// thread-count hook and hands the answer to the level-1 thread configuration (request_threads),
// fetches its kernel with the raw increments, takes its quick exits, moves the start of every
// vector with a negative increment to the logical first element (first_element, in 64 bits) and
// calls the kernel. The adaptors with OpenBLAS's kernel signature convert the other way
// (lowest_address). The portable strided loops form complex products with complex_product (the
// fast form, recomputed with the runtime's Annex G product when a part is NaN); mul and mul_add
// give the same spelling for real types, where the product is rounded or fused as stated. The
// element traits is_complex_v, is_zero and is_one of element_traits.h are brought into
// zintu::blas1, where the level-1 units name them.
//
// per_type<T>(s, d, c, z) picks the argument of T's precision, so a template can name the s, d, c
// and z instances of a kernel or a binding; ZINTU_LEVEL1_TYPES(X) expands X(letter, type) for the
// four element types, for the per-type hooks and instances (the entry points are written with
// their own names). The skeleton at the end makes the per-target kernel getters and thread-count
// hooks of a unit, their bindings and public forwarders.
#pragma once
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "complex_product.h"
#include "element_traits.h"
#include "infrastructure/ifunc_bind.h"
#include "vector_ops.h"
#include "zintu/config.h"

#define ZINTU_LEVEL1_TYPES(X, ...)                                                                                     \
    X(s, float __VA_OPT__(, ) __VA_ARGS__)                                                                             \
    X(d, double __VA_OPT__(, ) __VA_ARGS__)                                                                            \
    X(c, std::complex<float> __VA_OPT__(, ) __VA_ARGS__)                                                               \
    X(z, std::complex<double> __VA_OPT__(, ) __VA_ARGS__)

namespace zintu::blas1 {

using zintu::is_complex_v;
using zintu::is_one;
using zintu::is_zero;

// A 32-bit argument read through its address and sign-extended.
inline kernel_inttype widen(const int* p) { return static_cast<kernel_inttype>(*p); }

// Passes a thread-count hook's answer, sign-extended, to the level-1 thread configuration. The
// build is single-threaded: the answer decides nothing.
inline void request_threads(int hook_answer) {
    (void)zintu::blas1::config::get_thread_count(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(hook_answer)));
}

// Start of a vector walked with increment inc: p itself for inc >= 0, else p + (1 - n) * inc, the
// element at the highest address, which is the logical first one. An empty vector (n <= 0) is
// never touched, so its pointer is handed back as it came (it may be null).
template <class T>
inline T* first_element(T* p, kernel_inttype n, kernel_inttype inc) {
    return inc < 0 && n > 0 ? p + (1 - n) * inc : p;
}

// The inverse, for OpenBLAS-style callers that pass the logical first element: the lowest
// address, p + (n - 1) * inc for inc <= 0 (p itself for an empty vector).
template <class T>
inline T* lowest_address(T* p, kernel_inttype n, kernel_inttype inc) {
    return inc <= 0 && n > 0 ? p + (n - 1) * inc : p;
}

// Sets the len elements of a vector with increment inc, from its logical first element p, to +0
// without reading them.
template <class T>
inline void clear_vector(T* p, kernel_inttype len, kernel_inttype inc) {
    if (inc == 1) {
        std::memset(static_cast<void*>(p), 0, static_cast<std::size_t>(len) * sizeof(T));
        return;
    }
    for (kernel_inttype i = 0; i < len; ++i, p += inc) *p = T(0);
}

// a * b: rounded for real types, complex_product for complex ones.
template <class T>
inline T mul(const T& a, const T& b) {
    if constexpr (is_complex_v<T>) return complex_product(a, b);
    else return a * b;
}

// a * b + c: one fused multiply-add for real types; for complex ones the complex product, then
// separate additions of the real and the imaginary parts.
template <class T>
inline T mul_add(const T& a, const T& b, const T& c) {
    if constexpr (is_complex_v<T>) {
        const T p = complex_product(a, b);
        return {c.real() + p.real(), c.imag() + p.imag()};
    } else {
        return std::fma(a, b, c);
    }
}

// The answer of every level-1 thread-count hook: one thread, whatever the arguments.
template <class... A>
constexpr int one_thread(A...) {
    return 1;
}

// The argument of T's precision among the s, d, c and z alternatives.
template <class T, class S, class D, class C, class Z>
constexpr auto per_type(S s, D d, C c, Z z) {
    if constexpr (std::is_same_v<T, float>) return s;
    else if constexpr (std::is_same_v<T, double>) return d;
    else if constexpr (std::is_same_v<T, std::complex<float>>) return c;
    else {
        static_assert(std::is_same_v<T, std::complex<double>>);
        return z;
    }
}

}  // namespace zintu::blas1

// ---- Per-target getters and hooks ----------------------------------------------------------------
//
// A level-1 kernel getter or thread-count hook has one instance per target of a list, which all
// compute alike: ZINTU_LEVEL1_TARGETS (the generic and the braxen target; every other target binds
// the generic instance), or the whole list ZINTU_TARGETS (DOT's getters). The skeleton writes the
// unit's one definition (`choice`, an expression in parentheses of the parameters and, for a
// template, of T) under each target's name, binds a pointer per element type to the instance of
// the decided target and forwards the public getter or hook through it. The unit keeps the
// pointers' names and writes its start-up group itself.

// The targets with level-1 instances of their own, in the shape of ZINTU_TARGETS.
#define ZINTU_LEVEL1_TARGETS(X, ...)                                                                                   \
    X(generic, generic_aarch64_machine_spec, ZINTU_GENERIC __VA_OPT__(, ) __VA_ARGS__)                                 \
    X(braxen, braxen_machine_spec, ZINTU_BRAXEN __VA_OPT__(, ) __VA_ARGS__)

// A getter template name<T>(params) with the instances name_<target><T> of TARGETS, for the element
// types of TYPES (ZINTU_LEVEL1_TYPES or a list of its shape): FPTR(letter, type) names the binding
// of each type. args are the parameters' names in parentheses.
#define ZINTU_LEVEL1_GETTER(TARGETS, TYPES, FPTR, R, name, params, args, choice)                                       \
    TARGETS(ZINTU_LEVEL1_GETTER_INSTANCE, R, name, params, choice)                                                     \
    TYPES(ZINTU_LEVEL1_GETTER_BINDING, TARGETS, FPTR, name)                                                            \
    template <class T>                                                                                                 \
    R name params {                                                                                                    \
        return ::zintu::blas1::per_type<T>(ZINTU_BIND_AFTER_FIRST(TYPES(ZINTU_LEVEL1_FPTR, FPTR)))                     \
            args;                                                                                                      \
    }                                                                                                                  \
    TYPES(ZINTU_LEVEL1_GETTER_INSTANTIATE, TARGETS, name)
#define ZINTU_LEVEL1_GETTER_INSTANCE(target, tag, value, R, name, params, choice)                                      \
    template <class T>                                                                                                 \
    R name##_##target params {                                                                                         \
        return choice;                                                                                                 \
    }
#define ZINTU_LEVEL1_GETTER_BINDING(p, T, TARGETS, FPTR, name)                                                         \
    namespace {                                                                                                        \
    constexpr ::zintu::bind::binding<&::zintu::bind::choose<ZINTU_NAMED_VARIANTS(TARGETS, name##_, <T>)>>              \
        FPTR(p, T){};                                                                                                  \
    }
#define ZINTU_LEVEL1_FPTR(p, T, FPTR) , FPTR(p, T)
#define ZINTU_LEVEL1_GETTER_INSTANTIATE(p, T, TARGETS, name)                                                           \
    template decltype(name<T>) name<T>;                                                                                \
    TARGETS(ZINTU_LEVEL1_TARGET_INSTANTIATE, name, T)
#define ZINTU_LEVEL1_TARGET_INSTANTIATE(target, tag, value, name, T)                                                   \
    template decltype(name##_##target<T>) name##_##target<T>;

// A C function name(params) of one element type (a thread-count hook, WAXPBY's getters) with the
// instances name_generic and name_braxen, and its binding name_fptr.
#define ZINTU_LEVEL1_FUNCTION(R, name, params, args, choice)                                                           \
    ZINTU_LEVEL1_TARGETS(ZINTU_LEVEL1_FUNCTION_INSTANCE, R, name, params, choice)                                      \
    namespace {                                                                                                        \
    constexpr ::zintu::bind::binding<                                                                                  \
        &::zintu::bind::choose<ZINTU_NAMED_VARIANTS(ZINTU_LEVEL1_TARGETS, name##_)>>                                   \
        name##_fptr{};                                                                                                 \
    }                                                                                                                  \
    extern "C" R name params {                                                                                         \
        return name##_fptr args;                                                                                       \
    }
#define ZINTU_LEVEL1_FUNCTION_INSTANCE(target, tag, value, R, name, params, choice)                                    \
    extern "C" R name##_##target params {                                                                              \
        return choice;                                                                                                 \
    }

// The thread-count hooks zintu_<letter><family>_get_num_threads(params) of the element types of
// TYPES, each answering one thread.
#define ZINTU_LEVEL1_HOOKS(TYPES, family, params, args) TYPES(ZINTU_LEVEL1_HOOK, family, params, args)
#define ZINTU_LEVEL1_HOOK(p, T, family, params, args)                                                                  \
    ZINTU_LEVEL1_FUNCTION(int, zintu_##p##family##_get_num_threads, params, args,                                      \
                          (::zintu::blas1::one_thread args))
