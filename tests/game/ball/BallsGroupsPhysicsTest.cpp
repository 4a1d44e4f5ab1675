#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "tests/game/ball/BallFixture.h"

// Groups on a board where the balls really roll: gravity, a funnel of edge segments and the
// physics world stepped by the frame loop.

namespace tavimo {
namespace {

using Balls = std::vector<Ball*>;

class BallsGroupsPhysicsTest : public test::BallFixture {
protected:
    BallsGroupsPhysicsTest() {
        loop->onPhysicsStep = [this](float dt) { world.Step(dt); };
        auto& body = *ballTemplate.Root().GetComponent<engine::Rigidbody2D>();
        body.linearDrag = 0.5f;
        body.angularDrag = 0.5f;
        BuildFunnel();
    }

    // A V whose bottom is at the origin, with walls rising at 45 degrees to y = 4.
    void BuildFunnel() {
        auto& funnel = LevelObject().CreateChild("Funnel").AddComponent<engine::EdgeCollider2D>();
        funnel.SetPoints({{-4.0f, 4.0f}, {0.0f, 0.0f}, {4.0f, 4.0f}});
    }

    void StartLevel() { BallsManager::Instance().SetUp(); }

    static bool AtRest(const Ball& ball) {
        const engine::Rigidbody2D* rb = ball.GetCurRb();
        return !rb || glm::length(rb->GetVelocity()) < 0.01f;
    }

    engine::PhysicsWorld2D world{*scene};
};

TEST_F(BallsGroupsPhysicsTest, TwoBallsRollingIntoAFunnelEndUpInOneGroup) {
    Ball& left = PlaceBall({-2.0f, 3.5f, 0.0f}, "left");
    Ball& right = PlaceBall({2.5f, 4.0f, 0.0f}, "right");
    BallsGroup& g1 = PlaceGroup({&left}, "G1");
    BallsGroup& g2 = PlaceGroup({&right}, "G2");
    StartLevel();

    RunFor(0.5);  // both are rolling by now, far apart
    EXPECT_EQ(Members(g1), (Balls{&left}));
    EXPECT_EQ(Members(g2), (Balls{&right}));

    RunFor(6.0);
    EXPECT_TRUE(AtRest(left));
    EXPECT_TRUE(AtRest(right));
    EXPECT_LT(left.GetTransform().GetPosition().y, 1.0f);
    EXPECT_LT(right.GetTransform().GetPosition().y, 1.0f);
    EXPECT_LE(glm::distance(left.GetTransform().GetPosition(), right.GetTransform().GetPosition()), 0.6f);
    EXPECT_EQ(Members(g1), (Balls{&left, &right}));
    EXPECT_EQ(right.GetCurBallsGroup(), &g1);
    const auto& groups = BallsGroupsManager::Instance().GetBallsGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].Get(), nullptr);  // absorbed and destroyed, still listed
}

TEST_F(BallsGroupsPhysicsTest, AFrozenBallIsCutLooseOnceTheBallAboveItIsStill) {
    Ball& low = PlaceBall({0.0f, 1.0f, 0.0f}, "low");
    Ball& high = PlaceBall({0.1f, 12.0f, 0.0f}, "high");
    BallsGroup& g = PlaceGroup({&low, &high});
    StartLevel();
    RunFor(1.0);
    ASSERT_TRUE(AtRest(low));
    ASSERT_FALSE(AtRest(high));

    low.MakeKinematic();  // the stop line catches it, as the exit collector does
    RunFor(0.2);
    EXPECT_EQ(Members(g), (Balls{&low, &high}));  // still one group while the other falls

    RunFor(5.0);  // it lands where the frozen ball hangs, its shape gone, and rests
    EXPECT_TRUE(AtRest(high));
    EXPECT_LT(high.GetTransform().GetPosition().y, 1.0f);
    EXPECT_EQ(Members(g), (Balls{&low}));
    const auto& groups = BallsGroupsManager::Instance().GetBallsGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Members(*groups[1]), (Balls{&high}));
    EXPECT_EQ(high.GetCurBallsGroup(), groups[1].Get());
}

}  // namespace
}  // namespace tavimo
