/*
 * Checks that a ray meets an extruded outline where geometry says it should: through the front
 * face, through a side, or not at all. The tests share one right triangle, fire rays at it and
 * read the optional distance that Intersect returns. The prism is asked directly, so no search
 * through the scene takes part.
 */
#include "engine/physics3d/PrismCollider.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PrismCollider;
using engine::Ray;

class PrismColliderTest : public tavimo::test::EngineFixture {
protected:
    // A triangle (0,0) (2,0) (0,2), 1 deep, on an object at `at`.
    PrismCollider& Triangle(const glm::vec3& at = glm::vec3(0.0f)) {
        auto& go = engine::Scene::Current()->CreateGameObject("prism");
        go.GetTransform().SetPosition(at);
        auto& prism = go.AddComponent<PrismCollider>();
        prism.outline = {{0, 0}, {2, 0}, {0, 2}};
        prism.depth = 1.0f;
        return prism;
    }
    // Starts at z = -10 and flies along +z, so x and y alone decide whether the outline is met.
    static Ray Down(float x, float y) { return {{x, y, -10}, {0, 0, 1}}; }
};

TEST_F(PrismColliderTest, ARayInsideTheOutlineEntersAtTheFrontFace) {
    const PrismCollider& prism = Triangle();
    ASSERT_TRUE(prism.Intersect(Down(0.5f, 0.5f)));
    // The depth of 1 is centred on the object, so the front face lies at z = -0.5, which is 9.5
    // from z = -10.
    EXPECT_NEAR(*prism.Intersect(Down(0.5f, 0.5f)), 9.5f, 1e-5f);
    // Just inside the slanted edge x + y = 2, since 1.9 + 0.05 = 1.95.
    EXPECT_TRUE(prism.Intersect(Down(1.9f, 0.05f)));
}

TEST_F(PrismColliderTest, ARayOutsideTheOutlineOrAwayFromItMisses) {
    const PrismCollider& prism = Triangle();
    struct Case { Ray ray; const char* why; };
    for (const Case& c : {Case{Down(1.1f, 1.1f), "past the slanted edge"}, Case{Down(-0.1f, 0.5f), "left of it"},
                          Case{Down(0.5f, -0.1f), "below it"}, Case{{{0.5f, 0.5f, -10}, {0, 0, -1}}, "pointing away"},
                          Case{{{0.5f, 0.5f, 0}, {0, 0, 1}}, "starting inside"}})
        EXPECT_FALSE(prism.Intersect(c.ray)) << c.why;
}

TEST_F(PrismColliderTest, ItFollowsItsObjectAndASlantedRayEntersThroughItsSide) {
    const PrismCollider& moved = Triangle({5, 0, 0});
    EXPECT_FALSE(moved.Intersect(Down(0.5f, 0.5f)));
    EXPECT_TRUE(moved.Intersect(Down(5.5f, 0.5f)));
    // From the left, level with the prism: it enters through the edge x = 5 at distance 5.
    const auto side = moved.Intersect({{0, 0.5f, 0}, {1, 0, 0}});
    ASSERT_TRUE(side);
    EXPECT_NEAR(*side, 5.0f, 1e-5f);
}

TEST_F(PrismColliderTest, AnOutlineOfFewerThanThreeCornersIsNeverHit) {
    PrismCollider& prism = Triangle();
    // Leaves (0,0) and (2,0), and the ray is aimed at the segment between them.
    prism.outline.pop_back();
    EXPECT_FALSE(prism.Intersect(Down(0.5f, 0.0f)));
}

}  // namespace
