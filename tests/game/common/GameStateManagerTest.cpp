/*
 * Drives the game through its top-level states and checks what each change brings: the launch
 * count, the visible panel, analytics events, haptics, retries and remaining moves. A typical test
 * launches into play, picks a level through the local data, then enters a state or presses a
 * button. Results are read from the managers, the saved preferences and the recorded calls. The
 * analytics record grows over a whole test, so the expected counts include the level start made by
 * the launch itself.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/Common/GameRater.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/window/Application.h"
#include "engine/platform/window/Screen.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::HapticTypes;
using engine::PlayerPrefs;

class GameStateManagerTest : public test::GameFixture {
protected:
    int GameStartedCount() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, over the whole record and not just
        // the calls since the last check.
        for (const auto& call : AnalyticsCalls()) n += call.kind == "game_started";
        return n;
    }
};

TEST_F(GameStateManagerTest, EachLaunchIsCounted) {
    Launch();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_launch_count"), 1);
    EXPECT_EQ(GameStateManager::Instance().LaunchCount, 1);
    // One launch and nine relaunches make ten, which shows that the count is kept in the
    // preferences from one run to the next.
    for (int i = 0; i < 9; ++i) Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_launch_count"), 10);

    auto& duplicate = scene->CreateGameObject("second");
    // No frame runs between adding the component and the checks, so the duplicate has to be turned
    // away as it is added.
    duplicate.AddComponent<GameStateManager>();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_launch_count"), 10) << "a second manager goes without counting";
    EXPECT_TRUE(duplicate.IsDestroyPending());
}

TEST_F(GameStateManagerTest, LoadingLastsUntilTheAnalyticsServiceIsReady) {
    auto game = Launch();
    // A single frame is too short for the analytics service to report back, so the loading state
    // can still be observed here; 0.2 s later it is over.
    Tick();
    EXPECT_EQ(game.gameState->CurGameState, GameState::Loading);
    EXPECT_TRUE(game.gameState->LoadingUI->IsActiveSelf());
    EXPECT_FALSE(game.gameState->InGameUI->IsActiveSelf());
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 300);
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::ScreenOrientation::AutoRotation);
    EXPECT_FALSE(engine::Screen::GetAutorotateToLandscapeLeft());
    EXPECT_TRUE(engine::Screen::GetAutorotateToPortraitUpsideDown());

    RunFor(0.2);
    EXPECT_EQ(game.gameState->CurGameState, GameState::InGame);
    EXPECT_TRUE(game.gameState->InGameUI->IsActiveSelf());
    EXPECT_FALSE(game.gameState->LoadingUI->IsActiveSelf());
    // Asserted and not just expected, because the next line reads the front of the record, which
    // must not be empty.
    ASSERT_EQ(GameStartedCount(), 1);
    EXPECT_EQ(AnalyticsCalls().front().level, "Tutorial_1");
    EXPECT_EQ(game.inGame->CurInGameState, InGameState::InGame);

    game.gameState->SetCurGameState(GameState::InGame);
    EXPECT_EQ(GameStartedCount(), 1) << "re-entering the current state rebuilds nothing";
}

TEST_F(GameStateManagerTest, ALateCallbackWhilePlayingChangesNothing) {
    auto game = LaunchIntoPlay();
    // Loading has already ended, so another completion must not start the level again: the one
    // start from the launch remains.
    game.gameState->OnAnalyticsInitFinished(true, true);
    Tick();
    EXPECT_EQ(GameStartedCount(), 1);
}

TEST_F(GameStateManagerTest, LevelStringsNumberFromOne) {
    auto game = Launch();
    struct Case {
        int idx;
        const char* expected;
    };
    // Regular levels print index + 1 padded to four digits: 0 gives 0001 and 119 gives 0120, while
    // 9999 grows to 10000 and is not cut. Tutorials print index + 4, so -3 gives 1 and -1 gives 3.
    for (const Case& c : {Case{-3, "Tutorial_1"}, Case{-1, "Tutorial_3"}, Case{0, "Level_0001"}, Case{119, "Level_0120"},
                          Case{9999, "Level_10000"}, Case{12344, "Level_12345"}}) {
        game.localData->SetCurLevelIdx(c.idx);
        EXPECT_EQ(game.gameState->GetLevelString(), c.expected) << c.idx;
    }
}

TEST_F(GameStateManagerTest, AWonRegularLevelReportsTimeAndWin) {
    engine::Application::SetVersion("1.2.0");
    auto game = LaunchIntoPlay();
    game.localData->SetCurLevelIdx(4);
    // 37.4 / 5 is 7.48, which rounds to 7, so the time event reports 35. Index 4 is reported as
    // level 5.
    game.inGame->TotalTimer = 37.4f;
    game.gameState->GotoLevelComplete();

    // The dots of version 1.2.0 become underscores in the event names.
    EXPECT_EQ(CustomEventNames(), (std::vector<std::string>{"1_2_0_LevelTime:5:35", "1_2_0_Wins:5:1:0"}));
    // The two custom events are recorded after the finish, which puts it third from the end.
    const auto& finished = AnalyticsCalls()[AnalyticsCalls().size() - 3];
    EXPECT_EQ(finished.kind, "game_finished");
    EXPECT_TRUE(finished.completed);
    EXPECT_EQ(finished.level, "Level_0005");
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 5);
    EXPECT_EQ(haptics->Played().back(), HapticTypes::Success);
    EXPECT_TRUE(game.gameState->LevelCompleteUI->IsActiveSelf());
    EXPECT_FALSE(game.gameState->InGameUI->IsActiveSelf());
}

// The tenth regular level is one after which the review prompt may be offered.
TEST_F(GameStateManagerTest, AWonLevelOffersTheReviewPrompt) {
    auto game = LaunchIntoPlay();
    int checks = 0;
    GameRater::Instance().ConnectivityChecked.Connect([&checks](bool) { ++checks; });
    // The counter runs on over both passes: index 8 must leave it at 0 and index 9 raise it to 1.
    for (const auto& [level, expected] : {std::pair{8, 0}, std::pair{9, 1}}) {
        game.localData->SetCurLevelIdx(level);
        game.gameState->GotoLevelComplete();
        EXPECT_EQ(checks, expected) << "level index " << level;
        // Returns to play, so that completing the next level is a real change of state.
        game.gameState->OnLCRetryButtonPressed();
    }
}

TEST_F(GameStateManagerTest, TimerRoundsToTheEvenMultiple) {
    auto game = LaunchIntoPlay();
    // Halves go to the even multiple: 12.5 / 5 is 2.5, which rounds to 2 and gives 10, while 17.5
    // / 5 is 3.5, which rounds to 4 and gives 20.
    for (auto [timer, expected] : {std::pair{12.4f, 10}, {12.5f, 10}, {17.5f, 20}, {0.0f, 0}}) {
        game.inGame->TotalTimer = timer;
        EXPECT_EQ(game.inGame->GetTotalTimerRounded(5), expected) << timer;
    }
}

TEST_F(GameStateManagerTest, TutorialsReportOnlyTheirEndButLossesAlwaysCount) {
    auto game = LaunchIntoPlay();  // a debug build: version 0.0.x
    // The launch starts at the first tutorial, whose completion is recorded with its level name
    // but without a custom event.
    game.gameState->LogLevelComplete();
    EXPECT_TRUE(CustomEventNames().empty());
    EXPECT_EQ(AnalyticsCalls().back().level, "Tutorial_1");

    // Losses carry index + 1 as well, so the tutorials at -3 and -1 appear as -2 and 0.
    for (auto [idx, expected] : {std::pair{-3, "Debug_Loses:-2:1:0"}, {-1, "Debug_Loses:0:1:0"}}) {
        game.localData->SetCurLevelIdx(idx);
        game.gameState->LogLevelFail();
        EXPECT_EQ(CustomEventNames().back(), expected);
    }
}

TEST_F(GameStateManagerTest, RetriesAddMovesUntilTheNextLevel) {
    auto game = LaunchIntoPlay();
    game.localData->SetCurLevelIdx(2);
    game.gameState->SetCurGameState(GameState::LevelFailed);
    EXPECT_EQ(haptics->Played().back(), HapticTypes::Failure);
    EXPECT_TRUE(game.gameState->LevelFailedUI->IsActiveSelf());
    // Each round retries and fails again. Three rounds and the retry after the loop make the four
    // that RetryCt must show.
    for (int i = 0; i < 3; ++i) {
        game.gameState->OnLCRetryButtonPressed();
        game.gameState->SetCurGameState(GameState::LevelFailed);
    }
    game.gameState->OnLCRetryButtonPressed();
    EXPECT_EQ(game.gameState->RetryCt, 4);
    // Each retry adds 2 moves to the base of 24: 24 + 4 * 2 = 32. Going to the next level brings
    // back the plain 24.
    EXPECT_EQ(game.localData->CurRemainingMoves, 32);
    EXPECT_EQ(game.localData->CurLevelIdx, 2);

    game.gameState->SetCurGameState(GameState::LevelFailed);
    // Moving on works from the failed state too, and the cleared count becomes 3, the new level
    // index.
    game.gameState->OnNextLevelButtonPressed();
    EXPECT_EQ(game.gameState->RetryCt, 0);
    EXPECT_EQ(game.localData->CurRemainingMoves, 24);
    EXPECT_EQ(game.localData->CurLevelIdx, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 3);
}

TEST_F(GameStateManagerTest, RetryInPlayRestartsWithoutAStateChange) {
    auto game = LaunchIntoPlay();
    std::vector<GameState> changes;
    game.gameState->GameStateChanged.Connect([&](GameState s) { changes.push_back(s); });
    // The game is already in play, so no state change is signalled, yet the level starts afresh: a
    // second start is recorded and one retry gives 24 + 2 = 26 moves.
    game.gameState->OnRetryButtonPressed();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(game.localData->CurRemainingMoves, 26);
    EXPECT_EQ(GameStartedCount(), 2);
}

}  // namespace
}  // namespace tavimo
