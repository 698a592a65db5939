// Single-precision register-block kernels of the small-matrix path, on unpacked operands.
//
// One design in four transposition cases, each in three variants that differ only in the final
// update of C (general, beta 0, beta 1). The depth runs in turns of 8 steps, two groups of 4;
// each group's B operands are loaded while the previous group is multiplied, and the last group
// loads nothing ahead, so no kernel reads beyond its k-deep operands.
//
//   NN, NT: 12 x 4 block, 12 accumulators (3 per column of C, lanes along the rows); A column p is
//           one 12-element load. NN reads B's 4 columns as runs of 4 depth steps, NT reads 4
//           consecutive elements of B's storage column p.
//   TT:     4 x 12 block, NN with the operands' roles exchanged: op(B)'s row p is one 12-element
//           load from B's storage column p, op(A)'s column comes from A's 4 storage columns as runs
//           of 4 depth steps; rows of C are gathered and scattered with four-way lane loads.
//   TN:     5 x 3 block, 15 accumulators with lanes along the depth (lane r takes the steps
//           p = r mod 4); S = (lane0 + lane1) + (lane2 + lane3).
//
// Every product is a fused multiply-add; NN, NT and TT sum each element in depth order.
#include <cmath>

#include "vector_ops.h"

// The accumulators, operands and pointers just fit the register file; the pre-allocation
// scheduler would stretch live ranges and shuffle accumulators between registers.
#pragma GCC optimize("no-schedule-insns")

#include "gemm/tile_support.h"
#include "small/small_kernels.h"

namespace {

using namespace zintu::kernels;
using V = vec<float>;
constexpr prefetch_plan pf = prefetch_plan::standard;

enum class update { general, beta0, beta1 };

// Twelve consecutive elements, and the pointer stepped by `stride` bytes in the same instruction
// (a post-indexed load: without it every depth step costs an address computation).
ZINTU_KERNEL_INLINE V::type3 load12_and_step(const float*& p, kernel_inttype stride) {
    V::type3 v;
    asm("ld1 {%S0.4s, %T0.4s, %U0.4s}, [%1], %3"
        : "=w"(v), "+r"(p)
        : "m"(*reinterpret_cast<const float(*)[12]>(p)), "r"(stride));
    return v;
}

// The final update of four elements whose sums are s; C is read unless the variant is beta 0.
template <update U>
ZINTU_KERNEL_INLINE V::type updated(V::type s, V::type c, float alpha, float beta) {
    if constexpr (U == update::beta0)
        return V::mul(s, alpha);
    else if constexpr (U == update::beta1)
        return V::fma(c, s, alpha);
    else
        return V::fma(V::mul(c, beta), s, alpha);
}

// The same in place on c (no register moves before a multi-register store).
template <update U>
ZINTU_KERNEL_INLINE void update_in_place(V::type& c, V::type s, float alpha, float beta) {
    if constexpr (U == update::beta0) {
        c = V::mul(s, alpha);
    } else {
        if constexpr (U == update::general) c = V::mul(c, beta);
        c = V::fma(c, s, alpha);
    }
}

template <update U>
ZINTU_KERNEL_INLINE float updated(float s, float c, float alpha, float beta) {
    if constexpr (U == update::beta0)
        return alpha * s;
    else if constexpr (U == update::beta1)
        return std::fma(s, alpha, c);
    else
        return std::fma(s, alpha, beta * c);
}

// Twelve consecutive elements of C: read (unless beta 0), updated, written.
template <update U>
ZINTU_KERNEL_INLINE void update12(float* c, const V::type (&s)[3], float alpha, float beta) {
    V::type3 v;
    if constexpr (U != update::beta0)
        v = V::load3(c);
    else
        v = {};
    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { update_in_place<U>(v.val[r], s[r], alpha, beta); });
    V::store3(c, v);
}

// The depth loop shared by all cases: k / 8 turns of two groups of 4 steps. load(p, slot) loads
// the group starting at depth p into slot 0 or 1, multiply(slot) consumes it, turn_hints(p) issues
// the prefetches of the turn starting at p.
template <class Load, class Multiply, class Hints>
ZINTU_KERNEL_INLINE void depth_turns(kernel_inttype k, Load&& load, Multiply&& multiply, Hints&& turn_hints) {
    load(0, std::integral_constant<int, 0>{});
    kernel_inttype p = 0;
    for (kernel_inttype left = k - 8; left != 0; left -= 8) {
        turn_hints(p);
        load(p + 4, std::integral_constant<int, 1>{});
        multiply(std::integral_constant<int, 0>{});
        load(p + 8, std::integral_constant<int, 0>{});
        multiply(std::integral_constant<int, 1>{});
        p += 8;
    }
    turn_hints(p);
    load(p + 4, std::integral_constant<int, 1>{});
    multiply(std::integral_constant<int, 0>{});
    multiply(std::integral_constant<int, 1>{});  // the last group: nothing loaded ahead
}

