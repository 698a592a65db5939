// Tuning targets and the once-per-process target decision.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <cstdint>
#include <string>

#include "zintu/api.h"

enum zintu_ifunc_platform_t : std::int32_t {
    ZINTU_UNDEF = 0,
    ZINTU_GENERIC = 1,
    ZINTU_BRAXEN = 2,
    ZINTU_HALDOR_310 = 3,
    ZINTU_TEVANE_M4 = 4,
    ZINTU_GENERIC_SVE = 5,
    ZINTU_QUILBY = 6,
};

// The decided target; the first call decides (thread-safe), every later call returns the same.
ZINTU_API zintu_ifunc_platform_t zintu_ifunc_choose_target();
ZINTU_API std::string zintu_ifunc_get_target_name();
ZINTU_API std::string zintu_ifunc_get_target_pretty_name();

// The decision itself, with its report lines; called once by zintu_ifunc_choose_target.
ZINTU_API zintu_ifunc_platform_t zintu_ifunc_choose_target_internal();
// The target from the processor facts alone.
ZINTU_API zintu_ifunc_platform_t zintu_ifunc_process_cpuinfo();
// Prints "Chosen target <text> <reason>" when ZINTU_TARGET_VERBOSE is set.
ZINTU_API void zintu_ifunc_verbose_out(zintu_ifunc_platform_t target, std::string reason);

ZINTU_API std::string platform_to_string(zintu_ifunc_platform_t target);
ZINTU_API std::string platform_to_pretty_string(zintu_ifunc_platform_t target);

#endif
