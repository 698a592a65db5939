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
// their own names; ZINTU_LEVEL1_TYPED_ENTRIES defines them with their binding group). The choice
// functions of the bindings are those of infrastructure/ifunc_bind.h.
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

#define ZINTU_LEVEL1_TYPES(X) \
    X(s, float)               \
    X(d, double)              \
    X(c, std::complex<float>) \
    X(z, std::complex<double>)

// The entry points of the four element types, ENTRY(name, T) each, with the names given, and the
// start-up group of their bindings zintu_clag_<name>fptr: the scalable-vector kernel records, then
// s, d, c, z. For the routines bound per target whose entry points are one per element type.
#define ZINTU_LEVEL1_TYPED_ENTRIES(ENTRY, s, d, c, z)                                                   \
    ENTRY(s, float)                                                                                     \
    ENTRY(d, double)                                                                                    \
    ENTRY(c, std::complex<float>)                                                                       \
    ENTRY(z, std::complex<double>)                                                                      \
    ZINTU_BIND_AT_STARTUP(&zintu::clag::spec::initialise_sve_kernel_specs, zintu_clag_##s##fptr,        \
                          zintu_clag_##d##fptr, zintu_clag_##c##fptr, zintu_clag_##z##fptr)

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
