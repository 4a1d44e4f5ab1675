/*
 * Follows a level's course in the running scene: how camera and backdrop are placed, how a cleared
 * board leads to the complete panel, how tutorials slide in and what a level start resets. Tests
 * launch, choose a level, often empty the board with ClearBoard and then let frames run, because
 * the win is noticed in the next frame and the panel follows after a wait. The in-game state
 * therefore changes before the overall game state, and tests look at both. Tick and RunFor advance
 * the game's time, so the spans they are given decide which phase of a sequence is seen.
 */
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
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteManager.h"
#include "Scripts/Game/LevelFail/LevelFailManager.h"
#include "Settings/Scripts/SettingsUIManager.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using test::VecNear;

class InGameManagerTest : public test::GameFixture {
protected:
    // The screen size is static state, and the camera test's last shape would otherwise carry over
    // to later tests.
    ~InGameManagerTest() override { engine::Screen::Reset(); }
    // Empties the board and the droppers, as the last cleared triple does.
    void ClearBoard() {
        // The objects are reached through Balls, so they are destroyed before the list is cleared.
        // Clearing it by hand makes the board count as empty at once.
        for (auto& ball : BallsManager::Instance().Balls) engine::Destroy(ball->GetGameObject());
        BallsManager::Instance().Balls.clear();
        // A dropper with balls left could still refill the board.
        for (auto& spawner : LevelSetup::Instance().CurLvl->BallSpawners) spawner->RemainingSpawnCt = 0;
    }
    // A launch that resumes at regular level 0, as after the tutorials.
    MainScene::Managers LaunchAtFirstRegularLevel() {
        // Has to be written before the launch, which reads it to choose the level to resume at.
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
    // A 60 degree view at distance 20.7846 is 2 * 20.7846 * tan 30° = 24 high, so an aspect of
    // 0.5625 shows a width of 13.5 and 0.75 shows 18. At 900x2100 that distance would show only
    // about 10.3, so the camera backs off to 22.228, where the width is 11.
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
    // 2 * 20 * tan 30° is a height of 23.09, and an aspect of 0.5625 turns it into a width of
    // 12.99.
    EXPECT_NEAR(InGameManager::CalcFrustumWidth(*game.inGame->MainCam, 20.0f), 12.99f, 0.01f);
}

// The glide is linear: halfway through its 1.6 s the camera is halfway out. A second
// zoom-out would aim at the same spot, so only its second celebration would show.
TEST_F(InGameManagerTest, AWonRegularLevelZoomsOutOnceOverOnePointSixSeconds) {
    auto game = LaunchAtFirstRegularLevel();
    engine::Camera& cam = *game.inGame->MainCam;
    // Read before the clear, while the camera is still at its fitted distance; the later distances
    // are multiples of this one.
    const float start = glm::length(cam.GetTransform().GetPosition());
    ClearBoard();
    Tick();
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::LevelComplete);
    // 0.3 s of waiting, then 0.8 s of the glide.
    RunFor(0.3 + 0.8);
    EXPECT_EQ(game.gameState->CurGameState, GameState::LevelComplete) << "the panel 1.1 s after the clear";
    // The whole glide covers 0.1 * start in 1.6 s, about 0.001 * start in a sixtieth of a second,
    // so the tolerance allows for roughly two such frames.
    EXPECT_NEAR(glm::length(cam.GetTransform().GetPosition()), start * 1.05f, start * 0.002f) << "halfway out";
    // Brings the glide to 1.65 s, just past its end.
    RunFor(0.85);
    EXPECT_NEAR(glm::length(cam.GetTransform().GetPosition()), start * 1.1f, 1e-3f);
    // Taken once the first celebration has begun, so that growth after the second call could only
    // come from a repeat.
    const size_t celebrated = haptics->Played().size();
    game.inGame->TryPerformCameraZoomOut();
    RunFor(1.1);
    EXPECT_NEAR(glm::length(cam.GetTransform().GetPosition()), start * 1.1f, 1e-3f);
    EXPECT_EQ(haptics->Played().size(), celebrated) << "a second zoom-out does nothing";
}

