/*
 * Evaluates curves at, between and beyond their keys and compares the values with ones worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

using engine::AnimationCurve;

// A key begins with its time and value. The tangents of 5 between the keys must not carry on
// outside them: at −1 and 7 the curve stays flat.
TEST(AnimationCurveTest, HoldsItsEndValuesOutsideItsKeys) {
    const AnimationCurve curve{{0.0f, 2.0f, 0.0f, 5.0f}, {1.0f, 3.0f, 5.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f) << "no keys";
}

// At s = 0.25 the flat-ended curve gives 3/16 − 2/64 = 0.15625. In the last case 0.75 is halfway
// from 2 down to 0 with flat tangents, hence 1.
TEST(AnimationCurveTest, SegmentsFollowTheirTangents) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 0.5f, 1.0f},
        {AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 1.5f, 3.0f},
        // Flat ends: the classic smoothstep 3s² − 2s³.
        {AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
        {AnimationCurve::Constant(1.5f), 0.3f, 1.5f},
        // Keys given out of order are sorted; the middle key is passed through exactly.
        {AnimationCurve{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}}, 0.5f, 2.0f},
        {AnimationCurve{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}}, 0.75f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.time;
}
