#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Nux/NuxHand.h"
#include "Scripts/Game/Nux/NuxManager.h"
#include "Scripts/Game/Pin/Pin.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

// The real scene on a fresh install: the first tutorial, whose one pin is its hint pin.
class NuxManagerTest : public test::GameFixture {
protected:
    NuxManagerTest() {
        game = LaunchIntoPlay();
        nux = game.nux.Get();
        hand = nux->CurNuxHand.Get();
        for (int frame = 0; frame < 120 && nux->CurNuxState != NuxState::Shown; ++frame) Tick();
    }
    Pin& HintPin() const { return *LevelSetup::Instance().CurLvl->NuxPins.at(0); }

    MainScene::Managers game;
    NuxManager* nux = nullptr;
    NuxHand* hand = nullptr;
};

// Once shown, the hand runs its cycle: by 0.7 s it has pressed and dragged most of the way.
TEST_F(NuxManagerTest, TheShownHandKeepsItsCycleGoing) {
    ASSERT_EQ(nux->CurNuxState, NuxState::Shown);
    const float drag = glm::length(glm::vec2(hand->FinalMovePos));
    ASSERT_GT(drag, 50.0f);
    RunFor(0.7);
    EXPECT_EQ(nux->CurNuxState, NuxState::Shown);
    EXPECT_GT(glm::length(hand->MoveContainerGo->anchoredPosition), 0.8f * drag) << "the hand is stuck at the grip";
    EXPECT_LT(hand->MoveContainerGo->GetTransform().GetLocalScale().x, 0.95f);
}

struct PullCase {
    float pinDegrees;  // the pin's turn about the view axis
    float handDegrees;
};

// The hand drags along the pin's own +x, whichever way the pin is turned, and is turned by
// the pull's angle to the horizontal, folded into a quarter turn.
TEST_F(NuxManagerTest, TheHandDragsAlongThePinsPullAndTurnsToItsAxis) {
    ASSERT_EQ(nux->CurNuxState, NuxState::Shown);
    const PullCase cases[] = {{0, 0}, {30, 30}, {90, 90}, {150, 30}, {180, 0}, {-90, 90}, {-45, 45}};
    for (const PullCase& c : cases) {
        HintPin().GetTransform().SetRotation(glm::angleAxis(glm::radians(c.pinDegrees), glm::vec3(0.0f, 0.0f, 1.0f)));
        nux->SetCurNuxState(NuxState::Hidden);
        nux->TryShowNUX();
        ASSERT_EQ(nux->CurNuxState, NuxState::Shown) << c.pinDegrees;
        const glm::vec2 drag(hand->FinalMovePos);
        ASSERT_GT(glm::length(drag), 1.0f) << c.pinDegrees;
        const glm::vec2 pull(std::cos(glm::radians(c.pinDegrees)), std::sin(glm::radians(c.pinDegrees)));
        EXPECT_NEAR(glm::dot(glm::normalize(drag), pull), 1.0f, 1e-4f) << "pin at " << c.pinDegrees;
        const glm::quat turned = hand->RotContainerGo->GetTransform().GetRotation();
        const glm::quat expected = glm::angleAxis(glm::radians(c.handDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.0f, 1e-4f) << "pin at " << c.pinDegrees;
    }
}

}  // namespace
}  // namespace tavimo
