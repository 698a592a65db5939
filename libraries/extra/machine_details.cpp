// Processor facts behind the zintu::machine queries of zintu/machine.h: the hardware capability
// bits, the implementer and part from /proc/cpuinfo, and the host name, each read once and cached.
// The target decision (infrastructure/system_decider.cpp) and callers read them.
#include "extra/machine_details.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sys/auxv.h>
#include <unistd.h>

namespace zintu::machine {

const char* const feature_names[32] = {
    "fp",      "asimd",   "evtstrm", "aes",      "pmull", "sha1",   "sha2",  "crc32",
    "atomics", "fphp",    "asimdhp", "cpuid",    "asimdrdm", "jscvt", "fcma", "lrcpc",
    "dcpop",   "sha3",    "sm3",     "sm4",      "asimddp", "sha512", "sve",  "asimdfhm",
    "dit",     "uscat",   "ilrcpc",  "flagm",    "ssbs",  "sb",     "paca",  "pacg"};

namespace {

// The target decision reads these caches on the first call of any entry point, which may come
// from a client's global constructor before any initialiser of this library has run: every one
// is constant-initialised (constinit makes the compiler hold us to it).
constinit const char* cpuinfo_path = "/proc/cpuinfo";

// Each cache is filled by one thread under its lock; readers that find it filled take the
// acquire fast path. A cache that could not be filled (no processor line, no feature source,
// empty host name) is computed again on the next query.
constinit std::mutex cpuinfo_lock;
constinit std::atomic<bool> cpuinfo_parsed{false};
constinit cpuinfo ret;

constinit std::mutex features_lock;
constinit std::atomic<bool> features_filled{false};
constinit cpu_feature_set features;

constinit std::mutex hostname_lock;
constinit std::atomic<bool> hostname_filled{false};
constinit char hostname[1024] = {};

bool key_matches(const std::string& line, const char* key) {
    // The key starts the line and does not occur again later in it.
    return line.rfind(key) == 0;
}

// The text after the first colon, from the second character after it; empty when there is none.
std::string value_text(const std::string& line) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon + 2 > line.size()) return std::string();
    return line.substr(colon + 2);
}

std::int32_t read_number(const std::string& text) {
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 0));
}

cpuinfo parse_proc_cpuinfo() {
    if (cpuinfo_parsed.load(std::memory_order_acquire)) return ret;
    std::lock_guard<std::mutex> guard(cpuinfo_lock);
    if (!cpuinfo_parsed.load(std::memory_order_relaxed)) {
        // An unreadable file leaves every field 0: detection then falls back to the generic target.
        std::ifstream input(cpuinfo_path);
        if (!input) return ret;
        ret = detail::parse_cpuinfo_stream(input);
        if (ret.num_processors != 0) cpuinfo_parsed.store(true, std::memory_order_release);
    }
    return ret;
}

}  // namespace

namespace detail {

cpu_feature_set parse_features_from_string(std::string text, const char* source) {
    cpu_feature_set set;
    set.source = source;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t blank = text.find(' ', pos);
        if (blank == std::string::npos) blank = text.size();
        const std::string_view token(text.data() + pos, blank - pos);
        for (int i = 0; i < 32; ++i) {
            if (token == feature_names[i]) {
                set.flags[i] = true;
                break;
            }
        }
        pos = blank + 1;
    }
    return set;
}

cpuinfo parse_cpuinfo_stream(std::istream& in) {
    cpuinfo r;
    std::string line;
    while (std::getline(in, line)) {
        if (key_matches(line, "processor")) ++r.num_processors;
        else if (key_matches(line, "CPU implementer")) r.implementer = read_number(value_text(line));
        else if (key_matches(line, "CPU variant")) r.variant = read_number(value_text(line));
        else if (key_matches(line, "CPU part")) r.part = read_number(value_text(line));
        else if (key_matches(line, "CPU revision")) r.revision = read_number(value_text(line));
        else if (key_matches(line, "Features"))
            r.feature_set = parse_features_from_string(value_text(line), "/proc/cpuinfo");
    }
    return r;
}

cpu_feature_set select_features(const char* env_text, unsigned long hwcap, const cpuinfo& file) {
    if (env_text) return parse_features_from_string(env_text, "environment");
    if (hwcap != 0) {
        cpu_feature_set set;
        set.source = "getauxval(AT_HWCAP)";
        for (int i = 0; i < 32; ++i) set.flags[i] = (hwcap >> i) & 1u;
        return set;
    }
    return file.feature_set;
}

void set_cpuinfo_path(const char* path) { cpuinfo_path = path; }

}  // namespace detail

cpu_feature_set get_cpu_features() {
    if (features_filled.load(std::memory_order_acquire)) return features;
    std::lock_guard<std::mutex> guard(features_lock);
    if (!features_filled.load(std::memory_order_relaxed)) {
        const char* env = std::getenv("ZINTU_FEATURES");
        const unsigned long hwcap = getauxval(AT_HWCAP);
        cpuinfo file;
        if (!env && hwcap == 0) file = parse_proc_cpuinfo();
        features = detail::select_features(env, hwcap, file);
        if (features.source) features_filled.store(true, std::memory_order_release);
    }
    return features;
}

std::string get_cpu_features_str() {
    const cpu_feature_set set = get_cpu_features();
    std::string names;
    for (int i = 0; i < 32; ++i) {
        if (!set.flags[i]) continue;
        if (!names.empty()) names += ' ';
        names += feature_names[i];
    }
    return names;
}

std::int32_t get_cpu_implementer() { return parse_proc_cpuinfo().implementer; }
std::int32_t get_cpu_variant() { return parse_proc_cpuinfo().variant; }
std::int32_t get_cpu_part() { return parse_proc_cpuinfo().part; }
std::int32_t get_cpu_revision() { return parse_proc_cpuinfo().revision; }
std::int32_t get_num_cores() { return parse_proc_cpuinfo().num_processors; }

const char* get_hostname() {
    if (hostname_filled.load(std::memory_order_acquire)) return hostname;
    std::lock_guard<std::mutex> guard(hostname_lock);
    if (!hostname_filled.load(std::memory_order_relaxed)) {
        // On failure the answer is an empty name and the next query asks again. The empty name is
        // not the cache itself: a caller may still be reading it when another thread fills the cache.
        char name[sizeof hostname] = {};
        if (gethostname(name, sizeof name) != 0 || name[0] == '\0') return "";
        name[sizeof name - 1] = '\0';
        std::memcpy(hostname, name, sizeof hostname);
        hostname_filled.store(true, std::memory_order_release);
    }
    return hostname;
}

}  // namespace zintu::machine
