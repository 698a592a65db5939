// gemm_large, the large-matrix (grid) driver. It ends the GEMM list of the strategy chain, but
// no GEMM call gets that far (gemm_chain.h); it runs for HGEMM (hgemm.cpp, impl on both kernel
// paths), for SYMM, whose chain reaches it through the large step of its kind, and for HEMM, which
// takes that step itself (symm_frontend_impl.h). It lays out one scratch arena per call for a grid
// of parts (packed A slot and C staging slot per member, packed B block and barrier per grid
// column, one record per member) and runs the per-part pipeline on every depth by n block of the
// product:
//   resident<B>  walks B in l1_cntg x l2_strd blocks (n blocks outer unless b_depth_outer)
//   bcms<B>      the members of a grid column pack their shares of the B block between two
//                barriers into the column's shared packed block
//   resident<A>  walks the A slab in l1_cntg x l1_strd blocks
//   pack<A>      packs each A block into the member's slot
//   c_copy       stages C when it has no unit row stride or another element type than the kernel
//                (half data on a single-precision kernel), then kernel_exec
// The library runs one thread: the caller is member 0 of grid column 0, so with a 1 by 1 grid it
// computes exactly what the sequential driver computes, block for block.
//
// Also here, for the other drivers that split work over a grid: make_parallel_split, align_to,
// the column barrier (synchronisation) and the per-member record (bcms_record).
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>

#include "level3/frame/gemm_drivers.h"
#include "nonowning_vector.h"
#include "zintu/machine.h"

namespace zintu::clag {

// An extent cut into blocks of `block` elements and dealt out to parts: every part gets
// blocks_per_part blocks, the first extra_blocks parts one more.
struct parallel_split {
    std::int64_t parts;  // parts that receive work
    std::int64_t blocks_per_part;
    std::int64_t extent;
    std::int64_t extra_blocks;
    std::int64_t block;

    // First element of part i.
    std::int64_t first(std::int64_t i) const { return (i * blocks_per_part + std::min(i, extra_blocks)) * block; }
    // Elements of part i: its whole blocks, the last part running to the extent.
    std::int64_t count(std::int64_t i) const {
        const std::int64_t s = first(i);
        const std::int64_t c = i + 1 == parts ? extent - s : (blocks_per_part + (i < extra_blocks ? 1 : 0)) * block;
        return std::max<std::int64_t>(0, std::min(c, extent - s));
    }
};

// One part, measured in blocks of one element.
inline parallel_split trivial_split(std::int64_t extent) { return {1, extent, extent, 0, 1}; }

// The split of extent over at most `parts` parts in blocks of `block` (parts > 1; callers take the
// trivial split for one part). The fourth argument takes no part in the result.
inline parallel_split make_parallel_split(std::int64_t extent, std::int64_t block, std::int64_t parts, std::int64_t) {
    const std::int64_t blocks = roundup(extent, block) / block;
    const std::int64_t used = std::min(blocks, parts);
    const std::int64_t per_part = used == 0 ? 0 : blocks / used;
    return {used, per_part, extent, blocks - per_part * used, block};
}

// p moved forward to the least odd multiple of alignment bytes not below it. An alignment of 0 or
// 1 means none: p is returned as it is.
template <class T>
T* align_to(T* p, unsigned alignment) {
    if (alignment <= 1) return p;
    const std::uintptr_t a = alignment;
    std::uintptr_t q = (reinterpret_cast<std::uintptr_t>(p) + a - 1) / a * a;
    if (q % (2 * a) == 0) q += a;
    return reinterpret_cast<T*>(q);
}

// The barrier of one grid column.
struct synchronisation {
    std::int64_t last_index;               // members of the column - 1
    std::atomic<std::int64_t> arrived;     // members arrived in the current cycle
    std::atomic<std::int64_t> generation;  // completed cycles

    explicit synchronisation(std::int64_t last) : last_index(last), arrived(0), generation(0) {}

    // Waits for the column's other members; returns this member's arrival order in the cycle.
    std::int64_t operator()() {
        const std::int64_t g = generation.load(std::memory_order_acquire);
        const std::int64_t old = arrived.fetch_add(1, std::memory_order_acq_rel);
        if (old == last_index) {
            arrived.store(0, std::memory_order_release);
            generation.store(g + 1, std::memory_order_release);
            return old;
        }
        while (generation.load(std::memory_order_relaxed) == g) {
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        return old;
    }
};

// One member of the grid: its place in its column (-1 until its first pipeline call), the packed
// B block and the barrier of its column.
template <class T>
struct bcms_record {
    std::int32_t index;
    T* b_block;
    synchronisation* barrier;
};

// Per-member slots: slot t at base + t*stride bytes.
template <class T>
struct thread_slots {
    T* base;
    std::int64_t count;
    std::int64_t stride;  // bytes

