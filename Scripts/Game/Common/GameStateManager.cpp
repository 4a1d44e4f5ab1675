/*
 * Moves the game between its loading, play and end-of-level states. Launch enters the loading
 * state, and the analytics callback only raises a flag that the next update turns into the first
 * level start. State changes go through one function, which runs the entry actions, switches the
 * interface roots, then stores and announces the new state. The button handlers set the retry
 * count and level index beforehand, because the entry action for play reads them while building
 * the level.
 */
#include "Scripts/Game/Common/GameStateManager.h"

#include <cstdio>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameRater.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/analytics/Analytics.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "engine/platform/window/Application.h"
#include "engine/platform/window/Screen.h"
#include "engine/tween/Tweens.h"

namespace tavimo {

using engine::PlayerPrefs;

void GameStateManager::Awake() {
    // An instance that fails to register stops here, so it does not add to the stored launch
    // count.
    if (!RegisterSingleton()) return;
    CountLaunch();
}

void GameStateManager::CountLaunch() {
    const std::string& key = Constants::PPLaunchCount;
    // With nothing stored the field's own value is the base: 0 becomes 1 on the first launch, and
    // a stored 4 becomes 5.
    const std::int32_t n = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : LaunchCount;
    LaunchCount = n + 1;
    PlayerPrefs::SetInt(key, LaunchCount);
}

void GameStateManager::Start() {
    SetCurGameState(GameState::Loading);
    engine::Ref<GameStateManager> self(this);
    // The callback may come at any later time, so it tests the reference before touching the
    // manager.
    engine::Analytics::SubscribeInitFinished([self](bool a, bool b) {
        if (self) self->OnAnalyticsInitFinished(a, b);
    });
    ApplyStartUpSettings();
}

void GameStateManager::ApplyStartUpSettings() {
    using engine::Screen;
    engine::Application::SetTargetFrameRate(300);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Screen::SetAutorotateToPortrait(true);
    Screen::SetAutorotateToPortraitUpsideDown(true);
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::SetAutorotateToLandscapeRight(false);
    Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    engine::Tweens::Init({.recycleByDefault = true, .safeMode = true, .logErrorsOnly = true});
}

// The level starts in the first update after the analytics service is ready; a callback
// that came during the subscription is seen in the update of the same frame.
void GameStateManager::Update() {
    if (!IsSDKInit) return;
    // Cleared so that one signal starts one level; left set, it would pull the player off an end
    // panel into a new level on the next frame.
    IsSDKInit = false;
    SetCurGameState(GameState::InGame);
}

void GameStateManager::SetCurGameState(GameState newState) {
    // Asking for the current state does nothing, not even the entry actions, so a restart during
    // play has to call StartNewGame itself.
    if (newState == CurGameState) return;
    RunEntryActions(newState);
    ShowInterfaceOf(newState);
    // Stored before the signal goes out, so observers that read CurGameState already see the new
    // value.
    CurGameState = newState;
    GameStateChanged.Emit(newState);
}

// Entry actions run while the old state is still current: the new level is built first.
void GameStateManager::RunEntryActions(GameState newState) {
    switch (newState) {
        case GameState::InGame: InGameManager::Instance().StartNewGame(RetryCt); break;
        case GameState::LevelFailed:
            LogLevelFail();
            HapticFeedbackManager::PlayHaptic_Failure();
            break;
        case GameState::LevelComplete:
            LogLevelComplete();
            // Stores the following level as progress but leaves CurLevelIdx on the won one, so a
            // retry from the panel replays it.
            LocalDataManager::Instance().OnLevelComplete();
            HapticFeedbackManager::PlayHaptic_Success();
            break;
        case GameState::Loading:
        case GameState::Unknown: break;
    }
}

void GameStateManager::ShowInterfaceOf(GameState state) {
    // Pointers to the references, so a root that is not set can be skipped; Unknown matches no row
    // and hides all four.
    const std::pair<engine::Ref<engine::GameObject>*, GameState> roots[] = {
        {&LoadingUI, GameState::Loading},
        {&InGameUI, GameState::InGame},
        {&LevelCompleteUI, GameState::LevelComplete},
        {&LevelFailedUI, GameState::LevelFailed},
    };
    for (const auto& [root, shownIn] : roots)
        if (*root) (*root)->SetActive(state == shownIn);
}

void GameStateManager::GotoLevelComplete() {
    SetCurGameState(GameState::LevelComplete);
    GameRater::Instance().TryRateTheGame();
}

void GameStateManager::OnNextLevelButtonPressed() {
    // Both the count and the index must change before the state does, since entering play starts
    // the level at once.
    RetryCt = 0;
    LocalDataManager::Instance().GotoNextLevel();
    SetCurGameState(GameState::InGame);
}

// Restarts in place: meant for the in-play button, so the state does not change.
void GameStateManager::OnRetryButtonPressed() {
    RetryCt += 1;
    InGameManager::Instance().StartNewGame(RetryCt);
}

void GameStateManager::OnLCRetryButtonPressed() {
    RetryCt += 1;
    // Coming from an end panel the state really changes, so the entry action starts the level with
    // the raised count.
    SetCurGameState(GameState::InGame);
}

void GameStateManager::LogLevelStart() { engine::Analytics::GameStarted(GetLevelString()); }

void GameStateManager::LogLevelComplete() {
    engine::Analytics::GameFinished(true, 0.0f, GetLevelString());
    const LocalDataManager& data = LocalDataManager::Instance();
    // Tutorials have negative indexes and send only the finish event, without time or win.
    if (data.CurLevelIdx < 0) return;
    const std::string v = UtilsScenix::GetBuildVerStr();
    const std::string n = std::to_string(data.CurLevelIdx + 1);
    const std::string t = std::to_string(InGameManager::Instance().GetTotalTimerRounded(5));
    // Level index 4 won in 37 seconds sends the version followed by "_LevelTime:5:35".
    engine::Analytics::CustomEvent(v + "_LevelTime" + ":" + n + ":" + t);
    engine::Analytics::CustomEvent(v + "_Wins" + ":" + n + ":" + "1" + ":" + "0");
}

// A lost tutorial sends the loss event too, with a level number of 0 or below.
void GameStateManager::LogLevelFail() {
    engine::Analytics::GameFinished(false, 0.0f, GetLevelString());
    const std::string v = UtilsScenix::GetBuildVerStr();
    const std::string n = std::to_string(LocalDataManager::Instance().CurLevelIdx + 1);
    engine::Analytics::CustomEvent(v + "_Loses" + ":" + n + ":" + "1" + ":" + "0");
}

std::string GameStateManager::GetLevelString() const {
    const LocalDataManager& data = LocalDataManager::Instance();
    if (data.CurLevelIdx < 0) return "Tutorial_" + std::to_string(data.CurTutorialLevelIdx + 1);
    char number[16];
    // Pads to four digits, so index 11 gives Level_0012; a longer number is kept whole, and 16
    // bytes hold any 32-bit value.
    std::snprintf(number, sizeof number, "%04d", data.CurLevelIdx + 1);
    return std::string("Level_") + number;
}

}  // namespace tavimo