TEST_F(InGameManagerTest, AnEmptyLevelCompletesOnItsFirstFrameAndALossAfterwardsChangesNothing) {
    auto game = LaunchAtFirstRegularLevel();
    ClearBoard();
    Tick();
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::LevelComplete);
    game.inGame->GotoLevelFailed();
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::LevelComplete);
    // The ignored loss must not stop the complete sequence either: its panel still has to appear.
    RunFor(1.2);
    EXPECT_EQ(game.gameState->CurGameState, GameState::LevelComplete);
}

TEST_F(InGameManagerTest, RetryDuringTheCompleteWaitCancelsThePanel) {
    auto game = LaunchAtFirstRegularLevel();
    ClearBoard();
    Tick();
    // 0.1 s is well inside the wait for the panel. The 1.5 s after the retry then run past the
    // moment at which a panel that was not cancelled would have shown.
    RunFor(0.1);
    game.gameState->OnRetryButtonPressed();
    RunFor(1.5);
    EXPECT_EQ(game.gameState->CurGameState, GameState::InGame);
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::InGame);
}

// Camera and backdrop start one view width to the left, at the same height and depth, and
// reach their places together.
TEST_F(InGameManagerTest, ATutorialSlidesInFromTheLeftForAQuarterSecond) {
    auto game = LaunchIntoPlay();
    engine::Transform& cam = game.inGame->MainCam->GetTransform();
    engine::Transform& env = game.inGame->EnvGo->GetTransform();
    // The launch starts the first tutorial with a slide of its own, which has to finish before the
    // resting places are read.
    RunFor(0.3);
    const glm::vec3 camRest = cam.GetPosition();
    const glm::vec3 envRest = env.GetPosition();
    game.inGame->StartNewGame(0);
    // At rest the camera's x is 0, so y and z alone give its distance from the origin, the depth
    // at which the view width is taken.
    const float w = InGameManager::CalcFrustumWidth(*game.inGame->MainCam, std::hypot(camRest.y, camRest.z));
    EXPECT_TRUE(VecNear(cam.GetPosition(), {-w, camRest.y, camRest.z}, 1e-3f));
    EXPECT_TRUE(VecNear(env.GetPosition(), {-w, envRest.y, envRest.z}, 1e-3f));
    EXPECT_TRUE(game.inGame->IsCamMoving);
    // 0.2 s lies inside the quarter second, and the further 0.06 s ends just beyond it.
    RunFor(0.2);
    EXPECT_TRUE(game.inGame->IsCamMoving);
    RunFor(0.06);
    EXPECT_FALSE(game.inGame->IsCamMoving);
    // The camera's line rises a little from the origin, so fitting it again may round its
    // place differently in the last bit.
    EXPECT_TRUE(VecNear(cam.GetPosition(), camRest, 1e-5f));
    EXPECT_TRUE(VecNear(env.GetPosition(), envRest, 1e-5f));
    game.localData->SetCurLevelIdx(0);
    game.gameState->OnRetryButtonPressed();
    EXPECT_FALSE(game.inGame->IsCamMoving) << "a regular level starts in place";
}

// A level start 0.05 s into a slide-in, by the developer panel's jump or by Retry, leaves the
// camera where a finished slide would have: on the board's axis at the fitted distance.
TEST_F(InGameManagerTest, ALevelStartDuringTheSlideInLeavesTheCameraWhereAFinishedSlideWould) {
    auto game = LaunchIntoPlay();
    engine::Transform& cam = game.inGame->MainCam->GetTransform();
    RunFor(0.3);
    const glm::vec3 rest = cam.GetPosition();
    // Level 0 starts without a slide, so the interrupted one has to be brought to its end; -3
    // starts a new slide over the old one.
    for (const int nextLevel : {0, -3}) {
        // The previous pass may have left a regular level selected, and only a tutorial gives a
        // slide to interrupt.
        game.localData->SetCurLevelIdx(-3);
        game.inGame->StartNewGame(0);
        RunFor(0.05);
        game.localData->SetCurLevelIdx(nextLevel);
        game.gameState->OnRetryButtonPressed();
        // Longer than a full slide, so a leftover of the interrupted one would also have moved the
        // camera by now.
        RunFor(0.3);
        EXPECT_TRUE(VecNear(cam.GetPosition(), rest, 1e-3f)) << "next level " << nextLevel;
    }
}

