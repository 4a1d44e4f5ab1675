// What the game does to bodies: freezing them, pushing them, moving them by hand, and
// moving the static shapes they rest on.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

class BodyTest : public Physics2DFixture {};

TEST_F(BodyTest, UnsimulatedBodyStaysPutThenFallsAgain) {
    auto& ball = MakeBall({0.0f, 5.0f});
    RunFor(0.2);
    // The ball is already falling here, so the freeze has to stop a moving body.
    BodyOf(ball).SetSimulated(false);
    const glm::vec2 frozen = PositionOf(ball);
    RunFor(0.5);
    // Compared exactly: even a tiny drift while unsimulated would count as a failure.
    EXPECT_EQ(PositionOf(ball), frozen);
    EXPECT_FALSE(BodyOf(ball).IsAwake());

    BodyOf(ball).SetSimulated(true);
    RunFor(0.2);
    EXPECT_LT(PositionOf(ball).y, frozen.y - 0.2f);
}

TEST_F(BodyTest, SettingsMadeBeforeTheBodyExistsApply) {
    world.SetGravity({0.0f, 0.0f});
    auto& held = MakeBall({0.0f, 0.0f}, "held");
    auto& pushed = MakeBall({0.0f, 2.0f}, "pushed");
    // Both are switched off before the world has taken a step, so the calls below have to be
    // remembered until the objects join.
    held.SetActive(false);
    pushed.SetActive(false);
    BodyOf(held).SetSimulated(false);
    BodyOf(held).SetVelocity({3.0f, 0.0f});
    BodyOf(pushed).SetVelocity({3.0f, 0.0f});
    BodyOf(pushed).AddForce({50.0f, 0.0f});
    held.SetActive(true);
    pushed.SetActive(true);

    world.Step(0.02f);
    EXPECT_EQ(PositionOf(held), glm::vec2(0.0f, 0.0f)) << "it joined unsimulated";
    EXPECT_NEAR(BodyOf(pushed).GetVelocity().x, 4.0f, 1e-4f) << "3 units/s plus 50 N on 1 kg for 0.02 s";
    BodyOf(held).SetSimulated(true);
    world.Step(0.02f);
    // The velocity set earlier survived the unsimulated step: 3 units/s for 0.02 s is 0.06.
    EXPECT_NEAR(PositionOf(held).x, 0.06f, 1e-4f);
}

// The circle covers about 0.196 square units and the box 0.25, so a mass worked out from area
// would miss the expected speeds.
struct ForceCase {
    const char* name;
    float mass;
    bool box;  // a 0.5 × 0.5 box instead of the ball's circle
};

class ForceTest : public Physics2DFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, AddForceActsOverTheNextStepOnly) {
    const ForceCase& c = GetParam();
    world.SetGravity({0.0f, 0.0f});
    auto& go = scene->CreateGameObject("body");
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.mass = c.mass;
    if (c.box)
        go.AddComponent<engine::BoxCollider2D>().size = {0.5f, 0.5f};
    else
        go.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
    // A step without forces comes first, so the pushes below meet a body the world has already
    // stepped.
    world.Step(0.02f);

    body.AddForce({6.0f, 0.0f});
    body.AddForce({4.0f, 0.0f});
    world.Step(0.02f);
    // Both pushes add up to 10 N. On 2 kg for 0.02 s that gives 0.1 units/s, on 1 kg 0.2.
    const float expected = 10.0f / c.mass * 0.02f;
    EXPECT_NEAR(body.GetVelocity().x, expected, 1e-5f) << "the mass is the body's, whatever its shape's area";
    world.Step(0.02f);
    EXPECT_NEAR(body.GetVelocity().x, expected, 1e-5f) << "the force is gone after its step";
}

