// TRMV's tuning getters and their start-up bindings (unit trmv_spec_chooser).
//
// A thread-count getter is a step table over n: band i covers n up to bound i inclusive (n <= 0
// falls in the first band) and answers min(max_threads, count i); above the last bound the answer
// is max_threads itself. In the braxen and tevane_m4 tables the first band answers 1 whatever
// max_threads is.
#include <complex>
#include <initializer_list>

#include "level1/level1_frame.h"
#include "tuning/trmv_tuning.h"

using zintu::blas1::per_type;

namespace zintu {

namespace {

struct step {
    std::int64_t bound, count;
};

std::int64_t look_up(std::initializer_list<step> table, bool first_band_is_one, std::int64_t n,
                     std::int64_t max_threads) {
    bool first = true;
    for (const step& s : table) {
        if (n <= s.bound) return first && first_band_is_one ? 1 : zintu_min(max_threads, s.count);
        first = false;
    }
    return max_threads;
}

}  // namespace

template <class T>
std::int64_t get_trmv_num_threads_generic(std::int64_t n, std::int64_t max_threads) {
    if constexpr (std::is_same_v<T, float>)
        return look_up({{100, 1},   {140, 6},   {180, 4},   {260, 6},   {340, 8},    {380, 6},   {500, 12},
                        {540, 16},  {620, 24},  {700, 16},  {740, 12},  {820, 16},   {860, 12},  {900, 16},
                        {980, 24},  {1100, 12}, {1700, 24}, {1900, 32}, {2550, 24},  {4500, 32}, {5300, 44},
                        {6300, 56}, {8500, 44}, {13500, 32}, {14500, 16}, {15500, 32}},
                       false, n, max_threads);
    else if constexpr (std::is_same_v<T, double>)
        return look_up({{100, 1},    {180, 4},   {260, 6},    {380, 8},    {620, 12},   {700, 16},
                        {740, 12},   {820, 16},  {860, 24},   {900, 16},   {2550, 12},  {3100, 32},
                        {4100, 44},  {4300, 56}, {5700, 44},  {9500, 32},  {10500, 8},  {11500, 12},
                        {12500, 8},  {14500, 12}, {15500, 8}, {16005, 12}},
                       false, n, max_threads);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return look_up({{100, 1},   {180, 6},   {220, 8},   {380, 12},  {460, 16},  {540, 12},  {660, 16},
                        {700, 12},  {740, 24},  {820, 16},  {1300, 24}, {1500, 32}, {2550, 24}, {3100, 32},
                        {3700, 44}, {4500, 56}, {5500, 44}, {5700, 56}, {10500, 32}, {14500, 12}},
                       false, n, max_threads);
    else
        return look_up({{100, 1},    {140, 4},   {260, 6},    {580, 12},   {660, 16},  {940, 12},  {980, 16},
                        {1100, 12},  {1300, 24}, {1900, 16},  {2100, 24},  {2300, 32}, {2750, 44}, {3100, 56},
                        {3900, 44},  {6300, 32}, {6500, 12},  {6700, 6},   {6900, 8},  {7500, 6},  {10500, 12},
                        {11500, 16}, {12500, 12}, {15500, 16}, {16005, 12}},
                       false, n, max_threads);
}

template <class T>
std::int64_t get_trmv_num_threads_tevane_m4(std::int64_t n, std::int64_t max_threads) {
    if constexpr (std::is_same_v<T, float>) return look_up({{139, 1}, {999, 16}, {1999, 32}}, true, n, max_threads);
    else if constexpr (std::is_same_v<T, double>) return look_up({{119, 1}, {749, 16}}, true, n, max_threads);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return look_up({{99, 1}, {399, 16}, {999, 32}}, true, n, max_threads);
    else return look_up({{49, 1}, {199, 16}, {599, 32}}, true, n, max_threads);
}

template <class T>
std::int64_t get_trmv_num_threads_braxen(std::int64_t n, std::int64_t max_threads) {
    if constexpr (std::is_same_v<T, float>)
        return look_up({{129, 1}, {299, 4}, {1599, 8}, {2399, 28}}, true, n, max_threads);
    else if constexpr (std::is_same_v<T, double>)
        return look_up({{89, 1}, {124, 2}, {259, 4}, {1699, 8}, {2499, 28}}, true, n, max_threads);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return look_up({{49, 1}, {124, 4}, {1699, 8}}, true, n, max_threads);
    else return look_up({{39, 1}, {89, 4}, {259, 8}, {489, 16}, {869, 28}}, true, n, max_threads);
}

template <class T> std::int64_t get_trmv_small_problem_size_generic() { return 100; }
template <class T> std::int64_t get_trmv_small_problem_size_tevane_m4() { return 100; }
template <class T> std::int64_t get_trmv_small_problem_size_braxen() { return 100; }
template <class T> std::int64_t get_trmv_simple_reduction_problem_size_generic() { return 100; }
template <class T> std::int64_t get_trmv_simple_reduction_problem_size_tevane_m4() { return 100; }
template <class T> std::int64_t get_trmv_simple_reduction_problem_size_braxen() { return 100; }

}  // namespace zintu

