// Matrix copy, set and scale kernels on column-major blocks (interface in zintu/matrix_kernels.h).
//
// Every kernel walks the block column by column. Within a column the leading m mod E elements
// come first (E elements make 64 bytes: 8 double, 16 single, 32 half), moved in descending
// power-of-two pieces, then the rest in whole 64-byte blocks of four 16-byte vectors. Copy and set
// move bit patterns only; scale does one correctly rounded multiplication per element.
#include "zintu/matrix_kernels.h"

#include <cstring>
#include <utility>

#include "gemm/tile_support.h"
#include "unroll.h"
#include "vector_ops.h"

namespace {

using byte = unsigned char;
using zintu::kernels::prefetch;
using zintu::kernels::prefetch_plan;
using zintu::kernels::lane;
using B8 = zintu::kernels::vec<std::uint8_t>;
using U16 = zintu::kernels::vec<std::uint16_t>;
using U32 = zintu::kernels::vec<std::uint32_t>;
using U64 = zintu::kernels::vec<std::uint64_t>;
using F32 = zintu::kernels::vec<float>;
using F16 = zintu::kernels::vec<__fp16>;

constexpr int block_bytes = 64;
constexpr int prefetch_distance = 512;

// The column walk shared by all nine kernels. op.template piece<Count>(src, dst) handles Count
// consecutive elements of a column (Count a power of two, at most one 64-byte block);
// op.after_block(src, dst) runs after every whole block (it issues the prefetch, if any).
template <class E, class Op>
ZINTU_KERNEL_INLINE void walk(kernel_inttype m, kernel_inttype n, const E* a, kernel_inttype lda, E* b,
                              kernel_inttype ldb, const Op& op) {
    if (m <= 0 || n <= 0) return;
    constexpr kernel_inttype per_block = block_bytes / sizeof(E);
    const kernel_inttype head = m % per_block;
    for (kernel_inttype j = 0; j < n; ++j, a += lda, b += ldb) {
        kernel_inttype i = 0;
        [&]<kernel_inttype... P>(std::integer_sequence<kernel_inttype, P...>) {
            (((head & (per_block >> (P + 1))) ? (op.template piece<(per_block >> (P + 1))>(a + i, b + i),
                                                 i += per_block >> (P + 1))
                                              : 0),
             ...);
        }(std::make_integer_sequence<kernel_inttype, __builtin_ctzll(per_block)>{});
        for (; i < m; i += per_block) {
            op.template piece<per_block>(a + i, b + i);
            op.after_block(a + i, b + i);
        }
    }
}

// Whole vectors move in pairs (a 64-byte block is two pairs of 16-byte loads and stores); every
// pair is loaded before it is stored, so a scale in place reads each element before writing it.
template <int Vectors, class Load, class Store>
ZINTU_KERNEL_INLINE void in_pairs(Load load, Store store) {
    [&]<int... P>(std::integer_sequence<int, P...>) {
        ((void)[&] {
            const auto x0 = load(2 * P), x1 = load(2 * P + 1);
            store(2 * P, x0);
            store(2 * P + 1, x1);
        }(), ...);
    }(std::make_integer_sequence<int, Vectors / 2>{});
    if constexpr (Vectors % 2) store(Vectors - 1, load(Vectors - 1));
}

// Stores of 2 ... 64 bytes of one pattern.
template <int Bytes>
ZINTU_KERNEL_INLINE void store_pattern(byte* p, B8::type v) {
    if constexpr (Bytes >= 16) {
        in_pairs<Bytes / 16>([&](int) { return v; }, [&](int k, B8::type x) { B8::store(p + 16 * k, x); });
    } else if constexpr (Bytes == 8) {
        B8::store_half(p, B8::low(v));
    } else if constexpr (Bytes == 4) {
        const std::uint32_t bits = U32::get_lane(U32::from(v), lane<0>);
        std::memcpy(p, &bits, 4);
    } else {
        static_assert(Bytes == 2);
        const std::uint16_t bits = U16::get_lane(U16::from(v), lane<0>);
        std::memcpy(p, &bits, 2);
    }
}

template <int Bytes>
ZINTU_KERNEL_INLINE void copy_bytes(const byte* src, byte* dst) {
    if constexpr (Bytes >= 16) {
        in_pairs<Bytes / 16>([&](int k) { return B8::load(src + 16 * k); },
                             [&](int k, B8::type v) { B8::store(dst + 16 * k, v); });
    } else {
        // Fixed-size copies of 2, 4 or 8 bytes: one integer load and store, never a call.
        unsigned char tmp[Bytes];
        std::memcpy(tmp, src, Bytes);
        std::memcpy(dst, tmp, Bytes);
    }
}

template <class E>
struct copy_op {
    template <kernel_inttype Count>
    ZINTU_KERNEL_INLINE void piece(const E* src, E* dst) const {
        copy_bytes<Count * sizeof(E)>(reinterpret_cast<const byte*>(src), reinterpret_cast<byte*>(dst));
    }
    ZINTU_KERNEL_INLINE void after_block(const E*, E*) const {}
};

template <class E>
struct set_op {
    B8::type pattern;
    template <kernel_inttype Count>
    ZINTU_KERNEL_INLINE void piece(const E*, E* dst) const {
        store_pattern<Count * sizeof(E)>(reinterpret_cast<byte*>(dst), pattern);
    }
    ZINTU_KERNEL_INLINE void after_block(const E*, E* dst) const {
        prefetch<prefetch_plan::standard>(dst, prefetch_distance);
    }
};

template <class E>
ZINTU_KERNEL_INLINE B8::type splat_bits(E value) {
    if constexpr (sizeof(E) == 8) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return B8::from(U64::dup(bits));
    } else if constexpr (sizeof(E) == 4) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return B8::from(U32::dup(bits));
    } else {
        std::uint16_t bits;
        std::memcpy(&bits, &value, 2);
        return B8::from(U16::dup(bits));
    }
}

