// Buffers placed against an inaccessible page, so a read or write past either end faults.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace zintu_test {

enum class guard_side { after, before };

template <class T>
class guarded_buffer {
public:
    // count elements; with guard_side::after the last element ends exactly at a PROT_NONE page,
    // with guard_side::before the first element starts right after one.
    explicit guarded_buffer(std::size_t count, guard_side side = guard_side::after) : count_(count) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t bytes = count * sizeof(T);
        const std::size_t data_pages = (bytes + page - 1) / page;
        map_bytes_ = (data_pages + 2) * page;
        void* m = mmap(nullptr, map_bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::runtime_error("guarded_buffer: mmap failed");
        map_ = static_cast<unsigned char*>(m);
        if (data_pages && mprotect(map_ + page, data_pages * page, PROT_READ | PROT_WRITE) != 0)
            throw std::runtime_error("guarded_buffer: mprotect failed");
        unsigned char* first = map_ + page;
        unsigned char* start = side == guard_side::after ? first + data_pages * page - bytes : first;
        data_ = reinterpret_cast<T*>(start);
    }
    guarded_buffer(const guarded_buffer&) = delete;
    guarded_buffer& operator=(const guarded_buffer&) = delete;
    ~guarded_buffer() { munmap(map_, map_bytes_); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return count_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    void fill(const T& v) { for (std::size_t i = 0; i < count_; ++i) data_[i] = v; }

private:
    unsigned char* map_ = nullptr;
    std::size_t map_bytes_ = 0;
    T* data_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace zintu_test
