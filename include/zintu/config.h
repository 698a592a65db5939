// Process-wide configuration: per-area thread counts, FFT settings, GEMM strategy set, and the
// thread-query functions of this single-threaded build.
#pragma once
// The C++ headers are written in C++20; below it the unit stops here, with one message.
#if __cplusplus < 202002L
#error "the C++ headers of zintu need C++20 or later (-std=c++20)"
#else
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "zintu/api.h"

namespace zintu {

template <class E> struct bitset_traits;

// A set of enumerators of E, bit v standing for the enumerator of value v.
template <class E>
class bitset {
public:
    static constexpr std::size_t width = bitset_traits<E>::width;
    constexpr bitset() = default;
    constexpr explicit bitset(std::uint64_t bits) : bits_(bits) {}
    bitset& set(std::size_t pos, bool value = true) {
        if (pos >= width) throw std::out_of_range("bitset::set");
        if (value) bits_ |= std::uint64_t{1} << pos;
        else bits_ &= ~(std::uint64_t{1} << pos);
        return *this;
    }
    bitset& set(E e, bool value = true) { return set(static_cast<std::size_t>(e), value); }
    constexpr bool test(E e) const { return (bits_ >> static_cast<std::size_t>(e)) & 1u; }
    constexpr std::uint64_t to_ulong() const { return bits_; }
    constexpr bool operator==(const bitset&) const = default;

private:
    std::uint64_t bits_ = 0;
};

}  // namespace zintu

// The areas that keep a thread count of their own, each with zintu::<area>::config::set_thread_count
// and get_thread_count: the one list of them. A unit sees their declarations; the library's
// configuration store gives its own ZINTU_AREA_THREAD_CONFIG before it includes this header, which
// adds their definitions.
#define ZINTU_AREA_THREAD_DECLARATIONS(area)                            \
    namespace zintu::area::config {                                     \
    ZINTU_API void set_thread_count(std::uint64_t n);                   \
    ZINTU_API std::uint64_t get_thread_count(std::uint64_t n);          \
    }
#ifndef ZINTU_AREA_THREAD_CONFIG
#define ZINTU_AREA_THREAD_CONFIG ZINTU_AREA_THREAD_DECLARATIONS
#endif
ZINTU_AREA_THREAD_CONFIG(trmv)
ZINTU_AREA_THREAD_CONFIG(symv)
ZINTU_AREA_THREAD_CONFIG(hemv)
ZINTU_AREA_THREAD_CONFIG(syr)
ZINTU_AREA_THREAD_CONFIG(gemv)
ZINTU_AREA_THREAD_CONFIG(blas1)
ZINTU_AREA_THREAD_CONFIG(fft)
#undef ZINTU_AREA_THREAD_CONFIG
#undef ZINTU_AREA_THREAD_DECLARATIONS

namespace zintu::fft::config {
ZINTU_API void set_kernel_strategy(std::int32_t strategy);
ZINTU_API std::int32_t get_kernel_strategy();
ZINTU_API void set_force(bool force);
ZINTU_API bool get_force();
}  // namespace zintu::fft::config

namespace zintu::gemm::config {

enum class strategy_t : std::int32_t {
    reference = 0,
    atomic = 1,
    gerb = 2,
    gemv = 3,
    small = 4,
    large = 5,
    clag = 6,
};

struct strategy_name {
    const char* name;
    strategy_t value;
};
ZINTU_API extern const strategy_name strategy_names[7];

ZINTU_API void set_thread_count(std::uint64_t n);
ZINTU_API std::uint64_t get_thread_count();
ZINTU_API void set_x_block_override(std::uint64_t x);
ZINTU_API void set_k_block_override(std::uint64_t k);
ZINTU_API std::uint64_t get_x_block_override();
ZINTU_API std::uint64_t get_k_block_override();
ZINTU_API std::size_t get_n_strategy();
// The name of table entry index; null for an index outside the table.
ZINTU_API const char* get_strategy_name(std::size_t index);
// The set holding only the named strategy; the empty set for a name outside the table.
ZINTU_API bitset<strategy_t> get_strategy_from_string(std::string_view name);
ZINTU_API bitset<strategy_t>& get_strategy();

}  // namespace zintu::gemm::config

namespace zintu {
template <> struct bitset_traits<gemm::config::strategy_t> {
    static constexpr std::size_t width = 7;
};
}  // namespace zintu

extern "C" {
ZINTU_API std::int64_t zintu_max(std::int64_t a, std::int64_t b);
ZINTU_API std::int64_t zintu_min(std::int64_t a, std::int64_t b);
ZINTU_API std::int32_t zintu_omp_get_num_threads();
ZINTU_API std::int32_t zintu_omp_get_max_threads();
ZINTU_API std::int32_t zintu_omp_get_thread_num();
ZINTU_API std::int32_t zintu_omp_in_parallel();
ZINTU_API std::int32_t zintu_omp_get_nested();
}

#endif
