/*
 * Checks an arc that moves along a straight line while a parabola lifts it along z, including
 * times outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "Scripts/Framework/MathParabola.h"

namespace tavimo {
namespace {

struct ArcCase {
    float t;
    glm::vec3 expected;
};

// From (2, 4, 1) to (6, 0, 1) with height -2: the line is clamped to its ends, the lift is not.
TEST(MathParabolaTest, ParabolaOnZFollowsTheLineAndLiftsAlongZ) {
    const glm::vec3 start(2.0f, 4.0f, 1.0f);
    const glm::vec3 end(6.0f, 0.0f, 1.0f);
    const float height = -2.0f;
    // The lift is 4t(1 - t) times the height. At 0.25 that is 0.75 * -2, so z is -0.5; at 1.5 it
    // is -3 * -2, so z is 7 while x and y stay at the end point.
    const ArcCase cases[] = {
        {0.0f, start},
        {1.0f, end},
        {0.5f, {4.0f, 2.0f, 1.0f + height}},
        {0.25f, {3.0f, 3.0f, 1.0f + 0.75f * height}},
        {1.5f, {6.0f, 0.0f, 1.0f - 3.0f * height}},
        {-0.5f, {2.0f, 4.0f, 1.0f - 3.0f * height}},
    };
    for (const ArcCase& c : cases) {
        const glm::vec3 p = MathParabola::ParabolaOnZ(start, end, height, c.t);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << "t = " << c.t;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << "t = " << c.t;
        EXPECT_FLOAT_EQ(p.z, c.expected.z) << "t = " << c.t;
    }
}

}  // namespace
}  // namespace tavimo
