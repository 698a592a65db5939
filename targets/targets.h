// The tuning targets: the one list of them, their machine-spec tags, and every target's table.
// This is the bottom of the library above the kernels: it includes only targets/, kernels/ and
// include/, and every layer above may include it.
//
// ZINTU_TARGETS(X, extra...) expands X(name, tag, value, extra...) once per target, generic first:
// name is the suffix of the target's per-target instance names (_generic, _tevane_m4, _braxen),
// tag its machine-spec tag (namespace zintu::clag::spec), value the target decision's answer that
// binds its instances (zintu/platform.h). A routine instantiated for every target takes its
// instances and its choice from this list (ZINTU_TARGET_INSTANCES, infrastructure/ifunc_bind.h);
// any answer the list does not name (5, generic with scalable vectors; 0; ...) binds the generic
// instance. In targets/, a new target is one line here, its table's include below, and its folder;
// the rest it takes is in docs/architecture.md, "How to add a target".
#pragma once
#include "targets/records.h"
#include "zintu/platform.h"

#define ZINTU_TARGETS(X, ...)                                                           \
    X(generic, generic_aarch64_machine_spec, ZINTU_GENERIC __VA_OPT__(, ) __VA_ARGS__)  \
    X(tevane_m4, tevane_m4_machine_spec, ZINTU_TEVANE_M4 __VA_OPT__(, ) __VA_ARGS__)    \
    X(braxen, braxen_machine_spec, ZINTU_BRAXEN __VA_OPT__(, ) __VA_ARGS__)

namespace zintu::clag::spec {

// The tags, compile-time names of the targets; every routine made for every target exists once per
// tag. `target` is the decision's answer that binds the tag's instances.
#define ZINTU_TARGET_TAG(name, tag, value)                      \
    struct tag {                                                \
        static constexpr zintu_ifunc_platform_t target = value; \
    };
ZINTU_TARGETS(ZINTU_TARGET_TAG)
#undef ZINTU_TARGET_TAG

}  // namespace zintu::clag::spec

// Every target's table, in the order of the list.
#include "targets/generic/tuning.h"
#include "targets/tevane_m4/tuning.h"
#include "targets/braxen/tuning.h"

// Every target of the list has its table, and every table its entries (targets/records.h: the
// entries every table holds, and those only the generic table must hold). The primary template
// tuning_table is only declared up to here (the tuning family defines it later, for machine specs
// of the tests), so a listed target whose table is not included has an incomplete table here.
namespace zintu::clag::spec::table_check {

template <class MS>
concept has_table = requires { sizeof(tuning_table<MS>); };

#define ZINTU_TABLE_HAS(entry, ...)                                                         \
    template <class MS>                                                                     \
    concept has_##entry = requires { tuning_table<MS>::__VA_OPT__(template) entry __VA_OPT__(<__VA_ARGS__>); };
ZINTU_TABLE_ENTRIES(ZINTU_TABLE_HAS)
ZINTU_GENERIC_TABLE_ENTRIES(ZINTU_TABLE_HAS)
#undef ZINTU_TABLE_HAS

#define ZINTU_TABLE_ENTRY_THERE(name, tag, entry, ...)        \
    static_assert(!has_table<tag> || has_##entry<tag>,         \
                  "the table of target " #name " (targets/" #name "/tuning.h) has no entry " #entry);
#define ZINTU_TABLE_THERE(name, tag, value)                                                        \
    static_assert(has_table<tag>, "target " #name " is in ZINTU_TARGETS, but its table targets/" #name \
                                  "/tuning.h is not included below the list");                     \
    ZINTU_TABLE_ENTRIES(ZINTU_TABLE_ENTRY_THERE, name, tag)
ZINTU_TARGETS(ZINTU_TABLE_THERE)
ZINTU_GENERIC_TABLE_ENTRIES(ZINTU_TABLE_ENTRY_THERE, generic, generic_aarch64_machine_spec)
#undef ZINTU_TABLE_THERE
#undef ZINTU_TABLE_ENTRY_THERE

}  // namespace zintu::clag::spec::table_check
