#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/SpeedLimit.h"

// The group passes hold speeds to the limit by their squares: every verdict must be the one
// the length itself gives, for the limits a game could set and for velocities right at them.

namespace tavimo {
namespace {

void ExpectVerdictsOfTheLength(const SpeedLimit& limit, const glm::vec2& velocity) {
    const float length = glm::length(velocity);
    const float squared = SpeedLimit::Squared(velocity);
    EXPECT_EQ(limit.Below(squared), length < limit.Limit()) << velocity.x << ", " << velocity.y;
    EXPECT_EQ(limit.AtMost(squared), length <= limit.Limit()) << velocity.x << ", " << velocity.y;
    EXPECT_EQ(limit.Over(squared), length > limit.Limit()) << velocity.x << ", " << velocity.y;
}

// Velocities along x and on the diagonal a few steps either side of the limit, whose
// squares fall on both sides of the bounds, and random ones near it.
std::vector<glm::vec2> VelocitiesAround(float limit, std::mt19937& random) {
    std::vector<glm::vec2> velocities = {{0.0f, 0.0f}, {-0.0f, 0.0f}};
    const float at = std::isfinite(limit) ? std::abs(limit) : 1.0f;
    for (float start : {at, at / std::sqrt(2.0f)}) {
        float below = start;
        float above = start;
        for (int step = 0; step < 40; ++step) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
            for (float v : {below, above}) {
                velocities.emplace_back(v, 0.0f);
                velocities.emplace_back(-v, v);
            }
        }
    }
    std::uniform_real_distribution<float> near(0.9f * at, 1.1f * at);
    for (int i = 0; i < 2000; ++i) velocities.emplace_back(near(random), near(random) / 8.0f);
    return velocities;
}

TEST(SpeedLimitTest, SquaresGetTheVerdictsOfTheLengthForEveryLimit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> limits = {0.1f, 0.05f, 0.11f, 1.0f, 3.0f, 1.0e-20f, 1.0e20f, 0.0f, -0.1f, inf, nan};
    const std::vector<glm::vec2> odd = {{inf, 0.0f}, {nan, 0.0f}, {1.0e30f, 1.0e30f}, {1.0e-30f, 0.0f}};
    std::mt19937 random(5);
    for (float value : limits) {
        SCOPED_TRACE(value);
        const SpeedLimit limit(value);
        for (const glm::vec2& velocity : VelocitiesAround(value, random)) ExpectVerdictsOfTheLength(limit, velocity);
        for (const glm::vec2& velocity : odd) ExpectVerdictsOfTheLength(limit, velocity);
    }
}

}  // namespace
}  // namespace tavimo
