#pragma once
#include <cstdint>
#include <string>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Common/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

namespace tavimo {

// The top of the game: start-up settings, the launch counter, the wait for the analytics
// service, and the four states — loading, play and the two end-of-level screens. Owns the
// retry count, the end-panel button handlers and the level events sent to analytics.
class GameStateManager : public QuelmSingleton<GameStateManager> {
public:
    engine::Ref<engine::GameObject> LoadingUI;
    engine::Ref<engine::GameObject> InGameUI;
    engine::Ref<engine::GameObject> LevelCompleteUI;
    engine::Ref<engine::GameObject> LevelFailedUI;
    GameState CurGameState = GameState::Unknown;
    std::int32_t LaunchCount = 0;
    std::int32_t RetryCt = 0;
    bool IsSDKInit = false;

    // Raised after every change of CurGameState, for outside observers.
    engine::Signal<GameState> GameStateChanged;

    void Awake() override;
    void Start() override;  // the launch step
    void Update() override;

    void OnAnalyticsInitFinished(bool, bool) { IsSDKInit = true; }
    void SetCurGameState(GameState newState);
    GameState GetCurGameState() const { return CurGameState; }
    void GotoLevelComplete();
    void GotoLevelFailed() { SetCurGameState(GameState::LevelFailed); }

    void OnNextLevelButtonPressed();
    void OnRetryButtonPressed();
    void OnLCRetryButtonPressed();

    void LogLevelStart();
    void LogLevelComplete();
    void LogLevelFail();
    std::string GetLevelString() const;

private:
    void CountLaunch();
    void ApplyStartUpSettings();
    void RunEntryActions(GameState newState);
    void ShowInterfaceOf(GameState state);
};

}  // namespace tavimo
