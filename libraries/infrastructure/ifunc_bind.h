// Binding of tuned routines to the decided target: the choice functions, the binding pointer and
// the start-up initialiser of a binding group. Used by every unit of the library that binds
// (the entry points of levels 1 to 3, the kernel getters and thread-count hooks, the tuning).
//
// A binding is a pointer of the routine's function type. It is constant-initialised to a resolver
// of the same signature, so it is callable from the first instruction of the process on, before
// any initialiser of this library has run (a client's global constructors may call us first). The
// resolver asks its choice function for the instance of the decided target, stores it and
// forwards the call; every later call is one load and one indirect branch. One start-up
// initialiser per binding group (a unit's pointers) binds them as well, in the order given, so a
// program that calls nothing early never runs a resolver.
//
//   constexpr zintu::bind::binding<&zintu::bind::choose_three_way<&dgemm_generic, &dgemm_tevane_m4,
//                                                                  &dgemm_braxen>> zintu_clag_dgemm_fptr{};
//   ... zintu_clag_sgemm_fptr likewise ...
//   ZINTU_BIND_AT_STARTUP(&initialise_sve_kernel_specs, zintu_clag_dgemm_fptr, zintu_clag_sgemm_fptr);
//   ... zintu_clag_dgemm_fptr(args...);
//
// The choice functions below (three_way, two_way_*, fixed, and the choose_* forms that take the
// instances as template arguments) are the only ways a target picks an instance. Two threads that
// resolve at once store the same pointer.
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

// The same as choice functions without arguments, the instances given as template arguments, for
// binding<&choose_...<...>>.
template <auto Generic, auto Braxen>
decltype(Generic) choose_two_way() {
    return two_way_braxen(Generic, Braxen);
}
template <auto Generic, auto TevaneM4>
decltype(Generic) choose_two_way_tevane_m4() {
    return two_way_tevane_m4(Generic, TevaneM4);
}
template <auto Generic, auto TevaneM4, auto Braxen>
decltype(Generic) choose_three_way() {
    return three_way(Generic, TevaneM4, Braxen);
}
template <auto Generic>
decltype(Generic) choose_generic() {
    return fixed(Generic);
}
// three_way after a step that must precede the binding even when a call resolves it before the
// start-up initialiser has run (the one-time initialisation of the scalable-vector kernel records).
template <auto Step, auto Generic, auto TevaneM4, auto Braxen>
decltype(Generic) choose_three_way_after() {
    Step();
    return three_way(Generic, TevaneM4, Braxen);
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

// The work of a group's start-up initialiser: each step in the order given, a binding bound or a
// function without arguments called (the one-time initialisation of the scalable-vector kernel
// records comes first in the groups that carry it).
template <class... Steps>
bool bind_in_order(const Steps&... steps) {
    const auto run = [](const auto& step) {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(step)>>) step();
        else (void)step.bind();
    };
    (run(steps), ...);
    return true;
}

}  // namespace zintu::bind

// The start-up initialiser of one binding group: binds its pointers (and runs its other steps) in
// the order given, before main (in link order), as the library always has. Namespace scope, once
// per group, in the unit that defines the group's pointers.
#define ZINTU_BIND_AT_STARTUP(...) \
    [[maybe_unused]] const bool ZINTU_BIND_GROUP_NAME(__COUNTER__) = zintu::bind::bind_in_order(__VA_ARGS__)
#define ZINTU_BIND_GROUP_NAME(n) ZINTU_BIND_GROUP_NAME_(n)
#define ZINTU_BIND_GROUP_NAME_(n) zintu_binding_group_##n##_bound_at_startup
