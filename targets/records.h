// The records the targets are described in: the kernel-record type generic_kernel_spec with the
// kernel records the tables name, the scalable-vector kernel records with their start-up step, and
// the record types each target's table (targets/<target>/tuning.h) is written in: block sizes and
// rows of the packed matrix multiply, the row whose blocks go by band of k, thread-count band
// tables, level-1 kernel choices, the small path's size cubes, tiles and route. The table itself,
// tuning_table<MS>, is declared here and specialised once per target, and the lists of its entries
// are here. Included by the list (targets/targets.h), the tables, records.cpp and the level-3
// frame; it includes only the kernels' declarations, the transposition codes and the public
// level-1 getters.
#pragma once
#include <algorithm>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <type_traits>

#include "gemm/packed_kernels.h"
#include "targets/transposition.h"
#include "zintu/level1.h"

namespace zintu::clag::spec {

// The tuning values of target MS, as static members (one explicit specialisation per target, its
// table, targets/<target>/tuning.h).
template <class MS>
struct tuning_table;

// The generic target's tag (defined with the list of targets, targets/targets.h), whose table the
// other tables name.
struct generic_aarch64_machine_spec;

// ---- Kernel records -------------------------------------------------------------------------

// One packed-panel micro-kernel and the panel geometry it reads.
template <class T>
struct generic_kernel_spec {
    using element_type = T;

