// Helpers for packed-panel kernel tests: C blocks surrounded by NaN sentinels and placed against a
// guard page, bitwise comparison that accepts any NaN for an expected NaN, and an exact model of
// half-precision rounding.
#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "guarded_buffer.h"
#include "half_model.h"
#include "reference.h"

namespace zintu_test {

// A signalling NaN: arithmetic never produces it (an operation on it yields a quiet NaN), so a
// kernel that writes outside its block shows even when it wrote back a value computed from it.
template <class R>
R sentinel_nan() {
    if constexpr (sizeof(R) == 8) {
        const std::uint64_t bits = 0x7ff0'0000'dead'beefULL;
        R r;
        std::memcpy(&r, &bits, 8);
        return r;
    } else if constexpr (sizeof(R) == 4) {
        const std::uint32_t bits = 0x7f80'beefU;
        R r;
        std::memcpy(&r, &bits, 4);
        return r;
    } else {
        const std::uint16_t bits = 0x7d5bU;
        R r;
        std::memcpy(&r, &bits, 2);
        return r;
    }
}

template <class T>
T sentinel_value() {
    if constexpr (is_complex_v<T>) return T(sentinel_nan<real_t<T>>(), sentinel_nan<real_t<T>>());
    else return sentinel_nan<T>();
}

template <class R>
bool is_nan_bits(R r) {
    if constexpr (sizeof(R) == 2) {
        std::uint16_t b;
        std::memcpy(&b, &r, 2);
        return (b & 0x7c00) == 0x7c00 && (b & 0x03ff) != 0;
    } else {
        return std::isnan(r);
    }
}

// Same bits, or a NaN where a NaN is expected (NaN payloads of generated NaNs are not compared).
template <class T>
bool same_value(const T& got, const T& want) {
    if constexpr (is_complex_v<T>) {
        return same_value(got.real(), want.real()) && same_value(got.imag(), want.imag());
    } else {
        if (is_nan_bits(want) && is_nan_bits(got)) return true;
        return std::memcmp(&got, &want, sizeof(T)) == 0;
    }
}

template <class T>
double shown(const T& v) {
    if constexpr (is_complex_v<T>) return double(v.real());
    else return double(v);
}

// An m by n column-major block with leading dimension ldc whose last element ends at a guard
// page; the rows between m and ldc hold the sentinel.
template <class T>
class c_block {
public:
    c_block(long m, long n, long ldc) : m_(m), n_(n), ldc_(ldc), buf_(std::size_t(ldc * (n - 1) + m)) {
        buf_.fill(sentinel_value<T>());
    }
    T* data() { return buf_.data(); }
    T& operator()(long i, long j) { return buf_[std::size_t(i + j * ldc_)]; }
    long ldc() const { return ldc_; }

    // Every element of the block from a generator, the gaps keep the sentinel.
    template <class Gen>
    void fill(Gen gen) {
        for (long j = 0; j < n_; ++j)
            for (long i = 0; i < m_; ++i) (*this)(i, j) = gen(i, j);
    }

    // The block equals `want` (leading dimension m) and the gaps still hold the sentinel.
    ::testing::AssertionResult matches(const std::vector<T>& want) {
        const T s = sentinel_value<T>();
        for (long j = 0; j < n_; ++j) {
            for (long i = 0; i < ldc_ && i + j * ldc_ < long(buf_.size()); ++i) {
                const T& got = (*this)(i, j);
                if (i < m_) {
                    if (!same_value(got, want[std::size_t(i + j * m_)]))
                        return ::testing::AssertionFailure()
                               << "C(" << i << ", " << j << "): got " << shown(got) << ", want "
                               << shown(want[std::size_t(i + j * m_)]);
                } else if (std::memcmp(&got, &s, sizeof(T)) != 0) {
                    return ::testing::AssertionFailure() << "written outside the block at (" << i << ", " << j << ")";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<T> block() {
        std::vector<T> v(std::size_t(m_ * n_));
        for (long j = 0; j < n_; ++j)
            for (long i = 0; i < m_; ++i) v[std::size_t(i + j * m_)] = (*this)(i, j);
        return v;
    }

private:
    long m_, n_, ldc_;
    guarded_buffer<T> buf_;
};

// Whole-element panels `width` lanes wide (rows of A or columns of B) over depth k: depth step p of
// lane l sits at (l - l % width) * k + p * width + l % width. Lanes 0 .. lanes-1 take value(l, p),
// the spare lanes of the last panel the sentinel.
template <class T, class Value>
void pack_panels(guarded_buffer<T>& out, long lanes, long width, long k, Value value) {
    const long padded = (lanes + width - 1) / width * width;
    for (long l = 0; l < padded; ++l)
        for (long p = 0; p < k; ++p)
            out[std::size_t((l - l % width) * k + p * width + l % width)] = l < lanes ? value(l, p) : sentinel_value<T>();
}

// Half-precision rounding of an exact value. x must be exactly the value to round (for example
// a*b + c of half-precision operands, which binary128 holds exactly: a*b has at most 22
// significant bits, and a*b + c is a multiple of 2^-48 below 2^33 in magnitude): one rounding,
// ties to even, magnitudes from 65520 on overflow; a NaN gives the quiet NaN.
inline __fp16 round_to_half(long double x) {
    if (std::isnan(x)) return __fp16(std::numeric_limits<float>::quiet_NaN());
    const std::uint16_t bits = half_round(x);
    __fp16 h;
    std::memcpy(&h, &bits, 2);
    return h;
}

inline long double wide(__fp16 h) { return static_cast<long double>(static_cast<float>(h)); }

// One half-precision fused multiply-add a*b + c, rounded once.
inline __fp16 half_fma(__fp16 a, __fp16 b, __fp16 c) { return round_to_half(wide(a) * wide(b) + wide(c)); }
// One half-precision product, rounded once.
inline __fp16 half_mul(__fp16 a, __fp16 b) { return round_to_half(wide(a) * wide(b)); }

}  // namespace zintu_test
