#include "Scripts/Game/LevelFiles/PinTouchArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/loop/Time.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PrismCollider.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

// A 390 × 844 CSS-pixel phone at a pixel ratio of 3.
constexpr int kPixelRatio = 3;

class PinTouchAreaTest : public test::GameFixture {
protected:
    PinTouchAreaTest() {
        engine::Screen::SetSize(390 * kPixelRatio, 844 * kPixelRatio);
        engine::Screen::SetSafeArea({0, 0, 390 * kPixelRatio, 844 * kPixelRatio});
    }
    ~PinTouchAreaTest() override { engine::Screen::Reset(); }

    // The pin a press at a screen point would reach, or none.
    static const Pin* PinAt(const glm::vec2& screen) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Camera::Main()->ScreenPointToRay({screen, 0.0f}), engine::Physics::Infinity,
                                      Constants::PinLayerMask, hit))
            return nullptr;
        return hit.collider->GetGameObject().GetComponentInParent<Pin>();
    }
    static glm::vec2 RingOnScreen(const Pin& pin) {
        const glm::vec3 end = pin.EndGo->GetTransform().GetLocalPosition();
        const glm::vec3 ring = pin.GetTransform().TransformPoint({end.x + LevelTemplateBuilder::kGripReach, 0.0f, 0.0f});
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(ring));
    }
    static glm::vec2 CssPixels(float angleDegrees, float distance) {
        const float a = angleDegrees * 0.017453292f;
        return glm::vec2(std::cos(a), std::sin(a)) * distance * static_cast<float>(kPixelRatio);
    }
};

// A fingertip lands up to a few millimetres off the ring: 20 CSS pixels away on every side
// still pulls, where the ring itself is 19 pixels across.
TEST_F(PinTouchAreaTest, ATap20PixelsFromARingReachesItsPin) {
    LaunchIntoPlay();
    Tick(30);  // the tutorial's camera has slid in
    const Level* level = LevelSetup::Instance().GetCurLvl();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->AllPins.empty());
    for (const auto& pin : level->AllPins)
        for (float angle = 0.0f; angle < 360.0f; angle += 45.0f)
            EXPECT_EQ(PinAt(RingOnScreen(*pin) + CssPixels(angle, 20.0f)), pin.Get()) << angle << " degrees";
}

// Pulled out, a pin keeps only its bar's own target: a stray tap beside where its ring was
// does not push it straight back in.
TEST_F(PinTouchAreaTest, APulledOutPinHasNoWiderArea) {
    LaunchIntoPlay();
    Tick(30);  // the tutorial's camera has slid in
    Pin& pin = *LevelSetup::Instance().GetCurLvl()->AllPins.front();
    const glm::vec2 beside = RingOnScreen(pin) + CssPixels(90.0f, 20.0f);
    pin.TogglePushAndPull();
    ASSERT_EQ(pin.CurPinState, PinState::PulledOut);
    EXPECT_EQ(PinAt(beside), nullptr);
}

PinData Horizontal(const char* name, glm::vec2 at) {
    PinData pin;
    pin.name = name;
    pin.position = at;
    pin.length = 1.5f;
    return pin;
}

bool Inside(const std::vector<glm::vec2>& outline, const PinData& pin, glm::vec2 world) {
    const float a = -pin.angle * 0.017453292f;
    const glm::vec2 d = world - pin.position;
    const glm::vec2 p{std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 e = outline[(i + 1) % outline.size()] - outline[i];
        const glm::vec2 q = p - outline[i];
        if (e.x * q.y - e.y * q.x < 0.0f) return false;
    }
    return true;
}

// Two pins whose finger bands would overlap (rings 0.8 apart, about 28 CSS pixels) split the
// space between them at the midline, so a tap goes to the nearer ring and never to both.
TEST_F(PinTouchAreaTest, ATapBetweenTwoClosePinsGoesToTheNearerRing) {
    const std::vector<PinData> pins{Horizontal("Low", {0.0f, 0.0f}), Horizontal("High", {0.0f, 0.8f}),
                                    Horizontal("Far", {5.0f, 0.0f})};
    const auto low = PinTouchArea::Outline(pins[0], pins);
    const auto high = PinTouchArea::Outline(pins[1], pins);
    const glm::vec2 ring = PinTouchArea::RingCentre(pins[0]);
    for (float up : {0.1f, 0.35f}) {
        EXPECT_TRUE(Inside(low, pins[0], ring + glm::vec2(0.0f, up))) << up;
        EXPECT_FALSE(Inside(high, pins[1], ring + glm::vec2(0.0f, up))) << up;
    }
    for (float up : {0.45f, 0.7f}) {
        EXPECT_FALSE(Inside(low, pins[0], ring + glm::vec2(0.0f, up))) << up;
        EXPECT_TRUE(Inside(high, pins[1], ring + glm::vec2(0.0f, up))) << up;
    }
    // A pin far away leaves the full band: 20 pixels below the ring still counts.
    const float twenty = 20.0f * PinTouchArea::WorldUnitsPerPhonePixel();
    EXPECT_TRUE(Inside(low, pins[0], ring - glm::vec2(0.0f, twenty)));
}

}  // namespace
}  // namespace tavimo