// NN and NT: 12 x 4. Accumulator acc[j][r] holds rows 4r..4r+3 of column j.
template <bool BTrans, update U>
void kernel_m12n4(kernel_inttype k, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float* C,
                  kernel_inttype ldc, float alpha, float beta) {
    float* c[4];
    unroll<4>([&](auto j) ZINTU_KERNEL_LAMBDA {
        c[j] = C + j * ldc;
        prefetch<pf, 2>(c[j], 0);
    });

    V::type acc[4][3];
    unroll<4>([&](auto j)
                  ZINTU_KERNEL_LAMBDA { unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA { acc[j][r] = V::zero(); }); });
    const float* a = A;
    const kernel_inttype lda_bytes = lda * kernel_inttype(sizeof(float));
    const float* b[4];
    unroll<4>([&](auto j) ZINTU_KERNEL_LAMBDA { b[j] = B + (BTrans ? 0 : j * ldb); });

    // One group of 4 depth steps. NN: the group's B operands are 4 depth steps of each column,
    // loaded first; NT loads op(B)'s row with each step.
    auto group = [&]() ZINTU_KERNEL_LAMBDA {
        V::type bv[4];
        if constexpr (!BTrans) {
            unroll<4>([&](auto j) ZINTU_KERNEL_LAMBDA {
                bv[j] = V::load(b[j]);
                b[j] += 4;
                opaque(bv[j]);
            });
        }
        unroll<4>([&](auto s) ZINTU_KERNEL_LAMBDA {
            const V::type3 av = load12_and_step(a, lda_bytes);
            if constexpr (BTrans) {
                V::type row = V::load(b[0]);
                b[0] += ldb;
                unroll<4>([&](auto j) ZINTU_KERNEL_LAMBDA {
                    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA {
                        acc[j][r] = V::fma_lane<decltype(j)::value>(acc[j][r], av.val[r], row);
                    });
                });
            } else {
                unroll<4>([&](auto j) ZINTU_KERNEL_LAMBDA {
                    unroll<3>([&](auto r) ZINTU_KERNEL_LAMBDA {
                        acc[j][r] = V::fma_lane<decltype(s)::value>(acc[j][r], av.val[r], bv[j]);
                    });
                });
            }
        });
    };
    // Each group prefetches the A column 4 columns ahead (NT: and op(B)'s row 4 steps ahead).
    const kernel_inttype a_ahead = 4 * lda_bytes, b_ahead = 4 * ldb * kernel_inttype(sizeof(float));
    for (kernel_inttype turns = k >> 3; turns != 0; --turns) {
        prefetch<pf>(a, a_ahead);
        if constexpr (BTrans) prefetch<pf>(b[0], b_ahead);
        group();
        prefetch<pf>(a, a_ahead);
        if constexpr (BTrans) prefetch<pf>(b[0], b_ahead);
        group();
    }

    unroll<4>([&](auto j) ZINTU_KERNEL_LAMBDA { update12<U>(c[j], acc[j], alpha, beta); });
}

// TT: 4 x 12. Accumulator acc[r][g] holds columns 4g..4g+3 of row r.
template <update U>
void kernel_m4n12(kernel_inttype k, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float* C,
                  kernel_inttype ldc, float alpha, float beta) {
    constexpr kernel_inttype b_ahead = U == update::general ? 12 : 4;
    unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA {
        prefetch<pf, 2>(A + r * lda, 512);
        prefetch<pf, 2>(C + r * ldc, 64);
    });

    V::type acc[4][3];
    unroll<4>([&](auto r)
                  ZINTU_KERNEL_LAMBDA { unroll<3>([&](auto g) ZINTU_KERNEL_LAMBDA { acc[r][g] = V::zero(); }); });
    const float* b = B;
    const kernel_inttype ldb_bytes = ldb * kernel_inttype(sizeof(float));

    V::type ag[2][4];
    auto load = [&](kernel_inttype p, auto slot) ZINTU_KERNEL_LAMBDA {
        unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA { ag[slot][r] = V::load(A + r * lda + p); });
    };
    auto multiply = [&](auto slot) ZINTU_KERNEL_LAMBDA {
        unroll<4>([&](auto s) ZINTU_KERNEL_LAMBDA {
            const V::type3 bv = load12_and_step(b, ldb_bytes);
            unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA {
                V::type av = ag[slot][r];
                opaque(av);
                unroll<3>([&](auto g) ZINTU_KERNEL_LAMBDA {
                    acc[r][g] = V::fma_lane<decltype(s)::value>(acc[r][g], bv.val[g], av);
                });
            });
        });
    };
    auto hints = [&](kernel_inttype p) ZINTU_KERNEL_LAMBDA {
        unroll<4>([&](auto s) ZINTU_KERNEL_LAMBDA {
            prefetch<pf>(A + s * lda + p, 128);
            prefetch<pf>(B + (p + s + b_ahead) * ldb, 0);
        });
    };
    depth_turns(k, load, multiply, hints);

    // Rows of C are gathered from 4 columns at a time and scattered back the same way.
    unroll<3>([&](auto g) ZINTU_KERNEL_LAMBDA {
        float* cg = C + 4 * g * ldc;
        V::type4 v{};
        if constexpr (U != update::beta0)
            unroll<4>([&](auto q) ZINTU_KERNEL_LAMBDA { v = V::ld4_lane(cg + q * ldc, v, lane<decltype(q)::value>); });
        unroll<4>([&](auto r) ZINTU_KERNEL_LAMBDA { v.val[r] = updated<U>(acc[r][g], v.val[r], alpha, beta); });
        unroll<4>([&](auto q) ZINTU_KERNEL_LAMBDA { V::st4_lane(cg + q * ldc, v, lane<decltype(q)::value>); });
    });
}

