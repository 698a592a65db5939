// The per-thread scratch buffer of the level-3 drivers: exact growth, reuse, release, one buffer
// per thread, freed when its thread ends.
#include <malloc.h>

#include <atomic>
#include <complex>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "pod_vector.h"
#include "common/scratch_memory.h"

using namespace zintu::clag;

namespace {

// Runs f on a thread of its own, which starts with an empty buffer.
template <class F>
void on_fresh_thread(F f) {
    std::thread(f).join();
}

TEST(ScratchBuffer, GrowsExactlyAndNeverShrinks) {
    on_fresh_thread([] {
        // A zero-element request returns null and allocates nothing, so the fresh thread's buffer
        // still has capacity 0.
        EXPECT_EQ(get_memory<unsigned char>(0), nullptr);
        EXPECT_EQ(get_buffer().capacity(), 0u);
        unsigned char* p = get_memory<unsigned char>(1000);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(get_buffer().size(), 1000u);
        // Growth is to the exact request: 1000 bytes asked, 1000 held, with no rounding up.
        EXPECT_EQ(get_buffer().capacity(), 1000u);
        EXPECT_EQ(get_memory<unsigned char>(1000), p);
        // A smaller request reuses the same block and leaves the size at 1000, because the buffer
        // never shrinks.
        EXPECT_EQ(get_memory<unsigned char>(10), p);
        EXPECT_EQ(get_buffer().size(), 1000u);
        unsigned char* q = get_memory<unsigned char>(1001);
        EXPECT_EQ(get_buffer().size(), 1001u);
        // Growing may move the block, so the new pointer is checked against the buffer's data
        // rather than against p.
        EXPECT_EQ(get_buffer().data(), q);
        // Typed requests count elements.
        double* d = get_memory<double>(200);
        // 200 doubles are 1600 bytes, more than the 1001 held, so the buffer grows to exactly
        // 1600. The 100 complex doubles below are also 1600 bytes and fit with no growth.
        EXPECT_EQ(get_buffer().size(), 1600u);
        EXPECT_EQ(reinterpret_cast<unsigned char*>(d), get_buffer().data());
        EXPECT_EQ(reinterpret_cast<unsigned char*>(get_memory<std::complex<double>>(100)), get_buffer().data());
        EXPECT_EQ(get_buffer().size(), 1600u);
    });
}

TEST(ScratchBuffer, ReleaseOnlyUnderStrategyOne) {
    on_fresh_thread([] {
        EXPECT_EQ(get_memory_strategy(), 0);
        float* p = get_memory<float>(64);
        // Under strategy 0, returning memory keeps the block: the 64 floats stay as 256 bytes at
        // the same address.
        return_memory(p);
        EXPECT_EQ(get_buffer().data(), reinterpret_cast<unsigned char*>(p));
        EXPECT_EQ(get_buffer().size(), 256u);
        // The strategy is a writable reference. It is set back to 0 at once so that the rest of
        // the test runs under the default.
        get_memory_strategy() = 1;
        return_memory(p);
        get_memory_strategy() = 0;
        EXPECT_EQ(get_buffer().data(), nullptr);
        EXPECT_EQ(get_buffer().size(), 0u);
        EXPECT_EQ(get_buffer().capacity(), 0u);
        EXPECT_NE(get_memory<float>(8), nullptr);
        // After a release the next request allocates anew, at exactly 8 floats or 32 bytes.
        EXPECT_EQ(get_buffer().size(), 32u);
    });
}

TEST(ScratchBuffer, OnePerThread) {
    std::atomic<int> arrived{0};
    unsigned char* area[2] = {};
    auto worker = [&](int t) {
        // Each worker fills its own 4096 bytes with its index plus one, so the two areas hold
        // different values.
        area[t] = get_memory<unsigned char>(4096);
        for (int i = 0; i < 4096; ++i) area[t][i] = static_cast<unsigned char>(t + 1);
        ++arrived;
        while (arrived.load() < 2) std::this_thread::yield();  // both areas alive at once
        // Both areas are filled and alive together here, so a shared or overlapping block would
        // show the other thread's value.
        for (int i = 0; i < 4096; ++i) ASSERT_EQ(area[t][i], t + 1);
    };
    std::thread a(worker, 0), b(worker, 1);
    a.join();
    b.join();
    // The two 4096-byte areas must not overlap in either order.
    EXPECT_TRUE(area[0] + 4096 <= area[1] || area[1] + 4096 <= area[0]);
}

TEST(ScratchBuffer, FreedWhenItsThreadEnds) {
    // 16 MiB lies above the allocator's mapping threshold, so it shows in the mapped-bytes count.
    const std::size_t bytes = std::size_t(16) << 20;
    // hblkhd counts the bytes held in mapped blocks, which is where a 16 MiB request lands.
    const std::size_t before = mallinfo2().hblkhd;
    std::size_t during = 0;
    on_fresh_thread([&] {
        get_memory<unsigned char>(bytes);
        during = mallinfo2().hblkhd;
    });
    EXPECT_GE(during, before + bytes);
    // Once the thread has joined, the mapped count is back where it was, so the buffer was freed
    // when its thread ended.
    EXPECT_EQ(mallinfo2().hblkhd, before);
}

TEST(ScratchBufferDeathTest, ImpossibleRequestIsFatal) {
    // 2^62-1 doubles cannot be allocated. The process must die on the assertion that data is
    // non-null unless the count is zero.
    EXPECT_DEATH(get_memory<double>(UINT64_MAX / 4), "m_data \\|\\| count == 0");
}

TEST(PodVector, ResizeKeepsSizeAndCapacityEqual) {
    zintu::pod_vector<float> v;
    EXPECT_EQ(v.data(), nullptr);
    v.resize(10);
    ASSERT_NE(v.data(), nullptr);
    for (int i = 0; i < 10; ++i) v[i] = float(i);
    v.resize(20);  // reallocation keeps the first elements
    EXPECT_EQ(v.size(), 20u);
    EXPECT_EQ(v.capacity(), 20u);
    EXPECT_EQ(v[9], 9.0f);
    // Moving the vector hands over its block and leaves the source with null data.
    zintu::pod_vector<float> w(static_cast<zintu::pod_vector<float>&&>(v));
    EXPECT_EQ(v.data(), nullptr);
    EXPECT_EQ(w.size(), 20u);
    // Resizing to 0 frees the block, leaving null data and capacity 0.
    w.resize(0);
    EXPECT_EQ(w.data(), nullptr);
    EXPECT_EQ(w.capacity(), 0u);
}

}  // namespace
