// Packing and matrix-kernel workload for instruction counting (../shared/tools/insncount/run
// --symbols): packs one k by n block with every n_ kernel and every t_ kernel, and copies, sets and
// scales one m by n block with each matrix kernel, `reps` times. Usage: packing_bench [k n reps]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "packing/interleave_kernels.h"
#include "zintu/matrix_kernels.h"

namespace {

template <class T, int W>
void pack(void (*kernel)(std::uint64_t, std::uint64_t, const T*, std::uint64_t, std::uint64_t, std::uint64_t, T*,
                         std::uint64_t) noexcept,
          std::uint64_t m, std::uint64_t n, int reps) {
    std::vector<T> a(m * n, T(1)), b((n + W) * m + W * m, T(0));
    const std::uint64_t width = (n + W - 1) / W * W;
    for (int r = 0; r < reps; ++r) kernel(m, n, a.data(), m, m, width, b.data(), W * m);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t k = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 256;
    const std::uint64_t n = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 96;
    const int reps = argc > 3 ? std::atoi(argv[3]) : 4;
    using cf = std::complex<float>;
    using cd = std::complex<double>;
    // n_ kernels: k depth steps along the unit stride, n lanes.
    pack<float, 2>(n_interleave_kernel_s2, k, n, reps);
    pack<float, 4>(n_interleave_kernel_s4, k, n, reps);
    pack<float, 6>(n_interleave_kernel_s6, k, n, reps);
    pack<float, 8>(n_interleave_kernel_s8, k, n, reps);
    pack<double, 2>(n_interleave_kernel_d2, k, n, reps);
    pack<double, 4>(n_interleave_kernel_d4, k, n, reps);
    pack<double, 6>(n_interleave_kernel_d6, k, n, reps);
    pack<double, 8>(n_interleave_kernel_d8, k, n, reps);
    pack<cf, 4>(n_interleave_kernel_c4, k, n, reps);
    pack<cd, 4>(n_interleave_kernel_z4, k, n, reps);
    // t_ kernels: n lanes along the unit stride, k depth steps.
    auto tpack = [&](auto kernel, auto tag, auto w) {
        using T = decltype(tag);
        constexpr int W = decltype(w)::value;
        std::vector<T> a(n * k, T(1)), b((n + W) * k, T(0));
        for (int r = 0; r < reps; ++r) kernel(n, k, a.data(), n, k, n, b.data(), W * k);
    };
    tpack(t_interleave_kernel_s4, float{}, std::integral_constant<int, 4>{});
    tpack(t_interleave_kernel_s20, float{}, std::integral_constant<int, 20>{});
    tpack(t_interleave_kernel_d6, double{}, std::integral_constant<int, 6>{});
    tpack(t_interleave_kernel_d8, double{}, std::integral_constant<int, 8>{});
    tpack(t_interleave_kernel_d20, double{}, std::integral_constant<int, 20>{});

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