// Winning a regular level shows its panel even when this run has seen no tutorial: the
// tutorial index still holds the first tutorial's 0.
TEST_F(InGameManagerTest, AWonRegularLevelShowsItsPanelAfterAJumpFromTheFirstTutorial) {
    auto game = LaunchIntoPlay();
    game.localData->SetCurLevelIdx(4);
    game.inGame->StartNewGame(0);
    ClearBoard();
    Tick();
    RunFor(1.2);
    EXPECT_EQ(game.gameState->CurGameState, GameState::LevelComplete);
    EXPECT_EQ(game.localData->CurLevelIdx, 4);
}

TEST_F(InGameManagerTest, TheCaptionsNameTheLevelOrTheTutorialAndItsLine) {
    struct Case {
        int level;
        const char* caption;
        const char* number;
        const char* details;
    };
    auto game = LaunchIntoPlay();
    const InGameManager& in = *game.inGame;
    // Tutorials are numbered index + 4, so -3 is "1 of 3"; regular levels are index + 1, so 6 is
    // shown as 7.
    for (const Case& c : {Case{-3, "Tutorial", "1 of 3", "welcome to <color=yellow><b>Tavimo</b></color>"},
                          Case{-2, "Tutorial", "2 of 3", "match same color balls"},
                          Case{-1, "Tutorial", "3 of 3", "keep an eye on ball droppers"}, Case{6, "level : 7", "", ""}}) {
        game.localData->SetCurLevelIdx(c.level);
        game.inGame->StartNewGame(0);
        EXPECT_EQ(in.RGOM->LevelText->GetText(), c.caption) << c.level;
        EXPECT_EQ(in.TutorialGo->IsActiveSelf(), c.level < 0) << c.level;
        // The tutorial texts are hidden on a regular level, so the empty strings in its row are
        // never compared.
        if (c.level >= 0) continue;
        EXPECT_EQ(in.TutorialNumberText->GetText(), c.number) << c.level;
        EXPECT_EQ(in.TutorialDetailsText->GetText(), c.details) << c.level;
    }
}

// Play time adds up frame by frame and stops with the clear; the panels are filled in by the
// complete and fail sequences.
TEST_F(InGameManagerTest, TheTimerRunsDuringPlayAndTheSequencesFillInTheirPanels) {
    auto game = LaunchAtFirstRegularLevel();
    // Reaching play may already have used some frames, so the test measures a difference and not
    // the total.
    const float before = game.inGame->TotalTimer;
    RunFor(1.0);
    EXPECT_NEAR(game.inGame->TotalTimer - before, 1.0f, 1.5f * kFrame);
    ClearBoard();
    Tick();
    // Read after the frame that notices the clear; from there on the timer must stand still to the
    // last bit.
    const float atClear = game.inGame->TotalTimer;
    RunFor(0.4);
    EXPECT_EQ(game.inGame->TotalTimer, atClear);
    EXPECT_EQ(game.inGame->LevelCompleteMgr->LevelText->GetText(), "Level 1");

    game.localData->SetCurLevelIdx(2);
    game.gameState->OnRetryButtonPressed();
    EXPECT_EQ(game.inGame->TotalTimer, 0.0f);
    game.inGame->GotoLevelFailed();
    EXPECT_EQ(game.inGame->LevelFailMgr->LevelText->GetText(), "Level 3");
}

// The confetti of a won level is put away by the next level start.
TEST_F(InGameManagerTest, ALevelStartHidesTheCelebration) {
    auto game = LaunchAtFirstRegularLevel();
    ClearBoard();
    Tick();
    // Runs past the wait and the 1.6 s glide, by which time the effects have been switched on.
    RunFor(2.5);
    const auto& efxs = LevelCompleteEfxManager::Instance().EfxGOs;
    // The loops below would pass without checking anything if the list were empty.
    ASSERT_FALSE(efxs.empty());
    for (const auto& efx : efxs) ASSERT_TRUE(efx->IsActiveSelf());
    game.gameState->OnNextLevelButtonPressed();
    for (const auto& efx : efxs) EXPECT_FALSE(efx->IsActiveSelf());
}

