/*
 * Runs one icon's flight as a small state machine on game time. TriggerEfx fixes the delay and the
 * positions and enters Waiting with the image hidden; Update moves on to Collecting once the delay
 * is over, calls Fly each frame, and ends in Collected. Each state change restarts the clock that
 * Update measures from. Collected is a resting state: nothing here leaves it until the next
 * TriggerEfx.
 */
#include "Scripts/Game/Goal/GoalCollectImgManager.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/platform/Random.h"
#include "engine/platform/window/Screen.h"

namespace tavimo {

void GoalCollectImgManager::TriggerEfx(float delay, glm::vec2 startPos, glm::vec2 endPos, float popOutDistScale,
                                       bool useOppDir) {
    EfxDelay = delay;
    EfxStartPos = startPos + 20.0f * engine::Random::InsideUnitCircle();
    EfxEndPos = endPos;
    const glm::vec2 dir = PopOutDirection(startPos, endPos, useOppDir);
    const float screenWidth = static_cast<float>(engine::Screen::GetWidth());
    // The offset scales with the screen: at 1080 pixels wide and a scale of 1 it is 129.6 units.
    // Fly starts from this point, while EfxStartPos is only held during the hidden wait.
    EfxPopOutPos = EfxStartPos + dir * (0.12f * screenWidth) * popOutDistScale;
    rect_ = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect_) rect_->anchoredPosition = EfxStartPos;
    SetCurGoalCollectImgState(GoalCollectImgState::Waiting);
}

// Away from the goal image (from the start before its random offset), or a random way.
glm::vec2 GoalCollectImgManager::PopOutDirection(glm::vec2 startPos, glm::vec2 endPos, bool useOppDir) {
    const glm::vec2 d = useOppDir ? startPos - endPos : engine::Random::InsideUnitCircle();
    const float length = glm::length(d);
    // Too short a vector gives no direction instead of a division by almost zero; the pop-out
    // point then equals the start point.
    return length > 0.00001f ? d / length : glm::vec2(0.0f);
}

void GoalCollectImgManager::SetCurGoalCollectImgState(GoalCollectImgState newState) {
    // Setting the current state again does not restart its clock.
    if (newState == CurGoalCollectImgState) return;
    if (newState == GoalCollectImgState::Collecting) ShowImage(true);
    if (newState == GoalCollectImgState::Waiting || newState == GoalCollectImgState::Collected) ShowImage(false);
    if (newState == GoalCollectImgState::Collected) GetTransform().SetLocalScale(glm::vec3(1.0f));
    StateStartTime = engine::Time::time;
    CurGoalCollectImgState = newState;
}

void GoalCollectImgManager::ShowImage(bool shown) {
    if (GoalImg) GoalImg->GetGameObject().SetActive(shown);
}

void GoalCollectImgManager::Update() {
    const float elapsed = engine::Time::time - StateStartTime;
    switch (CurGoalCollectImgState) {
        case GoalCollectImgState::Waiting:
            if (elapsed >= EfxDelay) SetCurGoalCollectImgState(GoalCollectImgState::Collecting);
            break;
        case GoalCollectImgState::Collecting:
            if (elapsed <= CollectDuration) {
                Fly(elapsed);
            } else {
                // The curves need not end exactly on the goal, and the last flying frame may come
                // well before t = 1, so the end position is set outright.
                if (rect_) rect_->anchoredPosition = EfxEndPos;
                SetCurGoalCollectImgState(GoalCollectImgState::Collected);
            }
            break;
        default: break;
    }
}

// One frame of the flight at `elapsed` seconds in; the frame at exactly CollectDuration
// still flies (at t = 1) and the next one lands.
void GoalCollectImgManager::Fly(float elapsed) {
    const float t = elapsed / CollectDuration;
    const float a = std::clamp(CollectPosCurve.Evaluate(t), 0.0f, 1.0f);
    const float b = CollectPosXCurve.Evaluate(t);
    // For x from 100 to 300 with a = 0.5 and b = 0.2, the icon is at 100 + 100 + 10 = 210. The
    // swing is added to x only, whatever the direction of flight.
    if (rect_)
        rect_->anchoredPosition = {EfxPopOutPos.x + a * (EfxEndPos.x - EfxPopOutPos.x) + 50.0f * b,
                                   EfxPopOutPos.y + a * (EfxEndPos.y - EfxPopOutPos.y)};
    const float c = CollectScaleCurve.Evaluate(t);
    const float e = CollectScaleYCurve.Evaluate(t);
    GetTransform().SetLocalScale({c, c * e, c});
    if (EnableRotation) {
        // A curve value of 1 is a full turn, 0.25 a quarter turn.
        const float angle = glm::two_pi<float>() * CollectAngleZCurve.Evaluate(t);
        GetTransform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

}  // namespace tavimo
