// Packing and matrix-kernel workload for instruction counting (../shared/tools/insncount/run
// --symbols): packs one k by n block with every n_ kernel and every t_ kernel, and copies, sets and
// scales one m by n block with each matrix kernel, `reps` times. Usage: packing_bench [k n reps]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "packing/interleave_kernels.h"
#include "zintu/matrix_kernels.h"

namespace {

using u64 = std::uint64_t;
enum class unit_stride { depth, lanes };  // n_ kernels, t_ kernels

// Packs a block of `depth` steps and `lanes` lanes into panels of W lanes, `reps` times.
template <class T, int W>
void pack(interleave_kernel<T>* kernel, unit_stride along, u64 depth, u64 lanes, int reps) {
    std::vector<T> a(depth * lanes, T(1)), b((lanes + 2 * W) * depth, T(0));
    const bool n_kind = along == unit_stride::depth;
    const u64 m = n_kind ? depth : lanes, n = n_kind ? lanes : depth;
    const u64 width = (lanes + W - 1) / W * W;
    for (int r = 0; r < reps; ++r) kernel(m, n, a.data(), m, depth, width, b.data(), W * depth);
}

}  // namespace

int main(int argc, char** argv) {
    const u64 k = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256;
    const u64 n = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 96;
    const int reps = argc > 3 ? std::atoi(argv[3]) : 4;
    using cf = std::complex<float>;
    using cd = std::complex<double>;
    constexpr auto n_ = unit_stride::depth, t_ = unit_stride::lanes;
    // k depth steps, n lanes.
    pack<float, 2>(n_interleave_kernel_s2, n_, k, n, reps);
    pack<float, 4>(n_interleave_kernel_s4, n_, k, n, reps);
    pack<float, 6>(n_interleave_kernel_s6, n_, k, n, reps);
    pack<float, 8>(n_interleave_kernel_s8, n_, k, n, reps);
    pack<double, 2>(n_interleave_kernel_d2, n_, k, n, reps);
    pack<double, 4>(n_interleave_kernel_d4, n_, k, n, reps);
    pack<double, 6>(n_interleave_kernel_d6, n_, k, n, reps);
    pack<double, 8>(n_interleave_kernel_d8, n_, k, n, reps);
    pack<cf, 4>(n_interleave_kernel_c4, n_, k, n, reps);
    pack<cd, 4>(n_interleave_kernel_z4, n_, k, n, reps);
    pack<float, 4>(t_interleave_kernel_s4, t_, k, n, reps);
    pack<float, 20>(t_interleave_kernel_s20, t_, k, n, reps);
    pack<double, 6>(t_interleave_kernel_d6, t_, k, n, reps);
    pack<double, 8>(t_interleave_kernel_d8, t_, k, n, reps);
    pack<double, 20>(t_interleave_kernel_d20, t_, k, n, reps);

    const std::int64_t m = static_cast<std::int64_t>(k), cols = static_cast<std::int64_t>(n);
    std::vector<double> da(m * cols, 1.0), db(m * cols);
    std::vector<float> sa(m * cols, 1.0f), sb(m * cols);
    std::vector<__fp16> ha(m * cols, __fp16(1.0f)), hb(m * cols);
    for (int r = 0; r < reps; ++r) {
        dgecpy(m, cols, da.data(), m, db.data(), m);
        dgeset(0.5, m, cols, db.data(), m);
        dgescal_out_of_place(0.5, m, cols, da.data(), m, db.data(), m);
        sgecpy(m, cols, sa.data(), m, sb.data(), m);
        sgeset(0.5f, m, cols, sb.data(), m);
        sgescal_out_of_place(0.5f, m, cols, sa.data(), m, sb.data(), m);
        hgecpy(m, cols, ha.data(), m, hb.data(), m);
        hgeset(__fp16(0.5f), m, cols, hb.data(), m);
        hgescal_out_of_place(__fp16(0.5f), m, cols, ha.data(), m, hb.data(), m);
    }
    std::printf("packed %llu x %llu blocks %d times\n", static_cast<unsigned long long>(k),
                static_cast<unsigned long long>(n), reps);
    return 0;
}
