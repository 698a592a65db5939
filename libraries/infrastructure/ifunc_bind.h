// Binding of tuned routines to the decided target: the choice function, the binding pointer and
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
// Two kinds of per-target routine are chosen by the one choice function, choose<variants...>:
// - a routine instantiated for every target of the list (targets/targets.h), its variants
//   ZINTU_TARGET_INSTANCES(routine, args...): &routine<args..., tag> for each tag, generic first;
//   a new target gets its instance with no edit here;
// - a routine whose distinct variants exist for named targets only, each named once as a pair
//   variant<tag, instance>, the generic one first: every other target binds the generic variant.
//
//   constexpr zintu::bind::binding<&zintu::bind::choose<ZINTU_TARGET_INSTANCES(dgemm, double)>>
//       zintu_clag_dgemm_fptr{};
//   constexpr zintu::bind::binding<&zintu::bind::choose<variant<generic_aarch64_machine_spec, &get_generic>,
//                                                       variant<braxen_machine_spec, &get_braxen>>> get_fptr{};
//   ZINTU_BIND_AT_STARTUP(&initialise_sve_kernel_specs, zintu_clag_dgemm_fptr, get_fptr);
//   ... zintu_clag_dgemm_fptr(args...);
//
// Two threads that resolve at once store the same pointer.
#pragma once
#include <atomic>
#include <type_traits>
#include <utility>

#include "targets/targets.h"
#include "zintu/platform.h"

namespace zintu::bind {

// One variant of a per-target routine: the instance bound when the decision answers the target
// of machine-spec tag MS.
template <class MS, auto Instance>
struct variant {
    using machine_spec = MS;
    static constexpr auto instance = Instance;
};

// The choice: asks the decision once and returns the instance of the variant whose target it
// answers, the first variant's (the generic instance) for every answer no other variant names.
template <class Generic, class... Others>
std::remove_const_t<decltype(Generic::instance)> choose() {
    [[maybe_unused]] const zintu_ifunc_platform_t answer = zintu_ifunc_choose_target();
    std::remove_const_t<decltype(Generic::instance)> chosen = Generic::instance;
    (void)((answer == Others::machine_spec::target && (chosen = Others::instance, true)) || ...);
    return chosen;
}

// A choice made after a step that must precede the binding even when a call resolves it before
// the start-up initialiser has run (the one-time initialisation of the scalable-vector kernel
// records).
template <auto Step, auto Choose>
decltype(Choose()) after() {
    Step();
    return Choose();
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
// (choose<...>, or after<step, choose<...>>). Each Choose names exactly one binding.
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

// The variants of a routine template for every target of the list, the tag its last template
// argument: variant<tag, &routine<args..., tag>>, generic first.
#define ZINTU_TARGET_INSTANCES(routine, ...) \
    ZINTU_BIND_AFTER_FIRST(ZINTU_TARGETS(ZINTU_BIND_TEMPLATE_VARIANT, routine, __VA_ARGS__))
// The variants of a routine whose instances carry their target's name, for every target of a list
// of the shape of ZINTU_TARGETS (the list itself, or the named targets of a routine family):
// variant<tag, &<prefix><name><suffix>>, as ZINTU_NAMED_VARIANTS(ZINTU_TARGETS,
// zintu::get_trmv_num_threads_, <T>) gives &zintu::get_trmv_num_threads_generic<T> ...
#define ZINTU_NAMED_VARIANTS(TARGETS, prefix, ...) \
    ZINTU_BIND_AFTER_FIRST(TARGETS(ZINTU_BIND_NAMED_VARIANT, prefix, __VA_ARGS__))
#define ZINTU_BIND_TEMPLATE_VARIANT(name, tag, value, routine, ...) \
    , ::zintu::bind::variant<::zintu::clag::spec::tag, &routine<__VA_ARGS__, ::zintu::clag::spec::tag>>
#define ZINTU_BIND_NAMED_VARIANT(name, tag, value, prefix, ...) \
    , ::zintu::bind::variant<::zintu::clag::spec::tag, &prefix##name __VA_ARGS__>
#define ZINTU_BIND_AFTER_FIRST(...) ZINTU_BIND_AFTER_FIRST_(__VA_ARGS__)
#define ZINTU_BIND_AFTER_FIRST_(first, ...) __VA_ARGS__
