// Collider shapes as Box2D gets them: scaled with their objects, split when concave, left
// out when they have no extent, and carried by the nearest body up the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Instantiate.h"
#include "engine/physics2d/PhysicsWorld2DImpl.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

class ShapeTest : public Physics2DFixture {};

TEST_F(ShapeTest, ConcaveCupHoldsABall) {
    auto& cup = scene->CreateGameObject("cup");
    cup.AddComponent<engine::PolygonCollider2D>().points = {{-2.0f, 0.0f}, {2.0f, 0.0f},   {2.0f, 2.0f},
                                                            {1.6f, 2.0f},  {1.6f, 0.4f},   {-1.6f, 0.4f},
                                                            {-1.6f, 2.0f}, {-2.0f, 2.0f}};
    auto& ball = MakeBall({0.3f, 3.0f});
    RunFor(2.0);
    EXPECT_NEAR(PositionOf(ball).y, 0.65f, 0.02f) << "resting on the cup's floor, between its walls";
}

struct ScaleCase {
    const char* name;
    glm::vec3 scale;
    float restY;  // ball centre above a floor whose top is at 0
};

class ScaleTest : public Physics2DFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, CircleRadiusFollowsTheLargestScale) {
    MakeBox({0.0f, -0.25f}, {6.0f, 0.5f}, "floor");
    auto& ball = MakeBall({0.0f, 2.0f});
    ball.GetTransform().SetLocalScale(GetParam().scale);
    RunFor(1.5);
    EXPECT_NEAR(PositionOf(ball).y, GetParam().restY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(, ScaleTest,
                         ::testing::Values(ScaleCase{"One", {1, 1, 1}, 0.25f}, ScaleCase{"Double", {2, 2, 1}, 0.5f},
                                           ScaleCase{"MirroredWide", {-1.5f, 1, 1}, 0.375f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeTest, RescalingAnObjectRebuildsItsShape) {
    MakeBox({0.0f, -0.25f}, {6.0f, 0.5f}, "floor");
    auto& ball = MakeBall({0.0f, 0.3f});
    RunFor(1.5);
    ball.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RunFor(1.5);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f);
}

// Shapes that collapse to nothing must not reach Box2D, which would assert or make up a
// default box; a ball falls straight through where they are.
TEST_F(ShapeTest, ShapesWithoutExtentAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto& circle = scene->CreateGameObject("circle");
    circle.AddComponent<engine::CircleCollider2D>();
    circle.GetTransform().SetLocalScale(glm::vec3(0.0f));
    scene->CreateGameObject("box").AddComponent<engine::BoxCollider2D>().size = {0.0f, 1.0f};
    scene->CreateGameObject("line").AddComponent<engine::PolygonCollider2D>().points = {{-1, 0}, {0, 0}, {1, 0}};
    scene->CreateGameObject("nan").AddComponent<engine::PolygonCollider2D>().points = {{-1, 0}, {nan, 1}, {1, 0}};
    scene->CreateGameObject("dot").AddComponent<engine::EdgeCollider2D>().points = {{0, 0}, {0, 0}, {0.001f, 0}};
    auto& ball = MakeBall({0.0f, 2.0f});
    RunFor(1.5);
    EXPECT_LT(PositionOf(ball).y, -3.0f);
}

TEST_F(ShapeTest, CollidersBelowABodyMoveWithItAndStayWhenItGoes) {
    world.SetGravity({0.0f, 0.0f});
    auto& root = scene->CreateGameObject("pair");
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.mass = 2.0f;
    std::vector<engine::CircleCollider2D*> parts;
    for (float x : {-0.5f, 0.5f}) {
        auto& part = root.CreateChild("part");
        part.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        parts.push_back(&part.AddComponent<engine::CircleCollider2D>());
        parts.back()->radius = 0.4f;
    }
    world.Step(0.02f);
    for (auto* part : parts) EXPECT_EQ(part->GetAttachedRigidbody(), &body);
    body.AddForce({5.0f, 0.0f});
    world.Step(0.02f);
    EXPECT_NEAR(body.GetVelocity().x, 0.05f, 1e-5f) << "one body of 2 kg";

    auto& stray = root.CreateChild("stray");
    stray.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto& strayCollider = stray.AddComponent<engine::CircleCollider2D>();
    strayCollider.radius = 0.1f;
    world.Step(0.02f);
    EXPECT_EQ(strayCollider.GetAttachedRigidbody(), &body);
    stray.SetParent(nullptr);
    world.Step(0.02f);
    EXPECT_EQ(strayCollider.GetAttachedRigidbody(), nullptr) << "moved out from under the body, it stands alone";

    engine::Destroy(&body);
    Tick();
    for (auto* part : parts) EXPECT_EQ(part->GetAttachedRigidbody(), nullptr);
    world.SetGravity({0.0f, -9.81f});
    const glm::vec2 at = PositionOf(root);
    auto& ball = MakeBall({at.x, 1.0f});
    RunFor(1.5);
    // Cradled between the two parts: centres 0.65 apart, 0.5 across.
    EXPECT_NEAR(PositionOf(ball).y, at.y + 0.4153f, 0.02f) << "the parts, now static, still hold a ball";
}

TEST_F(ShapeTest, CopyOfALiveBallGetsABodyOfItsOwn) {
    auto& ball = MakeBall({0.0f, 5.0f});
    RunFor(0.2);
    const int bodies = world.GetBodyCount();
    auto& copy = engine::Instantiate(ball, {3.0f, 5.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    engine::Destroy(ball);
    RunFor(0.2);
    EXPECT_EQ(world.GetBodyCount(), bodies);
    EXPECT_EQ(BodyOf(copy).GetPosition().x, 3.0f);
    EXPECT_LT(BodyOf(copy).GetPosition().y, 5.0f);
}

// A ball pops in out of the simulation, growing every frame, and comes back at its size.
TEST_F(ShapeTest, ABodyOutOfTheSimulationComesBackAtItsSize) {
    MakeBox({0.0f, -0.25f}, {6.0f, 0.5f}, "floor");
    auto& ball = MakeBall({0.0f, 2.0f});
    BodyOf(ball).SetSimulated(false);
    for (float s = 0.25f; s <= 2.0f; s += 0.25f) {
        ball.GetTransform().SetLocalScale({s, s, 1.0f});
        world.Step(0.02f);
    }
    BodyOf(ball).SetSimulated(true);
    RunFor(1.5);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f);
}

// A pop-in ends rescaled to the ball's own size after the last step saw it larger, and the
// ball comes back in the same frame: its circle is built once, at the size it has now, not
// at the size that step saw and again at the next.
TEST_F(ShapeTest, ABodyComingBackAfterARescaleGetsItsShapeOnceAtItsSizeNow) {
    auto& ball = MakeBall({0.0f, 2.0f});
    world.Step(0.02f);
    BodyOf(ball).SetSimulated(false);
    ball.GetTransform().SetLocalScale({1.25f, 1.25f, 1.0f});
    world.Step(0.02f);
    ball.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    BodyOf(ball).SetSimulated(true);
    const b2Fixture* built = engine::PhysicsWorld2D::Impl::Find(BodyOf(ball))->body->GetFixtureList();
    ASSERT_NE(built, nullptr);
    EXPECT_FLOAT_EQ(built->GetShape()->m_radius, 0.25f);
    world.Step(0.02f);
    EXPECT_EQ(engine::PhysicsWorld2D::Impl::Find(BodyOf(ball))->body->GetFixtureList(), built) << "not built again";
}

// A body's shapes stand in the order they were last built in, newest first, whenever the
// building of one waited for its body to come back into the simulation.
TEST_F(ShapeTest, AShapeJoiningABodyOutOfTheSimulationStandsInFront) {
    auto& ball = MakeBall({0.0f, 2.0f});
    BodyOf(ball).SetSimulated(false);
    world.Step(0.02f);
    ball.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    world.Step(0.02f);
    ball.CreateChild("part").AddComponent<engine::CircleCollider2D>().radius = 0.1f;
    world.Step(0.02f);
    BodyOf(ball).SetSimulated(true);
    const b2Fixture* first = engine::PhysicsWorld2D::Impl::Find(BodyOf(ball))->body->GetFixtureList();
    ASSERT_TRUE(first && first->GetNext());
    EXPECT_FLOAT_EQ(first->GetShape()->m_radius, 0.2f) << "the part, scaled with the ball";
    EXPECT_FLOAT_EQ(first->GetNext()->GetShape()->m_radius, 0.5f) << "the ball's own, rescaled before";
}

// Box2D pairs up shapes moved since its last step at the start of the next only when it was
// told of a new shape meanwhile; one owed by a body out of the simulation tells it the same.
// A new layer moves a shape without telling.
TEST_F(ShapeTest, AShapeOwedWhileAnotherIsRefilteredStillPairsThemUpBeforeTheStep) {
    world.SetGravity({0.0f, 0.0f});
    world.SetLayerCollision(0, 1, false);
    // Two balls, so that no sweep of Box2D's (a moving body against a still one) meets them.
    MakeBall({0.0f, 0.0f}, "other");
    auto& mover = MakeBall({0.4f, 0.0f}, "mover");
    mover.SetLayer(1);
    Listen(mover);
    auto& grower = MakeBall({-5.0f, 5.0f}, "grower");
    BodyOf(grower).SetSimulated(false);
    world.Step(0.02f);
    ASSERT_TRUE(log.empty());
    mover.SetLayer(0);
    grower.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    world.Step(0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"mover:CollisionEnter:other"}) << "met in the step it was let in";
}

}  // namespace
}  // namespace tavimo::test