    packed_kernel_t<T>* kernel;
    kernel_inttype mr;         // lanes of one packed A panel
    kernel_inttype nr;         // lanes of one packed B panel
    kernel_inttype k_granule;  // packed depths are multiples of it
    kernel_inttype a_group;    // packed A widths are multiples of mr * a_group
    kernel_inttype b_group;    // packed B widths are multiples of nr * b_group
    bool kernel_flag;          // carried, read by nothing
    bool kernel_applies_beta;  // 1: C := alpha*A*B + beta*C; 0: C := C + alpha*A*B
};

// The kernel spec records.
extern const generic_kernel_spec<double> generic_dgemm_kernel_spec;
extern const generic_kernel_spec<double> generic_dgemm_no_prefetch_kernel_spec;
extern const generic_kernel_spec<double> braxen_dgemm_kernel_spec;
extern const generic_kernel_spec<double> dgemm_20x2_vanilla_no_prefetch_A_shim_kernel_spec;
extern const generic_kernel_spec<float> generic_sgemm_kernel_spec;
extern const generic_kernel_spec<float> generic_sgemm_no_prefetch_kernel_spec;
extern const generic_kernel_spec<__fp16> generic_hgemm_kernel_spec;
extern const generic_kernel_spec<std::complex<float>> generic_cgemm_TN_kernel_spec;
extern const generic_kernel_spec<std::complex<float>> generic_cgemm_CN_kernel_spec;
extern const generic_kernel_spec<std::complex<float>> generic_cgemm_TC_kernel_spec;
extern const generic_kernel_spec<std::complex<float>> generic_cgemm_CC_kernel_spec;
extern const generic_kernel_spec<std::complex<double>> generic_zgemm_TN_kernel_spec;
extern const generic_kernel_spec<std::complex<double>> generic_zgemm_CN_kernel_spec;
extern const generic_kernel_spec<std::complex<double>> generic_zgemm_TC_kernel_spec;
extern const generic_kernel_spec<std::complex<double>> generic_zgemm_CC_kernel_spec;

// The 20 by 2 double kernel fitted to the common kernel signature: whole panels (distances 20*k
// and 2*k), the whole m by n block from its first row and column.
void dgemm_20x2_vanilla_no_prefetch_A_shim(const double* a, const double* b, double* c, kernel_inttype k,
                                           kernel_inttype m, kernel_inttype n, kernel_inttype ldc,
                                           double alpha, double beta);

// ---- Scalable-vector kernel records ---------------------------------------------------------

// Records of the scalable-vector kernels. Their tile height depends on the vector length, so the
// records carry no A panel width: each has a one-time start-up step that sets mr to 0. No tuned
// spec, table or driver reads them.
inline generic_kernel_spec<__fp16> sve_hgemm_kernel_spec = {&hgemm_sve_big, 0, 24, 1, 1, 1, false, true};
inline generic_kernel_spec<float> sve_sgemm_kernel_spec = {&sgemm_sve_big, 0, 12, 1, 1, 1, false, true};
inline generic_kernel_spec<double> sve_dgemm_kernel_spec = {&dgemm_sve_big, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_CC_kernel_spec = {&cgemm_sve_big_C_C, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_CX_kernel_spec = {&cgemm_sve_big_C_X, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_XC_kernel_spec = {&cgemm_sve_big_X_C, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<float>> sve_cgemm_XX_kernel_spec = {&cgemm_sve_big_X_X, 0, 8, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_CC_kernel_spec = {&zgemm_sve_big_C_C, 0, 5, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_CX_kernel_spec = {&zgemm_sve_big_C_X, 0, 5, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_XC_kernel_spec = {&zgemm_sve_big_X_C, 0, 5, 1, 1, 1, false, true};
inline generic_kernel_spec<std::complex<double>> sve_zgemm_XX_kernel_spec = {&zgemm_sve_big_X_X, 0, 5, 1, 1, 1, false, true};

// One guard word per record (bit 0: initialised), in the order above.
inline std::uint64_t sve_kernel_spec_guards[11] = {};

// The start-up step of every group that carries these records (the entry points of COPY, SCAL,
// IAMAX, DOT, GBMV, GER, TRMV, TBMV, SYMV, SYR, SBMV and their kin, and of the level 3): the group
// runs it first, and the GEMM and rank-k bindings also run it before they choose, so a binding
// resolved before start-up still finds the records initialised; no result depends on it. One
// guarded step per record, hgemm first and zgemm XX last; it touches nothing but mr and the
// guards, and queries neither the target nor the vector length. Callable from any thread at any
// time, also before this library's initialisers have run: the steps run once, under the
// thread-safe initialisation of a function-local static, and a caller returns only after them.
inline void initialise_sve_kernel_specs() {
    static const bool done = [] {
        auto once = [](std::uint64_t& guard, kernel_inttype& mr) {
            if (!(guard & 1u)) {
                guard = 1;
                mr = 0;
            }
        };
        std::uint64_t* g = sve_kernel_spec_guards;
        once(g[0], sve_hgemm_kernel_spec.mr);
        once(g[1], sve_sgemm_kernel_spec.mr);
        once(g[2], sve_dgemm_kernel_spec.mr);
        once(g[3], sve_cgemm_CC_kernel_spec.mr);
        once(g[4], sve_cgemm_CX_kernel_spec.mr);
        once(g[5], sve_cgemm_XC_kernel_spec.mr);
        once(g[6], sve_cgemm_XX_kernel_spec.mr);
        once(g[7], sve_zgemm_CC_kernel_spec.mr);
        once(g[8], sve_zgemm_CX_kernel_spec.mr);
        once(g[9], sve_zgemm_XC_kernel_spec.mr);
        once(g[10], sve_zgemm_XX_kernel_spec.mr);
        return true;
    }();
    (void)done;
}

// ---- Values per element type ----------------------------------------------------------------

// One value per element type: single, double, single complex, double complex.
template <class S, class D = S, class C = S, class Z = S>
struct per_element {
    S s;
    D d;
    C c;
    Z z;

    template <class T>
    constexpr const auto& of() const {
        constexpr bool single = std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>;
        constexpr bool real = std::is_same_v<T, float> || std::is_same_v<T, double>;
        static_assert(single || real || std::is_same_v<T, std::complex<double>>);
        return std::get<(real ? 0 : 2) + (single ? 0 : 1)>(std::tie(s, d, c, z));
    }
};

// One value per precision: s for float and single complex, d for double and double complex.
template <class V>
struct per_precision {
    V s;
    V d;

    template <class T>
    constexpr const V& of() const {
        return std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>> ? s : d;
    }
};

// ---- Packed matrix multiply -----------------------------------------------------------------

// The kernel record of each element type.
using kernel_choice = per_element<const generic_kernel_spec<float>*, const generic_kernel_spec<double>*,
                                  const generic_kernel_spec<std::complex<float>>*,
                                  const generic_kernel_spec<std::complex<double>>*>;

// Depth (l1_cntg) and m extent (l1_strd) of the packed blocks, l2_cntg (carried, read by no driver)
// and the n extent of a packed B block (l2_strd).
struct block_sizes {
    std::int64_t l1_cntg, l1_strd, l2_cntg, l2_strd;
};

// How a row sets the three block alignments: none (0), or the machine's line size.
enum class alignment_rule : std::uint8_t { none, line };

// How a row sets the thread grid: generic_gemm_get_threads of the problem's thread request, of the
// request after the small-size rule, or one thread.
enum class grid_rule : std::uint8_t { request, gated_request, single };

// One element type's matrix-multiply values.
template <class T>
struct gemm_row {
    const generic_kernel_spec<T>* kernel[4];      // by conjugation code (complex T); real T: [0]
    const generic_kernel_spec<T>* narrow_kernel;  // when set, the record for n <= 2
    block_sizes blocks;
    alignment_rule alignment;
    grid_rule grid;
};

// The complex kernel records by conjugation code: 1 for a conjugated A, plus 2 for a conjugated B.
template <class C>
struct complex_gemm_kernels;
template <>
struct complex_gemm_kernels<std::complex<float>> {
    static constexpr const generic_kernel_spec<std::complex<float>>* by_conjugation[4] = {
        &generic_cgemm_TN_kernel_spec, &generic_cgemm_CN_kernel_spec, &generic_cgemm_TC_kernel_spec,
        &generic_cgemm_CC_kernel_spec};
};
template <>
struct complex_gemm_kernels<std::complex<double>> {
    static constexpr const generic_kernel_spec<std::complex<double>>* by_conjugation[4] = {
        &generic_zgemm_TN_kernel_spec, &generic_zgemm_CN_kernel_spec, &generic_zgemm_TC_kernel_spec,
        &generic_zgemm_CC_kernel_spec};
};

// The row of a complex type: its kernel records by conjugation code.
template <class C>
constexpr gemm_row<C> complex_gemm_row(block_sizes blocks, alignment_rule alignment, grid_rule grid) {
    const auto& k = complex_gemm_kernels<C>::by_conjugation;
    return {{k[0], k[1], k[2], k[3]}, nullptr, blocks, alignment, grid};
}

// l1_cntg and l1_strd of one cell of a band row.
struct block_pair {
    std::int16_t l1_cntg, l1_strd;
};

// A row whose level-1 blocks go by band of k and transposition pair (NN, NT, TN, TT; T standing
// for T or C). Band i holds k up to bound i (compared unsigned); the last band holds the rest.
// l2_cntg is l1_cntg; l2_strd goes by B's transposition.
template <class T, std::size_t Bands>
struct k_band_row {
    const generic_kernel_spec<T>* kernel;  // n > 2
    std::uint64_t k_bounds[Bands];
    block_pair blocks[Bands + 1][4];
    const generic_kernel_spec<T>* narrow_kernel;  // n <= 2, with narrow_blocks whatever k
    block_pair narrow_blocks;
    std::int64_t l2_strd_b_untransposed, l2_strd_b_transposed;
    alignment_rule alignment;
    grid_rule grid;
};

// ---- Level-2 thread counts and kernel choices -----------------------------------------------

// n up to bound (inclusive) gets threads.
struct band {
    std::int64_t bound, threads;
};

// Whether the first band answers its count whatever the maximum (fixed), or the smaller of the two.
enum class first_band : bool { capped, fixed };

// A thread-count table over the order n: the first band that holds n answers the smaller of the
// maximum and its count (a fixed first band: its count), n above every band the maximum itself;
// n <= 0 falls in the first band. Bands are looked up as listed; they need not be monotonic. A
// table without bands answers the maximum for every n.
struct band_table {
    std::initializer_list<band> bands;
    first_band first = first_band::capped;

    constexpr std::int64_t threads(std::int64_t n, std::int64_t max_threads) const {
        bool at_first = true;
        for (const band& b : bands) {
            if (n <= b.bound)
                return at_first && first == first_band::fixed ? b.threads : std::min(max_threads, b.threads);
            at_first = false;
        }
        return max_threads;
    }
};

// Whether a level-2 routine takes the prefetching AXPY kernel, for its order n and thread count.
using prefetch_rule = bool (*)(std::int64_t n, std::int64_t threads);
constexpr bool always(std::int64_t, std::int64_t) { return true; }
constexpr bool never(std::int64_t, std::int64_t) { return false; }

// The level-1 getters a target's level-2 routines ask (the bound public getter, or the target's
// own instance).
template <class T>
using axpy_getter = axpy_kernel_t<T>* (*)(std::int64_t incx, std::int64_t incy);
template <class T>
using dot_getter = dot_kernel_t<T>* (*)(kernel_inttype incx, kernel_inttype incy, bool conj);

// ---- Small path -----------------------------------------------------------------------------

// The size cubes of the small path by transposition pair: a product m*n*k below (or at most) the
// pair's limit takes it.
enum class cube_rule : bool { below, at_most };
struct small_cubes {
    cube_rule rule;
    std::int64_t limit[4];

    constexpr bool admits(std::int64_t product, int pair) const {
        return rule == cube_rule::below ? product < limit[pair] : product <= limit[pair];
    }
};

// One case (NN, NT, TN, TT) of the single-precision small route: cache blocks of dim2 and dim3,
// and the tile factors of m, n and k of the tuning interface.
struct small_case_tiles {
    kernel_inttype c2, c3;
    kernel_inttype m_tile, n_tile, k_tile;
};

// A single-precision small route (below), or a target's own driver of one case of it.
using small_route = void (*)(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n,
                             kernel_inttype k, float alpha, const float* A, kernel_inttype lda, const float* B,
                             kernel_inttype ldb, float beta, float* C, kernel_inttype ldc);

// The depth block of a route that cuts only the depth: exp(fma(ln lda, log_slope, log_intercept))
// truncated, raised to a multiple of 4, at least least.
struct depth_fit {
    double log_slope, log_intercept;
    kernel_inttype least;
};

// The base of every target's table: the generic table's name (for the entries a target shares
// with it) and the words of the rules.
struct table_words {
    using generic = tuning_table<generic_aarch64_machine_spec>;
    using enum alignment_rule;
    using enum grid_rule;
    using enum first_band;
    using enum cube_rule;
};

// ---- The entries of a table -----------------------------------------------------------------
//
// X(entry) per entry; X(entry, float) for a member template, checked at float. The list of targets
// (targets/targets.h) checks every table against ZINTU_TABLE_ENTRIES and the generic table also
// against ZINTU_GENERIC_TABLE_ENTRIES: a build stops with a message that names the target and the
// entry.

// The entries every target's table holds: the routines made for every target of the list read
// them through the table of their own target.
#define ZINTU_TABLE_ENTRIES(X, ...)                                                                              \
    X(__VA_ARGS__ __VA_OPT__(, ) hgemm)                                                                          \
    X(__VA_ARGS__ __VA_OPT__(, ) sgemm)                                                                          \
    X(__VA_ARGS__ __VA_OPT__(, ) dgemm)                                                                          \
    X(__VA_ARGS__ __VA_OPT__(, ) cgemm)                                                                          \
    X(__VA_ARGS__ __VA_OPT__(, ) zgemm)                                                                          \
    X(__VA_ARGS__ __VA_OPT__(, ) structured_kernels)                                                             \
    X(__VA_ARGS__ __VA_OPT__(, ) sgemm_small_cubes)                                                              \
    X(__VA_ARGS__ __VA_OPT__(, ) cgemm_small_cubes)                                                              \
    X(__VA_ARGS__ __VA_OPT__(, ) sgemm_small_route)                                                              \
    X(__VA_ARGS__ __VA_OPT__(, ) level2_axpy_getter, float)                                                      \
    X(__VA_ARGS__ __VA_OPT__(, ) level2_dot_getter, float)                                                       \
    X(__VA_ARGS__ __VA_OPT__(, ) ger_columns)                                                                    \
    X(__VA_ARGS__ __VA_OPT__(, ) trmv_threads)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) trmv_small_problem_size)                                                        \
    X(__VA_ARGS__ __VA_OPT__(, ) trmv_simple_reduction_problem_size)                                             \
    X(__VA_ARGS__ __VA_OPT__(, ) symv_threads)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) syr_threads)                                                                    \
    X(__VA_ARGS__ __VA_OPT__(, ) syr_prefetch)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) syr2_threads)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) syr2_prefetch)                                                                  \
    X(__VA_ARGS__ __VA_OPT__(, ) her_threads)                                                                    \
    X(__VA_ARGS__ __VA_OPT__(, ) her_prefetch)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) her2_threads)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) her2_prefetch)

