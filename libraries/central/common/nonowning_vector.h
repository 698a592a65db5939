// A list of plain records kept in storage that the caller provides and owns. The capacity is
// fixed when the list is built; appending beyond it is a broken invariant and ends the process.
// Used by the large-matrix driver (gemm_large.h) for its per-member records.
#pragma once
#include <algorithm>
#include <cstdint>

#include "zintu_assert.h"

namespace zintu {

template <class T>
class nonowning_vector {
public:
    nonowning_vector(T* storage, std::uint64_t capacity) : data_(storage), capacity_(capacity), size_(0) {}

    void push_back(T value) {
        ZINTU_ASSERT(size_ < capacity_);
        data_[size_] = value;
        ++size_;
    }

    // Inserts count copies of value before position (which points into the list or at its end).
    // The copies are appended and then rotated into place, so value may be an element of the list.
    void insert(const T* position, std::uint64_t count, const T& value) {
        if (count == 0) return;
        T* const old_end = data_ + size_;
        for (std::uint64_t i = 0; i < count; ++i) push_back(value);
        T* const first = data_ + (position - data_);
        if (first != old_end) std::rotate(first, old_end, data_ + size_);
    }

    T* data() const { return data_; }
    std::uint64_t size() const { return size_; }
    std::uint64_t capacity() const { return capacity_; }
    T& operator[](std::uint64_t i) const { return data_[i]; }
    T* begin() const { return data_; }
    T* end() const { return data_ + size_; }

private:
    T* data_;
    std::uint64_t capacity_;
    std::uint64_t size_;
};

}  // namespace zintu
