// Processor facts (capability bits, /proc/cpuinfo, host name) and run-time machine descriptions.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <complex>
#include <cstdint>
#include <string>

#include "zintu/api.h"

namespace zintu::machine {

// Feature flags in the bit order of the Linux AArch64 capability word AT_HWCAP.
struct cpu_feature_set {
    const char* source = nullptr;  // "environment", "getauxval(AT_HWCAP)", "/proc/cpuinfo"; null when empty
    bool flags[32] = {};
};

inline constexpr int feature_fphp = 9;
inline constexpr int feature_asimdhp = 10;
inline constexpr int feature_sve = 22;

// The parsed /proc/cpuinfo.
struct cpuinfo {
    std::int32_t num_processors = 0;
    std::int32_t implementer = 0;
    std::int32_t variant = 0;
    std::int32_t part = 0;
    std::int32_t revision = 0;
    cpu_feature_set feature_set;
};

ZINTU_API cpu_feature_set get_cpu_features();
ZINTU_API std::string get_cpu_features_str();
ZINTU_API std::int32_t get_cpu_implementer();
ZINTU_API std::int32_t get_cpu_variant();
ZINTU_API std::int32_t get_cpu_part();
ZINTU_API std::int32_t get_cpu_revision();
ZINTU_API std::int32_t get_num_cores();
ZINTU_API const char* get_hostname();

// The names of the 32 capability bits, in bit order.
ZINTU_API extern const char* const feature_names[32];

// Run-time machine record; alignment is the byte alignment of the level-3 packing buffers.
struct spec {
    std::int64_t alignment;
    std::int64_t size;
    std::int64_t core_threads;
    std::int64_t total_threads;
};

ZINTU_API spec get_spec();
ZINTU_API spec get_spec_generic();

}  // namespace zintu::machine

namespace zintu {
ZINTU_API extern std::int64_t core_threads;
ZINTU_API extern std::int64_t total_threads;
}  // namespace zintu

// How many elements of T fit the level-1 data cache (for level-2 blocking).
template <class T> ZINTU_API std::int64_t zintu_get_system_l1_max_elements();
template <class T> ZINTU_API std::int64_t zintu_get_system_l1_max_elements_generic();
template <class T> ZINTU_API std::int64_t zintu_get_system_l1_max_elements_tevane_m4();

#endif
