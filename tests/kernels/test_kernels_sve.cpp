// Scalable-vector packed-panel kernels against scalar models of their arithmetic, at the running
// vector length and, through subprocesses, at several others: the same bits at every length.
//
// Only vector_bytes() needs scalable vectors here. Loops are not vectorised in this unit, so the
// shared template code it instantiates (random numbers, containers) holds no SVE instruction that
// another unit of the program could pick up and run on a processor without it.
#pragma GCC optimize("no-tree-vectorize")
#include <arm_sve.h>

#include <complex>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/auxv.h>

#include "gemm/packed_kernels.h"
#include "bits_hash.h"
#include "guarded_buffer.h"
#include "kernel_check.h"
#include "subprocess.h"

namespace {

using h16 = __fp16;
using cf = std::complex<float>;
using zf = std::complex<double>;
using zintu_test::c_block;
using zintu_test::guarded_buffer;

bool has_sve() { return (getauxval(AT_HWCAP) & HWCAP_SVE) != 0; }

#define SKIP_WITHOUT_SVE() \
    if (!has_sve()) GTEST_SKIP() << "no scalable vectors"

template <class T>
struct sve_kernel {
    const char* name;
    packed_kernel_t<T>* fn;
    long vectors;  // tile height in vectors
    long nr;       // tile width
    bool conj_a, conj_b;
    // the second rotation of the pair (90 or 270) and the final conjugation, for complex kernels
    int second_rotation;
    bool negate_imag;
};

const sve_kernel<double> d_kernels[] = {{"dgemm_sve_big", dgemm_sve_big, 3, 8, false, false, 0, false}};
const sve_kernel<float> s_kernels[] = {{"sgemm_sve_big", sgemm_sve_big, 2, 12, false, false, 0, false}};
const sve_kernel<h16> h_kernels[] = {{"hgemm_sve_big", hgemm_sve_big, 1, 24, false, false, 0, false}};
const sve_kernel<cf> c_kernels[] = {
    {"cgemm_sve_big_X_X", cgemm_sve_big_X_X, 3, 8, false, false, 90, false},
    {"cgemm_sve_big_C_X", cgemm_sve_big_C_X, 3, 8, true, false, 270, false},
    {"cgemm_sve_big_X_C", cgemm_sve_big_X_C, 3, 8, false, true, 270, true},
    {"cgemm_sve_big_C_C", cgemm_sve_big_C_C, 3, 8, true, true, 90, true},
};
const sve_kernel<zf> z_kernels[] = {
    {"zgemm_sve_big_X_X", zgemm_sve_big_X_X, 4, 5, false, false, 90, false},
    {"zgemm_sve_big_C_X", zgemm_sve_big_C_X, 4, 5, true, false, 270, false},
    {"zgemm_sve_big_X_C", zgemm_sve_big_X_C, 4, 5, false, true, 270, true},
    {"zgemm_sve_big_C_C", zgemm_sve_big_C_C, 4, 5, true, true, 90, true},
};

// ---- scalar models -------------------------------------------------------------------------

template <class T>
T madd(T a, T b, T c) {  // one fused multiply-add a*b + c
    if constexpr (std::is_same_v<T, h16>) return zintu_test::half_fma(a, b, c);
    else return std::fma(a, b, c);
}
template <class T>
T mul(T a, T b) {
    if constexpr (std::is_same_v<T, h16>) return zintu_test::half_mul(a, b);
    else return a * b;
}

// Complex multiply-add with rotation, a first and b second, one rounding per line.
template <class R>
void rotate_add(std::complex<R>& d, std::complex<R> a, std::complex<R> b, int rotation) {
    R re = d.real(), im = d.imag();
    switch (rotation) {
        case 0: re = std::fma(a.real(), b.real(), re); im = std::fma(a.real(), b.imag(), im); break;
        case 90: re = std::fma(a.imag(), -b.imag(), re); im = std::fma(a.imag(), b.real(), im); break;
        case 270: re = std::fma(a.imag(), b.imag(), re); im = std::fma(a.imag(), -b.real(), im); break;
    }
    d = {re, im};
}

template <class T>
struct sve_problem {
    long m, n, k;
    std::vector<T> a, b;  // A m by k, B k by n, column-major

    sve_problem(long m_, long n_, long k_, std::uint32_t seed, bool integers = false) : m(m_), n(n_), k(k_) {
        if constexpr (std::is_same_v<T, h16>) {
            for (float v : zintu_test::random_data<float>(std::size_t(m * k), seed)) a.push_back(h16(2.0f * v));
            for (float v : zintu_test::random_data<float>(std::size_t(k * n), seed + 1)) b.push_back(h16(2.0f * v));
        } else if (integers) {
            a = zintu_test::integer_data<T>(std::size_t(m * k), seed);
            b = zintu_test::integer_data<T>(std::size_t(k * n), seed + 1);
        } else {
            a = zintu_test::random_data<T>(std::size_t(m * k), seed);
            b = zintu_test::random_data<T>(std::size_t(k * n), seed + 1);
        }
    }
    T A(long i, long p) const { return a[std::size_t(i + p * m)]; }
    T B(long p, long j) const { return b[std::size_t(p + j * k)]; }

