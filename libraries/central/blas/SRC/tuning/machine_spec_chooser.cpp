// The binding unit machine_spec_chooser: zintu::machine::get_spec (the machine record: alignment,
// block size and thread counts; the same on every target, its values the generic table's), whose
// alignment the GEMM tuning, the large driver, HGEMM and SYMM read, and its start-up binding (the
// generic instance only).
#include "infrastructure/ifunc_bind.h"
#include "tuning/tuning_family.h"
#include "zintu/machine.h"

namespace zintu {
std::int64_t core_threads = 1;
std::int64_t total_threads = 1;
}  // namespace zintu

namespace zintu::machine {

spec get_spec_generic() {
    using table = zintu::clag::spec::tuning_table<zintu::clag::spec::generic_aarch64_machine_spec>;
    return spec{table::machine_alignment, table::machine_size, zintu::core_threads, zintu::total_threads};
}

namespace {
// The generic instance whatever the target (the decision is still asked).
constexpr zintu::bind::binding<&zintu::bind::choose<
    zintu::bind::variant<zintu::clag::spec::generic_aarch64_machine_spec, &get_spec_generic>>>
    get_spec_fptr{};
ZINTU_BIND_AT_STARTUP(get_spec_fptr);
}

spec get_spec() { return get_spec_fptr(); }

}  // namespace zintu::machine
