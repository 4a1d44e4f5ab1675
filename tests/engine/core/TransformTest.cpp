/*
 * Checks the conversions between local and world poses, reparenting, and Euler angles. Objects are
 * built in the fixture's scene, and expected values are worked out by hand and compared with a
 * tolerance of 1e-4, as rotations bring rounding errors. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/EngineFixture.h"

using engine::Transform;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

class TransformTest : public tavimo::test::EngineFixture {};

}  // namespace

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    auto& parent = scene->CreateGameObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = parent.CreateChild("child");
    child.GetTransform().SetLocalPosition({1, 0, 0});

    // Scale, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to (0, 2,
    // 0), and moves by 10 to (10, 2, 0).
    ExpectNear(child.GetTransform().GetPosition(), {10, 2, 0});
    ExpectNear(child.GetTransform().GetLossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().Right(), {0, 1, 0});

    child.GetTransform().SetPosition({10, -4, 0});
    // The same steps undone in reverse: less the parent's position (0, -4, 0), turned back (-4, 0,
    // 0), halved (-2, 0, 0).
    ExpectNear(child.GetTransform().GetLocalPosition(), {-2, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({10, -4, 0}), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto& a = scene->CreateGameObject("a");
    a.GetTransform().SetPosition({5, 5, 0});
    auto& b = scene->CreateGameObject("b");
    b.GetTransform().SetPosition({1, 2, 3});
    b.GetTransform().SetEulerAngles({0, 0, 30});

    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().GetPosition(), {1, 2, 3});
    // The local position makes up for the new parent at (5, 5, 0): 1 - 5 = -4 and 2 - 5 = -3.
    ExpectNear(b.GetTransform().GetLocalPosition(), {-4, -3, 3});
    ExpectNear(b.GetTransform().GetEulerAngles(), {0, 0, 30});

    // With false the local pose is kept instead, so those local numbers now become the world
    // position.
    b.GetTransform().SetParent(nullptr, false);
    ExpectNear(b.GetTransform().GetPosition(), {-4, -3, 3});
    EXPECT_EQ(scene->GetRoot(1).GetName(), "b");
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {-90, 0, 0}, {30, 45, 60}, {0, 180, 0}, {10, 350, 270}};
    for (const glm::vec3& degrees : cases) {
        const glm::quat q = Transform::Euler(degrees);
        const glm::quat back = Transform::Euler(Transform::ToEuler(q));
        // Compares rotations, not angles, since different angles can describe one rotation. q and
        // -q are the same rotation too, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << degrees.x << " " << degrees.y << " " << degrees.z;
    }
    // Rotations apply z first, then x, then y.
    const glm::quat q = Transform::Euler({90, 90, 0});
    // x turns +z to -y, and y then leaves it alone. With y first, the result would be +x.
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, -1});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    auto& a = scene->CreateGameObject("a");
    auto& b = a.CreateChild("b");
    EXPECT_THROW(a.GetTransform().SetParent(&b.GetTransform()), std::logic_error);
    EXPECT_EQ(b.GetParent(), &a);
}