    // Panels of mr rows and nr columns, elements whole, NaN in the rows and columns beyond the block.
    void pack(long mr, long nr, guarded_buffer<T>& pa, guarded_buffer<T>& pb) const {
        zintu_test::pack_panels(pa, m, mr, k, [&](long i, long p) { return A(i, p); });
        zintu_test::pack_panels(pb, n, nr, k, [&](long j, long p) { return B(p, j); });
    }
    long rows(long mr) const { return (m + mr - 1) / mr * mr; }
    long cols(long nr) const { return (n + nr - 1) / nr * nr; }

    std::vector<T> model(const sve_kernel<T>& kd, std::vector<T> c, T alpha, T beta) const {
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i) {
                T& e = c[std::size_t(i + j * m)];
                if constexpr (zintu_test::is_complex_v<T>) {
                    T acc(0, 0);
                    for (long p = 0; p < k; ++p) {
                        rotate_add(acc, A(i, p), B(p, j), 0);
                        rotate_add(acc, A(i, p), B(p, j), kd.second_rotation);
                    }
                    if (kd.negate_imag) acc = T(acc.real(), -acc.imag());
                    T t(0, 0);
                    rotate_add(t, acc, alpha, 0);
                    rotate_add(t, acc, alpha, 90);
                    rotate_add(t, e, beta, 0);
                    rotate_add(t, e, beta, 90);
                    e = t;
                } else {
                    T acc = T(0.0f);
                    for (long p = 0; p < k; ++p) acc = madd(A(i, p), B(p, j), acc);
                    if (float(beta) == 1.0f) e = madd(acc, alpha, e);
                    else e = madd(e, beta, mul(acc, alpha));
                }
            }
        return c;
    }
};

long vector_bytes() { return long(svcntb()); }

template <class T>
long tile_height(const sve_kernel<T>& kd) { return kd.vectors * vector_bytes() / long(sizeof(T)); }

// Runs the kernel on a C block (ldc = m + 1, NaN around it) and returns the block.
template <class T>
std::vector<T> run(const sve_kernel<T>& kd, const sve_problem<T>& pr, T alpha, T beta, const std::vector<T>& c0) {
    const long mr = tile_height(kd);
    guarded_buffer<T> pa(std::size_t(std::max(1L, pr.rows(mr) * pr.k))), pb(std::size_t(std::max(1L, pr.cols(kd.nr) * pr.k)));
    pr.pack(mr, kd.nr, pa, pb);
    c_block<T> c(pr.m, pr.n, pr.m + 1);
    c.fill([&](long i, long j) { return c0[std::size_t(i + j * pr.m)]; });
    kd.fn(pa.data(), pb.data(), c.data(), pr.k, pr.m, pr.n, c.ldc(), alpha, beta);
    const auto check = c.matches(pr.model(kd, c0, alpha, beta));
    EXPECT_TRUE(check) << kd.name << " m=" << pr.m << " n=" << pr.n << " k=" << pr.k << " (" << 8 * vector_bytes()
                       << "-bit vectors)";
    return c.block();
}

template <class T>
T scalar(double re, double im = 0) {
    if constexpr (zintu_test::is_complex_v<T>) return T(zintu_test::real_t<T>(re), zintu_test::real_t<T>(im));
    else return T(float(re));
}

template <class T>
std::vector<T> c_values(long m, long n, std::uint32_t seed) {
    if constexpr (std::is_same_v<T, h16>) {
        std::vector<T> c;
        for (float v : zintu_test::random_data<float>(std::size_t(m * n), seed)) c.push_back(h16(v));
        return c;
    } else {
        return zintu_test::random_data<T>(std::size_t(m * n), seed);
    }
}

// Tile remainders at the running vector length (m around multiples of the tile height, n around
// multiples of the width, a single partial column tile), depths 1 to 5, and the store paths:
// beta exactly 1, another beta, and beta 0 on a C holding NaN and infinity (which stay NaN).
template <class T, std::size_t N>
void check_family(const sve_kernel<T> (&kernels)[N]) {
    for (const auto& kd : kernels) {
        const long mr = tile_height(kd), nr = kd.nr;
        struct shape { long m, n, k; };
        const shape shapes[] = {{1, 1, 1},           {mr - 1, nr + 1, 2}, {mr + 1, nr - 1, 5},
                                {2 * mr + 3, 2 * nr + 1, 3}, {mr, nr, 1}, {mr + 2, 2, 4}};
        std::uint32_t seed = 11;
        for (const auto& s : shapes) {
            const sve_problem<T> pr(s.m, s.n, s.k, seed += 3);
            auto c0 = c_values<T>(s.m, s.n, seed);
            run(kd, pr, scalar<T>(0.75, -0.5), scalar<T>(1.0), c0);
            run(kd, pr, scalar<T>(-1.25, 0.25), scalar<T>(0.3, -0.7), c0);
            c0[0] = zintu_test::sentinel_value<T>();
            c0[c0.size() - 1] = scalar<T>(INFINITY);
            run(kd, pr, scalar<T>(1.0), scalar<T>(0.0), c0);
        }
    }
}