TEST_F(InGameManagerTest, TheSettingsPopUpIsMadeOnceAndALevelStartClosesIt) {
    auto game = LaunchIntoPlay();
    EXPECT_FALSE(game.inGame->IsAnyPopUpVisible());
    game.inGame->ShowSettingsScreen();
    // Kept as a plain pointer, so that the second showing can be compared with it by identity.
    engine::GameObject* popUp = game.inGame->SettingsPopUpUIGO.Get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetComponent<SettingsUIManager>()->RGOM.Get(), game.inGame->RGOM.Get()) << "Init ran on creation";
    EXPECT_TRUE(popUp->IsActiveSelf());
    game.inGame->HideSettingsScreen();
    // Shown again so that the retry below has an open pop-up to close.
    game.inGame->ShowSettingsScreen();
    EXPECT_EQ(game.inGame->SettingsPopUpUIGO.Get(), popUp);
    game.gameState->OnRetryButtonPressed();
    EXPECT_FALSE(popUp->IsActiveSelf());
    EXPECT_FALSE(game.inGame->IsAnyPopUpVisible());
}

TEST_F(InGameManagerTest, BeforeTheFirstLevelAPopUpCountsAsOpen) {
    // Launch runs no level, unlike LaunchIntoPlay, after which the same question is answered with
    // false although no pop-up has been made yet.
    auto game = Launch();
    EXPECT_TRUE(game.inGame->IsAnyPopUpVisible());
}

}  // namespace
}  // namespace tavimo

namespace tavimo {
namespace {

// Each listed level starts a second after the last capture and is captured once it has
// settled for a second; the whole tool takes 16 s.
TEST_F(InGameManagerTest, TheScreenshotToolLetsEachLevelSettleForASecond) {
    auto game = LaunchAtFirstRegularLevel();
    std::vector<double> starts;
    game.inGame->LevelStarted.Connect([&](std::int32_t, std::int32_t) { starts.push_back(engine::Time::timeAsDouble); });
    std::vector<double> captures;
    const double begin = engine::Time::timeAsDouble;
    game.inGame->StartCoroutine(game.inGame->TakeAllLevelsScreenshots());
    // At most 1200 frames, 20 s at 60 frames a second, so a tool that never ends fails the
    // assertion below and does not hang the test.
    for (int frame = 0; frame < 20 * 60 && game.inGame->IsTakingLvlScreenshots; ++frame) {
        Tick();
        // Requests are collected after each frame, so a capture gets the time of the frame that
        // asked for it.
        for (std::size_t n = engine::ScreenCapture::DropRequested().size(); n > 0; --n)
            captures.push_back(engine::Time::timeAsDouble);
    }
    ASSERT_FALSE(game.inGame->IsTakingLvlScreenshots);
    // Both sizes are asserted because the loop below indexes the two lists up to 7.
    ASSERT_EQ(starts.size(), 8u);
    ASSERT_EQ(captures.size(), 8u);
    // A wait can only end on a frame, so it may come out up to a frame long; the extra half
    // absorbs rounding.
    const double slack = 1.5 * kFrame;
    for (std::size_t i = 0; i < 8; ++i) {
        // The first wait counts from the tool's start and the later ones from the previous
        // capture, so the intervals join without gaps: 8 * (1 + 1) = 16 s.
        const double before = i == 0 ? begin : captures[i - 1];
        EXPECT_NEAR(starts[i] - before, 1.0, slack) << "the wait before level " << i + 1 << " of the list";
        EXPECT_NEAR(captures[i] - starts[i], 1.0, slack) << "the settle of level " << i + 1 << " of the list";
    }
    // Sixteen waits can each be off by the slack, and the errors add up.
    EXPECT_NEAR(captures.back() - begin, 16.0, 8 * 2 * slack);
}

TEST_F(InGameManagerTest, TheBackdropIsSizedForTheFittedCamera) {
    auto game = LaunchAtFirstRegularLevel();
    const float d = glm::length(game.inGame->MainCam->GetTransform().GetPosition());
    const glm::vec3 scale = game.inGame->EnvMgr->ContainerGo->GetTransform().GetLocalScale();
    // 0.017453292 turns degrees into radians. The visible height is 2 * d * tan 30°, so the factor
    // 2.4 makes the backdrop's scale 1.2 times that: 28.8 at a distance of 20.7846.
    EXPECT_NEAR(scale.x, d * 2.4f * std::tan(30.0f * 0.017453292f), 1e-3f);
}

}  // namespace
}  // namespace tavimo
