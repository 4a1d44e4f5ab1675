/*
 * Pins down linear mapping from one range to another, once for int and once for float. The rows of
 * each table feed a single test body that compares exactly. Both forms extrapolate outside the
 * source range and return the target's start when the source range is empty. The int form also has
 * to truncate the offset toward zero and saturate at the limits of int.
 */
#include "Scripts/Framework/UtilsMath.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <limits>

namespace tavimo {
namespace {

// The mapped value comes last here, while the float case below puts it first; both follow the
// argument order of the function they test.
struct IntMapCase {
    int fromStart, fromEnd, toStart, toEnd, value;
    int expected;
};

class RangeMapIntTest : public ::testing::TestWithParam<IntMapCase> {};

// Truncation applies to the offset, before the target's start is added. Mapping 1 from 0..4 to
// 5..-5 gives the offset 1 * -10 / 4 = -2.5, cut to -2, so the result is 3. Truncating the
// finished sum 2.5 would give 2.
TEST_P(RangeMapIntTest, MapsAndTruncatesTowardZero) {
    const IntMapCase& c = GetParam();
    EXPECT_EQ(UtilsMath::RangeMapInt(c.fromStart, c.fromEnd, c.toStart, c.toEnd, c.value), c.expected);
}

// The distance from kMin to kMax is 2^32 - 1, which an int cannot hold, so the rows that use both
// limits fail if the span is computed in int.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// In the last row the exact result is 3 * kMax, and kMax is expected in its place.
INSTANTIATE_TEST_SUITE_P(Cases, RangeMapIntTest,
                         ::testing::Values(IntMapCase{0, 10, 0, 100, 5, 50},      //
                                           IntMapCase{0, 3, 0, 10, 1, 3},         // 3.33 down
                                           IntMapCase{0, 3, 0, -10, 1, -3},       // -3.33 up, not floored
                                           IntMapCase{0, 10, 0, 100, 20, 200},    // no clamping above
                                           IntMapCase{0, 10, 0, 100, -5, -50},    // nor below
                                           IntMapCase{10, 20, 100, 200, 15, 150}, //
                                           IntMapCase{10, 0, 0, 100, 5, 50},      // reversed source
                                           IntMapCase{0, 4, 5, -5, 1, 3},         // offset -2.5 truncated to -2
                                           IntMapCase{4, 4, 7, 9, 4, 7},          // empty source range
                                           IntMapCase{4, 4, 7, 9, 100, 7},        //
                                           IntMapCase{0, 1, kMin, kMax, 0, kMin}, // extremes neither overflow
                                           IntMapCase{0, 1, kMin, kMax, 1, kMax}, // nor wrap
                                           IntMapCase{0, 1, 0, kMax, 3, kMax}),
    test::CaseNames([](const IntMapCase& c) { return test::Words(c.fromStart, c.fromEnd, c.toStart, c.toEnd, c.value); }));  // saturates

struct FloatMapCase {
    float from, fromMin, fromMax, toMin, toMax;
    float expected;
};

class RangeMapFloatTest : public ::testing::TestWithParam<FloatMapCase> {};

// The rows have results that a float holds exactly, so no tolerance is needed. With a reversed
// target, 0.25 of the way from 10 to 0 is 10 - 2.5 = 7.5. The range 2..2 has no width to divide by
// and yields toMin, here 8.
TEST_P(RangeMapFloatTest, MapsWithoutClamping) {
    const FloatMapCase& c = GetParam();
    EXPECT_EQ(UtilsMath::RangeMapFloat(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeMapFloatTest,
                         ::testing::Values(FloatMapCase{5, 0, 10, 100, 200, 150},  //
                                           FloatMapCase{20, 0, 10, 0, 100, 200},   //
                                           FloatMapCase{-5, 0, 10, 0, 100, -50},   //
                                           FloatMapCase{0.25f, 0, 1, 10, 0, 7.5f}, // reversed target
                                           FloatMapCase{3, 2, 2, 8, 9, 8}),
    test::CaseNames([](const FloatMapCase& c) { return test::Words(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax); }));       // empty source range

}  // namespace
}  // namespace tavimo
