// The configuration store behind zintu/config.h: the thread count of every area (trmv, symv,
// hemv, syr, gemv, blas1, fft; this build runs one thread, so a query answers 1, or 0 when nothing
// was asked or set), the FFT kernel strategy and force flag, and the GEMM strategy names, block
// overrides and strategy set. The level-1 and level-2 routines ask it for their thread counts;
// callers set and read it through the public interface.
// Every thread area, declared and defined where zintu/config.h lists them: set_thread_count keeps
// the value, get_thread_count answers 1 (this build never runs more than one thread), or 0 when
// nothing was asked or set.
#define ZINTU_AREA_THREAD_CONFIG(area)                                                          \
    ZINTU_AREA_THREAD_DECLARATIONS(area)                                                        \
    namespace zintu::area::config {                                                             \
    namespace {                                                                                 \
    std::uint64_t nthreads = 0;                                                                 \
    }                                                                                           \
    void set_thread_count(std::uint64_t n) { nthreads = n; }                                    \
    std::uint64_t get_thread_count(std::uint64_t n) { return (n != 0 || nthreads != 0) ? 1 : 0; } \
    }
#include "zintu/config.h"

namespace zintu::fft::config {
namespace {
std::int32_t kernel_strategy = 0;
bool force = false;
}  // namespace
void set_kernel_strategy(std::int32_t strategy) { kernel_strategy = strategy; }
std::int32_t get_kernel_strategy() { return kernel_strategy; }
void set_force(bool value) { force = value; }
bool get_force() { return force; }
}  // namespace zintu::fft::config

namespace zintu::gemm::config {

const strategy_name strategy_names[7] = {
    {"reference", strategy_t::reference}, {"atomic", strategy_t::atomic}, {"gerb", strategy_t::gerb},
    {"gemv", strategy_t::gemv},           {"small", strategy_t::small},   {"large", strategy_t::large},
    {"clag", strategy_t::clag}};

namespace {
std::uint64_t nthreads = 0;
std::uint64_t x_block_override = 0;
std::uint64_t k_block_override = 0;
bitset<strategy_t> strategy = bitset<strategy_t>(0x7F);
}  // namespace

void set_thread_count(std::uint64_t n) { nthreads = n; }
std::uint64_t get_thread_count() { return 1; }
void set_x_block_override(std::uint64_t x) { x_block_override = x; }
void set_k_block_override(std::uint64_t k) { k_block_override = k; }
std::uint64_t get_x_block_override() { return x_block_override; }
std::uint64_t get_k_block_override() { return k_block_override; }
std::size_t get_n_strategy() { return 7; }

const char* get_strategy_name(std::size_t index) {
    return index < get_n_strategy() ? strategy_names[index].name : nullptr;
}

bitset<strategy_t> get_strategy_from_string(std::string_view name) {
    bitset<strategy_t> set;
    for (const auto& entry : strategy_names) {
        if (name == entry.name) return set.set(entry.value);
    }
    return set;
}

bitset<strategy_t>& get_strategy() { return strategy; }

}  // namespace zintu::gemm::config
