#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/EngineFixture.h"

// World poses are cached; every way of changing a pose must reach the cache of every
// descendant, read or not, and move the change stamp that physics relies on.

namespace {

using engine::GameObject;
using engine::Transform;

class TransformCacheTest : public tavimo::test::EngineFixture {
protected:
    // root → middle → leaf, each one unit right of its parent, all read once (cached).
    TransformCacheTest()
        : root(scene->CreateGameObject("root")), middle(root.CreateChild("middle")), leaf(middle.CreateChild("leaf")) {
        middle.GetTransform().SetLocalPosition({1, 0, 0});
        leaf.GetTransform().SetLocalPosition({1, 0, 0});
        ReadAll();
    }

    void ReadAll() {
        for (GameObject* go : {&root, &middle, &leaf}) {
            (void)go->GetTransform().GetPosition();
            (void)go->GetTransform().GetLocalToWorldMatrix();
        }
    }

    // The leaf's world pose composed from the local poses, without any cache.
    glm::vec3 Uncached(const glm::vec3& local) const {
        glm::vec3 p = local;
        for (const GameObject* go = leaf.GetParent(); go; go = go->GetParent()) {
            const Transform& t = go->GetTransform();
            p = t.GetLocalPosition() + t.GetLocalRotation() * (t.GetLocalScale() * p);
        }
        return p;
    }

    GameObject& root;
    GameObject& middle;
    GameObject& leaf;
};

TEST_F(TransformCacheTest, EveryKindOfChangeReachesTheCachedPosesBelow) {
    GameObject& elsewhere = scene->CreateGameObject("elsewhere");
    elsewhere.GetTransform().SetLocalPosition({0, 5, 0});
    struct Case {
        std::string what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"root moved", [&] { root.GetTransform().SetLocalPosition({3, 4, 0}); }},
        {"middle turned", [&] { middle.GetTransform().SetLocalEulerAngles({0, 0, 90}); }},
        {"root scaled", [&] { root.GetTransform().SetLocalScale({2, 2, 2}); }},
        {"middle set in world space", [&] { middle.GetTransform().SetPosition({-2, 1, 0}); }},
        {"middle turned in world space", [&] { middle.GetTransform().SetRotation(Transform::Euler({0, 0, 45})); }},
        {"middle moved under another parent", [&] { middle.GetTransform().SetParent(&elsewhere.GetTransform(), false); }},
    };
    for (const Case& c : cases) {
        ReadAll();
        const std::uint32_t stamp = leaf.GetTransform().GetChangeStamp();
        c.change();
        const glm::vec3 expected = Uncached(leaf.GetTransform().GetLocalPosition());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().GetPosition(), expected, 1e-4f))) << c.what;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().TransformPoint({0, 0, 0}), expected, 1e-4f)))
            << c.what;
        EXPECT_NE(leaf.GetTransform().GetChangeStamp(), stamp) << c.what;
    }
}

TEST_F(TransformCacheTest, ReadingOrRewritingTheSamePoseIsNoChange) {
    const std::uint32_t stamp = leaf.GetTransform().GetChangeStamp();
    ReadAll();
    root.GetTransform().SetLocalPosition(root.GetTransform().GetLocalPosition());
    leaf.GetTransform().SetLocalScale(leaf.GetTransform().GetLocalScale());
    EXPECT_EQ(leaf.GetTransform().GetChangeStamp(), stamp);
}

// Two changes before anyone looks: the second must still be seen by a reader that stored
// the stamp after the first look.
TEST_F(TransformCacheTest, ChangesWhileStaleAreSeenByTheNextReader) {
    root.GetTransform().SetLocalPosition({1, 1, 0});
    const std::uint32_t seen = leaf.GetTransform().GetChangeStamp();
    root.GetTransform().SetLocalPosition({2, 2, 0});
    middle.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_NE(leaf.GetTransform().GetChangeStamp(), seen);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().GetPosition(), glm::vec3(3, 3, 0), 1e-5f)));
}

TEST_F(TransformCacheTest, TheInverseFollowsTheWorldMatrix) {
    root.GetTransform().SetLocalPosition({5, 0, 0});
    const glm::vec3 world = leaf.GetTransform().TransformPoint({0.5f, 0, 0});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().InverseTransformPoint(world), glm::vec3(0.5f, 0, 0), 1e-5f)));
    root.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const glm::vec3 turned = leaf.GetTransform().TransformPoint({0.5f, 0, 0});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().InverseTransformPoint(turned), glm::vec3(0.5f, 0, 0), 1e-5f)));
}

}  // namespace
