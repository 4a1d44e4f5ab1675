/*
 * Compares the hand-written shortest float text with std::to_chars, character by character, over
 * chosen values, powers of two and random bit patterns. Two further tests check that the shortest
 * text reads back as the same float, and that fixed-decimal text rounds as expected.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/platform/io/FloatText.h"

namespace engine {
namespace {

// The reference answer. std::to_chars writes no terminating zero, so the string is built from the
// buffer's start up to the returned end pointer.
std::string ToChars(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The browser build hashes level coordinates with the fallback, the desktop with
// std::to_chars: a single differing character makes a level stale on one of them.
TEST(FloatTextTest, FallbackWritesWhatToCharsWrites) {
    const float kCases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.25f, 3.25f, -11.5f, 0.8f, 1e-5f, 1e-4f, 1e7f,
                            1e8f, 123456789.0f, 16777216.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-45f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : kCases) EXPECT_EQ(FloatText::ShortestWithoutToChars(v), ToChars(v)) << "bits " << std::bit_cast<std::uint32_t>(v);
    // Powers of two have a lopsided round-trip interval; the nearest decimal may miss it.
    for (int e = -149; e <= 127; ++e) {
        const float v = std::ldexp(1.0f, e);
        EXPECT_EQ(FloatText::ShortestWithoutToChars(v), ToChars(v)) << "2^" << e;
    }
}

TEST(FloatTextTest, FallbackAgreesOverRandomBitPatterns) {
    // The fixed seed gives the same patterns on each run, so a mismatch can be repeated.
    std::mt19937 rng(7);
    int mismatches = 0;
    // Stops after five mismatches, so that a broken fallback does not flood the log.
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isnan(v)) continue;
        const std::string got = FloatText::ShortestWithoutToChars(v);
        if (got != ToChars(v)) {
            ++mismatches;
            ADD_FAILURE() << "bits " << std::bit_cast<std::uint32_t>(v) << ": " << got << " vs " << ToChars(v);
        }
    }
}

TEST(FloatTextTest, ShortestReadsBackAsTheSameFloat) {
    for (float v : {0.8f, 3.3333333f, -0.001f, 7e30f}) {
        // The text is parsed as a double and then narrowed, and that must still land on the same
        // float.
        const double back = FloatText::ParseDouble(FloatText::Shortest(v));
        EXPECT_EQ(static_cast<float>(back), v);
    }
    EXPECT_EQ(FloatText::Shortest(0.8f), "0.8");
}

TEST(FloatTextTest, WithDecimalsWritesThatManyDigitsAfterThePoint) {
    EXPECT_EQ(FloatText::WithDecimals(1.0f, 2), "1.00");
    EXPECT_EQ(FloatText::WithDecimals(-0.031f, 2), "-0.03");
    // Rounds, not cuts: 9.2533 with one decimal gives 9.3, while zero decimals below also drops
    // the point.
    EXPECT_EQ(FloatText::WithDecimals(9.2533f, 1), "9.3");
    EXPECT_EQ(FloatText::WithDecimals(12.0f, 0), "12");
}

}  // namespace
}  // namespace engine
