// Collider shapes as Box2D gets them: scaled with their objects, split when concave, left
// out when they have no extent, and carried by the nearest body up the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Instantiate.h"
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

}  // namespace
}  // namespace tavimo::test
