// Edge tracks hold balls from either side, without snagging on their joints, and fast balls
// do not pass through them.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

class TrackTest : public Physics2DFixture {};

struct FunnelCase {
    const char* name;
    float segment;      // length of the funnel's segments
    bool leftToRight;   // point order, which decides which side of each segment is "front"
    bool upsideDown;    // the funnel opens downwards and gravity points up
};

class FunnelTest : public Physics2DFixture, public ::testing::WithParamInterface<FunnelCase> {};

TEST_P(FunnelTest, BallRollsDownAndSleepsAtTheBottom) {
    const FunnelCase& c = GetParam();
    const float flip = c.upsideDown ? -1.0f : 1.0f;
    std::vector<glm::vec2> points = Funnel(c.segment, c.leftToRight);
    for (glm::vec2& p : points) p.y *= flip;
    MakeTrack(points);
    world.SetGravity({0.0f, -9.81f * flip});
    auto& ball = MakeBall({2.2f, 3.0f * flip});

    RunFor(4.0);
    EXPECT_LT(glm::length(BodyOf(ball).GetVelocity()), 0.1f);
    // Resting in a right-angled V, the centre is r·√2 from the vertex.
    EXPECT_NEAR(PositionOf(ball).x, 0.0f, 0.02f) << "it must not catch on a joint on the way down";
    EXPECT_NEAR(PositionOf(ball).y, 0.3536f * flip, 0.02f);
    RunFor(1.0);
    EXPECT_FALSE(BodyOf(ball).IsAwake());
}

INSTANTIATE_TEST_SUITE_P(, FunnelTest,
                         ::testing::Values(FunnelCase{"TwoLongSegments", 4.3f, true, false},
                                           FunnelCase{"ShortSegments", 0.1f, true, false},
                                           FunnelCase{"ReversedPoints", 0.5f, false, false},
                                           FunnelCase{"FromBelow", 2.0f, true, true},
                                           FunnelCase{"FromBelowShortSegments", 0.1f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FastCase {
    const char* name;
    bool continuous;
    float fromY;  // start above (+) or below (-) the edge, flying at it at 60 units/s
};

class FastBallTest : public Physics2DFixture, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastBallTest, DoesNotPassThroughASingleEdge) {
    const FastCase& c = GetParam();
    MakeTrack({{-2.0f, 0.0f}, {2.0f, 0.0f}});
    world.SetGravity({0.0f, 0.0f});
    auto& ball = MakeBall({0.0f, c.fromY});
    BodyOf(ball).continuousCollision = c.continuous;
    BodyOf(ball).SetVelocity({0.0f, c.fromY > 0.0f ? -60.0f : 60.0f});

    RunFor(0.5);
    EXPECT_GT(PositionOf(ball).y * c.fromY, 0.0f) << "the ball must stay on the side it came from";
}

INSTANTIATE_TEST_SUITE_P(, FastBallTest,
                         ::testing::Values(FastCase{"BulletFromAbove", true, 3.0f}, FastCase{"BulletFromBelow", true, -3.0f},
                                           FastCase{"PlainFromAbove", false, 3.0f},
                                           FastCase{"PlainFromBelow", false, -3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Continuous balls are swept against each other only while fast: a pile of them settles,
// without balls sunk into each other, and falls asleep.
TEST_F(TrackTest, PileOfContinuousBallsSettlesAndSleeps) {
    MakeTrack({{-8.0f, 14.0f}, {-1.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 14.0f}});
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < 60; ++i)
        balls.push_back(&MakeBall({-5.2f + 0.55f * static_cast<float>(i % 20), 15.0f + 0.6f * static_cast<float>(i / 20)}));
    RunFor(30.0);
    float deepest = 0.0f;
    for (size_t a = 0; a < balls.size(); ++a) {
        EXPECT_FALSE(BodyOf(*balls[a]).IsAwake());
        for (size_t b = a + 1; b < balls.size(); ++b)
            deepest = std::min(deepest, glm::distance(PositionOf(*balls[a]), PositionOf(*balls[b])) - 0.5f);
    }
    EXPECT_GT(deepest, -0.015f);
}

TEST_F(TrackTest, FastBallDoesNotPassThroughARestingOne) {
    MakeTrack({{-3.0f, 0.0f}, {3.0f, 0.0f}});
    auto& resting = MakeBall({0.0f, 0.25f}, "resting");
    RunFor(1.0);
    world.SetGravity({0.0f, 0.0f});
    auto& fast = MakeBall({-2.5f, 0.25f}, "fast");
    BodyOf(fast).SetVelocity({80.0f, 0.0f});
    RunFor(0.1);
    EXPECT_LT(PositionOf(fast).x, PositionOf(resting).x);
}

TEST_F(TrackTest, SetPointsMovesTheTrackUnderARestingBall) {
    auto& track = MakeTrack({{-3.0f, 0.0f}, {3.0f, 0.0f}});
    auto& ball = MakeBall({0.0f, 1.0f});
    RunFor(2.0);
    ASSERT_FALSE(BodyOf(ball).IsAwake());

    track.GetComponent<engine::EdgeCollider2D>()->SetPoints({{-3.0f, -2.0f}, {3.0f, -2.0f}});
    RunFor(2.0);
    EXPECT_NEAR(PositionOf(ball).y, -1.75f, 0.02f) << "the sleeping ball must wake and fall to the new track";
}

}  // namespace
}  // namespace tavimo::test
