// The target decision: zintu_ifunc_choose_target, asked once per process by every choice function
// of a binding (ifunc_bind.h), from the ZINTU_TARGET environment variable or the processor facts
// (tevane_m4, or generic with or without SVE), and its verbose report.
#include "zintu/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zintu/machine.h"
#include "zintu_assert.h"

// Prints only when ZINTU_TARGET_VERBOSE is set, whatever its value; an empty reason prints as
// "reason unspecified".
void zintu_ifunc_verbose_out(zintu_ifunc_platform_t target, std::string reason) {
    if (!std::getenv("ZINTU_TARGET_VERBOSE")) return;
    const std::string text = platform_to_string(target);
    if (reason.empty()) std::printf("Chosen target %s reason unspecified\n", text.c_str());
    else std::printf("Chosen target %s %s\n", text.c_str(), reason.c_str());
}

// The implementer and part pair is tested first, so a matching processor gets ZINTU_TEVANE_M4
// whether or not it reports SVE; any other processor goes by the SVE flag alone.
zintu_ifunc_platform_t zintu_ifunc_process_cpuinfo() {
    const bool sve = zintu::machine::get_cpu_features().flags[zintu::machine::feature_sve];
    const std::int32_t implementer = zintu::machine::get_cpu_implementer();
    const std::int32_t part = zintu::machine::get_cpu_part();
    if (part == 0xD0C && implementer == 0x41) return ZINTU_TEVANE_M4;
    return sve ? ZINTU_GENERIC_SVE : ZINTU_GENERIC;
}

zintu_ifunc_platform_t zintu_ifunc_choose_target_internal() {
    zintu_ifunc_verbose_out(ZINTU_UNDEF, "Initial value");
    // Only the two exact, case-sensitive names below are honoured; any other text is reported as
    // ZINTU_UNDEF and falls through to detection.
    if (const char* forced = std::getenv("ZINTU_TARGET")) {
        zintu_ifunc_platform_t target = ZINTU_UNDEF;
        if (std::strcmp(forced, "ZINTU_TEVANE_M4") == 0) target = ZINTU_TEVANE_M4;
        else if (std::strcmp(forced, "ZINTU_GENERIC") == 0) target = ZINTU_GENERIC;
        zintu_ifunc_verbose_out(target, "using environment variable");
        if (target != ZINTU_UNDEF) return target;
    }
    const zintu_ifunc_platform_t detected = zintu_ifunc_process_cpuinfo();
    zintu_ifunc_verbose_out(detected, "Determined by querying system");
    return detected;
}

// The function-local static runs the decision once, with thread-safe initialisation, so every
// choice function of every binding gets the same answer and the verbose report prints only on that
// first call.
zintu_ifunc_platform_t zintu_ifunc_choose_target() {
    static const zintu_ifunc_platform_t zintu_chosen_target = zintu_ifunc_choose_target_internal();
    return zintu_chosen_target;
}

std::string zintu_ifunc_get_target_name() { return platform_to_string(zintu_ifunc_choose_target()); }

std::string zintu_ifunc_get_target_pretty_name() {
    return platform_to_pretty_string(zintu_ifunc_choose_target());
}

namespace {
struct platform_text {
    const char* text;
    const char* pretty;
};
// Indexed by the target's value, so the row order must match the values of zintu_ifunc_platform_t.
constexpr platform_text platform_texts[] = {
    {"ZINTU_UNDEF", "Unidentified system."}, {"ZINTU_GENERIC", "Generic AArch64"},
    {"ZINTU_BRAXEN", "Braxen Q7"},           {"ZINTU_HALDOR_310", "Haldor 310"},
    {"ZINTU_TEVANE_M4", "Tevane M4"},        {"ZINTU_GENERIC_SVE", "Generic SVE"},
    {"ZINTU_QUILBY", "QUILBY"}};
// Derived from the table, so a new row widens the range accepted by the assertions below.
constexpr int platform_count = sizeof platform_texts / sizeof platform_texts[0];
}  // namespace

std::string platform_to_string(zintu_ifunc_platform_t target) {
    // A value outside the table ends the process instead of reading past the array.
    ZINTU_ASSERT(target >= 0 && target < platform_count);
    return platform_texts[target].text;
}

std::string platform_to_pretty_string(zintu_ifunc_platform_t target) {
    ZINTU_ASSERT(target >= 0 && target < platform_count);
    return platform_texts[target].pretty;
}
