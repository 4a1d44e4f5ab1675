// Frames drawn between physics steps show moving bodies part of the way from the last step's
// start to its end, without the simulation hearing of it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/InterpolatedPose.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

class InterpolatedPoseTest : public Physics2DFixture {
protected:
    // Where the correction for `fraction` puts a point given in the ball's own frame.
    static glm::vec2 Shown(engine::GameObject& go, glm::vec2 local, float fraction) {
        const glm::mat4 model = go.GetTransform().GetLocalToWorldMatrix();
        return glm::vec2(engine::InterpolatedPose::Correction(go, fraction) * model * glm::vec4(local, 0.0f, 1.0f));
    }
    // Where a pose puts the same point.
    static glm::vec2 At(const engine::Pose2D& pose, glm::vec2 local) {
        const float c = std::cos(pose.angle), s = std::sin(pose.angle);
        return pose.position + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    }
};

TEST_F(InterpolatedPoseTest, AFallingTurningBallIsShownBetweenItsLastTwoPoses) {
    auto& ball = MakeBall({0.0f, 5.0f});
    BodyOf(ball).SetVelocity({2.0f, 0.0f});
    BodyOf(ball).SetAngularVelocity(6.0f);
    RunFor(0.3);
    const engine::Pose2D before = BodyOf(ball).GetPoseBeforeStep();
    const engine::Pose2D now = engine::Pose2D::Of(ball.GetTransform());
    ASSERT_GT(glm::distance(before.position, now.position), 0.01f) << "the ball moved in the last step";
    const glm::vec2 rim(0.25f, 0.0f);
    EXPECT_LT(glm::distance(Shown(ball, rim, 0.0f), At(before, rim)), 1e-4f) << "at the step's start";
    EXPECT_LT(glm::distance(Shown(ball, rim, 1.0f), At(now, rim)), 1e-4f) << "at its end";
    const engine::Pose2D half{(before.position + now.position) * 0.5f, (before.angle + now.angle) * 0.5f};
    EXPECT_LT(glm::distance(Shown(ball, rim, 0.5f), At(half, rim)), 1e-4f) << "half way";
    auto& child = ball.CreateChild("symbol");
    EXPECT_LT(glm::distance(Shown(child, {}, 0.0f), before.position), 1e-4f) << "what hangs under the ball follows it";
}

// Objects with no moving body above them, and bodies never stepped, are drawn where they stand.
TEST_F(InterpolatedPoseTest, OnlySteppedDynamicBodiesAreCorrected) {
    auto& fixed = MakeBall({1.0f, 5.0f}, "fixed");
    BodyOf(fixed).bodyType = engine::RigidbodyType2D::Static;
    auto& plain = scene->CreateGameObject("plain");
    auto& fresh = MakeBall({-1.0f, 5.0f}, "fresh");
    EXPECT_EQ(engine::InterpolatedPose::Correction(fresh, 0.0f), glm::mat4(1.0f)) << "not stepped yet";
    RunFor(0.1);
    EXPECT_EQ(engine::InterpolatedPose::Correction(fixed, 0.0f), glm::mat4(1.0f));
    EXPECT_EQ(engine::InterpolatedPose::Correction(plain, 0.0f), glm::mat4(1.0f));
    EXPECT_NE(engine::InterpolatedPose::Correction(fresh, 0.0f), glm::mat4(1.0f));
}

// A body at rest keeps the pose it stood at without reading it again every step; a move by
// the game, or a body that left the world and came back elsewhere, starts from the new pose.
TEST_F(InterpolatedPoseTest, TheStartOfAStepFollowsEveryMoveOfABodyAtRest) {
    MakeTrack(Funnel(0.5f));
    auto& ball = MakeBall({0.0f, 1.0f});
    for (int i = 0; i < 1000 && BodyOf(ball).IsAwake(); ++i) world.Step(0.02f);
    ASSERT_FALSE(BodyOf(ball).IsAwake());
    world.Step(0.02f);
    EXPECT_EQ(BodyOf(ball).GetPoseBeforeStep(), engine::Pose2D::Of(ball.GetTransform())) << "asleep where it stands";

    ball.GetTransform().SetPosition({0.5f, 2.0f, 0.0f});
    world.Step(0.02f);
    EXPECT_EQ(BodyOf(ball).GetPoseBeforeStep().position, glm::vec2(0.5f, 2.0f)) << "moved by the game";

    BodyOf(ball).SetEnabled(false);
    ball.GetTransform().SetPosition({-0.5f, 2.0f, 0.0f});
    BodyOf(ball).SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(BodyOf(ball).GetPoseBeforeStep().position, glm::vec2(-0.5f, 2.0f)) << "back in the world elsewhere";
}

}  // namespace
}  // namespace tavimo::test