// TN: 5 x 3 with lanes along the depth.
template <update U>
void kernel_m5n3(kernel_inttype k, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float* C,
                 kernel_inttype ldc, float alpha, float beta) {
    unroll<3>([&](auto j) ZINTU_KERNEL_LAMBDA { prefetch<pf, 2>(C + j * ldc, 64); });
    prefetch<pf, 2>(A, 64);
    unroll<4>([&](auto i) ZINTU_KERNEL_LAMBDA { prefetch<pf, 2>(A + (i + 1) * lda, 512); });

    V::type acc[5][3];
    unroll<5>([&](auto i)
                  ZINTU_KERNEL_LAMBDA { unroll<3>([&](auto j) ZINTU_KERNEL_LAMBDA { acc[i][j] = V::zero(); }); });
    V::type ag[2][5], bg[2][3];
    auto load = [&](kernel_inttype p, auto slot) ZINTU_KERNEL_LAMBDA {
        unroll<5>([&](auto i) ZINTU_KERNEL_LAMBDA { ag[slot][i] = V::load(A + i * lda + p); });
        unroll<3>([&](auto j) ZINTU_KERNEL_LAMBDA { bg[slot][j] = V::load(B + j * ldb + p); });
    };
    auto multiply = [&](auto slot) ZINTU_KERNEL_LAMBDA {
        unroll<5>([&](auto i) ZINTU_KERNEL_LAMBDA {
            unroll<3>([&](auto j) ZINTU_KERNEL_LAMBDA { acc[i][j] = V::fma(acc[i][j], ag[slot][i], bg[slot][j]); });
        });
    };
    auto hints = [&](kernel_inttype p) ZINTU_KERNEL_LAMBDA {
        unroll<5>([&](auto i) ZINTU_KERNEL_LAMBDA { prefetch<pf>(A + i * lda + p, 128); });
        unroll<3>([&](auto j) ZINTU_KERNEL_LAMBDA { prefetch<pf>(B + j * ldb + p, 128); });
    };
    depth_turns(k, load, multiply, hints);

    unroll<3>([&](auto j) ZINTU_KERNEL_LAMBDA {
        float* cj = C + j * ldc;
        unroll<5>([&](auto i) ZINTU_KERNEL_LAMBDA {
            const V::type v = acc[i][j];
            const float s = V::add_pair(V::add_pairs(V::low(v), V::high(v)));
            cj[i] = updated<U>(s, U == update::beta0 ? 0.0f : cj[i], alpha, beta);
        });
    });
}

}  // namespace

#define ZINTU_SMALL_REGISTER_BLOCK_DEFINE(name, instance)                                                         \
    void name(kernel_inttype k, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float* C, \
              kernel_inttype ldc, float alpha, float beta) {                                                      \
        instance(k, A, lda, B, ldb, C, ldc, alpha, beta);                                                         \
    }
#define ZINTU_SMALL_REGISTER_BLOCK_FAMILY(stem, kernel, ...)                                           \
    ZINTU_SMALL_REGISTER_BLOCK_DEFINE(stem, (kernel<__VA_ARGS__ __VA_OPT__(, ) update::general>))      \
    ZINTU_SMALL_REGISTER_BLOCK_DEFINE(stem##_bet0, (kernel<__VA_ARGS__ __VA_OPT__(, ) update::beta0>)) \
    ZINTU_SMALL_REGISTER_BLOCK_DEFINE(stem##_bet1, (kernel<__VA_ARGS__ __VA_OPT__(, ) update::beta1>))

extern "C" {
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_NN_n4m12k8, kernel_m12n4, false)
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_NT_n4m12k8, kernel_m12n4, true)
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_TN_n3m5k8, kernel_m5n3)
ZINTU_SMALL_REGISTER_BLOCK_FAMILY(sgemm_alt_kernel_TT_m4n12k8, kernel_m4n12)
}
