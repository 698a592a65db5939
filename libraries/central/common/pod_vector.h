// A growable array of plain elements whose storage comes from an allocator policy. It never
// constructs or destroys elements: resizing hands out raw storage, and the contents are not
// carried over by anything but the policy's own reallocation. Used by the per-thread scratch
// buffer (scratch_memory.h) and by GERB for its gathered copy of x.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "zintu_assert.h"

namespace zintu {

// Storage from the C allocator: malloc for a fresh block, realloc to resize, free to release.
struct reallocator {
    static void* reallocate(void* p, std::size_t bytes) {
        if (bytes == 0) {
            std::free(p);
            return nullptr;
        }
        return p ? std::realloc(p, bytes) : std::malloc(bytes);
    }
    static void release(void* p) { std::free(p); }
};

template <class T, class R = reallocator>
class pod_vector {
public:
    using size_type = std::uint64_t;

    pod_vector() = default;
    pod_vector(const pod_vector&) = delete;
    pod_vector& operator=(const pod_vector&) = delete;
    pod_vector(pod_vector&& other) noexcept
        : m_data(other.m_data), m_capacity(other.m_capacity), m_size(other.m_size) {
        other.m_data = nullptr;
        other.m_capacity = other.m_size = 0;
    }
    pod_vector& operator=(pod_vector&& other) noexcept {
        if (this != &other) {
            pod_vector old(static_cast<pod_vector&&>(*this));
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            other.m_data = nullptr;
            other.m_capacity = other.m_size = 0;
        }
        return *this;
    }

    ~pod_vector() {
        ZINTU_ASSERT(m_size <= m_capacity);
        ZINTU_ASSERT(m_data || m_capacity == 0);
        if (m_data) R::release(m_data);
    }

    // Storage for exactly count elements (the old contents up to the smaller count are kept by the
    // policy's reallocation); capacity and size both become count.
    void resize(size_type count) {
        const size_type limit = SIZE_MAX / sizeof(T);
        // A count whose byte size does not fit the address space cannot be allocated either.
        m_data = count <= limit ? static_cast<T*>(R::reallocate(m_data, std::size_t(count * sizeof(T))))
                                : nullptr;
        ZINTU_ASSERT(m_data || count == 0);
        m_capacity = count;
        m_size = count;
    }

    // Keeps the storage, marks no element in use.
    void clear() { m_size = 0; }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_type size() const { return m_size; }
    size_type capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_type i) { return m_data[i]; }
    const T& operator[](size_type i) const { return m_data[i]; }

private:
    T* m_data = nullptr;
    size_type m_capacity = 0;
    size_type m_size = 0;
};

}  // namespace zintu
