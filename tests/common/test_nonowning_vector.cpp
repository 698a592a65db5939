// The fixed-capacity record list over caller storage: appending, inserting with the rotation into
// place, and the capacity assertion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "nonowning_vector.h"

namespace {

struct record {  // a plain 24-byte record, as the large driver keeps per part
    std::int64_t part;
    const void* block;
    const void* barrier;
};

std::string parts(const zintu::nonowning_vector<record>& list) {
    std::string s;
    for (const record& r : list) s += std::to_string(r.part) + " ";
    return s;
}

TEST(NonowningVector, PushBackAndInsertKeepOrder) {
    struct step {
        int at;        // insert position; -1 means push_back
        int count;
        std::int64_t value;
    };
    struct scenario {
        std::vector<step> steps;
        const char* expect;
    } scenarios[] = {
        {{{0, 3, -1}}, "-1 -1 -1 "},                           // insert at the end of an empty list
        {{{-1, 1, 1}, {-1, 1, 2}, {0, 1, 9}}, "9 1 2 "},        // before the first element
        {{{-1, 1, 1}, {-1, 1, 2}, {-1, 1, 3}, {1, 2, 9}}, "1 9 9 2 3 "},
        {{{-1, 1, 1}, {-1, 1, 2}, {-1, 1, 3}, {0, 3, 9}}, "9 9 9 1 2 3 "},
        {{{-1, 1, 1}, {-1, 1, 2}, {-1, 1, 3}, {1, 0, 9}}, "1 2 3 "},  // count 0
    };
    for (const scenario& sc : scenarios) {
        record storage[6] = {};
        zintu::nonowning_vector<record> list(storage, 6);
        for (const step& s : sc.steps) {
            const record r{s.value, &storage, nullptr};
            if (s.at < 0) list.push_back(r);
            else list.insert(list.data() + s.at, s.count, r);
        }
        EXPECT_EQ(parts(list), sc.expect);
        EXPECT_EQ(list.data(), storage);
        for (const record& r : list) EXPECT_EQ(r.block, storage);
    }
}

TEST(NonowningVector, InsertsACopyOfAnElementOfTheList) {
    record storage[5] = {};
    zintu::nonowning_vector<record> list(storage, 5);
    for (std::int64_t p : {1, 2, 3}) list.push_back({p, nullptr, nullptr});
    list.insert(list.data() + 1, 2, list[2]);
    EXPECT_EQ(parts(list), "1 3 3 2 3 ");
}

TEST(NonowningVectorDeathTest, ExceedingTheCapacityStops) {
    record storage[2] = {};
    zintu::nonowning_vector<record> full(storage, 2);
    full.push_back({1, nullptr, nullptr});
    full.push_back({2, nullptr, nullptr});
    full.insert(full.data(), 0, record{});  // count 0 on a full list changes nothing
    EXPECT_EQ(full.size(), 2u);
    EXPECT_DEATH(full.push_back({3, nullptr, nullptr}), "size_ < capacity_");

    zintu::nonowning_vector<record> partly(storage, 2);
    partly.push_back({1, nullptr, nullptr});
    EXPECT_DEATH(partly.insert(partly.data(), 2, record{}), "size_ < capacity_");
}

}  // namespace
