// Three floats 2^30 elements apart (8 GiB of address space, three pages backed): the start of a
// vector walked with increment -2^30 lies 2^31 elements above its lowest address, which only a
// 64-bit offset reaches.
#pragma once
#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace zintu_test {

class far_apart_floats {
public:
    static constexpr long step = 1L << 30;
    far_apart_floats() {
        const std::size_t bytes = std::size_t(2 * step + 1) * sizeof(float);
        void* m = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (m == MAP_FAILED) return;
        base_ = static_cast<float*>(m);
        bytes_ = bytes;
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (long k = 0; k < 3; ++k) {
            const auto addr = reinterpret_cast<std::uintptr_t>(base_ + k * step) & ~(page - 1);
            if (mprotect(reinterpret_cast<void*>(addr), page, PROT_READ | PROT_WRITE) != 0) base_ = nullptr;
        }
    }
    ~far_apart_floats() {
        if (bytes_) munmap(base_, bytes_);
    }
    float* data() { return base_; }
    float& operator[](long k) { return base_[k * step]; }  // logical element 2 - k for increment -step

private:
    float* base_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace zintu_test