    T* slot(std::int64_t t) const {
        return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(base) + t * stride);
    }
};

// bcms, the per-part pipeline head of the large driver: the stage in which the members of one
// grid column pack operand W together into the block the column shares, between two barriers,
// before each member runs the rest of the pipeline (resident<A>, pack<A>, c_copy, kernel_exec) on
// its own rows of C. Only the B form exists. Its record per member is bcms_record (above).
template <which_matrix W, class T, class Convert, class Next>
struct bcms;

// Packs this member's share of the B block (all kb rows, a run of whole panels) into the column's
// shared block between two barriers, then hands the packed block on. The calling thread is member
// 0 (record slot 0).
template <class T, class Convert, class Next>
struct bcms<which_matrix::B, T, Convert, Next> {
    thread_slots<bcms_record<T>> records;
    Convert convert;
    Next next;

    template <class AV, class BV, class CV, class S>
    void operator()(const AV& a, const BV& b, CV& c, compute_position pos, S alpha, S beta) {
        bcms_record<T>& rec = *records.slot(0);
        const std::int64_t order = (*rec.barrier)();
        if (rec.index < 0) rec.index = std::int32_t(order);

        const std::int64_t nr = convert.panel_width, kb = b.rows, nb = b.cols;
        const std::int64_t participants = rec.barrier->last_index + 1;
        const parallel_split split = participants == 1 ? trivial_split(nb) : make_parallel_split(nb, nr, participants, 0);
        interleaved_matrix<T> packed;
        packed.data = rec.b_block;
        packed.panel_width = nr;
        packed.depth = roundup(kb, convert.depth_granule);
        packed.width = roundup(nb, nr * convert.group);
        packed.panel_size = nr * packed.depth;

        if (rec.index < split.parts) {
            const std::int64_t s = split.first(rec.index), count = split.count(rec.index);
            // The share starts at a panel boundary (its first column is a multiple of nr); the
            // last share also zero-fills the lanes up to the packed width.
            interleaved_matrix<T> share =
                packed_window(packed, s, rec.index + 1 == split.parts ? packed.width - s : count);
            convert.interleaver(b.block(0, s, kb, count), share);
        }
        (*rec.barrier)();
        next(a, packed, c, pos, alpha, beta);
    }
};

template <class T, class Convert, class Next>
bcms<which_matrix::B, T, Convert, Next> make_bcms(thread_slots<bcms_record<T>> records, Convert convert, Next next) {
    return {records, convert, next};
}

template <bool>
struct gemm_large;

// The large step of a description of kind P, what gemm_large<true> does as a strategy. This rule
// serves every description of three dense operands: gemm_iface builds the tuned spec and the
// three views and runs gemm_large<true>::impl. A family whose descriptions carry a structured
// operand specialises it for its kind, beside its list of the chain (SYMM: symm_frontend_impl.h).
template <spec::problem_type P>
struct large_step {
    template <class Ctx>
    static void run(const Ctx& p) {
        gemm_iface<gemm_large<true>>{}(p);
    }
};

// The strategy and driver object. Its parameter takes no part in what it computes: the chains and
// every caller name the one instance, gemm_large<true>.
template <bool>
struct gemm_large {
    // Strategy rule: every description (it ends the chain).
    template <class Ctx>
    static bool accepts(const Ctx&) {
        return true;
    }
    // The large step of the description's kind.
    template <class Ctx>
    void operator()(const Ctx& p) const {
        large_step<Ctx::problem>::run(p);
    }

    // C := alpha*op(A)*op(B) + beta*C over the views: A k x m (op(A) transposed), B k x n, C m x n
    // of the spec's data type; the packed operands are of the spec's kernel type. A or B may be a
    // symmetric or Hermitian view (SYMM, HEMM), which the interleavers expand as they pack it.
    template <class Spec, class AV, class BV, class CV, class S>
    void impl(const Spec& spec, const AV& a, const BV& b, CV& c, S alpha, S beta) const;
};

// Byte layout of the large driver's arena.
struct large_arena {
    std::int64_t a_slot, c_slot, b_block, barrier_slot;  // bytes per slot
    std::int64_t a_region, c_region, b_region, barrier_region, record_region;
    std::int64_t threads, columns;