TEST(SveKernels, RealKernelsMatchTheModel) {
    SKIP_WITHOUT_SVE();
    check_family(d_kernels);
    check_family(s_kernels);
    check_family(h_kernels);
}

TEST(SveKernels, ComplexKernelsMatchTheModel) {
    SKIP_WITHOUT_SVE();
    check_family(c_kernels);
    check_family(z_kernels);
}

// k = 0 (real kernels only): the tile is zero; beta 1 stores C + 0*alpha, another beta
// (0*alpha) + C*beta.
TEST(SveKernels, RealKernelsWithoutDepth) {
    SKIP_WITHOUT_SVE();
    const sve_problem<double> pd(5, 9, 0, 1);
    run(d_kernels[0], pd, 2.0, 1.0, c_values<double>(5, 9, 2));
    run(d_kernels[0], pd, 2.0, -3.0, c_values<double>(5, 9, 2));
    const sve_problem<float> ps(5, 13, 0, 1);
    run(s_kernels[0], ps, 2.0f, 0.5f, c_values<float>(5, 13, 2));
    const sve_problem<h16> ph(5, 25, 0, 1);
    run(h_kernels[0], ph, h16(2.0f), h16(-1.0f), c_values<h16>(5, 25, 2));
}

// With small integers and alpha 1, beta 0 on a finite C every result is exact: the variants give
// A*B, conj(A)*B, A*conj(B) and conj(A)*conj(B).
TEST(SveKernels, ComplexVariantsComputeTheirProducts) {
    SKIP_WITHOUT_SVE();
    auto exact = [](const auto& kd, auto tag) {
        using T = decltype(tag);
        const sve_problem<T> pr(7, 6, 5, 3, true);
        const std::vector<T> c0(42, T(1, -1));
        const auto got = run(kd, pr, T(1, 0), T(0, 0), c0);
        for (long j = 0; j < 6; ++j)
            for (long i = 0; i < 7; ++i) {
                T s = 0;
                for (long p = 0; p < 5; ++p)
                    s += (kd.conj_a ? std::conj(pr.A(i, p)) : pr.A(i, p)) * (kd.conj_b ? std::conj(pr.B(p, j)) : pr.B(p, j));
                EXPECT_EQ(got[std::size_t(i + j * 7)], s) << kd.name << " (" << i << ", " << j << ")";
            }
    };
    for (const auto& kd : c_kernels) exact(kd, cf{});
    for (const auto& kd : z_kernels) exact(kd, zf{});
}

// The bits of every kernel on fixed shapes, hashed; printed for the parent test below.
std::uint64_t fingerprint() {
    zintu_test::bits_hash h;
    auto all = [&](const auto& kernels, auto tag) {
        using T = decltype(tag);
        const sve_problem<T> pr(37, 29, 7, 5);
        for (const auto& kd : kernels) h.mix(run(kd, pr, scalar<T>(0.5, 0.25), scalar<T>(-0.75, 1.0), c_values<T>(37, 29, 6)));
    };
    all(d_kernels, double{});
    all(s_kernels, float{});
    all(h_kernels, h16{});
    all(c_kernels, cf{});
    all(z_kernels, zf{});
    return h.value();
}

TEST(SveKernels, Fingerprint) {
    SKIP_WITHOUT_SVE();
    std::printf("sve-fingerprint %ld %016llx\n", vector_bytes(), static_cast<unsigned long long>(fingerprint()));
}

// Re-runs this program's kernel tests at other vector lengths (bytes), powers of two or not: each
// run must pass against the models and give the same fingerprint as this one.
TEST(SveKernels, SameBitsAtEveryVectorLength) {
    SKIP_WITHOUT_SVE();
    ZINTU_SKIP_WITHOUT_EMULATOR();  // the vector length is chosen through QEMU_CPU
    const std::uint64_t here = fingerprint();
    for (const long bytes : {16L, 48L, 80L, 256L}) {
        const auto r = zintu_test::run_process(
            {zintu_test::test_program("test_kernels_sve"), "--gtest_filter=SveKernels.*-SveKernels.SameBitsAtEveryVectorLength"},
            {{"QEMU_CPU", "max,sve-default-vector-length=" + std::to_string(bytes)}});
        ASSERT_EQ(r.exit_status, 0) << bytes << "-byte vectors:\n" << r.out << r.err;
        long got_bytes = 0;
        unsigned long long got = 0;
        const auto pos = r.out.find("sve-fingerprint ");
        ASSERT_NE(pos, std::string::npos) << r.out;
        ASSERT_EQ(std::sscanf(r.out.c_str() + pos, "sve-fingerprint %ld %llx", &got_bytes, &got), 2);
        EXPECT_EQ(got_bytes, bytes) << "the vector length was not applied";
        EXPECT_EQ(got, here) << bytes << "-byte vectors give other bits";
    }
}

}  // namespace
