// Processor facts (capability bits, /proc/cpuinfo, host name) and run-time machine descriptions.
#pragma once
#include <complex>
#include <cstdint>
#include <string>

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

cpu_feature_set get_cpu_features();
std::string get_cpu_features_str();
std::int32_t get_cpu_implementer();
std::int32_t get_cpu_variant();
std::int32_t get_cpu_part();
std::int32_t get_cpu_revision();
std::int32_t get_num_cores();
const char* get_hostname();

// The names of the 32 capability bits, in bit order.
extern const char* const feature_names[32];

// Run-time machine record; alignment is the byte alignment of the level-3 packing buffers.
struct spec {
    std::int64_t alignment;
    std::int64_t size;
    std::int64_t core_threads;
    std::int64_t total_threads;
};

spec get_spec();
spec get_spec_generic();

}  // namespace zintu::machine

namespace zintu {
extern std::int64_t core_threads;
extern std::int64_t total_threads;
}  // namespace zintu

// How many elements of T fit the level-1 data cache (for level-2 blocking).
template <class T> std::int64_t zintu_get_system_l1_max_elements();
template <class T> std::int64_t zintu_get_system_l1_max_elements_generic();
template <class T> std::int64_t zintu_get_system_l1_max_elements_tevane_m4();
