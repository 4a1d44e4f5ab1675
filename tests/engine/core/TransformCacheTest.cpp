#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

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
    leaf.GetTransform().Watch();
    for (const Case& c : cases) {
        ReadAll();
        const std::uint32_t stamp = leaf.GetTransform().GetChangeStamp();
        const std::uint64_t watched = Transform::GetWatchedChangeCount();
        c.change();
        EXPECT_NE(Transform::GetWatchedChangeCount(), watched) << c.what << ": the watched leaf is told to have moved";
        const glm::vec3 expected = Uncached(leaf.GetTransform().GetLocalPosition());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().GetPosition(), expected, 1e-4f))) << c.what;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.GetTransform().TransformPoint({0, 0, 0}), expected, 1e-4f)))
            << c.what;
        EXPECT_NE(leaf.GetTransform().GetChangeStamp(), stamp) << c.what;
    }
}

// Physics skips looking at its transforms while the watched count stands: only a change
// that reaches a watched transform may move it, and none may reach one without moving it.
TEST_F(TransformCacheTest, TheWatchedCountMovesOnlyForWatchedTransforms) {
    GameObject& bystander = scene->CreateGameObject("bystander");
    leaf.GetTransform().Watch();
    ReadAll();
    const std::uint64_t watched = Transform::GetWatchedChangeCount();
    bystander.GetTransform().SetLocalPosition({4, 4, 0});
    bystander.GetTransform().SetLocalScale({2, 2, 2});
    root.GetTransform().SetLocalPosition(root.GetTransform().GetLocalPosition());
    EXPECT_EQ(Transform::GetWatchedChangeCount(), watched) << "neither a bystander nor a rewrite of the same pose";
    leaf.GetTransform().SetLocalScale({3, 3, 3});
    EXPECT_NE(Transform::GetWatchedChangeCount(), watched) << "a watched leaf rescaled";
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

// A move does not walk below a transform whose children were not read since the last walk:
// a read of one kind alone, after such a move, must make the next move reach the reader.
TEST_F(TransformCacheTest, AReadAfterAMoveMakesTheNextMoveReachTheReader) {
    struct Case {
        std::string what;
        std::function<glm::vec3()> read;
    };
    const Case cases[] = {
        {"the leaf's position", [&] { return leaf.GetTransform().GetPosition(); }},
        {"the leaf's matrix", [&] { return leaf.GetTransform().TransformPoint({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        root.GetTransform().SetLocalPosition({1, 0, 0});
        (void)root.GetTransform().GetLocalToWorldMatrix();
        EXPECT_TRUE(glm::all(glm::epsilonEqual(c.read(), glm::vec3(3, 0, 0), 1e-5f))) << c.what;
        root.GetTransform().SetLocalPosition({2, 5, 0});
        EXPECT_TRUE(glm::all(glm::epsilonEqual(c.read(), glm::vec3(4, 5, 0), 1e-5f))) << c.what;
    }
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

namespace {

// Physics writes a moved body back with SetWorldPose2D: the same local and world pose, to the
// bit, as SetPosition and SetRotation would leave, under any parent chain; the pose is cached
// at once, and a later change is still told by the stamp and reaches the children.
class WorldPose2DTest : public tavimo::test::EngineFixture {
protected:
    // parent chain, the object under it, its child; twice, one for each way of writing.
    struct Chain {
        GameObject* top = nullptr;
        GameObject* parent = nullptr;
        GameObject* object = nullptr;
        GameObject* child = nullptr;
    };
    Chain MakeChain(const std::function<void(Transform& top, Transform& parent)>& pose) {
        Chain c;
        c.top = &scene->CreateGameObject("top");
        c.parent = &c.top->CreateChild("parent");
        c.object = &c.parent->CreateChild("object");
        c.child = &c.object->CreateChild("child");
        pose(c.top->GetTransform(), c.parent->GetTransform());
        c.object->GetTransform().SetLocalPosition({0.3f, -0.7f, 0.25f});
        c.object->GetTransform().SetLocalEulerAngles({10, 20, 30});
        c.child->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.26f});
        (void)c.child->GetTransform().GetPosition();
        return c;
    }
};

TEST_F(WorldPose2DTest, WritesTheSamePoseAsSetPositionAndSetRotation) {
    struct Case {
        std::string what;
        std::function<void(Transform&, Transform&)> pose;
    };
    const Case chains[] = {
        {"plain parents", [](Transform&, Transform&) {}},
        {"moved parents", [](Transform& top, Transform& parent) {
             top.SetLocalPosition({0.1f, 3.3f, 0.0f});
             parent.SetLocalPosition({-1.7f, 0.0f, 0.5f});
         }},
        {"turned and scaled parents", [](Transform& top, Transform& parent) {
             top.SetLocalEulerAngles({0, 0, 33});
             parent.SetLocalScale({1.5f, 0.75f, 1.0f});
             parent.SetLocalPosition({0.2f, -0.4f, 0.0f});
         }},
        {"tilted parent", [](Transform& top, Transform&) { top.SetLocalEulerAngles({15, -25, 5}); }},
    };
    const float turn = 2.7f;
    for (const Case& chain : chains)
        for (const bool turned : {false, true}) {
            SCOPED_TRACE(chain.what + (turned ? ", turned" : ", not turned"));
            const Chain a = MakeChain(chain.pose);
            const Chain b = MakeChain(chain.pose);
            const glm::vec2 at(1.25f, -3.5f);
            Transform& ta = a.object->GetTransform();
            Transform& tb = b.object->GetTransform();
            tb.SetPosition(glm::vec3(at, tb.GetPosition().z));
            if (turned) tb.SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)));
            const std::uint32_t before = ta.GetChangeStamp();
            ta.SetWorldPose2D(at, turned ? &turn : nullptr);
            EXPECT_NE(ta.GetChangeStamp(), before);
            EXPECT_EQ(ta.GetLocalPosition(), tb.GetLocalPosition());
            EXPECT_EQ(ta.GetLocalRotation(), tb.GetLocalRotation());
            EXPECT_EQ(ta.GetPosition(), tb.GetPosition());
            EXPECT_EQ(ta.GetRotation(), tb.GetRotation());
            EXPECT_EQ(a.child->GetTransform().GetPosition(), b.child->GetTransform().GetPosition());
            EXPECT_EQ(a.child->GetTransform().GetLocalToWorldMatrix(), b.child->GetTransform().GetLocalToWorldMatrix());

            const std::uint32_t written = ta.GetChangeStamp();
            ta.SetLocalPosition(ta.GetLocalPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
            EXPECT_NE(ta.GetChangeStamp(), written) << "a move after the write is seen";
            tb.SetLocalPosition(tb.GetLocalPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
            EXPECT_EQ(a.child->GetTransform().GetPosition(), b.child->GetTransform().GetPosition()) << "and reaches the child";
        }
}

// The rotation of a written turn is worked out when first read, from the parent's rotation
// as it was at the write: a parent turned in between leaves the local rotation as the write
// made it, and the world one follows the parent, as after SetRotation.
TEST_F(WorldPose2DTest, ATurnReadAfterItsParentTurnedIsTheOneWritten) {
    const auto turned = [](Transform& top, Transform&) { top.SetLocalEulerAngles({0, 0, 33}); };
    const Chain a = MakeChain(turned);
    const Chain b = MakeChain(turned);
    const float turn = -1.3f;
    Transform& ta = a.object->GetTransform();
    Transform& tb = b.object->GetTransform();
    tb.SetPosition(glm::vec3(0.5f, 2.0f, tb.GetPosition().z));
    tb.SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)));
    ta.SetWorldPose2D({0.5f, 2.0f}, &turn);
    for (const Chain* c : {&a, &b}) c->top->GetTransform().SetLocalEulerAngles({0, 0, 71});
    EXPECT_EQ(ta.GetLocalRotation(), tb.GetLocalRotation());
    EXPECT_EQ(ta.GetRotation(), tb.GetRotation());
    EXPECT_EQ(a.child->GetTransform().GetLocalToWorldMatrix(), b.child->GetTransform().GetLocalToWorldMatrix());
}

std::array<std::uint32_t, 3> Bits(const glm::vec3& v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

// Under parents at the origin the write skips the products for the numbers they keep: the
// same bits as the products, for every kind of number, and the products again once a parent
// has moved away from the origin (or back).
TEST_F(WorldPose2DTest, UnderParentsAtTheOriginWritesTheProductsBits) {
    struct Point {
        std::string what;
        glm::vec2 at;
        float z;  // the object's local z before the write
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Point points[] = {
        {"normal", {1.25f, -3.5f}, 0.0f},
        {"z in front", {1.25f, -3.5f}, -0.25f},
        {"z of -0", {1.25f, -3.5f}, -0.0f},
        {"x of +0", {0.0f, 2.0f}, 0.0f},
        {"x of -0", {-0.0f, 2.0f}, 0.0f},
        {"y of -0", {2.0f, -0.0f}, -0.0f},
        {"subnormal", {1e-40f, 2.0f}, 0.0f},
        {"huge", {3e38f, -3e38f}, 0.0f},
        {"infinite", {inf, 2.0f}, 0.0f},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 2.0f}, 0.0f},
    };
    const std::function<void(Transform&, Transform&)> moves[] = {
        [](Transform&, Transform&) {},
        [](Transform&, Transform& parent) { parent.SetLocalPosition({0.5f, 0.25f, 0.0f}); },
        [](Transform& top, Transform&) { top.SetLocalScale({2.0f, 2.0f, 1.0f}); },
        [](Transform& top, Transform& parent) {
            parent.SetLocalPosition({0.5f, 0.25f, 0.0f});
            (void)parent.GetLocalToWorldMatrix();
            parent.SetLocalPosition({0.0f, 0.0f, 0.0f});
            top.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        },
    };
    const char* moveNames[] = {"parents stay", "parent moved", "top scaled", "parent moved and back"};
    for (const Point& point : points)
        for (int move = 0; move < 4; ++move) {
            SCOPED_TRACE(point.what + ", " + moveNames[move]);
            const Chain a = MakeChain([](Transform&, Transform&) {});
            const Chain b = MakeChain([](Transform&, Transform&) {});
            Transform& ta = a.object->GetTransform();
            Transform& tb = b.object->GetTransform();
            for (Transform* t : {&ta, &tb}) t->SetLocalPosition({0.3f, -0.7f, point.z});
            // A first write under the parents at the origin, then the move, then the write checked.
            ta.SetWorldPose2D({0.75f, 0.5f}, nullptr);
            tb.SetPosition({0.75f, 0.5f, tb.GetPosition().z});
            moves[move](a.top->GetTransform(), a.parent->GetTransform());
            moves[move](b.top->GetTransform(), b.parent->GetTransform());
            ta.SetWorldPose2D(point.at, nullptr);
            tb.SetPosition(glm::vec3(point.at, tb.GetPosition().z));
            EXPECT_EQ(Bits(ta.GetLocalPosition()), Bits(tb.GetLocalPosition()));
            EXPECT_EQ(Bits(ta.GetPosition()), Bits(tb.GetPosition()));
            EXPECT_EQ(Bits(a.child->GetTransform().GetPosition()), Bits(b.child->GetTransform().GetPosition()));
        }
}

// Writing the pose an object already has changes nothing, so a body asleep in the hierarchy
// costs its children nothing.
TEST_F(WorldPose2DTest, WritingTheSamePoseAgainChangesNothing) {
    const Chain c = MakeChain([](Transform& top, Transform&) { top.SetLocalPosition({1, 2, 0}); });
    Transform& t = c.object->GetTransform();
    const glm::vec3 p = t.GetPosition();
    t.SetWorldPose2D(glm::vec2(p), nullptr);
    const std::uint32_t stamp = t.GetChangeStamp();
    const std::uint32_t childStamp = c.child->GetTransform().GetChangeStamp();
    t.SetWorldPose2D(glm::vec2(p), nullptr);
    EXPECT_EQ(t.GetChangeStamp(), stamp);
    EXPECT_EQ(c.child->GetTransform().GetChangeStamp(), childStamp);
}

}  // namespace
