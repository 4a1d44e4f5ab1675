/*
 * Turns a collection on the board into a staggered run of icons flying to the goal image,
 * recycling them through two lists. A launch converts both ends to canvas space, tops up the free
 * list, then moves icons from its front to the active list. Each icon runs its own flight; this
 * class only polls its state every frame and moves a landed one back to the free list. An icon
 * must therefore reach the Collected state before it can be reused.
 */
#include "Scripts/Game/Goal/GoalCollectEfxManager.h"

#include <algorithm>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Common/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/platform/window/Application.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

void GoalCollectEfxManager::Start() { FindSceneReferences(); }

void GoalCollectEfxManager::FindSceneReferences() {
    if (!MainCamera) MainCamera = engine::Camera::Main();
    if (!InGameCanvas) InGameCanvas = GetComponentInParent<engine::Canvas>();
}

void GoalCollectEfxManager::TriggerStarsCollectEfx(int collectCt, const glm::vec3& fromPos, float delayMulti,
                                                   float popOutDistScale, bool useOppDir) {
    if (Constants::EnableTakingVideos) return;
    // A launch in the very frame the pool was made comes before its Start.
    FindSceneReferences();
    // GoalImgScreenPoint dereferences the goal image and the camera unchecked, so this test has to
    // stay ahead of it.
    if (!MainCamera || !InGameCanvas || !GoalImgGO) return;
    const glm::vec3 start = UtilsScenix::GetScreenToUISpace(*InGameCanvas, MainCamera->WorldToScreenPoint(fromPos));
    const glm::vec3 end = UtilsScenix::GetScreenToUISpace(*InGameCanvas, GoalImgScreenPoint());
    GrowPool(collectCt);
    for (int i = 0; i < collectCt && !FreeGoalCollectImgMgrs.empty(); ++i) {
        engine::Ref<GoalCollectImgManager> icon = FreeGoalCollectImgMgrs.front();
        FreeGoalCollectImgMgrs.erase(FreeGoalCollectImgMgrs.begin());
        if (!icon) continue;
        // With delayMulti 1 the icons wait 0, 0.2, 0.4 s and so on. The call also takes a reused
        // icon out of Collected, so ReturnOneLanded does not take it for landed straight away.
        icon->TriggerEfx(CollectionEfxDelay * static_cast<float>(i) * delayMulti, {start.x, start.y}, {end.x, end.y},
                         popOutDistScale, useOppDir);
        ActiveGoalCollectImgMgrs.push_back(icon);
    }
}

// The goal image is an interface element: its place on screen is its rectangle's pivot.
// Anything else is a board object, seen through the main camera.
glm::vec3 GoalCollectEfxManager::GoalImgScreenPoint() const {
    if (const auto* rect = GoalImgGO->GetComponent<engine::RectTransform>()) {
        const glm::vec2 p = rect->LocalPointToScreenPoint({0.0f, 0.0f});
        return {p.x, p.y, 0.0f};
    }
    return MainCamera->WorldToScreenPoint(GoalImgGO->GetTransform().GetPosition());
}

// Adds only the shortfall: 5 wanted with 2 free makes 3 copies. Without a prefab the launch makes
// do with the icons already free.
void GoalCollectEfxManager::GrowPool(int collectCt) {
    const int missing = collectCt - static_cast<int>(FreeGoalCollectImgMgrs.size());
    if (missing <= 0 || !GoalCollectImgPrefab) return;
    for (int i = 0; i < missing; ++i) {
        engine::GameObject& copy = engine::Instantiate(*GoalCollectImgPrefab, &GetTransform());
        if (auto* icon = copy.GetComponent<GoalCollectImgManager>()) FreeGoalCollectImgMgrs.emplace_back(icon);
    }
}

void GoalCollectEfxManager::Update() { ReturnOneLanded(); }

// At most one icon a frame, so that icons landing together are felt as separate taps.
void GoalCollectEfxManager::ReturnOneLanded() {
    const auto landed = std::find_if(ActiveGoalCollectImgMgrs.begin(), ActiveGoalCollectImgMgrs.end(), [](const auto& icon) {
        return icon && icon->CurGoalCollectImgState == GoalCollectImgState::Collected;
    });
    if (landed == ActiveGoalCollectImgMgrs.end()) return;
    if (engine::Application::GetPlatform() == engine::RuntimePlatform::Android)
        HapticFeedbackManager::PlayHaptic_LightImpact();
    else
        HapticFeedbackManager::PlayHaptic_Selection();
    // Copied to the free list first, because the erase below invalidates the iterator.
    FreeGoalCollectImgMgrs.push_back(*landed);
    ActiveGoalCollectImgMgrs.erase(landed);
}

}  // namespace tavimo
