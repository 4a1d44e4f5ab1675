#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/Platform/EnvironmentManager.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

class InGameManagerTest : public test::GameFixture {
protected:
    ~InGameManagerTest() override { engine::Screen::Reset(); }
    // Empties the board and the droppers, as the last cleared triple does.
    void ClearBoard() {
        for (auto& ball : BallsManager::Instance().Balls) engine::Destroy(ball->GetGameObject());
        BallsManager::Instance().Balls.clear();
        for (auto& spawner : LevelSetup::Instance().CurLvl->BallSpawners) spawner->RemainingSpawnCt = 0;
    }
    // A launch that resumes at regular level 0, as after the tutorials.
    MainScene::Managers LaunchAtFirstRegularLevel() {
        engine::PlayerPrefs::SetInt("pp_levels_cleared", 0);
        return LaunchIntoPlay();
    }
};

TEST_F(InGameManagerTest, TheCameraIsFittedToTheBoardForEveryScreenShape) {
    struct Case {
        int width;
        int height;
        float visibleWidth;
        float distance;
    };
    for (const Case& c : {Case{1080, 1920, 13.5f, 20.7846f}, Case{900, 2100, 11.0f, 22.2280f}, Case{1200, 1600, 18.0f, 20.7846f}}) {
        engine::Screen::SetSize(c.width, c.height);
        auto game = Launch();
        engine::Camera& cam = *game.inGame->MainCam;
        game.inGame->AdjustCameraForGame(true);
        const float d = glm::length(cam.GetTransform().GetPosition());
        EXPECT_NEAR(d, c.distance, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(InGameManager::CalcFrustumWidth(cam, d), c.visibleWidth, 0.01f) << c.width << "x" << c.height;
        Relaunch();
    }
}

TEST_F(InGameManagerTest, TheVisibleWidthAtADepthFollowsTheAspect) {
    auto game = Launch();
    EXPECT_NEAR(InGameManager::CalcFrustumWidth(*game.inGame->MainCam, 20.0f), 12.99f, 0.01f);
}

TEST_F(InGameManagerTest, AWonRegularLevelZoomsOutOnceOverOnePointSixSeconds) {
    auto game = LaunchAtFirstRegularLevel();
    engine::Camera& cam = *game.inGame->MainCam;
    const float start = glm::length(cam.GetTransform().GetPosition());
    ClearBoard();
    Tick();
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::LevelComplete);
    RunFor(0.3 + 0.8);
    EXPECT_EQ(game.gameState->CurGameState, GameState::LevelComplete) << "the panel 1.1 s after the clear";
    RunFor(0.85);
    EXPECT_NEAR(glm::length(cam.GetTransform().GetPosition()), start * 1.1f, 1e-3f);
    game.inGame->TryPerformCameraZoomOut();
    RunFor(0.5);
    EXPECT_NEAR(glm::length(cam.GetTransform().GetPosition()), start * 1.1f, 1e-3f) << "a second zoom-out does nothing";
}

TEST_F(InGameManagerTest, AnEmptyLevelCompletesOnItsFirstFrameAndALossAfterwardsChangesNothing) {
    auto game = LaunchAtFirstRegularLevel();
    ClearBoard();
    Tick();
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::LevelComplete);
    game.inGame->GotoLevelFailed();
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::LevelComplete);
    RunFor(1.2);
    EXPECT_EQ(game.gameState->CurGameState, GameState::LevelComplete);
}

TEST_F(InGameManagerTest, RetryDuringTheCompleteWaitCancelsThePanel) {
    auto game = LaunchAtFirstRegularLevel();
    ClearBoard();
    Tick();
    RunFor(0.1);
    game.gameState->OnRetryButtonPressed();
    RunFor(1.5);
    EXPECT_EQ(game.gameState->CurGameState, GameState::InGame);
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::InGame);
}

TEST_F(InGameManagerTest, ATutorialSlidesInForAQuarterSecond) {
    auto game = Launch();
    RunFor(0.12);  // the first level, a tutorial, has started
    EXPECT_TRUE(game.inGame->IsCamMoving);
    RunFor(0.26);
    EXPECT_FALSE(game.inGame->IsCamMoving);
    EXPECT_FLOAT_EQ(game.inGame->MainCam->GetTransform().GetPosition().x, 0.0f);
    game.localData->SetCurLevelIdx(0);
    game.gameState->OnRetryButtonPressed();
    EXPECT_FALSE(game.inGame->IsCamMoving) << "a regular level starts in place";
}

TEST_F(InGameManagerTest, TheSettingsPopUpIsMadeOnceAndALevelStartClosesIt) {
    auto game = LaunchIntoPlay();
    EXPECT_FALSE(game.inGame->IsAnyPopUpVisible());
    game.inGame->ShowSettingsScreen();
    engine::GameObject* popUp = game.inGame->SettingsPopUpUIGO.Get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->IsActiveSelf());
    game.inGame->HideSettingsScreen();
    game.inGame->ShowSettingsScreen();
    EXPECT_EQ(game.inGame->SettingsPopUpUIGO.Get(), popUp);
    game.gameState->OnRetryButtonPressed();
    EXPECT_FALSE(popUp->IsActiveSelf());
    EXPECT_FALSE(game.inGame->IsAnyPopUpVisible());
}

TEST_F(InGameManagerTest, BeforeTheFirstLevelAPopUpCountsAsOpen) {
    auto game = Launch();
    EXPECT_TRUE(game.inGame->IsAnyPopUpVisible());
}

}  // namespace
}  // namespace tavimo

namespace tavimo {
namespace {

TEST_F(InGameManagerTest, TheBackdropIsSizedForTheFittedCamera) {
    auto game = LaunchAtFirstRegularLevel();
    const float d = glm::length(game.inGame->MainCam->GetTransform().GetPosition());
    const glm::vec3 scale = game.inGame->EnvMgr->ContainerGo->GetTransform().GetLocalScale();
    EXPECT_NEAR(scale.x, d * 2.4f * std::tan(30.0f * 0.017453292f), 1e-3f);
}

}  // namespace
}  // namespace tavimo
