#include <gtest/gtest.h>

#include <limits>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/LevelFiles/PinTouchArea.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

class PinGripTapTest : public test::GameFixture {
protected:
    // The pin a press at a point of the board would reach, or none.
    static const Pin* PinUnder(const glm::vec3& world) {
        const engine::Camera& camera = *engine::Camera::Main();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera.ScreenPointToRay(camera.WorldToScreenPoint(world)),
                                      std::numeric_limits<float>::infinity(), Constants::PinLayerMask, hit))
            return nullptr;
        return hit.collider->GetGameObject().GetComponentInParent<Pin>();
    }
};

// The hint's fingertip rests on a pin's pull end and players press its pull ring: a press
// anywhere from the bar's end to the ring's far edge reaches the pin.
TEST_F(PinGripTapTest, APressOnThePullEndOrItsRingReachesThePin) {
    LaunchIntoPlay();
    Tick(30);  // the tutorial's camera has slid in: presses go straight down onto the board
    const Level* level = LevelSetup::Instance().GetCurLvl();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->AllPins.empty());
    for (const auto& pin : level->AllPins) {
        const engine::Transform& bar = pin->ContainerGo->GetTransform();
        const float length = pin->EndGo->GetTransform().GetLocalPosition().x;
        for (float past : {0.0f, LevelTemplateBuilder::kGripReach, LevelTemplateBuilder::kGripTapReach - 0.02f})
            EXPECT_EQ(PinUnder(bar.TransformPoint({length + past, 0.0f, 0.0f})), pin.Get()) << past << " past the end";
        // The finger-sized area round the ring ends a fingertip's half-width past it.
        const float pastArea = LevelTemplateBuilder::kGripReach + PinTouchArea::Reach() + 0.1f;
        EXPECT_EQ(PinUnder(bar.TransformPoint({length + pastArea, 0.0f, 0.0f})), nullptr) << "well past the ring";
    }
}

}  // namespace
}  // namespace tavimo
