#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
}

namespace tavimo {

class EnvironmentManager;
class LevelCompleteManager;
class LevelFailManager;

enum class InGameState : std::int32_t { Unknown = -1, PreviewGoal = 0, InGame = 1, LevelFailed = 2, LevelComplete = 3 };
enum class InGamePopUp : std::int32_t { Unknown = -1, None = 0, Settings = 1 };

const char* ToString(InGameState state);

// Runs one level from its start to its end while the game is in play: tears down the last
// level and builds the next, captions and times it, tests every frame whether it is
// cleared, runs the complete and fail sequences, fits the camera to the board, and owns the
// in-level pop-up.
class InGameManager : public QuelmSingleton<InGameManager> {
public:
    engine::Ref<RefGOManager> RGOM;
    engine::Ref<LevelCompleteManager> LevelCompleteMgr;
    engine::Ref<LevelFailManager> LevelFailMgr;
    engine::Ref<engine::GameObject> EnvGo;
    engine::Ref<EnvironmentManager> EnvMgr;
    engine::Ref<engine::GameObject> VideoFingerContainerGO;
    float VideoFingerScale = 1.0f;
    engine::Ref<engine::Animator> GoalStatsAnimator;
    std::vector<engine::Ref<engine::GameObject>> GosToHideForCreatives;
    engine::Ref<engine::GameObject> InGameContainerGO;
    engine::Ref<engine::Camera> MainCam;
    // The world y of the lowest edge the tray draws (on the board's plane): the camera backs
    // off until it clears the bottom of the screen's safe area (a phone's home indicator).
    // NaN keeps nothing clear.
    float TrayLowestY = std::numeric_limits<float>::quiet_NaN();
    // Room kept between that edge and the safe area's bottom, as a share of the screen height.
    static constexpr float kSafeAreaGap = 0.006f;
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
    // Where the level screenshot tool writes its pictures.
    std::string LvlScreenshotsFolder;
    // The level numbers (index + 1) the tool captures, in order.
    static constexpr std::int32_t kScreenshotLevels[] = {1, 12, 26, 50, 53, 63, 77, 78};
    // The camera's and the backdrop's slide-in tweens, finished at once by a level start that
    // comes before they end.
    std::vector<engine::Tween> SlideInTweens;

    static inline const std::int32_t TriggerHide = engine::Animator::StringToHash("TriggerHide");
    static inline const std::int32_t TriggerShow = engine::Animator::StringToHash("TriggerShow");
    static constexpr float kSlideInDuration = 0.25f;
    static constexpr float kZoomOutDuration = 1.6f;

    // Raised at the end of every level start with the level index and the retry count, and
    // at every change of CurInGameState.
    engine::Signal<std::int32_t, std::int32_t> LevelStarted;
    engine::Signal<InGameState> InGameStateChanged;

    void Awake() override;
    void Update() override;

    void StartNewGame(std::int32_t retryCt);
    void CheckIfLevelCleared();
    void GotoLevelComplete();
    void GotoLevelFailed();
    void SetCurInGameState(InGameState state);
    InGameState GetCurInGameState() const { return CurInGameState; }
    void StartPlayingGame();
    void SetCurInGamePopUp(InGamePopUp popUp);
    void ShowSettingsScreen() { SetCurInGamePopUp(InGamePopUp::Settings); }
    void HideSettingsScreen() { SetCurInGamePopUp(InGamePopUp::None); }
    bool IsAnyPopUpVisible() const { return CurInGamePopUp != InGamePopUp::None; }
    std::int32_t GetTotalTimerRounded(std::int32_t roundValue) const;
    void ProcessInputForVideoPointer();

    // Camera fitting.
    void AdjustCameraForGame(bool isInit);
    glm::vec3 AdjustCameraPose(float minFrustumWidth, float minFrustumHeight, float distScale) const;
    static float CalcFrustumWidth(const engine::Camera& cam, float depth);
    engine::Routine MoveObjectOverTime(engine::Ref<engine::GameObject> objectToMove, glm::vec3 targetPosition, float duration);
    void TryPerformCameraZoomOut();
    bool GetIsCamMoving() const { return IsCamMoving; }

    // Developer tool: plays each listed level for a second, captures the screen, and puts
    // the level index back; stored progress is never written.
    engine::Routine TakeAllLevelsScreenshots();
    bool GetIsTakingLvlScreenshots() const { return IsTakingLvlScreenshots; }
    static std::string ScreenshotFileName(std::int32_t levelNumber);

private:
    void ReplaceContainer();
    void SetCaptions(bool tutorial);
    void RunSetUps(std::int32_t retryCt);
    void SlideInTutorial();
    void FinishSlideIn();
    void SetState(InGameState state);
    engine::Routine ShowGoal();
    engine::Routine CompleteSequence();
    engine::Routine ShowLevelCompleteAfterDelay();
    engine::Routine ShowLevelFailedAfterDelay();
};

}  // namespace tavimo
