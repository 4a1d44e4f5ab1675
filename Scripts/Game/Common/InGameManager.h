#pragma once
#include <cstdint>
#include <vector>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

namespace tavimo {

class EnvironmentManager;

enum class InGameState : std::int32_t { Unknown = -1, PreviewGoal = 0, InGame = 1, LevelFailed = 2, LevelComplete = 3 };
enum class InGamePopUp : std::int32_t { Unknown = -1, None = 0, Settings = 1 };

const char* ToString(InGameState state);

// Runs one level from its start to its end while the game is in play: tears down the last
// level and builds the next, captions it and times it.
class InGameManager : public QuelmSingleton<InGameManager> {
public:
    engine::Ref<RefGOManager> RGOM;
    engine::Ref<engine::GameObject> EnvGo;
    engine::Ref<EnvironmentManager> EnvMgr;
    engine::Ref<engine::GameObject> VideoFingerContainerGO;
    float VideoFingerScale = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> GosToHideForCreatives;
    engine::Ref<engine::GameObject> InGameContainerGO;
    engine::Ref<engine::GameObject> TutorialGo;
    engine::Ref<engine::Text> TutorialNumberText;
    engine::Ref<engine::Text> TutorialDetailsText;
    engine::Ref<engine::GameObject> SettingsPopUpUIGO;
    InGameState CurInGameState = InGameState::Unknown;
    InGamePopUp CurInGamePopUp = InGamePopUp::Unknown;
    float TotalTimer = 0.0f;
    bool IsLvlCompleteCamAnimDone = false;
    bool IsCamMoving = false;
    bool IsTakingLvlScreenshots = false;

    // Raised at the end of every level start with the level index and the retry count.
    engine::Signal<std::int32_t, std::int32_t> LevelStarted;

    void Awake() override;
    void Update() override;

    void StartNewGame(std::int32_t retryCt);
    void SetCurInGamePopUp(InGamePopUp popUp);
    void ShowSettingsScreen() { SetCurInGamePopUp(InGamePopUp::Settings); }
    void HideSettingsScreen() { SetCurInGamePopUp(InGamePopUp::None); }
    bool IsAnyPopUpVisible() const { return CurInGamePopUp != InGamePopUp::None; }
    InGameState GetCurInGameState() const { return CurInGameState; }
    std::int32_t GetTotalTimerRounded(std::int32_t roundValue) const;

private:
    void ReplaceContainer();
    void SetCaptions(bool tutorial);
};

}  // namespace tavimo
