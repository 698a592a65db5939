// The per-thread scratch buffer (scratch_memory.h): the buffer itself, the memory strategy and the
// byte request of get_memory and return_memory.
#include "common/scratch_memory.h"

namespace zintu::clag {

scratch_buffer& get_buffer() {
    thread_local scratch_buffer buffer;
    return buffer;
}

std::int32_t& get_memory_strategy() {
    static std::int32_t memory_strategy = 0;
    return memory_strategy;
}

template <>
unsigned char* get_memory<unsigned char>(std::uint64_t bytes) {
    scratch_buffer& buffer = get_buffer();
    if (bytes <= buffer.size()) return buffer.data();
    // Exact growth: allocate the new block first, then drop the old one without copying.
    scratch_buffer fresh;
    fresh.resize(bytes);
    buffer = static_cast<scratch_buffer&&>(fresh);
    return buffer.data();
}

template <>
void return_memory<unsigned char>(unsigned char*) {
    if (get_memory_strategy() == 1) get_buffer().resize(0);  // frees the storage, size and capacity 0
}

}  // namespace zintu::clag
