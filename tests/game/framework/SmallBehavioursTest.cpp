/*
 * Runs small components one at a time on objects built in a fresh test scene and checks what they
 * leave behind. A test adds the component, lets time pass with Tick or RunFor, and then reads the
 * object, its children or its renderers. The order matters: setup such as a safe area or a
 * material list comes before the first tick, so the component meets it when it first runs. The
 * cutout mask test needs no tick, since it calls the component directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Framework/CutoutMaskUI.h"
#include "Scripts/Framework/DestroySelfAfterDelay.h"
#include "Scripts/Framework/HideAllMeshes.h"
#include "Scripts/Framework/LookAtMainCamera.h"
#include "Scripts/Framework/ParticleSysMatRandomizer.h"
#include "Scripts/Framework/RotationResetter.h"
#include "Scripts/Framework/SafeAreaUIAdjust.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

using SmallBehavioursTest = test::EngineFixture;

TEST_F(SmallBehavioursTest, DestroySelfAfterDelayRemovesItsObjectAndChildrenAfterTwoSeconds) {
    engine::GameObject& go = scene->CreateGameObject("Efx");
    engine::Ref<engine::GameObject> child = &go.CreateChild("Spark");
    engine::Ref<engine::GameObject> self = &go;
    go.AddComponent<DestroySelfAfterDelay>();
    // The two waits bracket the delay: 1.95 seconds falls short of two, and 0.1 more makes 2.05.
    RunFor(1.95);
    EXPECT_TRUE(self);
    RunFor(0.1);
    EXPECT_FALSE(self);
    EXPECT_FALSE(child);
}

TEST_F(SmallBehavioursTest, HideAllMeshesStopsDrawingButKeepsObjectsActive) {
    // One renderer sits on the object itself and one on a child, so the test fails if the
    // component looks at just one of the two levels.
    engine::GameObject& go = scene->CreateGameObject("Track");
    auto& own = go.AddComponent<engine::MeshRenderer>();
    engine::GameObject& child = go.CreateChild("Part");
    auto& inner = child.AddComponent<engine::MeshRenderer>();
    go.AddComponent<HideAllMeshes>();
    Tick();
    EXPECT_FALSE(own.IsEnabled());
    EXPECT_FALSE(inner.IsEnabled());
    EXPECT_TRUE(child.IsActiveInHierarchy());
}

// A notch lowers the element by 50 units, once; a full-screen safe area leaves it alone.
TEST_F(SmallBehavioursTest, SafeAreaUIAdjustMovesBelowACutoutOnly) {
    struct Case {
        float safeHeight;
        float y;
    };
    // The second case leaves 80 of the 1920 pixels outside the safe area, yet the expected shift
    // is 50 units, from 100 to 50: it does not follow the notch's height.
    for (const Case c : {Case{1920.0f, 100.0f}, Case{1840.0f, 50.0f}}) {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, c.safeHeight});
        engine::GameObject& go = scene->CreateGameObject("Top");
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = {0.0f, 100.0f};
        go.AddComponent<SafeAreaUIAdjust>();
        // Three ticks show that the shift is not repeated: 50 units on each would end at -50.
        Tick(3);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, c.y) << "safe height " << c.safeHeight;
    }
    // The screen's size and safe area are static state that would otherwise carry over into later
    // tests.
    engine::Screen::Reset();
}

TEST_F(SmallBehavioursTest, ParticleSysMatRandomizerWithOneMaterialAlwaysUsesIt) {
    auto material = std::make_shared<engine::Material>("Death", engine::ShaderKind::Particle);
    engine::GameObject& go = scene->CreateGameObject("Burst");
    // The renderer is on a child while the randomizer goes on the parent, so it has to search
    // below its own object.
    auto& renderer = go.CreateChild("Particles").AddComponent<engine::ParticleSystemRenderer>();
    go.AddComponent<ParticleSysMatRandomizer>().AvatarDeathMats = {material};
    Tick();
    EXPECT_EQ(renderer.GetSharedMaterial(), material);
}

TEST_F(SmallBehavioursTest, RotationResetterKeepsItsObjectUprightUnderATurnedParent) {
    engine::GameObject& parent = scene->CreateGameObject("Spinner");
    engine::GameObject& child = parent.CreateChild("Label");
    child.AddComponent<RotationResetter>();
    // Turned by one radian after the child is in place; the child would inherit this turn if the
    // tick did not cancel it.
    parent.GetTransform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    Tick();
    EXPECT_NEAR(glm::angle(child.GetTransform().GetRotation()), 0.0f, 1e-3f);
}

TEST_F(SmallBehavioursTest, LookAtMainCameraTurnsTheCanvasToFaceAwayFromTheCamera) {
    engine::GameObject& camGo = scene->CreateGameObject("Camera");
    camGo.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = camGo.AddComponent<engine::Camera>();
    camera.isMain = true;
    engine::GameObject& go = scene->CreateGameObject("Badge");
    go.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& canvas = go.AddComponent<engine::Canvas>();
    go.AddComponent<LookAtMainCamera>();
    Tick();
    EXPECT_EQ(canvas.worldCamera.Get(), &camera);
    // Forward runs from the camera through the badge: (10, 0, 0) minus (0, 0, -10) is (10, 0, 10),
    // which normalises to 0.7071 in x and z.
    const glm::vec3 forward = go.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.7071f, 1e-3f);
}

TEST_F(SmallBehavioursTest, CutoutMaskUIDrawsWithAFreshNotEqualCopy) {
    engine::GameObject& go = scene->CreateGameObject("Overlay");
    auto& mask = go.AddComponent<CutoutMaskUI>();
    mask.material = std::make_shared<engine::Material>("Overlay", engine::ShaderKind::UI);
    const engine::MaterialPtr first = mask.GetMaterialForRendering();
    EXPECT_EQ(first->GetStencilComp(), CutoutMaskUI::NotEqual);
    EXPECT_EQ(first->GetName(), "Overlay");
    // The first copy is still held here, so a second one cannot reuse its address and pass for the
    // same material.
    EXPECT_NE(first, mask.GetMaterialForRendering());
    EXPECT_EQ(mask.material->GetStencilComp(), 8) << "the image's own material is left as it was";
}

}  // namespace
}  // namespace tavimo
