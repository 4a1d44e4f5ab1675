/*
 * Decides when and where the hint hand appears. On a tutorial level with a resting camera, Update
 * waits until the hidden state has lasted long enough, then TryShowNUX looks for a pin and
 * ShowNuxAtPos places the hand and starts its animation. SetUp, taps and showing all go through
 * SetCurNuxState, which restarts the clock that Update measures against.
 */
#include "Scripts/Game/Nux/NuxManager.h"

#include <glm/geometric.hpp>

#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Nux/NuxHand.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace tavimo {

void NuxManager::Start() { MainCamera = engine::Camera::Main(); }

void NuxManager::SetCurNuxState(NuxState newState) {
    // Same state: the wait keeps running from when the hint was first hidden.
    if (newState == CurNuxState) return;
    if (ContainerGo) ContainerGo->SetActive(newState == NuxState::Shown);
    StateStartTime = engine::Time::time;
    // Stored before the signal goes out, so a listener that reads CurNuxState sees the new value.
    CurNuxState = newState;
    NuxStateChanged.Emit(newState);
}

void NuxManager::Update() {
    if (!LocalDataManager::Instance().IsTutorialLvl() || InGameManager::Instance().IsCamMoving) return;
    if (CurNuxState != NuxState::Hidden) return;
    // When no pin qualifies the state stays Hidden, so the search runs again at the next Update.
    if (engine::Time::time - StateStartTime >= GetNuxWaitTime()) TryShowNUX();
}

float NuxManager::GetNuxWaitTime() const {
    return LocalDataManager::Instance().CurTutorialLevelIdx == 0 ? NuxWaitTime_Tutorial1 : NuxWaitTime_TutorialRest;
}

void NuxManager::TryShowNUX() {
    Level* level = LevelSetup::Instance().CurLvl.Get();
    if (!level) return;
    for (const engine::Ref<Pin>& pin : level->NuxPins) {
        if (!pin || !pin->CanShowNux() || !pin->EndGo) continue;
        const glm::vec3 uiPos = CalcUIPos(pin->EndGo->GetTransform().GetPosition());
        const glm::vec3 right = pin->GetTransform().Right();
        const glm::vec2 r(right.x, right.y);
        // A right axis pointing along z has no direction in the xy plane. The zero vector avoids
        // dividing by zero, and the hand then presses without sliding.
        const glm::vec2 moveDir = glm::length(r) > 0.00001f ? r / glm::length(r) : glm::vec2(0.0f);
        ShowNuxAtPos(glm::vec2(uiPos), moveDir);
        return;
    }
}

glm::vec3 NuxManager::CalcUIPos(const glm::vec3& worldPos) const {
    if (!MainCamera || !MainCanvas) return glm::vec3(0.0f);
    return UtilsScenix::GetScreenToUISpace(*MainCanvas, MainCamera->WorldToScreenPoint(worldPos));
}

// The hand is placed before the state changes, so whoever watches the change sees it there.
void NuxManager::ShowNuxAtPos(glm::vec2 uiPos, glm::vec2 moveDir) {
    if (HandRectTransform) HandRectTransform->anchoredPosition = uiPos;
    SetCurNuxState(NuxState::Shown);
    if (CurNuxHand) CurNuxHand->AnimateNuxHand(moveDir);
}

}  // namespace tavimo
