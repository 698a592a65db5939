// TRMV's tuning getters and their start-up bindings (unit trmv_spec_chooser). The instances of a
// target read its table (tuning family): a band table of thread counts per element type (in the
// braxen and tevane_m4 tables the first band answers 1 whatever max_threads is) and the two
// problem-size thresholds.
#include <complex>

#include "level1/level1_frame.h"
#include "tuning/trmv_tuning.h"
#include "tuning/tuning_family.h"

using zintu::blas1::per_type;

namespace zintu {

// The three instances of every target of the list.
#define ZINTU_TRMV_TARGET_INSTANCES(target, MS, value)                                                          \
    template <class T>                                                                                          \
    std::int64_t get_trmv_num_threads_##target(std::int64_t n, std::int64_t max_threads) {                      \
        return clag::spec::tuning_table<clag::spec::MS>::trmv_threads.template of<T>().threads(n, max_threads); \
    }                                                                                                           \
    template <class T>                                                                                          \
    std::int64_t get_trmv_small_problem_size_##target() {                                                       \
        return clag::spec::tuning_table<clag::spec::MS>::trmv_small_problem_size;                               \
    }                                                                                                           \
    template <class T>                                                                                          \
    std::int64_t get_trmv_simple_reduction_problem_size_##target() {                                            \
        return clag::spec::tuning_table<clag::spec::MS>::trmv_simple_reduction_problem_size;                    \
    }
// Each target gets three templates per element type T. Only the thread getter uses T: it picks the
// type's band table with of<T>() and answers for n under max_threads. The two size getters return
// the same table value for every T, so the four pointers of one threshold all answer alike on a
// target.
ZINTU_TARGETS(ZINTU_TRMV_TARGET_INSTANCES)
#undef ZINTU_TRMV_TARGET_INSTANCES

}  // namespace zintu

namespace {

using zintu::bind::choose;

// A variable template holding the address of choose over the small-threshold instance of every
// target for T. The binding takes that address as a constant template argument, hence constexpr.
template <class T>
constexpr auto choose_small = &choose<ZINTU_NAMED_VARIANTS(ZINTU_TARGETS, zintu::get_trmv_small_problem_size_, <T>)>;
template <class T>
constexpr auto choose_reduction =
    &choose<ZINTU_NAMED_VARIANTS(ZINTU_TARGETS, zintu::get_trmv_simple_reduction_problem_size_, <T>)>;
// The same for the thread-count instances, which take n and max_threads where the thresholds take
// nothing.
template <class T>
constexpr auto choose_threads = &choose<ZINTU_NAMED_VARIANTS(ZINTU_TARGETS, zintu::get_trmv_num_threads_, <T>)>;

// In the order of start-up: the size getters, then the thread counts; float, double, complex.
constexpr zintu::bind::binding<choose_small<float>> get_trmv_small_problem_size_float_fptr{};
constexpr zintu::bind::binding<choose_small<double>> get_trmv_small_problem_size_double_fptr{};
constexpr zintu::bind::binding<choose_small<std::complex<float>>> get_trmv_small_problem_size_complex_float_fptr{};
constexpr zintu::bind::binding<choose_small<std::complex<double>>> get_trmv_small_problem_size_complex_double_fptr{};
constexpr zintu::bind::binding<choose_reduction<float>> get_trmv_simple_reduction_problem_size_float_fptr{};
constexpr zintu::bind::binding<choose_reduction<double>> get_trmv_simple_reduction_problem_size_double_fptr{};
constexpr zintu::bind::binding<choose_reduction<std::complex<float>>>
    get_trmv_simple_reduction_problem_size_complex_float_fptr{};
constexpr zintu::bind::binding<choose_reduction<std::complex<double>>>
    get_trmv_simple_reduction_problem_size_complex_double_fptr{};
// The thread-count pointers, the only ones here whose answer can differ by element type.
constexpr zintu::bind::binding<choose_threads<float>> get_trmv_num_threads_float_fptr{};
constexpr zintu::bind::binding<choose_threads<double>> get_trmv_num_threads_double_fptr{};
constexpr zintu::bind::binding<choose_threads<std::complex<float>>> get_trmv_num_threads_complex_float_fptr{};
constexpr zintu::bind::binding<choose_threads<std::complex<double>>> get_trmv_num_threads_complex_double_fptr{};
// All twelve pointers form one start-up group, thresholds before thread counts, rather than one
// group per getter.
ZINTU_BIND_AT_STARTUP(get_trmv_small_problem_size_float_fptr, get_trmv_small_problem_size_double_fptr,
                      get_trmv_small_problem_size_complex_float_fptr, get_trmv_small_problem_size_complex_double_fptr,
                      get_trmv_simple_reduction_problem_size_float_fptr, get_trmv_simple_reduction_problem_size_double_fptr,
                      get_trmv_simple_reduction_problem_size_complex_float_fptr,
                      get_trmv_simple_reduction_problem_size_complex_double_fptr, get_trmv_num_threads_float_fptr,
                      get_trmv_num_threads_double_fptr, get_trmv_num_threads_complex_float_fptr,
                      get_trmv_num_threads_complex_double_fptr);

}  // namespace

