// A program that uses routines both this library and OpenBLAS define: the static link must take
// this library's (checked from the link map by the link.library_symbols_are_ours test).
#include <gtest/gtest.h>

#include "zintu.h"

namespace {
TEST(Link, OwnOptionTest) {
    // OpenBLAS's lsame_ folds letters only; this library's folds every byte above 0x60.
    const char a = 0x7B, b = 0x5B;
    EXPECT_EQ(lsame_(&a, &b), 1);
}
}  // namespace
