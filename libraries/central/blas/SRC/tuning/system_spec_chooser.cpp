// The binding unit system_spec_chooser: the level-1 data cache capacity in elements of T
// (zintu_get_system_l1_max_elements), read by GER and the rank updates SYR2, HER and HER2 for their
// column blocks; its generic and tevane_m4 instances read their target's table (tuning family);
// its start-up binding.
#include <complex>

#include "infrastructure/ifunc_bind.h"
#include "tuning/tuning_family.h"
#include "zintu/machine.h"

template <class T> std::int64_t zintu_get_system_l1_max_elements_generic() {
    return zintu::clag::spec::tuning_table<zintu::clag::spec::generic_aarch64_machine_spec>::l1_data_bytes /
           static_cast<std::int64_t>(sizeof(T));
}
template <class T> std::int64_t zintu_get_system_l1_max_elements_tevane_m4() {
    return zintu::clag::spec::tuning_table<zintu::clag::spec::tevane_m4_machine_spec>::l1_data_bytes /
           static_cast<std::int64_t>(sizeof(T));
}

namespace {
// The generic and the tevane_m4 instances; every other target binds the generic one.
template <class T>
using capacity_binding = zintu::bind::binding<&zintu::bind::choose<
    zintu::bind::variant<zintu::clag::spec::generic_aarch64_machine_spec, &zintu_get_system_l1_max_elements_generic<T>>,
    zintu::bind::variant<zintu::clag::spec::tevane_m4_machine_spec, &zintu_get_system_l1_max_elements_tevane_m4<T>>>>;
// In this order: single, double, single-complex, double-complex.
constexpr capacity_binding<float> zintu_get_system_l1_max_elements_float_fptr{};
constexpr capacity_binding<double> zintu_get_system_l1_max_elements_double_fptr{};
constexpr capacity_binding<std::complex<float>> zintu_get_system_l1_max_elements_complex_float_fptr{};
constexpr capacity_binding<std::complex<double>> zintu_get_system_l1_max_elements_complex_double_fptr{};
ZINTU_BIND_AT_STARTUP(zintu_get_system_l1_max_elements_float_fptr, zintu_get_system_l1_max_elements_double_fptr,
                      zintu_get_system_l1_max_elements_complex_float_fptr,
                      zintu_get_system_l1_max_elements_complex_double_fptr);
}  // namespace

template <> std::int64_t zintu_get_system_l1_max_elements<float>() {
    return zintu_get_system_l1_max_elements_float_fptr();
}
template <> std::int64_t zintu_get_system_l1_max_elements<double>() {
    return zintu_get_system_l1_max_elements_double_fptr();
}
template <> std::int64_t zintu_get_system_l1_max_elements<std::complex<float>>() {
    return zintu_get_system_l1_max_elements_complex_float_fptr();
}
template <> std::int64_t zintu_get_system_l1_max_elements<std::complex<double>>() {
    return zintu_get_system_l1_max_elements_complex_double_fptr();
}

template std::int64_t zintu_get_system_l1_max_elements_generic<float>();
template std::int64_t zintu_get_system_l1_max_elements_generic<double>();
template std::int64_t zintu_get_system_l1_max_elements_generic<std::complex<float>>();
template std::int64_t zintu_get_system_l1_max_elements_generic<std::complex<double>>();
template std::int64_t zintu_get_system_l1_max_elements_tevane_m4<float>();
template std::int64_t zintu_get_system_l1_max_elements_tevane_m4<double>();
template std::int64_t zintu_get_system_l1_max_elements_tevane_m4<std::complex<float>>();
template std::int64_t zintu_get_system_l1_max_elements_tevane_m4<std::complex<double>>();
