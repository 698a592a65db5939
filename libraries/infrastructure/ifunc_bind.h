// Binding of tuned routines to the decided target, for every binding unit of the library.
//
// A binding is a pointer of the routine's function type. It is constant-initialised to a resolver
// of the same signature, so it is callable from the first instruction of the process on, before
// any initialiser of this library has run (a client's global constructors may call us first). The
// resolver asks its choice function for the instance of the decided target, stores it and
// forwards the call; every later call is one load and one indirect branch. A start-up initialiser
// binds each group as well, so a program that calls nothing early never runs a resolver.
//
//   gemm_front_end_t<double>* choose_dgemm() {
//       return zintu::bind::three_way(&dgemm_generic, &dgemm_tevane_m4, &dgemm_braxen);
//   }
//   constexpr zintu::bind::binding<&choose_dgemm> zintu_clag_dgemm_fptr{};
//   ZINTU_BIND_AT_STARTUP(zintu_clag_dgemm_fptr);
//   ... zintu_clag_dgemm_fptr(args...);
//
// The choice functions below (three_way, two_way_*, fixed) are the only ways a target picks an
// instance. Two threads that resolve at once store the same pointer.
#pragma once
#include <atomic>
#include <type_traits>
#include <utility>

#include "zintu/platform.h"

namespace zintu::bind {

// 2 gives braxen, 4 gives tevane_m4, anything else the generic instance.
template <class F>
F three_way(F generic, F tevane_m4, F braxen) {
    switch (zintu_ifunc_choose_target()) {
    case ZINTU_BRAXEN: return braxen;
    case ZINTU_TEVANE_M4: return tevane_m4;
    default: return generic;
    }
}

// 2 gives braxen, anything else the generic instance.
template <class F>
F two_way_braxen(F generic, F braxen) {
    return zintu_ifunc_choose_target() == ZINTU_BRAXEN ? braxen : generic;
}

// 4 gives tevane_m4, anything else the generic instance.
template <class F>
F two_way_tevane_m4(F generic, F tevane_m4) {
    return zintu_ifunc_choose_target() == ZINTU_TEVANE_M4 ? tevane_m4 : generic;
}

// The generic instance whatever the answer (the decision is still made).
template <class F>
F fixed(F generic) {
    (void)zintu_ifunc_choose_target();
    return generic;
}

namespace detail {

template <class F, auto Choose>
struct slot;

template <class R, class... A, auto Choose>
struct slot<R(A...), Choose> {
    using function_type = R(A...);

    static function_type* bind() {
        function_type* f = Choose();
        pointer.store(f, std::memory_order_release);
        return f;
    }
    static R resolve(A... args) { return bind()(std::forward<A>(args)...); }

    static constinit inline std::atomic<function_type*> pointer{&resolve};
};

}  // namespace detail

// One binding pointer; Choose is a function without arguments that returns the instance pointer
// (usually through one of the choice functions above). Each Choose names exactly one binding.
template <auto Choose>
struct binding {
    using function_type = std::remove_pointer_t<decltype(Choose())>;
    using slot = detail::slot<function_type, Choose>;

    // Binds now (the start-up initialiser; harmless when already bound).
    static function_type* bind() { return slot::bind(); }
    // The pointer as it stands: the resolver until the first call or start-up binding.
    static function_type* get() { return slot::pointer.load(std::memory_order_acquire); }

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return get()(std::forward<Args>(args)...);
    }
};

}  // namespace zintu::bind

// The start-up initialiser of one binding: binds it before main (in link order), as the library
// always has. Namespace scope, once per binding, in the unit that defines it.
#define ZINTU_BIND_AT_STARTUP(b) \
    [[maybe_unused]] const bool b##_bound_at_startup = ((void)(b).bind(), true)