namespace {

using zintu::bind::choose_three_way;

template <class T>
constexpr auto choose_small = &choose_three_way<&zintu::get_trmv_small_problem_size_generic<T>,
                                                &zintu::get_trmv_small_problem_size_tevane_m4<T>,
                                                &zintu::get_trmv_small_problem_size_braxen<T>>;
template <class T>
constexpr auto choose_reduction = &choose_three_way<&zintu::get_trmv_simple_reduction_problem_size_generic<T>,
                                                    &zintu::get_trmv_simple_reduction_problem_size_tevane_m4<T>,
                                                    &zintu::get_trmv_simple_reduction_problem_size_braxen<T>>;
template <class T>
constexpr auto choose_threads = &choose_three_way<&zintu::get_trmv_num_threads_generic<T>,
                                                  &zintu::get_trmv_num_threads_tevane_m4<T>,
                                                  &zintu::get_trmv_num_threads_braxen<T>>;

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
constexpr zintu::bind::binding<choose_threads<float>> get_trmv_num_threads_float_fptr{};
constexpr zintu::bind::binding<choose_threads<double>> get_trmv_num_threads_double_fptr{};
constexpr zintu::bind::binding<choose_threads<std::complex<float>>> get_trmv_num_threads_complex_float_fptr{};
constexpr zintu::bind::binding<choose_threads<std::complex<double>>> get_trmv_num_threads_complex_double_fptr{};
ZINTU_BIND_AT_STARTUP(get_trmv_small_problem_size_float_fptr, get_trmv_small_problem_size_double_fptr,
                      get_trmv_small_problem_size_complex_float_fptr, get_trmv_small_problem_size_complex_double_fptr,
                      get_trmv_simple_reduction_problem_size_float_fptr, get_trmv_simple_reduction_problem_size_double_fptr,
                      get_trmv_simple_reduction_problem_size_complex_float_fptr,
                      get_trmv_simple_reduction_problem_size_complex_double_fptr, get_trmv_num_threads_float_fptr,
                      get_trmv_num_threads_double_fptr, get_trmv_num_threads_complex_float_fptr,
                      get_trmv_num_threads_complex_double_fptr);

}  // namespace

namespace zintu {

template <class T> std::int64_t get_trmv_num_threads(std::int64_t n, std::int64_t max_threads) {
    return per_type<T>(get_trmv_num_threads_float_fptr, get_trmv_num_threads_double_fptr,
                       get_trmv_num_threads_complex_float_fptr, get_trmv_num_threads_complex_double_fptr)(n, max_threads);
}
template <class T> std::int64_t get_trmv_small_problem_size() {
    return per_type<T>(get_trmv_small_problem_size_float_fptr, get_trmv_small_problem_size_double_fptr,
                       get_trmv_small_problem_size_complex_float_fptr,
                       get_trmv_small_problem_size_complex_double_fptr)();
}
template <class T> std::int64_t get_trmv_simple_reduction_problem_size() {
    return per_type<T>(get_trmv_simple_reduction_problem_size_float_fptr,
                       get_trmv_simple_reduction_problem_size_double_fptr,
                       get_trmv_simple_reduction_problem_size_complex_float_fptr,
                       get_trmv_simple_reduction_problem_size_complex_double_fptr)();
}

#define ZINTU_TRMV_TUNING_INSTANCES(p, T)                                                   \
    template std::int64_t get_trmv_num_threads<T>(std::int64_t, std::int64_t);              \
    template std::int64_t get_trmv_num_threads_generic<T>(std::int64_t, std::int64_t);      \
    template std::int64_t get_trmv_num_threads_tevane_m4<T>(std::int64_t, std::int64_t);    \
    template std::int64_t get_trmv_num_threads_braxen<T>(std::int64_t, std::int64_t);       \
    template std::int64_t get_trmv_small_problem_size<T>();                                  \
    template std::int64_t get_trmv_small_problem_size_generic<T>();                          \
    template std::int64_t get_trmv_small_problem_size_tevane_m4<T>();                        \
    template std::int64_t get_trmv_small_problem_size_braxen<T>();                           \
    template std::int64_t get_trmv_simple_reduction_problem_size<T>();                       \
    template std::int64_t get_trmv_simple_reduction_problem_size_generic<T>();               \
    template std::int64_t get_trmv_simple_reduction_problem_size_tevane_m4<T>();             \
    template std::int64_t get_trmv_simple_reduction_problem_size_braxen<T>();
ZINTU_LEVEL1_TYPES(ZINTU_TRMV_TUNING_INSTANCES)
#undef ZINTU_TRMV_TUNING_INSTANCES

}  // namespace zintu