namespace zintu {

// per_type picks T's pointer, and the call forwards n and max_threads to the bound target's
// instance. For example, get_trmv_num_threads<float>(n, max_threads) runs
// get_trmv_num_threads_float_fptr(n, max_threads).
template <class T> std::int64_t get_trmv_num_threads(std::int64_t n, std::int64_t max_threads) {
    return per_type<T>(get_trmv_num_threads_float_fptr, get_trmv_num_threads_double_fptr,
                       get_trmv_num_threads_complex_float_fptr, get_trmv_num_threads_complex_double_fptr)(n, max_threads);
}
// Takes no argument: the bound instance returns its target's trmv_small_problem_size whatever T
// is.
template <class T> std::int64_t get_trmv_small_problem_size() {
    return per_type<T>(get_trmv_small_problem_size_float_fptr, get_trmv_small_problem_size_double_fptr,
                       get_trmv_small_problem_size_complex_float_fptr,
                       get_trmv_small_problem_size_complex_double_fptr)();
}
// Likewise the simple-reduction threshold, one value per target for every T.
template <class T> std::int64_t get_trmv_simple_reduction_problem_size() {
    return per_type<T>(get_trmv_simple_reduction_problem_size_float_fptr,
                       get_trmv_simple_reduction_problem_size_double_fptr,
                       get_trmv_simple_reduction_problem_size_complex_float_fptr,
                       get_trmv_simple_reduction_problem_size_complex_double_fptr)();
}

// For one element type T, with the first argument unused, instantiates the three public getters.
// It then passes T through ZINTU_TARGETS as an extra argument, so every target's three instances
// are instantiated too.
#define ZINTU_TRMV_TUNING_INSTANCES(p, T)                                                      \
    template std::int64_t get_trmv_num_threads<T>(std::int64_t, std::int64_t);                 \
    template std::int64_t get_trmv_small_problem_size<T>();                                     \
    template std::int64_t get_trmv_simple_reduction_problem_size<T>();                          \
    ZINTU_TARGETS(ZINTU_TRMV_TARGET_TUNING_INSTANCES, T)
// Defined after the macro that uses it. This works because a macro body is expanded only where it
// is used, at the ZINTU_LEVEL1_TYPES line below, where both are defined.
#define ZINTU_TRMV_TARGET_TUNING_INSTANCES(target, MS, value, T)                                \
    template std::int64_t get_trmv_num_threads_##target<T>(std::int64_t, std::int64_t);         \
    template std::int64_t get_trmv_small_problem_size_##target<T>();                             \
    template std::int64_t get_trmv_simple_reduction_problem_size_##target<T>();
// The templates here are defined in this file only, so each element type ZINTU_LEVEL1_TYPES lists
// gets its definitions from these instantiations. A type left out would leave its calls unresolved
// at link time.
ZINTU_LEVEL1_TYPES(ZINTU_TRMV_TUNING_INSTANCES)
#undef ZINTU_TRMV_TARGET_TUNING_INSTANCES
#undef ZINTU_TRMV_TUNING_INSTANCES

}  // namespace zintu
