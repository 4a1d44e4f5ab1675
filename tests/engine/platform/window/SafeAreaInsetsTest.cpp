/*
 * Checks how insets in CSS pixels become the free rectangle in screen pixels, measured from the
 * bottom left.
 */
#include <gtest/gtest.h>

#include "engine/platform/window/SafeAreaInsets.h"

namespace engine {
namespace {

struct InsetCase {
    const char* what;
    SafeAreaInsets insets;
    float scale;
    ScreenRect expected;
};

class SafeAreaInsetsTest : public ::testing::TestWithParam<InsetCase> {};

// A 390 × 844 CSS-pixel phone at a pixel ratio of 3 is a 1170 × 2532 screen.
TEST_P(SafeAreaInsetsTest, GivesTheFreeRectangleFromTheBottomLeft) {
    const InsetCase& c = GetParam();
    EXPECT_EQ(c.insets.Within(1170, 2532, c.scale), c.expected) << c.what;
}

// The first inset is the top and the third the bottom: 47 and 34 at ratio 3 take 141 and 102
// pixels, so y is 102 and the height 2289. Sides of 900 each exceed 1170, so the width stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Phones, SafeAreaInsetsTest,
    ::testing::Values(InsetCase{"no notch", {}, 3.0f, {0, 0, 1170, 2532}},
                      InsetCase{"notch and home bar", {47, 0, 34, 0}, 3.0f, {0, 102, 1170, 2532 - 102 - 141}},
                      InsetCase{"landscape-style sides", {0, 44, 21, 44}, 3.0f, {132, 63, 1170 - 264, 2532 - 63}},
                      InsetCase{"pixel ratio 1", {47, 0, 34, 0}, 1.0f, {0, 34, 1170, 2532 - 81}},
                      InsetCase{"negative insets count as none", {-5, -5, -5, -5}, 3.0f, {0, 0, 1170, 2532}},
                      InsetCase{"insets wider than the screen", {0, 300, 0, 300}, 3.0f, {900, 0, 0, 2532}}));

}  // namespace
}  // namespace engine