    std::int64_t total() const { return a_region + c_region + b_region + barrier_region + record_region; }
};

namespace detail {
// Bytes rounded up to the alignment, and the slack of an aligned region (none for 0 or 1).
inline std::int64_t aligned_bytes(std::int64_t bytes, std::int64_t align) {
    return align > 1 ? roundup(bytes, align) : bytes;
}
inline std::int64_t alignment_slack(std::int64_t align) { return align > 1 ? 2 * align : 0; }
}  // namespace detail

// The arena of a grid of rows x columns members for the spec's block sizes, packed elements of
// `element` bytes; staged: whether C blocks are staged (one C slot per member).
template <class Spec, class Record>
large_arena layout_large_arena(const Spec& spec, std::int64_t element, std::int64_t rows, std::int64_t columns,
                               bool staged, std::int64_t line) {
    using detail::aligned_bytes;
    using detail::alignment_slack;
    const auto& ks = spec.kernel_spec;
    const std::int64_t kd = roundup(spec.l1_cntg, ks.k_granule);
    large_arena l{};
    l.threads = rows * columns;
    l.columns = columns;
    l.a_slot = aligned_bytes(kd * roundup(spec.l1_strd, ks.mr * ks.a_group) * element, spec.a_block_align);
    l.b_block = aligned_bytes(kd * roundup(spec.l2_strd, ks.nr * ks.b_group) * element, spec.b_block_align);
    l.c_slot = staged ? aligned_bytes(spec.l1_strd * spec.l2_strd * element, spec.c_block_align) : 0;
    l.barrier_slot = aligned_bytes(sizeof(synchronisation), line);
    l.a_region = l.threads * l.a_slot + alignment_slack(spec.a_block_align);
    l.c_region = staged ? l.threads * l.c_slot + alignment_slack(spec.c_block_align) : 0;
    l.b_region = columns * l.b_block + alignment_slack(spec.b_block_align);
    l.barrier_region = columns * l.barrier_slot + alignment_slack(line);
    // The records follow at the next multiple of their alignment.
    l.record_region = l.threads * std::int64_t(sizeof(Record)) + std::int64_t(alignof(Record));
    return l;
}

template <bool B>
template <class Spec, class AV, class BV, class CV, class S>
void gemm_large<B>::impl(const Spec& spec, const AV& a, const BV& b, CV& c, S alpha, S beta) const {
    using K = typename Spec::kernel_type;       // packed elements
    using D = typename CV::element_type;        // the caller's elements
    using record = bcms_record<K>;
    const auto& ks = spec.kernel_spec;
    const std::int64_t k = b.rows, n = b.cols, m = a.cols;

    const parallel_split m_split =
        spec.grid_rows == 1 ? trivial_split(m) : make_parallel_split(m, ks.mr * ks.a_group, spec.grid_rows, 0);
    const parallel_split n_split =
        spec.grid_cols == 1 ? trivial_split(n) : make_parallel_split(n, ks.nr * ks.b_group, spec.grid_cols, 0);
    const std::int64_t rows = m_split.parts, columns = n_split.parts;

    const bool staged = !std::is_same_v<D, K> || c.row_stride != 1;
    const std::int64_t line = zintu::machine::get_spec().alignment;
    const large_arena l = layout_large_arena<Spec, record>(spec, sizeof(K), rows, columns, staged, line);
    unsigned char* arena = get_memory<unsigned char>(std::uint64_t(l.total()));

    unsigned char* at = arena;
    unsigned char* a_start = align_to(at, unsigned(spec.a_block_align));
    at += l.a_region;
    unsigned char* c_start = staged ? align_to(at, unsigned(spec.c_block_align)) : nullptr;
    at += l.c_region;
    unsigned char* b_start = align_to(at, unsigned(spec.b_block_align));
    at += l.b_region;
    unsigned char* barrier_start = align_to(at, unsigned(line));
    at += l.barrier_region;
    auto* record_start = reinterpret_cast<record*>(roundup(std::int64_t(at), alignof(record)));

    nonowning_vector<record> records(record_start, std::uint64_t(l.threads));
    for (std::int64_t col = 0; col < columns; ++col) {
        auto* barrier = new (barrier_start + col * l.barrier_slot) synchronisation(rows - 1);
        for (std::int64_t r = 0; r < rows; ++r)
            records.push_back({-1, reinterpret_cast<K*>(b_start + col * l.b_block), barrier});
    }

    auto pipeline = make_resident<which_matrix::B>(
        spec.l1_cntg, spec.l2_strd, spec.b_depth_outer,
        make_bcms(thread_slots<record>{record_start, l.threads, std::int64_t(sizeof(record))},
                  make_convert<neon_interleave, K, D>(ks.nr, spec.l1_cntg, ks.k_granule, ks.b_group, true),
                  make_resident<which_matrix::A>(
                      spec.l1_cntg, spec.l1_strd, spec.a_depth_outer,
                      make_pack_a(buffer_pool<K>{reinterpret_cast<K*>(a_start), 1, l.total()},
                                  make_convert<neon_interleave_split_complex, K, D>(ks.mr, spec.l1_cntg, ks.k_granule,
                                                                                   ks.a_group, true),
                                  make_c_copy(buffer_pool<K>{reinterpret_cast<K*>(c_start), staged ? 1 : 0, l.total()},
                                              make_kernel_exec(ks.kernel, ks.kernel_applies_beta))))));

    if (k != 0 && n != 0) pipeline(a, b, c, compute_position{}, alpha, beta);
    return_memory(arena);
}

}  // namespace zintu::clag
