/*
 * Checks twelve easing curves in three ways, calling them through plain function pointers so that
 * one test body serves them all. Both end points are checked for the whole table, single values
 * for a chosen list of inputs, and the mirror rule for four in/out pairs. The in-out curves have
 * no partner in the mirror test, so their inner values rest on the value list alone. No state is
 * shared between the tests, and their order does not matter.
 */
#include "Scripts/Framework/UtilsEasing.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <string>
#include <utility>

namespace tavimo {
namespace {

using Curve = float (*)(float);

// The name becomes the test's name in the suite, so it has to be unique in the table and made of
// letters, digits or underscores, as GoogleTest demands.
struct NamedCurve {
    const char* name;
    Curve curve;
};

// A curve added to this table gets the end point test without further code, but its inner values
// need rows in the value list below.
const NamedCurve kCurves[] = {
    {"InQuad", UtilsEasing::EaseInQuad},       {"OutQuad", UtilsEasing::EaseOutQuad},
    {"InOutQuad", UtilsEasing::EaseInOutQuad}, {"InCubic", UtilsEasing::EaseInCubic},
    {"OutCubic", UtilsEasing::EaseOutCubic},   {"InOutCubic", UtilsEasing::EaseInOutCubic},
    {"InQuart", UtilsEasing::EaseInQuart},     {"OutQuart", UtilsEasing::EaseOutQuart},
    {"InOutQuart", UtilsEasing::EaseInOutQuart}, {"InQuint", UtilsEasing::EaseInQuint},
    {"OutQuint", UtilsEasing::EaseOutQuint},   {"InOutQuint", UtilsEasing::EaseInOutQuint},
};

class EasingCurveTest : public ::testing::TestWithParam<NamedCurve> {};

TEST_P(EasingCurveTest, StartsAtZeroAndEndsAtOne) {
    // Exact comparison on purpose: a curve that ended at 0.9999999 would fail here.
    EXPECT_EQ(GetParam().curve(0.0f), 0.0f);
    EXPECT_EQ(GetParam().curve(1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(All, EasingCurveTest, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    Curve curve;
    float t;
    float expected;
};

class EasingValueTest : public ::testing::TestWithParam<ValueCase> {};

// Exact comparison works because inputs and results are sums of powers of two, which a float holds
// without rounding. InOutQuart at 0.75, for example, is 1 - 8 * 0.25^4 = 1 - 0.03125 = 0.96875. A
// row with an input such as 0.1 would need a tolerance instead.
TEST_P(EasingValueTest, GivesTheCurveValue) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(c.curve(c.t), c.expected) << c.name << "(" << c.t << ")";
}

// InOutQuad has three rows that differ in t, so t goes into the test name beside the curve's name.
INSTANTIATE_TEST_SUITE_P(
    Values, EasingValueTest,
    ::testing::Values(ValueCase{"OutCubic", UtilsEasing::EaseOutCubic, 0.5f, 0.875f},
                      // The in-out curves take their second half at exactly 0.5.
                      ValueCase{"InOutQuad", UtilsEasing::EaseInOutQuad, 0.5f, 0.5f},
                      ValueCase{"InOutCubic", UtilsEasing::EaseInOutCubic, 0.5f, 0.5f},
                      ValueCase{"InOutQuart", UtilsEasing::EaseInOutQuart, 0.5f, 0.5f},
                      ValueCase{"InOutQuint", UtilsEasing::EaseInOutQuint, 0.5f, 0.5f},
                      ValueCase{"InOutQuad", UtilsEasing::EaseInOutQuad, 0.25f, 0.125f},
                      ValueCase{"InOutQuad", UtilsEasing::EaseInOutQuad, 0.75f, 0.875f},
                      ValueCase{"InOutCubic", UtilsEasing::EaseInOutCubic, 0.25f, 0.0625f},
                      ValueCase{"InOutQuart", UtilsEasing::EaseInOutQuart, 0.75f, 0.96875f},
                      ValueCase{"InOutQuint", UtilsEasing::EaseInOutQuint, 0.25f, 0.015625f},
                      ValueCase{"InQuart", UtilsEasing::EaseInQuart, 0.5f, 0.0625f},
                      ValueCase{"OutQuart", UtilsEasing::EaseOutQuart, 0.5f, 0.9375f},
                      ValueCase{"InQuint", UtilsEasing::EaseInQuint, 0.5f, 0.03125f},
                      ValueCase{"OutQuint", UtilsEasing::EaseOutQuint, 0.5f, 0.96875f},
                      // t is not clamped.
                      ValueCase{"InQuad", UtilsEasing::EaseInQuad, 2.0f, 4.0f},
                      ValueCase{"OutQuad", UtilsEasing::EaseOutQuad, 2.0f, 0.0f},
                      ValueCase{"InCubic", UtilsEasing::EaseInCubic, -1.0f, -1.0f}),
    test::CaseNames([](const ValueCase& c) { return test::Words(c.name, c.t); }));

// Each out curve mirrors its in curve: out(t) = 1 - in(1 - t).
TEST(EasingMirrorTest, OutCurvesMirrorInCurves) {
    const std::pair<Curve, Curve> pairs[] = {{UtilsEasing::EaseInQuad, UtilsEasing::EaseOutQuad},
                                             {UtilsEasing::EaseInCubic, UtilsEasing::EaseOutCubic},
                                             {UtilsEasing::EaseInQuart, UtilsEasing::EaseOutQuart},
                                             {UtilsEasing::EaseInQuint, UtilsEasing::EaseOutQuint}};
    // Inputs such as 0.3 are not exact in binary and 1 - t rounds again, hence the tolerance. For
    // the quadratic pair at 0.3, in(0.7) = 0.49, so out(0.3) has to be about 0.51.
    for (const auto& [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) EXPECT_NEAR(out(t), 1.0f - in(1.0f - t), 1e-6f) << t;
}

}  // namespace
}  // namespace tavimo
