/*
 * Fires rays through the static Physics::Raycast at boxes placed in the current scene and checks
 * which box answers, at what point and at what distance. Boxes are mostly built by one helper and
 * rays judged by another, which turns a hit into the object's name and a miss into an empty
 * string. The cases cover distance, layer masks, switched-off objects, transforms, rays that start
 * inside a box and rays made by a camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

using engine::BoxCollider;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using tavimo::test::VecNear;

namespace {

constexpr int kPinLayer = 8;
// Masks hold one bit per layer: layer 8 is 1 << 8 = 256, and layer 0 is plain 1.
constexpr int kPinMask = 1 << kPinLayer;
const Ray kForward{{0, 0, -20}, {0, 0, 1}};

class RaycastTest : public tavimo::test::EngineFixture {
protected:
    // Adds to whichever scene is current, which need not be the fixture's own.
    BoxCollider& AddBox(const std::string& name, const glm::vec3& position, int layer = 0, const glm::vec3& size = glm::vec3(1.0f)) {
        auto& go = engine::Scene::Current()->CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.SetLayer(layer);
        auto& box = go.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    // An empty result means a miss, so boxes in these tests need names that are not empty.
    std::string HitName(const Ray& ray, int mask = Physics::AllLayers, float maxDistance = Physics::Infinity) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, maxDistance, mask, hit)) return "";
        return hit.collider->GetGameObject().GetName();
    }
};

}  // namespace

TEST_F(RaycastTest, TheNearestBoxIsHitWithItsPointAndDistance) {
    // The farther box is created first, so taking the first box found would give the wrong answer.
    AddBox("far", {0, 0, 5});
    AddBox("near", {0, 0, 0});
    RaycastHit hit;
    // The direction has length 3, yet the distance is expected in world units: from z = -20 to the
    // face at z = -0.5 is 19.5, not 19.5 / 3 = 6.5.
    ASSERT_TRUE(Physics::Raycast({{0, 0, -20}, {0, 0, 3}}, Physics::Infinity, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "near");
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    EXPECT_TRUE(VecNear(hit.point, {0, 0, -0.5f}, 1e-4f));

    // The near face is 19.5 away, just out of a reach of 19.
    EXPECT_EQ(HitName(kForward, Physics::AllLayers, 19.0f), "");
    EXPECT_EQ(HitName({{0, 0, -20}, {0, 0, -1}}), "");  // behind the origin
    EXPECT_EQ(HitName({{0, 0, -20}, {0, 0, 0}}), "");   // no direction
}

TEST_F(RaycastTest, OnlyLayersInTheMaskAreSeen) {
    AddBox("near", {0, 0, 0}, 0);
    AddBox("pin", {0, 0, 5}, kPinLayer);
    // The nearer box on layer 0 must not block the ray when its layer is masked out.
    EXPECT_EQ(HitName(kForward, kPinMask), "pin");
    EXPECT_EQ(HitName(kForward, kPinMask | 1), "near");
    EXPECT_EQ(HitName(kForward, 0), "");
}

TEST_F(RaycastTest, SwitchedOffOrDestroyedBoxesAreIgnored) {
    struct Case {
        const char* what;
        void (*switchOff)(BoxCollider&);
    };
    const Case cases[] = {
        {"disabled collider", [](BoxCollider& b) { b.SetEnabled(false); }},
        {"inactive object", [](BoxCollider& b) { b.GetGameObject().SetActive(false); }},
        {"inactive parent", [](BoxCollider& b) { b.GetGameObject().GetParent()->SetActive(false); }},
        {"destroyed this frame", [](BoxCollider& b) { engine::Destroy(b.GetGameObject()); }},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps the boxes switched off in earlier cases out of this
        // one. AddBox below lands in it too, because it asks for the current scene.
        engine::Scene own;  // current while it lives
        AddBox("behind", {0, 0, 5});
        auto& parent = own.CreateGameObject("parent");
        auto& front = parent.CreateChild("front").AddComponent<BoxCollider>();
        // Shows that the front box was in the way to begin with; without this, the check after
        // switching off could pass for the wrong reason.
        ASSERT_EQ(HitName(kForward), "front") << c.what;
        // No frame runs between this and the next ray, so even a destroyed object must be passed
        // over at once.
        c.switchOff(front);
        EXPECT_EQ(HitName(kForward), "behind") << c.what;
    }
}

TEST_F(RaycastTest, ARotatedAndScaledBoxIsHitWhereItReallyIs) {
    // A long thin bar along the diagonal x = y, made by rotating a bar along x by 45°.
    auto& bar = AddBox("bar", {0, 0, 0}, 0, {4, 0.2f, 1});
    bar.GetTransform().SetEulerAngles({0, 0, 45});
    EXPECT_EQ(HitName({{1, 1, -20}, {0, 0, 1}}), "bar");
    // This point is about 1.41 from the bar's axis, far beyond its half thickness of 0.1, but
    // still within the axis-aligned bounds of the turned bar, which reach about 1.48. Testing
    // those bounds alone would report a hit.
    EXPECT_EQ(HitName({{1, -1, -20}, {0, 0, 1}}), "");

    // Under a parent scaled by 2 the unit box reaches to ±1.
    auto& parent = scene->CreateGameObject("parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& child = parent.CreateChild("scaled").AddComponent<BoxCollider>();
    child.center = {0, 0, 1};
    RaycastHit hit;
    // At x = 10.9 the ray meets the box only if the parent's scale counts: scaled it ends at 11,
    // unscaled it would end at 10.5.
    ASSERT_TRUE(Physics::Raycast({{10.9f, 0, -20}, {0, 0, 1}}, Physics::Infinity, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, &child);
    EXPECT_NEAR(hit.distance, 21.0f, 1e-4f);  // centre at z = 2, half depth 1
    EXPECT_EQ(HitName({{11.1f, 0, -20}, {0, 0, 1}}), "");
}

TEST_F(RaycastTest, ARayFromInsideABoxFindsWhatLiesBeyondIt) {
    // The ray starts at the centre of this box, which must neither be hit nor hide the one ahead.
    AddBox("around", {0, 0, -20}, 0, {4, 4, 4});
    AddBox("ahead", {0, 0, 0});
    EXPECT_EQ(HitName(kForward), "ahead");
}

TEST_F(RaycastTest, ARayThroughTheScreenPointOfABoxHitsIt) {
    // The screen is static state, so it is reset before the camera converts points with it.
    engine::Screen::Reset();
    auto& camGo = scene->CreateGameObject("camera");
    camGo.GetTransform().SetPosition({0, 0, -20.78f});
    auto& cam = camGo.AddComponent<engine::Camera>();
    AddBox("pin", {3.5f, -6, 0}, kPinLayer, {0.3f, 0.3f, 0.3f});
    const glm::vec3 screen = cam.WorldToScreenPoint({3.5f, -6, 0});
    EXPECT_EQ(HitName(cam.ScreenPointToRay(screen), kPinMask), "pin");
    // The same ray moved 30 along the screen's x must miss, which shows that the hit above depends
    // on the exact screen point.
    EXPECT_EQ(HitName(cam.ScreenPointToRay(screen + glm::vec3(30, 0, 0)), kPinMask), "");
}