// Scaling. Each element type has one vector step (`product`) that multiplies a vector of elements
// by alpha; pieces of one or two elements load them into every lane of such a vector, so the spare
// lanes raise no floating-point exception that the elements themselves do not raise.

// Bit patterns of the element formats: sign bit, exponent of infinity, quiet bit of a NaN.
template <class E>
struct float_format;
template <>
struct float_format<double> {
    using bits_t = std::uint64_t;
    static constexpr bits_t sign = 0x8000000000000000u, inf = 0x7ff0000000000000u, quiet = 0x0008000000000000u;
};
template <>
struct float_format<float> {
    using bits_t = std::uint32_t;
    static constexpr bits_t sign = 0x80000000u, inf = 0x7f800000u, quiet = 0x00400000u;
};
template <>
struct float_format<__fp16> {
    using bits_t = std::uint16_t;
    static constexpr bits_t sign = 0x8000u, inf = 0x7c00u, quiet = 0x0200u;
};

// Single and double precision: whole registers of the element type.
template <class E>
struct scale_lanes : float_format<E> {
    using W = zintu::kernels::vec<E>;
    using V = typename W::type;  // elements
    using A = V;                 // alpha as the multiply takes it
    using U = typename W::bits;  // element bit patterns
    using typename float_format<E>::bits_t;
    static A widen_alpha(E alpha) { return W::dup(alpha); }
    static V product(A alpha, V x) { return W::mul(alpha, x); }
    static U splat(bits_t b) { return U{} | b; }
    static U to_bits(V v) { return W::to_bits(v); }
    static V from_bits(U u) { return W::from_bits(u); }
    template <kernel_inttype Count, class F>
    ZINTU_KERNEL_INLINE static void map(const E* src, E* dst, F f) {
        if constexpr (Count == 1) {
            W::template store_lane<0>(dst, f(W::load_dup(src)));
        } else if constexpr (Count == 2 && W::lanes == 4) {
            const F32::half x = F32::load_half(src);
            F32::store_half(dst, F32::low(f(F32::combine(x, x))));
        } else {
            in_pairs<Count / W::lanes>([&](int k) { return W::load(src + W::lanes * k); },
                                       [&](int k, V v) { W::store(dst + W::lanes * k, f(v)); });
        }
    }
};

// Half precision without half-precision arithmetic: the product of two half values has at most 22
// significant bits and lies between 2^-48 and 2^32 in magnitude, so it is exact in single
// precision. Widening both factors, multiplying in single precision and narrowing once therefore
// gives exactly the correctly rounded half-precision product, with the same exception flags. The
// widening and narrowing conversions are baseline instructions, so the kernel runs on every
// processor, with or without half-precision arithmetic.
template <>
struct scale_lanes<__fp16> : float_format<__fp16> {
    using V = F16::half;
    using A = F32::type;
    using U = U16::half;
    static A widen_alpha(__fp16 alpha) { return F32::dup(static_cast<float>(alpha)); }
    static V product(A alpha, V x) { return F16::narrow(F32::mul(alpha, F16::widen(x))); }
    static U splat(bits_t b) { return U16::dup_half(b); }
    static U to_bits(V v) { return U16::from(v); }
    static V from_bits(U u) { return F16::from(u); }
    template <kernel_inttype Count, class F>
    ZINTU_KERNEL_INLINE static void map(const __fp16* src, __fp16* dst, F f) {
        if constexpr (Count <= 2) {
            F16::half x = F16::load_dup_half(src);
            if constexpr (Count == 2) x = F16::load_lane_half(src + 1, x, lane<1>);
            const F16::half r = f(x);
            F16::store_lane_half(dst, r, lane<0>);
            if constexpr (Count == 2) F16::store_lane_half(dst + 1, r, lane<1>);
        } else if constexpr (Count == 4) {
            F16::store_half(dst, f(F16::load_half(src)));
        } else {
            in_pairs<Count / 8>([&](int k) { return F16::load(src + 8 * k); }, [&](int k, F16::type v) {
                F16::store(dst + 8 * k, F16::combine(f(F16::low(v)), f(F16::high(v))));
            });
        }
    }
};

