// A world whose bodies all sleep costs the game no Box2D step, and its motion stamp stands
// still, until the game changes something; then it moves on exactly as Box2D's own steps
// would have taken it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

// Public, so that the table of changes below can reach the pile.
class RestingWorldTest : public Physics2DFixture {
public:
    using Physics2DFixture::BodyOf;
    using Physics2DFixture::MakeBall;
    using Physics2DFixture::scene;

    // Six balls in the funnel, six more held above them by a plank (a pin), all asleep.
    void SettlePile() {
        world.SetLayerCollision(0, kPassedThrough, false);
        MakeTrack(Funnel(0.5f));
        plank = &MakeBox({0.0f, 2.4f}, {4.0f, 0.2f}, "plank");
        for (int i = 0; i < 12; ++i) {
            const float y = (i < 6 ? 1.3f : 3.0f) + 0.3f * static_cast<float>(i % 2);
            balls.push_back(&MakeBall({-0.9f + 0.35f * static_cast<float>(i % 6), y}));
        }
        for (int i = 0; i < 2000 && AnyAwake(); ++i) world.Step(kStep);
        ASSERT_FALSE(AnyAwake());
        world.Step(kStep);  // the step after the last one that moved anything
    }

    bool AnyAwake() const {
        for (auto* b : balls)
            if (BodyOf(*b).IsAwake()) return true;
        return false;
    }

    bool AnyMoving() const {
        for (auto* b : balls)
            if (BodyOf(*b).GetVelocity() != glm::vec2(0.0f)) return true;
        return false;
    }

    std::vector<glm::vec2> Poses() const {
        std::vector<glm::vec2> poses;
        for (auto* b : balls) poses.push_back(PositionOf(*b));
        return poses;
    }

    std::uint64_t Hash() const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const glm::vec2 p : Poses())
            for (const float v : {p.x, p.y}) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &v, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        return hash;
    }

    static constexpr float kStep = 0.02f;
    static constexpr int kPassedThrough = 3;  // a layer that the balls (layer 0) pass through
    engine::GameObject* plank = nullptr;
    std::vector<engine::GameObject*> balls;
};

struct Change {
    const char* name;
    std::function<void(RestingWorldTest&)> make;
    bool movesABall = true;  // a ball only woken may rest as it was
};

class EveryChangeTest : public RestingWorldTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryChangeTest, WakesARestingWorld) {
    SettlePile();
    const std::uint64_t stamp = world.GetMotionStamp();
    const std::vector<glm::vec2> before = Poses();
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    EXPECT_EQ(world.GetMotionStamp(), stamp) << "nothing moves while all sleep";
    EXPECT_EQ(Poses(), before);

