// Calling an atomic kernel under watch: zintu_atomic_probe_call (atomic_probe_call.S) loads
// x19-x29 and d8-d15 with canaries, fills every other vector register with all-ones (a NaN in
// every lane) and x6-x18 (but x16, which carries the kernel address) with -1, calls the kernel with A, lda, B, ldb, C, ldc from gp and the raw
// 64 bits of the factors in d0 to d3 (real alpha and beta in d0 and d1; the parts of complex alpha
// and beta in d0 to d3), and stores what the registers hold after the return.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

extern "C" void zintu_atomic_probe_call(const void* kernel, const std::uint64_t gp[6], const std::uint64_t fp[4],
                                        std::uint64_t out[21]);

namespace zintu_test {

// What came back: x19..x29, the link register's distance from the return point, d8..d15 and the
// change of the stack pointer.
struct probe_report {
    std::uint64_t x[11];
    std::uint64_t link_offset;
    std::uint64_t d[8];
    std::int64_t sp_change;

    static std::uint64_t x_canary(int r) { return 0xc0de000000000000ull | (0x1900u + r); }
    static std::uint64_t d_canary(int r) { return 0xd00d000000000000ull | (0x800u + r); }

    // Empty when every register the calling convention preserves came back as it went in.
    std::string damage() const {
        std::string s;
        for (int r = 19; r <= 29; ++r)
            if (x[r - 19] != x_canary(r)) s += " x" + std::to_string(r);
        if (link_offset != 0) s += " x30";
        for (int r = 8; r <= 15; ++r)
            if (d[r - 8] != d_canary(r)) s += " d" + std::to_string(r);
        if (sp_change != 0) s += " sp";
        return s;
    }
};

// The factor's bits in the low lane; for float the rest of the 64 bits is a NaN, so a kernel that
// reads beyond lane 0 shows it.
template <class T>
std::uint64_t factor_bits(T v) {
    std::uint64_t bits = ~0ull;
    std::memcpy(&bits, &v, sizeof(T));
    return bits;
}

template <class T>
probe_report probe_call(const void* kernel, const T* A, long lda, const T* B, long ldb, T* C, long ldc, T alpha,
                        T beta) {
    const std::uint64_t gp[6] = {reinterpret_cast<std::uint64_t>(A), static_cast<std::uint64_t>(lda),
                                 reinterpret_cast<std::uint64_t>(B), static_cast<std::uint64_t>(ldb),
                                 reinterpret_cast<std::uint64_t>(C), static_cast<std::uint64_t>(ldc)};
    std::uint64_t fp[4] = {~0ull, ~0ull, ~0ull, ~0ull};
    if constexpr (std::is_floating_point_v<T>) {
        fp[0] = factor_bits(alpha);
        fp[1] = factor_bits(beta);
    } else {
        fp[0] = factor_bits(alpha.real());
        fp[1] = factor_bits(alpha.imag());
        fp[2] = factor_bits(beta.real());
        fp[3] = factor_bits(beta.imag());
    }
    std::uint64_t out[21];
    zintu_atomic_probe_call(kernel, gp, fp, out);
    probe_report r;
    std::memcpy(&r, out, sizeof out);
    return r;
}

}  // namespace zintu_test
