// Helpers shared by the level-2 test programs: the one xerbla_ report an argument error makes,
// with the scalars by real and imaginary part (reference.h) and the names of an element type
// (type_names.h).
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "reference.h"
#include "type_names.h"
#include "xerbla_capture.h"

namespace zintu_test {

// The one xerbla_ report of an argument error: routine name, position and the hidden length 6;
// `what` describes the call.
inline void expect_one_report(const std::string& name, int position, const std::string& what = "") {
    ASSERT_EQ(xerbla_calls().size(), 1u) << name << " " << position << " " << what;
    EXPECT_EQ(xerbla_calls()[0].name, name) << what;
    EXPECT_EQ(xerbla_calls()[0].info, position) << what;
    EXPECT_EQ(xerbla_calls()[0].length, 6u) << what;
}

}  // namespace zintu_test
