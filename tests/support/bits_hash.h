// A running FNV-1a hash over the bytes of results: one line of output stands for every bit, so
// two runs (targets, vector lengths) can be compared through a subprocess's output.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zintu_test {

class bits_hash {
public:
    template <class Vector>
    void mix(const Vector& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(v.data());
        for (std::size_t i = 0; i < v.size() * sizeof(v[0]); ++i) h_ = (h_ ^ p[i]) * 1099511628211ULL;
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ULL;
};

}  // namespace zintu_test