// The empty prefix leaves the case name alone behind the test's name. Names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, ForceTest,
                         ::testing::Values(ForceCase{"Circle1kg", 1.0f, false}, ForceCase{"Circle2kg", 2.0f, false},
                                           ForceCase{"Box2kg", 2.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pushes `target` whenever a ball leaves its area.
class PushOnExit : public engine::Behaviour {
public:
    // Not owned. It must be set before an exit can arrive, as the handler uses it without a null
    // check.
    engine::Rigidbody2D* target = nullptr;
    void OnTriggerExit2D(engine::Collider2D&) override { target->AddForce({50.0f, 0.0f}); }
};

// A rescaled area rebuilds its shape as the step begins, after the bodies were pushed: its
// exit events come from inside that push, and a force they add acts over the step after.
TEST_F(BodyTest, AForceAddedWhileTheWorldPushesActsOverTheNextStep) {
    world.SetGravity({0.0f, 0.0f});
    auto& area = MakeBox({0.0f, 0.0f}, {2.0f, 2.0f}, "area", true);
    MakeBall({0.0f, 0.0f}, "inside");
    auto& pushed = MakeBall({5.0f, 0.0f}, "pushed");
    area.AddComponent<PushOnExit>().target = &BodyOf(pushed);
    world.Step(0.02f);

    // The area grows from 2 × 2 to 3 × 3 around a ball that stays inside, so the exit comes from
    // rebuilding the shape and not from the ball leaving.
    area.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    world.Step(0.02f);
    ASSERT_EQ(BodyOf(pushed).GetVelocity().x, 0.0f) << "pushed before the force came";
    world.Step(0.02f);
    EXPECT_NEAR(BodyOf(pushed).GetVelocity().x, 1.0f, 1e-5f) << "50 N on 1 kg for 0.02 s";
}

TEST_F(BodyTest, BallMovedByTheGameJumpsThereAndWakes) {
    // The floor's top is at y = 0, so a ball of radius 0.25 settles with its centre at 0.25.
    MakeBox({0.0f, -0.25f}, {20.0f, 0.5f}, "floor");
    auto& ball = MakeBall({0.0f, 0.3f});
    RunFor(1.5);
    // Without a sleeping ball the rest of the test would not show that the move wakes it.
    ASSERT_FALSE(BodyOf(ball).IsAwake());

    ball.GetTransform().SetPosition({5.0f, 4.0f, 1.5f});
    world.Step(0.02f);
    EXPECT_EQ(BodyOf(ball).GetPosition().x, 5.0f);
    EXPECT_LT(BodyOf(ball).GetPosition().y, 4.0f) << "awake and falling";
    EXPECT_EQ(ball.GetTransform().GetPosition().z, 1.5f) << "z is the game's";
}

// A pin: a bar on a container the game slides, with no body of its own.
TEST_F(BodyTest, SlidingBarHoldsBallsThenLetsThemFall) {
    auto& container = scene->CreateGameObject("pin");
    auto& bar = container.CreateChild("bar");
    bar.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    bar.AddComponent<engine::BoxCollider2D>().size = {3.0f, 0.2f};
    auto& ball = MakeBall({0.5f, 0.5f});
    RunFor(1.5);
    ASSERT_FALSE(BodyOf(ball).IsAwake());
    // The bar's top is at 0.1, and the ball's radius adds 0.25.
    ASSERT_NEAR(PositionOf(ball).y, 0.35f, 0.02f);

    // The bar reaches from -1.5 to 1.5. After 0.1 s the easing has covered about 78 % of the way,
    // so the left end is near 0.21, still left of the ball's centre at 0.5. It stops at 0.7, past
    // the centre, and the ball loses its support.
    engine::Tweens::LocalMove(container.GetTransform(), {2.2f, 0.0f, 0.0f}, 0.15f).Ease(engine::Ease::InOutQuad);
    RunFor(0.1);
    EXPECT_NEAR(PositionOf(ball).y, 0.35f, 0.02f) << "still on the bar while it slides under the ball";
    RunFor(1.0);
    EXPECT_LT(PositionOf(ball).y, -2.0f) << "the bar's end passed the sleeping ball, which woke and fell";
}

TEST_F(BodyTest, MovingBoxLiftsBallAndReleasesIt) {
    auto& lift = MakeBox({0.0f, 0.0f}, {2.0f, 0.5f}, "lift");
    auto& ball = MakeBall({0.0f, 0.6f});
    RunFor(1.0);
    // 120 frames of 0.01 carry the lift up 1.2 units. The ball's centre starts 0.5 above the
    // lift's, half the box plus the radius.
    for (int frame = 0; frame < 120; ++frame) {
        lift.GetTransform().SetPosition(lift.GetTransform().GetPosition() + glm::vec3(0.0f, 0.01f, 0.0f));
        Tick();
    }
    EXPECT_NEAR(PositionOf(ball).y, 1.2f + 0.5f, 0.03f) << "riding the lift 1.2 units up";

    lift.GetTransform().SetPosition({10.0f, 1.2f, 0.0f});
    RunFor(1.0);
    EXPECT_LT(PositionOf(ball).y, -2.0f);
}

TEST_F(BodyTest, LayerMatrixDecidesWhatCollides) {
    for (bool collide : {true, false}) {
        SCOPED_TRACE(collide ? "colliding layers" : "separated layers");
        engine::PhysicsWorld2D own(*scene);
        // The hook refers to this pass's own world, so frames may run only inside the pass that
        // set it.
        loop->onPhysicsStep = [&](float dt) { own.Step(dt); };
        own.SetLayerCollision(1, 2, collide);
        // Asked with the layers swapped: a pair has one setting, whichever way round it is named.
        EXPECT_EQ(own.GetLayerCollision(2, 1), collide);
        auto& floor = MakeBox({0.0f, 0.0f}, {4.0f, 0.5f}, "floor");
        floor.SetLayer(2);
        auto& ball = MakeBall({0.0f, 1.0f});
        ball.SetLayer(1);
        RunFor(1.0);
        // A held ball rests near y = 0.5, while an unheld one has dropped below zero after a
        // second.
        EXPECT_EQ(PositionOf(ball).y > 0.0f, collide);
        // Both objects live in the shared scene, so they have to go before the next pass builds
        // its own pair.
        engine::DestroyImmediate(&floor);
        engine::DestroyImmediate(&ball);
    }
    EXPECT_THROW(world.SetLayerCollision(0, 16, false), std::out_of_range);
}

TEST_F(BodyTest, ChangingAnObjectsLayerRefiltersIt) {
    world.SetLayerCollision(0, 3, false);
    MakeBox({0.0f, 0.0f}, {4.0f, 0.5f}, "floor");
    auto& ball = MakeBall({0.0f, 0.6f});
    RunFor(1.0);
    ASSERT_GT(PositionOf(ball).y, 0.0f);
    // The ball is resting on the floor by now, so the change has to undo a contact that already
    // exists.
    ball.SetLayer(3);
    RunFor(1.0);
    EXPECT_LT(PositionOf(ball).y, -1.0f);
}

TEST_F(BodyTest, WorldTornDownBeforeItsObjectsLetsThemGo) {
    // The lambda's scope ends the second world while the scene keeps the ball, so the returned
    // reference stays valid.
    auto& ball = [&]() -> engine::GameObject& {
        engine::PhysicsWorld2D other(*scene);
        auto& b = MakeBall({0.0f, 3.0f});
        other.Step(0.02f);
        EXPECT_EQ(other.GetBodyCount(), 1);
        return b;
    }();
    EXPECT_EQ(engine::PhysicsWorld2D::Current(), &world);
    EXPECT_EQ(BodyOf(ball).GetVelocity(), glm::vec2(0.0f)) << "no body behind it any more";
    ball.SetActive(false);
    ball.SetActive(true);
    RunFor(0.2);
    EXPECT_EQ(world.GetBodyCount(), 1) << "enabled again, it joins the world that is left";
    engine::Destroy(ball);
    // Destroy takes effect at the end of a frame, so the count is read after one.
    Tick();
    EXPECT_EQ(world.GetBodyCount(), 0);
}

}  // namespace
}  // namespace tavimo::test