// With two NaN operands the result is the one the processor's multiply gives with alpha as its
// first operand: a signalling alpha (quietened), else a signalling element (quietened), else alpha.
// The compiler may order the operands of a vector multiply either way, and a widened half element
// has already lost its signalling bit, so when alpha is a NaN (AlphaNaN, decided once per call) the
// result is selected from the bit patterns; the product is still computed for its exception flags.
template <class E, bool AlphaNaN>
struct scale_op {
    using L = scale_lanes<E>;
    typename L::A alpha;
    typename L::U nan_result;        // alpha, quietened
    typename L::U element_may_win;   // all ones when alpha is a quiet NaN

    ZINTU_KERNEL_INLINE typename L::V apply(typename L::V x) const {
        const typename L::V product = L::product(alpha, x);
        if constexpr (!AlphaNaN) {
            return product;
        } else {
            asm volatile("" : : "w"(product));
            using U = typename L::U;
            using bits_t = typename L::bits_t;
            const U b = L::to_bits(x);
            const U quiet = L::splat(L::quiet);
            const U nan = U((b & L::splat(bits_t(~L::sign))) > L::splat(L::inf));
            const U signalling = nan & U((b & quiet) == U{}) & element_may_win;
            return L::from_bits((signalling & (b | quiet)) | (~signalling & nan_result));
        }
    }
    template <kernel_inttype Count>
    ZINTU_KERNEL_INLINE void piece(const E* src, E* dst) const {
        L::template map<Count>(src, dst, [this](typename L::V x) { return apply(x); });
    }
    // The source 512 bytes beyond the start of the next block.
    ZINTU_KERNEL_INLINE void after_block(const E* src, E*) const {
        prefetch<prefetch_plan::standard>(src, block_bytes + prefetch_distance);
    }
};

template <class E>
ZINTU_KERNEL_INLINE void scale(E alpha, kernel_inttype m, kernel_inttype n, const E* a, kernel_inttype lda,
                               E* b, kernel_inttype ldb) {
    using L = scale_lanes<E>;
    using U = typename L::U;
    if (m <= 0 || n <= 0) return;  // before alpha is widened: an empty call raises no flag
    using bits_t = typename L::bits_t;
    bits_t bits;
    std::memcpy(&bits, &alpha, sizeof bits);
    if (bits_t(bits & ~L::sign) > L::inf) {
        const bool quiet_alpha = (bits & L::quiet) != 0;
        const U nan_result = L::splat(bits | L::quiet);
        const U element_may_win = L::splat(quiet_alpha ? bits_t(~bits_t{}) : bits_t{});
        walk(m, n, a, lda, b, ldb,
             scale_op<E, true>{L::widen_alpha(alpha), nan_result, element_may_win});
    } else {
        walk(m, n, a, lda, b, ldb, scale_op<E, false>{L::widen_alpha(alpha), U{}, U{}});
    }
}

}  // namespace

extern "C" {

void dgecpy(kernel_inttype m, kernel_inttype n, const double* A, kernel_inttype lda, double* B,
            kernel_inttype ldb) noexcept {
    walk(m, n, A, lda, B, ldb, copy_op<double>{});
}
void sgecpy(kernel_inttype m, kernel_inttype n, const float* A, kernel_inttype lda, float* B,
            kernel_inttype ldb) noexcept {
    walk(m, n, A, lda, B, ldb, copy_op<float>{});
}
void hgecpy(kernel_inttype m, kernel_inttype n, const __fp16* A, kernel_inttype lda, __fp16* B,
            kernel_inttype ldb) noexcept {
    walk(m, n, A, lda, B, ldb, copy_op<__fp16>{});
}

void dgeset(double alpha, kernel_inttype m, kernel_inttype n, double* A, kernel_inttype lda) noexcept {
    walk<double>(m, n, A, lda, A, lda, set_op<double>{splat_bits(alpha)});
}
void sgeset(float alpha, kernel_inttype m, kernel_inttype n, float* A, kernel_inttype lda) noexcept {
    walk<float>(m, n, A, lda, A, lda, set_op<float>{splat_bits(alpha)});
}
void hgeset(__fp16 alpha, kernel_inttype m, kernel_inttype n, __fp16* A, kernel_inttype lda) noexcept {
    walk<__fp16>(m, n, A, lda, A, lda, set_op<__fp16>{splat_bits(alpha)});
}

void dgescal_out_of_place(double alpha, kernel_inttype m, kernel_inttype n, const double* A,
                          kernel_inttype lda, double* B, kernel_inttype ldb) noexcept {
    scale(alpha, m, n, A, lda, B, ldb);
}
void sgescal_out_of_place(float alpha, kernel_inttype m, kernel_inttype n, const float* A,
                          kernel_inttype lda, float* B, kernel_inttype ldb) noexcept {
    scale(alpha, m, n, A, lda, B, ldb);
}
void hgescal_out_of_place(__fp16 alpha, kernel_inttype m, kernel_inttype n, const __fp16* A,
                          kernel_inttype lda, __fp16* B, kernel_inttype ldb) noexcept {
    scale(alpha, m, n, A, lda, B, ldb);
}

}  // extern "C"
