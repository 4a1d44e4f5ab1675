// The scene helpers: boxes around renderers and 3D colliders, switching colliders, template
// sizes, and placing interface elements over screen, world and sprite positions.
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/Framework/UtilsScenix.h"
#include "engine/core/Instantiate.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

namespace tavimo {
namespace {

using engine::Bounds;
using engine::GameObject;
using test::VecNear;

::testing::AssertionResult BoxNear(const Bounds& actual, const glm::vec3& min, const glm::vec3& max) {
    // Compares the two corners separately, so that a failure says which of them is off.
    auto lo = VecNear(actual.Min(), min, 1e-4f);
    if (!lo) return lo << " (min)";
    auto hi = VecNear(actual.Max(), max, 1e-4f);
    if (!hi) return hi << " (max)";
    return ::testing::AssertionSuccess();
}

// Resets the screen before as well as after each test, because the expected canvas positions rest
// on its default size and the state is static.
class UtilsScenixSceneTest : public test::EngineFixture {
protected:
    UtilsScenixSceneTest() { engine::Screen::Reset(); }
    ~UtilsScenixSceneTest() override { engine::Screen::Reset(); }

    // A unit cube drawn at `at` under `parent`.
    static GameObject& Cube(GameObject& parent, const glm::vec3& at) {
        GameObject& go = parent.CreateChild("cube");
        go.GetTransform().SetLocalPosition(at);
        auto mesh = std::make_shared<engine::Mesh>();
        // Two opposite corners are enough for RecalculateBounds to give a unit box; no triangles
        // are needed, as nothing is drawn.
        mesh->vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
        mesh->RecalculateBounds();
        go.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
        go.AddComponent<engine::MeshRenderer>();
        return go;
    }
    // With the default side of 2, a collider reaches 1 unit from its centre along each of its own
    // axes.
    static engine::BoxCollider& Box(GameObject& go, float size = 2.0f) {
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = glm::vec3(size);
        return box;
    }
    GameObject& Root(const glm::vec3& at) {
        GameObject& go = scene->CreateGameObject("root");
        go.GetTransform().SetPosition(at);
        return go;
    }
};

// Renderer boxes start from the first renderer, so the origin need not be inside; inactive
// branches are left out.
TEST_F(UtilsScenixSceneTest, CalculateBoundsHoldsTheActiveRenderersOnly) {
    // Placed away from the origin, so that a box wrongly started at the object's position would
    // show up.
    GameObject& empty = Root({3, 3, 3});
    EXPECT_EQ(UtilsScenix::CalculateBounds(empty), Bounds{}) << "no renderers: the zero box";

    GameObject& root = Root({5, 5, 0});
    root.AddComponent<engine::SpriteRenderer>().size = {2, 2};
    Cube(root, {3, 0, 0});
    GameObject& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    Cube(hidden, {-40, 0, 0});
    // The sprite spans 4 to 6 in x and y. The cube's centre is at x = 5 + 3 = 8, so it reaches 8.5
    // and adds the depth of half a unit either way. The hidden cube at x = -35 would have pulled
    // the minimum to -35.5.
    EXPECT_TRUE(BoxNear(UtilsScenix::CalculateBounds(root), {4, 4, -0.5f}, {8.5f, 6, 0.5f}));
}

// Collider boxes grow from the zero box, so they always hold the origin; a turned collider
// counts with the whole box around it.
TEST_F(UtilsScenixSceneTest, CalculateBoundsWithCollidersGrowsFromTheOrigin) {
    GameObject& bare = Root({3, 3, 3});
    EXPECT_EQ(UtilsScenix::CalculateBoundsWithColliders(bare), Bounds{});

    GameObject& root = Root({5, 5, 0});
    Box(root);
    GameObject& turned = root.CreateChild("turned");
    turned.GetTransform().SetLocalPosition({0, 3, 0});
    turned.GetTransform().SetLocalEulerAngles({0, 0, 45});
    Box(turned);
    GameObject& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    hidden.GetTransform().SetLocalPosition({30, 0, 0});
    Box(hidden);
    // Half the diagonal of a 2 by 2 square, which is how far the collider turned by 45 degrees
    // reaches from its centre in x and y.
    const float r = std::sqrt(2.0f);
    // The root's collider spans 4 to 6, and the turned one is centred at (5, 8, 0), so the maximum
    // is about (6.41, 9.41, 1). The minimum of 0 in x and y comes from the origin, not from a
    // collider. The hidden collider would have stretched x to 36.
    EXPECT_TRUE(BoxNear(UtilsScenix::CalculateBoundsWithColliders(root), {0, 0, -1}, {5 + r, 8 + r, 1}));
}

TEST_F(UtilsScenixSceneTest, SetCollisionDeeplySwitchesTheActiveCollidersOnly) {
    GameObject& root = Root({0, 0, 0});
    engine::BoxCollider& own = Box(root);
    engine::BoxCollider& child = Box(root.CreateChild("child").CreateChild("grandchild"));
    GameObject& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    engine::BoxCollider& asleep = Box(hidden);
    // Off comes first because the colliders start enabled: that pass shows both the change and
    // that the hidden one is skipped. The second pass shows that the switch can be undone.
    for (const bool on : {false, true}) {
        UtilsScenix::SetCollisionDeeply(root, on);
        EXPECT_EQ(own.IsEnabled(), on);
        EXPECT_EQ(child.IsEnabled(), on);
        EXPECT_TRUE(asleep.IsEnabled()) << "an inactive branch is left alone";
    }
}

// A template's root is inactive and sits at the origin: it is measured as its copies would be.
TEST_F(UtilsScenixSceneTest, GetPrefabSizeMeasuresTemplatesFromTheOrigin) {
    engine::Template prefab("Prefab");
    EXPECT_EQ(UtilsScenix::GetPrefabSize(prefab.Root()), glm::vec3(0.0f));
    Cube(prefab.Root(), {1, 0, 0});
    Cube(prefab.Root(), {-2, 0, 0});
    GameObject& hidden = prefab.Root().CreateChild("hidden");
    hidden.SetActive(false);
    Cube(hidden, {20, 0, 0});
    // The cubes span 0.5 to 1.5 and -2.5 to -1.5 in x, so the width is 1.5 + 2.5 = 4. The inactive
    // child is skipped although the inactive root is not; counting it would stretch x to 20.5.
    EXPECT_TRUE(VecNear(UtilsScenix::GetPrefabSize(prefab.Root()), {4, 1, 1}));

    engine::Template far("Far");
    Cube(far.Root(), {3, 0, 0});
    // The cube alone spans 2.5 to 3.5, a width of 1; with the origin included the width runs from
    // 0 to 3.5.
    EXPECT_TRUE(VecNear(UtilsScenix::GetPrefabSize(far.Root()), {3.5f, 1, 1})) << "the origin is always inside";

    GameObject& sprite = Root({7, 7, 0});
    sprite.AddComponent<engine::SpriteRenderer>().size = {2, 3};
    Cube(sprite, {10, 0, 0});
    // The size is the sprite's own 2 by 3 with no depth: neither the child cube ten units away nor
    // the root's position at (7, 7) adds to it.
    EXPECT_TRUE(VecNear(UtilsScenix::GetPrefabSize(sprite), {2, 3, 0})) << "an own renderer alone decides";
}

// Adds a canvas to the scene fixture. The reference canvasGo has to be bound in the initialiser
// list, so the base fixture must already hold its scene when this constructor runs.
class UiSpaceTest : public UtilsScenixSceneTest {
protected:
    UiSpaceTest() : canvasGo(scene->CreateGameObject("Canvas")) {
        canvas = &canvasGo.AddComponent<engine::Canvas>();
        canvasGo.AddComponent<engine::RectTransform>();
    }
    // The camera keeps its default rotation, and the tests place it at z = -10, so the world
    // origin lies ten units straight ahead.
    engine::Camera& MainCamera(const glm::vec3& at) {
        engine::Camera& cam = scene->CreateGameObject("Camera").AddComponent<engine::Camera>();
        cam.isMain = true;
        cam.GetTransform().SetPosition(at);
        return cam;
    }
    GameObject& canvasGo;
    engine::Canvas* canvas = nullptr;
};

// The canvas covers the 1080 x 1920 screen with its origin at the centre; z is dropped.
TEST_F(UiSpaceTest, ScreenPointsLandInTheCanvasPlane) {
    // One canvas unit is one pixel here, so half the screen size is subtracted: (1080, 0) becomes
    // (1080 - 540, 0 - 960) = (540, -960).
    EXPECT_TRUE(VecNear(UtilsScenix::GetScreenToUISpace(*canvas, {540, 960, 7}), {0, 0, 0}));
    EXPECT_TRUE(VecNear(UtilsScenix::GetScreenToUISpace(*canvas, {1080, 0, -3}), {540, -960, 0}));
}

TEST_F(UiSpaceTest, WorldPointsGoThroughTheMainCamera) {
    // Has to run before MainCamera is called, while the scene has no main camera.
    EXPECT_EQ(UtilsScenix::GetWorldToUISpace(*canvas, {1, 2, 3}), glm::vec3(0.0f)) << "no camera, no conversion";
    MainCamera({0, 0, -10});
    // Where a ray 30 degrees above the view axis meets the plane ten units away, about 5.77. It
    // should land on the canvas's top edge at 960, which fits a vertical view of 60 degrees.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_TRUE(VecNear(UtilsScenix::GetWorldToUISpace(*canvas, {0, 0, 0}), {0, 0, 0}, 1e-2f));
    EXPECT_TRUE(VecNear(UtilsScenix::GetWorldToUISpace(*canvas, {0, top, 0}), {0, 960, 0}, 1e-2f));
}

// View 10 high and 5.625 wide; the sprite (pivot at its bottom) is covered from its position
// up, padded by a fiftieth of the view width on every side.
TEST_F(UiSpaceTest, AButtonIsAnchoredOverItsSprite) {
    engine::Button& button = canvasGo.CreateChild("Button").AddComponent<engine::Button>();
    auto& rect = button.GetGameObject().AddComponent<engine::RectTransform>();
    GameObject& spriteGo = scene->CreateGameObject("Sprite");
    spriteGo.GetTransform().SetPosition({1.125f, -2, 0});
    // This scale of 3 does not enter the expected anchors; the 1.5 passed to the call is what
    // multiplies the sprite's size.
    spriteGo.GetTransform().SetLocalScale(glm::vec3(3.0f));
    auto& sprite = spriteGo.AddComponent<engine::SpriteRenderer>();
    sprite.size = {1, 2};

    engine::Camera& cam = MainCamera({0, 0, -10});
    EXPECT_FALSE(UtilsScenix::ResizeButtonWithSprite(button, sprite, 1.5f, 0.02f)) << "a perspective view is refused";
    // The refused call must leave the anchors as they were, at the middle.
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.5f));
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    ASSERT_TRUE(UtilsScenix::ResizeButtonWithSprite(button, sprite, 1.5f, 0.02f));
    // The centre is at 0.5 + 1.125 / 5.625 = 0.7 of the width and the bottom at 0.5 - 2 / 10 = 0.3
    // of the height. The width of 1 × 1.5 gives a half width of 1.5 / 11.25, and the height of 2 ×
    // 1.5 = 3 puts the top at 0.6. The vertical padding is scaled by 1080 / 1920 = 0.5625 so that
    // it is the same distance as the horizontal one.
    EXPECT_TRUE(VecNear(rect.anchorMin, {0.7f - 1.5f / 11.25f - 0.02f, 0.3f - 0.5625f * 0.02f}));
    EXPECT_TRUE(VecNear(rect.anchorMax, {0.7f + 1.5f / 11.25f + 0.02f, 0.6f + 0.5625f * 0.02f}));
}

}  // namespace
}  // namespace tavimo