    GetParam().make(*this);
    const std::vector<glm::vec2> changed = Poses();
    world.Step(kStep);
    EXPECT_GT(world.GetMotionStamp(), stamp);
    if (GetParam().movesABall) {
        EXPECT_TRUE(AnyMoving()) << "the very next step simulated";
    }
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    if (GetParam().movesABall) {
        EXPECT_NE(Poses(), changed) << "some ball moved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChangeTest,
    ::testing::Values(
        Change{"PinPulledFromUnderSleepingBalls",
               [](RestingWorldTest& t) { t.plank->GetTransform().SetPosition({20.0f, 2.4f, 0.0f}); }},
        Change{"BallGivenASpeed", [](RestingWorldTest& t) { t.BodyOf(*t.balls[0]).SetVelocity({0.0f, 3.0f}); }},
        Change{"BallPushed", [](RestingWorldTest& t) { t.BodyOf(*t.balls[0]).AddForce({0.0f, 400.0f}); }},
        Change{"BallWoken", [](RestingWorldTest& t) { t.BodyOf(*t.balls[8]).WakeUp(); }, false},
        Change{"BallMovedByTheGame",
               [](RestingWorldTest& t) { t.balls[8]->GetTransform().SetPosition({0.0f, 5.0f, 0.0f}); }},
        Change{"BallDroppedIn", [](RestingWorldTest& t) { t.balls.push_back(&t.MakeBall({0.1f, 5.0f})); }},
        Change{"BallsBodySwitchedOff", [](RestingWorldTest& t) { t.BodyOf(*t.balls[1]).SetSimulated(false); }},
        // A resting world is not looked at again until something it watches changes: every way
        // of moving a pin reaches it, whichever transform the game touched.
        Change{"PinMovedWithItsParent",
               [](RestingWorldTest& t) {
                   engine::Transform& holder = t.scene->CreateGameObject("holder").GetTransform();
                   t.plank->GetTransform().SetParent(&holder);
                   holder.SetLocalPosition({20.0f, 0.0f, 0.0f});
               }},
        Change{"PinTurned", [](RestingWorldTest& t) { t.plank->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 70.0f}); }},
        Change{"PinShrunk", [](RestingWorldTest& t) { t.plank->GetTransform().SetLocalScale({0.05f, 1.0f, 1.0f}); }},
        Change{"PinMovedToALayerTheBallsPassThrough",
               [](RestingWorldTest& t) { t.plank->SetLayer(RestingWorldTest::kPassedThrough); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A body with no shape of its own is watched too: moving its object reaches its Box2D body
// in a world where everything rests.
TEST_F(RestingWorldTest, AShapelessBodyMovedByTheGameMovesInBox2D) {
    engine::GameObject& weight = scene->CreateGameObject("weight");
    weight.AddComponent<engine::Rigidbody2D>().gravityScale = 0.0f;
    SettlePile();
    ASSERT_FALSE(BodyOf(weight).IsAwake());
    weight.GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(BodyOf(weight).GetPosition(), glm::vec2(5.0f, 5.0f));
}

// A step may wake a body without moving it (a pin turned near a floating ball wakes it and
// touches nothing): the steps after it still run, and Box2D sends the ball back to sleep.
TEST_F(RestingWorldTest, ABallWokenWithoutMovingFallsAsleepAgain) {
    engine::GameObject& ball = MakeBall({1.7f, 3.8f});
    BodyOf(ball).gravityScale = 0.0f;
    plank = &MakeBox({0.0f, 2.4f}, {4.0f, 0.2f}, "plank");
    for (int i = 0; i < 200 && BodyOf(ball).IsAwake(); ++i) world.Step(kStep);
    ASSERT_FALSE(BodyOf(ball).IsAwake());
    plank->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 70.0f});
    world.Step(kStep);
    ASSERT_TRUE(BodyOf(ball).IsAwake()) << "the turned pin woke what was around it";
    ASSERT_EQ(PositionOf(ball), glm::vec2(1.7f, 3.8f)) << "and moved nothing";
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_FALSE(BodyOf(ball).IsAwake());
}

// The same pile twice in one world (emptied in between, so that it starts afresh): once
// resting with Box2D's steps skipped, once with Box2D made to step (a filter set again to
// what it was touches every shape and changes nothing). The pin is pulled after the rest,
// and the two piles must fall bit for bit alike.
TEST_F(RestingWorldTest, SkippedStepsLeaveTheWorldAsBox2DsOwnStepsWould) {
    std::vector<std::uint64_t> hashes;
    for (const bool forceSteps : {false, true}) {
        SettlePile();
        const std::uint64_t stamp = world.GetMotionStamp();
        for (int i = 0; i < 50; ++i) {
            if (forceSteps) world.SetLayerCollision(0, 0, true);
            world.Step(kStep);
        }
        EXPECT_EQ(world.GetMotionStamp() != stamp, forceSteps);
        plank->GetTransform().SetPosition({20.0f, 2.4f, 0.0f});
        for (int i = 0; i < 300; ++i) world.Step(kStep);
        hashes.push_back(Hash());
        while (scene->GetRootCount() > 0) engine::DestroyImmediate(&scene->GetRoot(0));
        balls.clear();
        world.Step(kStep);
        ASSERT_EQ(world.GetBodyCount(), 0);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace tavimo::test