// The entries a table may leave out: only the generic table must hold them, and a target without
// its own value reads the generic one. A target with a variant of its own that reads one of them
// (tevane_m4's level-1 data cache, braxen's GEMV getters and small route) holds that entry: the
// variant does not compile without it.
// - machine_alignment, machine_size: the machine record, one for every target (read from the
//   generic table);
// - single_blocks, blocks: the generic block sizes, which the generic rows and structured_blocks
//   are written with;
// - structured_blocks: the blocks of SYMM, HEMM and the rank-k family, the generic ones on every
//   target (read from the generic table);
// - l1_data_bytes: read by the level-1 data cache's variants, which exist for the generic target
//   and tevane_m4; every other target takes the generic one;
// - gemv_one_thread_up_to: read by GEMV's thread getters, which exist for the generic target and
//   braxen;
// - sgemm_small_nn, sgemm_small_tiles: read by the single-precision small route that a table
//   names (sgemm_small_route), which is made for the generic table or for braxen's
//   (level3/small/gemm_small_routes.cpp).
// A table may also hold entries only its own code reads (braxen's sgemm_small_nn_depth).
#define ZINTU_GENERIC_TABLE_ENTRIES(X, ...)                                                                      \
    X(__VA_ARGS__ __VA_OPT__(, ) machine_alignment)                                                              \
    X(__VA_ARGS__ __VA_OPT__(, ) machine_size)                                                                   \
    X(__VA_ARGS__ __VA_OPT__(, ) single_blocks)                                                                  \
    X(__VA_ARGS__ __VA_OPT__(, ) blocks)                                                                         \
    X(__VA_ARGS__ __VA_OPT__(, ) structured_blocks)                                                              \
    X(__VA_ARGS__ __VA_OPT__(, ) l1_data_bytes)                                                                  \
    X(__VA_ARGS__ __VA_OPT__(, ) gemv_one_thread_up_to)                                                          \
    X(__VA_ARGS__ __VA_OPT__(, ) sgemm_small_nn)                                                                 \
    X(__VA_ARGS__ __VA_OPT__(, ) sgemm_small_tiles)

}  // namespace zintu::clag::spec

namespace zintu::gemm {

// The single-precision small routes the library has (level3/small): the generic one, which every
// target without a route of its own takes, and braxen's (its NN driver is its table's).
void sgemm_small_generic_aarch64(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n,
                                 kernel_inttype k, float alpha, const float* A, kernel_inttype lda, const float* B,
                                 kernel_inttype ldb, float beta, float* C, kernel_inttype ldc);
void sgemm_small_braxen(zintu_trans transA, zintu_trans transB, kernel_inttype m, kernel_inttype n, kernel_inttype k,
                        float alpha, const float* A, kernel_inttype lda, const float* B, kernel_inttype ldb, float beta,
                        float* C, kernel_inttype ldc);

}  // namespace zintu::gemm
