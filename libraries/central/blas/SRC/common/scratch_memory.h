// The per-thread scratch buffer of the level-3 drivers (gemm_drivers.h, gemm_large.h,
// rankk_driver.h), the direct GEMM and the work copy of x in TRMV and TBMV. Every thread owns one
// growable byte buffer that lives until the thread ends (a thread-exit destructor frees it). An
// operation makes one request at its start; a request that exceeds the buffer replaces it by a
// fresh block of exactly the requested size (the old contents are dropped), a smaller one reuses
// it. A request invalidates every pointer of an earlier request that grew the buffer, so an
// operation must not call another operation that requests scratch memory while it uses its own
// area.
#pragma once
#include <cstdint>

#include "pod_vector.h"
#include "zintu_assert.h"

namespace zintu::clag {

using scratch_buffer = zintu::pod_vector<unsigned char, zintu::reallocator>;

// The calling thread's buffer (set up, with its thread-exit destructor, on first use).
scratch_buffer& get_buffer();

// Process-wide memory strategy: 1 releases the thread's buffer after every driver call, any
// other value keeps it. Starts at 0; nothing in the library changes it.
std::int32_t& get_memory_strategy();

// At least count elements of T of the calling thread's buffer, with the C allocator's alignment.
template <class T> T* get_memory(std::uint64_t count);
template <> unsigned char* get_memory<unsigned char>(std::uint64_t bytes);
template <class T> T* get_memory(std::uint64_t count) {
    // A byte count beyond 64 bits cannot be allocated: it fails like any other allocation.
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(count, sizeof(T), &bytes)) get_memory<unsigned char>(UINT64_MAX);
    return reinterpret_cast<T*>(get_memory<unsigned char>(bytes));
}

// Called by every driver after its work: releases the buffer when the memory strategy is 1.
template <class T> void return_memory(T* p);
template <> void return_memory<unsigned char>(unsigned char* p);
template <class T> void return_memory(T* p) { return_memory<unsigned char>(reinterpret_cast<unsigned char*>(p)); }

}  // namespace zintu::clag
