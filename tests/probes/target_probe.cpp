// Prints what the library decided at start-up. ZINTU_PROBE_CPUINFO names a file to read in place
// of /proc/cpuinfo (set before any of the library's start-up initialisers run).
#include <complex>
#include <cstdio>
#include <cstdlib>

#include "extra/machine_details.h"
#include "infrastructure/ifunc_bind.h"
#include "zintu/machine.h"
#include "zintu/platform.h"

namespace {
// Its constructor runs only for its side effect: it points the library's cpuinfo reader at another
// file before any start-up decision is taken.
struct cpuinfo_override {
    cpuinfo_override() {
        // When the variable is unset, getenv returns null and the library keeps its own path.
        if (const char* path = std::getenv("ZINTU_PROBE_CPUINFO"))
            zintu::machine::detail::set_cpuinfo_path(path);
    }
};
// init_priority(101) constructs this object ahead of namespace-scope objects that have a larger
// priority number or none, so the override is in place before the library's initialisers run.
__attribute__((init_priority(101))) cpuinfo_override override_before_startup;
}  // namespace

// Each of these three returns its own name, so the bind line shows which variant choose picked.
const char* generic() { return "generic"; }
const char* tevane_m4() { return "tevane_m4"; }
const char* braxen() { return "braxen"; }
using instance = const char* (*)();

int main() {
    std::printf("target %d %s %s\n", int(zintu_ifunc_choose_target()), zintu_ifunc_get_target_name().c_str(),
                zintu_ifunc_get_target_pretty_name().c_str());
    // Gives the L1 element limit for each element type in turn: float, double, complex float,
    // complex double.
    std::printf("l1 %lld %lld %lld %lld\n", (long long)zintu_get_system_l1_max_elements<float>(),
                (long long)zintu_get_system_l1_max_elements<double>(),
                (long long)zintu_get_system_l1_max_elements<std::complex<float>>(),
                (long long)zintu_get_system_l1_max_elements<std::complex<double>>());
    const auto s = zintu::machine::get_spec();
    std::printf("spec %lld %lld %lld %lld\n", (long long)s.alignment, (long long)s.size,
                (long long)s.core_threads, (long long)s.total_threads);
    const auto f = zintu::machine::get_cpu_features();
    // A null source prints as "(none)" so that printf never receives a null string.
    std::printf("features [%s] from %s\n", zintu::machine::get_cpu_features_str().c_str(),
                f.source ? f.source : "(none)");
    using zintu::bind::choose;
    using zintu::bind::variant;
    using namespace zintu::clag::spec;
    using on_generic = variant<generic_aarch64_machine_spec, &generic>;
    using on_tevane_m4 = variant<tevane_m4_machine_spec, &tevane_m4>;
    using on_braxen = variant<braxen_machine_spec, &braxen>;
    // choose is given four different subsets of the variants, and each result is called to get a
    // name, so the four names show how the pick changes as candidates are left out.
    std::printf("bind %s %s %s %s\n", choose<on_generic, on_tevane_m4, on_braxen>()(),
                choose<on_generic, on_braxen>()(), choose<on_generic, on_tevane_m4>()(), choose<on_generic>()());
    return 0;
}
