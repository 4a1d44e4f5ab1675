#include "Scripts/Game/Common/InGameManager.h"

#include <cmath>
#include <string>

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Platform/EnvironmentManager.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/platform/Analytics.h"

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
}

void InGameManager::StartNewGame(std::int32_t retryCt) {
    engine::Scene::Current()->Tweens().KillAll();
    if (!IsTakingLvlScreenshots) StopAllCoroutines();
    engine::Analytics::GameStarted(GameStateManager::Instance().GetLevelString());
    ReplaceContainer();

    LocalDataManager& data = LocalDataManager::Instance();
    const bool tutorial = data.CurLevelIdx < 0;
    if (TutorialGo) TutorialGo->SetActive(tutorial);
    SetCaptions(tutorial);
    TotalTimer = 0.0f;
    IsLvlCompleteCamAnimDone = false;

    data.SetUp(retryCt);
    LevelSetup::Instance().Setup(retryCt);
    BallsManager::Instance().SetUp();
    if (EnvMgr) EnvMgr->SetUp();
    IsCamMoving = false;
    SetCurInGamePopUp(InGamePopUp::None);
    CurInGameState = InGameState::InGame;
    LevelStarted.Emit(data.CurLevelIdx, retryCt);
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

void InGameManager::Update() {
    if (GameStateManager::Instance().CurGameState != GameState::InGame) return;
    if (CurInGameState != InGameState::InGame) return;
    TotalTimer += engine::Time::deltaTime;
}

void InGameManager::SetCurInGamePopUp(InGamePopUp popUp) {
    if (popUp == CurInGamePopUp) return;
    if (SettingsPopUpUIGO) SettingsPopUpUIGO->SetActive(popUp == InGamePopUp::Settings);
    CurInGamePopUp = popUp;
}

// Ties go to the even multiple: 12.5 s in steps of 5 gives 10, 17.5 s gives 20.
std::int32_t InGameManager::GetTotalTimerRounded(std::int32_t roundValue) const {
    const float q = TotalTimer / static_cast<float>(roundValue);
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(q))) * roundValue;
}

}  // namespace tavimo
