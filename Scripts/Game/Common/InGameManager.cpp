#include "Scripts/Game/Common/InGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Game/Ball/BallsCollectManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteManager.h"
#include "Scripts/Game/LevelFail/LevelFailManager.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Nux/NuxManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Platform/EnvironmentManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Player/PlayerInput.h"
#include "Settings/Scripts/SettingsUIManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/platform/analytics/Analytics.h"

namespace tavimo {
namespace {

const char* const kTutorialDetails[] = {
    "welcome to <color=yellow><b>Tavimo</b></color>",
    "match same color balls",
    "keep an eye on ball droppers",
};

}  // namespace

const char* ToString(InGameState state) {
    switch (state) {
        case InGameState::Unknown: return "Unknown";
        case InGameState::PreviewGoal: return "PreviewGoal";
        case InGameState::InGame: return "InGame";
        case InGameState::LevelFailed: return "LevelFailed";
        case InGameState::LevelComplete: return "LevelComplete";
    }
    return "Unknown";
}

void InGameManager::Awake() {
    if (!RegisterSingleton()) return;
    if (VideoFingerContainerGO) VideoFingerContainerGO->SetActive(Constants::EnableTakingVideos);
    for (auto& go : GosToHideForCreatives)
        if (go) go->SetActive(!Constants::EnableTakingVideos);
    MainCam = engine::Camera::Main();
}

void InGameManager::StartNewGame(std::int32_t retryCt) {
    FinishSlideIn();
    engine::Tweens::KillAll();
    if (!IsTakingLvlScreenshots) StopAllCoroutines();
    engine::Analytics::GameStarted(GameStateManager::Instance().GetLevelString());
    ReplaceContainer();

    LocalDataManager& data = LocalDataManager::Instance();
    const bool tutorial = data.CurLevelIdx < 0;
    if (TutorialGo) TutorialGo->SetActive(tutorial);
    SetCaptions(tutorial);
    TotalTimer = 0.0f;
    IsLvlCompleteCamAnimDone = false;
    LevelCompleteEfxManager::Instance().StopAllEfxs();

    RunSetUps(retryCt);
    // Every attempt meets the physics steps at the same moments after its start.
    engine::Time::RestartFixedSteps();
    if (tutorial)
        SlideInTutorial();
    else
        IsCamMoving = false;
    SetCurInGamePopUp(InGamePopUp::None);
    SetState(InGameState::InGame);
    LevelStarted.Emit(data.CurLevelIdx, retryCt);
}

// Each manager's set-up, in the order in which they depend on one another.
void InGameManager::RunSetUps(std::int32_t retryCt) {
    PlayerInput::Instance().SetUp();
    BallsCollectManager::Instance().SetUp();
    LocalDataManager::Instance().SetUp(retryCt);
    LevelSetup::Instance().Setup(retryCt);
    BallsManager::Instance().SetUp();
    PlayerHand::Instance().SetUp();
    NuxManager::Instance().SetUp();
    AdjustCameraForGame(true);
    if (EnvMgr) EnvMgr->SetUp();
}

// Camera and backdrop enter together from the left, so the backdrop holds still in view
// while the board slides in.
void InGameManager::SlideInTutorial() {
    IsCamMoving = true;
    engine::Camera* cam = MainCam.Get();
    if (!cam) {
        IsCamMoving = false;
        return;
    }
    const glm::vec3 p = cam->GetTransform().GetPosition();
    const float w = CalcFrustumWidth(*cam, std::sqrt(p.y * p.y + p.z * p.z));
    const auto slide = [this, w](engine::Transform& t) {
        const glm::vec3 q = t.GetPosition();
        const glm::vec3 target(0.0f, q.y, q.z);
        t.SetPosition({-w, q.y, q.z});
        engine::Ref<engine::Transform> moved(&t);
        SlideInTweens.push_back(
            engine::Tweens::Move(t, target, kSlideInDuration).Ease(engine::Ease::InOutQuad).OnComplete([this, moved, target] {
                IsCamMoving = false;
                if (moved) moved->SetPosition(target);
            }));
    };
    slide(cam->GetTransform());
    if (EnvGo) slide(EnvGo->GetTransform());
}

// A slide cut short would leave the camera off to the side, and the camera fitting keeps
// its direction for every later level: the slide jumps to its end instead.
void InGameManager::FinishSlideIn() {
    for (engine::Tween& tween : SlideInTweens) tween.Kill(true);
    SlideInTweens.clear();
}

void InGameManager::ReplaceContainer() {
    if (InGameContainerGO) engine::Destroy(InGameContainerGO.Get());
    InGameContainerGO.Reset();
    SetCurInGamePopUp(InGamePopUp::None);
    InGameContainerGO = &GetGameObject().CreateChild("InGameContainerGO");
}

void InGameManager::SetCaptions(bool tutorial) {
    const LocalDataManager& data = LocalDataManager::Instance();
    if (!tutorial) {
        if (RGOM && RGOM->LevelText) RGOM->LevelText->SetText("level : " + std::to_string(data.CurLevelIdx + 1));
        return;
    }
    const std::int32_t t = data.CurTutorialLevelIdx;
    if (RGOM && RGOM->LevelText) RGOM->LevelText->SetText("Tutorial");
    if (TutorialDetailsText && t >= 0 && t < static_cast<std::int32_t>(std::size(kTutorialDetails)))
        TutorialDetailsText->SetText(kTutorialDetails[t]);
    if (TutorialNumberText)
        TutorialNumberText->SetText(std::to_string(t + 1) + " of " + std::to_string(LocalDataManager::TutorialCt));
}

// An open settings pop-up stops neither the timer nor the test.
void InGameManager::Update() {
    if (GameStateManager::Instance().CurGameState != GameState::InGame) return;
    if (CurInGameState != InGameState::InGame) return;
    TotalTimer += engine::Time::deltaTime;
    ProcessInputForVideoPointer();
    CheckIfLevelCleared();
}

// Balls in flight or in the tray still count: the level is won when the last triple has
// been destroyed and no dropper holds a release.
void InGameManager::CheckIfLevelCleared() {
    if (BallsManager::Instance().GetBallsCt() <= 0 && !LevelSetup::Instance().HasPendingSpawns()) GotoLevelComplete();
}

void InGameManager::GotoLevelComplete() {
    if (CurInGameState != InGameState::InGame) return;
    SetState(InGameState::LevelComplete);
    LevelSetup::Instance().OnLevelComplete();
    StartCoroutine(CompleteSequence());
}

engine::Routine InGameManager::CompleteSequence() {
    co_await engine::WaitForSeconds{0.3f};
    LocalDataManager& data = LocalDataManager::Instance();
    // The first two tutorials hand over to the next one at once, without a panel. The
    // tutorial index keeps its last value on regular levels, so it alone does not tell.
    if (data.CurLevelIdx < 0 && (data.CurTutorialLevelIdx == 0 || data.CurTutorialLevelIdx == 1)) {
        GameStateManager::Instance().LogLevelComplete();
        data.GotoNextLevel();
        StartNewGame(0);
        co_return;
    }
    if (LevelCompleteMgr) LevelCompleteMgr->OnLvlComplete();
    TryPerformCameraZoomOut();
    StartCoroutine(ShowLevelCompleteAfterDelay());
}

engine::Routine InGameManager::ShowLevelCompleteAfterDelay() {
    co_await engine::WaitForSeconds{0.8f};
    GameStateManager::Instance().GotoLevelComplete();
}

void InGameManager::GotoLevelFailed() {
    if (CurInGameState != InGameState::InGame) return;
    BallsManager::Instance().OnLevelFail();
    if (LevelFailMgr) LevelFailMgr->OnLevelFailed();
    SetState(InGameState::LevelFailed);
    StartCoroutine(ShowLevelFailedAfterDelay());
}

engine::Routine InGameManager::ShowLevelFailedAfterDelay() {
    co_await engine::WaitForSeconds{0.1f};
    GameStateManager::Instance().SetCurGameState(GameState::LevelFailed);
}

void InGameManager::SetState(InGameState state) {
    if (state == CurInGameState) return;
    CurInGameState = state;
    InGameStateChanged.Emit(state);
}

// The goal preview: nothing in play enters it.
void InGameManager::SetCurInGameState(InGameState state) {
    if (state == CurInGameState) return;
    if (state == InGameState::PreviewGoal) StartCoroutine(ShowGoal());
    SetState(state);
}

engine::Routine InGameManager::ShowGoal() {
    co_await engine::WaitForSeconds{0.1f};
    if (GoalStatsAnimator) GoalStatsAnimator->SetTrigger(TriggerShow);
}

void InGameManager::StartPlayingGame() {
    if (CurInGameState != InGameState::PreviewGoal) return;
    if (GoalStatsAnimator) GoalStatsAnimator->SetTrigger(TriggerHide);
    SetState(InGameState::InGame);
}

// The pop-up is made on its first showing, then shown and hidden; a level start closes it.
void InGameManager::SetCurInGamePopUp(InGamePopUp popUp) {
    if (popUp == CurInGamePopUp) return;
    if (popUp == InGamePopUp::Settings && !SettingsPopUpUIGO && RGOM && RGOM->SettingsPopUpUIPrefab) {
        engine::Transform* parent = RGOM->SettingsPopUpUIParent ? &RGOM->SettingsPopUpUIParent->GetTransform() : nullptr;
        engine::GameObject& copy = engine::Instantiate(*RGOM->SettingsPopUpUIPrefab, parent);
        SettingsPopUpUIGO = &copy;
        if (auto* ui = copy.GetComponent<SettingsUIManager>()) ui->Init(RGOM.Get());
    }
    if (SettingsPopUpUIGO) SettingsPopUpUIGO->SetActive(popUp == InGamePopUp::Settings);
    CurInGamePopUp = popUp;
}

// Ties go to the even multiple: 12.5 s in steps of 5 gives 10, 17.5 s gives 20.
std::int32_t InGameManager::GetTotalTimerRounded(std::int32_t roundValue) const {
    const float q = TotalTimer / static_cast<float>(roundValue);
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(q))) * roundValue;
}

// The recording aid: a pointer that follows the finger and shrinks while pressed.
void InGameManager::ProcessInputForVideoPointer() {
    if (!Constants::EnableTakingVideos || !VideoFingerContainerGO) return;
    auto* rect = VideoFingerContainerGO->GetComponent<engine::RectTransform>();
    engine::RectTransform* canvas = rect ? VideoFingerContainerGO->GetComponentInParent<engine::RectTransform>() : nullptr;
    glm::vec2 local{0.0f};
    const glm::vec2 pointer = engine::Input::GetMousePosition();
    if (rect && canvas && engine::RectTransform::ScreenPointToLocalPointInRectangle(*canvas, pointer, nullptr, local))
        rect->anchoredPosition = local;
    if (engine::Input::GetMouseButtonDown(0))
        VideoFingerScale = 0.8f;
    else if (engine::Input::GetMouseButtonUp(0))
        VideoFingerScale = 1.0f;
    engine::Transform& t = VideoFingerContainerGO->GetTransform();
    const float s = t.GetLocalScale().x + (VideoFingerScale - t.GetLocalScale().x) * 0.15f;
    t.SetLocalScale(glm::vec3(s));
}

}  // namespace tavimo
