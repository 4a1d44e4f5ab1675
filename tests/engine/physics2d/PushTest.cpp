#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Instantiate.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

// Physics looks only at transforms whose change stamp moved; a move that reaches a body
// through its parents must still be seen, asleep or not, and a copied body must never
// share its original's record.

namespace {

using tavimo::test::Physics2DFixture;

class PushTest : public Physics2DFixture {};

TEST_F(PushTest, ASleepingBodyFollowsItsParentWhenTheParentIsMoved) {
    MakeTrack({{-3.0f, 0.0f}, {3.0f, 0.0f}});
    auto& holder = scene->CreateGameObject("holder");
    engine::GameObject& ball = MakeBall({0.0f, 0.26f});
    ball.GetTransform().SetParent(&holder.GetTransform());
    RunFor(3.0);
    ASSERT_FALSE(BodyOf(ball).IsAwake()) << "the ball rests on the track";
    holder.GetTransform().SetPosition({2.0f, 5.0f, 0.0f});
    world.Step(0.02f);
    EXPECT_TRUE(BodyOf(ball).IsAwake());
    EXPECT_GT(BodyOf(ball).GetPosition().y, 4.0f) << "the body jumped with its parent";
    RunFor(3.0);
    EXPECT_NEAR(BodyOf(ball).GetPosition().y, 0.25f, 0.02f) << "and fell back onto the track";
}

// Writing a falling body back moves the objects under it: a body on one of them is carried,
// and the next push, which has nothing else to look at, still sees that it moved.
TEST_F(PushTest, ABodyUnderAFallingBodyIsCarriedByItsWriteBack) {
    engine::GameObject& ball = MakeBall({0.0f, 5.0f});
    engine::GameObject& rider = ball.CreateChild("rider");
    rider.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    rider.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 carriedTo = PositionOf(rider);
        world.Step(0.02f);
        ASSERT_EQ(BodyOf(rider).GetPosition(), carriedTo) << "step " << i;
    }
    EXPECT_LT(PositionOf(rider).y, 4.5f) << "the ball fell, carrying the rider";
}

// The step in which a body falls asleep still moved it: that last move must reach the
// transform, or the game would see a ball a hair away from where its body sleeps.
TEST_F(PushTest, ABodyThatFellAsleepInAStepIsWrittenBackWhereItSleeps) {
    MakeTrack(Funnel(0.5f));
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < 6; ++i) balls.push_back(&MakeBall({-0.6f + 0.25f * static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i)}));
    auto anyAwake = [&] {
        for (auto* b : balls)
            if (BodyOf(*b).IsAwake()) return true;
        return false;
    };
    for (int i = 0; i < 1000 && anyAwake(); ++i) world.Step(0.02f);
    ASSERT_FALSE(anyAwake());
    for (auto* b : balls) {
        const glm::vec3 shown = b->GetTransform().GetPosition();
        EXPECT_EQ(glm::vec2(shown.x, shown.y), BodyOf(*b).GetPosition());
    }
}

TEST_F(PushTest, ACopyOfALiveBodyGetsABodyOfItsOwn) {
    engine::GameObject& original = MakeBall({0.0f, 5.0f});
    Tick(2);
    engine::GameObject& copy = engine::Instantiate(original, glm::vec3(3.0f, 5.0f, 0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(BodyOf(copy).IsAwake() && BodyOf(copy).GetPosition() == BodyOf(original).GetPosition());
    BodyOf(copy).SetVelocity({0.0f, 20.0f});
    EXPECT_LT(BodyOf(original).GetVelocity().y, 1.0f) << "setting the copy's velocity left the original alone";
    world.Step(0.02f);
    EXPECT_GT(BodyOf(copy).GetPosition().y, BodyOf(original).GetPosition().y);
    EXPECT_NEAR(BodyOf(copy).GetPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(world.GetBodyCount(), 2);
}

}  // namespace
