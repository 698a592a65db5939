// Many threads in the level-3 entry points at once: every thread gets the bits a single-threaded
// call gets, and a thread's scratch buffer goes when the thread goes.
#include <malloc.h>

#include <atomic>
#include <barrier>
#include <complex>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "reference.h"
#include "common/scratch_memory.h"

namespace {

using cf = std::complex<float>;
using zf = std::complex<double>;

// One product with its operands, made once and then only read.
struct product {
    virtual ~product() = default;
    // C after the call, as bytes.
    virtual std::vector<unsigned char> compute() const = 0;
};

template <class T>
struct typed_product : product {
    char ta, tb;
    int m, n, k, lda, ldb, ldc;
    T alpha, beta;
    std::vector<T> a, b, c;

    typed_product(char ta_, char tb_, int m_, int n_, int k_, std::uint32_t seed)
        : ta(ta_), tb(tb_), m(m_), n(n_), k(k_), lda((ta == 'N' ? m : k) + 1), ldb((tb == 'N' ? k : n) + 2),
          ldc(m + 3), alpha(T(0.75)), beta(T(-0.5)),
          a(zintu_test::random_data<T>(std::size_t(lda) * (ta == 'N' ? k : m), seed)),
          b(zintu_test::random_data<T>(std::size_t(ldb) * (tb == 'N' ? n : k), seed + 1)),
          c(zintu_test::random_data<T>(std::size_t(ldc) * n, seed + 2)) {}

    std::vector<unsigned char> compute() const override {
        std::vector<T> out = c;
        ::gemm<T>(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta, out.data(), &ldc);
        std::vector<unsigned char> bytes(out.size() * sizeof(T));
        std::memcpy(bytes.data(), out.data(), bytes.size());
        return bytes;
    }
};

// Eight products, one per thread. Operands of at most 32767 bytes together take the unblocked
// driver, larger ones the blocked driver: 16 rows per A block, 672 steps per depth block, and the
// single-complex kernel's 512-step depth blocks.
std::vector<std::unique_ptr<product>> make_products() {
    std::vector<std::unique_ptr<product>> p;
    p.push_back(std::make_unique<typed_product<double>>('N', 'N', 20, 30, 40, 1));   // unblocked
    p.push_back(std::make_unique<typed_product<double>>('T', 'N', 45, 130, 90, 2));  // A blocks
    p.push_back(std::make_unique<typed_product<double>>('N', 'T', 9, 7, 700, 3));    // depth blocks
    p.push_back(std::make_unique<typed_product<zf>>('N', 'N', 12, 9, 10, 4));        // unblocked
    p.push_back(std::make_unique<typed_product<zf>>('C', 'T', 37, 20, 30, 5));       // A blocks
    p.push_back(std::make_unique<typed_product<cf>>('T', 'C', 15, 13, 25, 6));       // unblocked
    p.push_back(std::make_unique<typed_product<cf>>('N', 'N', 18, 6, 530, 7));       // kernel depth blocks
    p.push_back(std::make_unique<typed_product<zf>>('T', 'C', 33, 40, 40, 8));       // A blocks
    return p;
}

struct fixture : testing::Test {
    std::vector<std::unique_ptr<product>> products = make_products();
    std::vector<std::vector<unsigned char>> expected;

    void SetUp() override {
        for (const auto& p : products) expected.push_back(p->compute());  // single-threaded
    }
    bool same(std::size_t job) const { return products[job]->compute() == expected[job]; }
};

using GemmThreads = fixture;

TEST_F(GemmThreads, EightAtOnceGetTheSingleThreadedBits) {
    constexpr int threads = 8, rounds = 3;
    std::barrier start(threads);
    std::vector<int> mismatches(threads, 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                start.arrive_and_wait();  // every round starts together
                mismatches[t] += !same(std::size_t(t + r) % products.size());
            }
        });
    for (auto& th : pool) th.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

// Memory the allocator has handed out and not had back (heap and mapped blocks).
long long bytes_in_use() {
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<long long>(mi.uordblks + mi.hblkhd);
}

TEST_F(GemmThreads, ThreadsComeAndGoWhileOthersCall) {
    // Short-lived threads, each one product, while two threads keep calling; afterwards the
    // memory in use is what it was before, though every short-lived thread held a scratch buffer.
    auto short_lived_round = [&](std::size_t first, std::atomic<int>& mismatches, std::atomic<long long>& held) {
        std::vector<std::thread> round;
        for (std::size_t j = 0; j < 6; ++j)
            round.emplace_back([&, j] {
                mismatches += !same((first + j) % products.size());
                held += static_cast<long long>(zintu::clag::get_buffer().capacity());
            });
        for (auto& th : round) th.join();
    };
    std::atomic<int> mismatches{0};
    std::atomic<long long> held{0};
    short_lived_round(0, mismatches, held);  // the allocator sets up its per-thread arenas once
    held = 0;
    const long long before = bytes_in_use();

    std::atomic<bool> stop{false};
    std::vector<std::thread> callers;
    for (std::size_t job : {1u, 6u})
        callers.emplace_back([&, job] {
            do mismatches += !same(job);
            while (!stop.load());
        });
    for (std::size_t r = 1; r <= 4; ++r) short_lived_round(r, mismatches, held);
    stop = true;
    for (auto& th : callers) th.join();

    EXPECT_EQ(mismatches.load(), 0);
    ASSERT_GT(held.load(), 0);
    EXPECT_LT(bytes_in_use() - before, held.load() / 4) << "scratch buffers of ended threads still held";
}

}  // namespace
