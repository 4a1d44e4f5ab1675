#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "engine/loop/Time.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"

// The in-level controller's camera fitting: the board must be seen whole on any screen
// shape, and a won level backs the camera off by a tenth.
namespace tavimo {
namespace {

// Degrees to radians, as the camera fitting has always converted them.
constexpr float kDegToRad = 0.017453292f;

// The least distance along `u` from the origin at which the board-plane height `lowestY`
// shows at least `share` of the screen's height above its bottom edge; 0 when every distance
// does (or none can).
float DistanceShowingAbove(const engine::Camera& cam, const glm::vec3& u, float lowestY, float share) {
    const engine::Transform& eye = cam.GetTransform();
    const float slope = std::tan(cam.fieldOfView * 0.5f * kDegToRad);
    const float rise = glm::dot(u, eye.Up());
    const float depth = -glm::dot(u, eye.Forward());
    const float height = lowestY * eye.Up().y;
    // At distance d the point lies (height − d·rise) above the view's middle, which is
    // d·depth·slope above its bottom edge: the share is 0.5 + (height − d·rise) / (2·d·depth·slope).
    const float perDistance = rise + 2.0f * depth * slope * (share - 0.5f);
    if (!(height < 0.0f) || !(perDistance < 0.0f)) return 0.0f;
    return height / perDistance;
}

// What of the screen's height, from its bottom edge, the safe area leaves out.
float BottomInsetShare() {
    const float height = static_cast<float>(engine::Screen::GetHeight());
    return height > 0.0f ? std::max(0.0f, engine::Screen::GetSafeArea().y) / height : 0.0f;
}

}  // namespace

glm::vec3 InGameManager::AdjustCameraPose(float minFrustumWidth, float minFrustumHeight, float distScale) const {
    const engine::Camera* cam = MainCam.Get();
    if (!cam) return glm::vec3(0.0f);
    const glm::vec3 p = cam->GetTransform().GetPosition();
    const float r = glm::length(p);
    const glm::vec3 u = r > 0.00001f ? p / r : glm::vec3(0.0f);
    const float h = std::max(minFrustumHeight, minFrustumWidth / cam->GetAspect());
    float d = h * 0.5f / std::tan(cam->fieldOfView * 0.5f * kDegToRad);
    // A phone whose home indicator would sit over the tray sees the board from a little
    // farther, so the tray rises clear of it; a screen without a bottom inset never needs it.
    if (!std::isnan(TrayLowestY))
        d = std::max(d, DistanceShowingAbove(*cam, u, TrayLowestY, BottomInsetShare() + kSafeAreaGap));
    return u * (d * distScale);
}

void InGameManager::AdjustCameraForGame(bool isInit) {
    if (!MainCam) return;
    const glm::vec3 target =
        AdjustCameraPose(Constants::CameraMinFrustumWidth, Constants::CameraMinFrustumHeight, isInit ? 1.0f : 1.1f);
    if (isInit)
        MainCam->GetTransform().SetPosition(target);
    else
        StartCoroutine(MoveObjectOverTime(&MainCam->GetGameObject(), target, kZoomOutDuration));
}

float InGameManager::CalcFrustumWidth(const engine::Camera& cam, float depth) {
    const float a = std::tan(cam.fieldOfView * kDegToRad * 0.5f);
    const float horizontal = 2.0f * std::atan(a * cam.GetAspect());
    return 2.0f * depth * std::tan(horizontal * 0.5f);
}

// Linear in time, no easing; the last step lands exactly on the target.
engine::Routine InGameManager::MoveObjectOverTime(engine::Ref<engine::GameObject> objectToMove, glm::vec3 targetPosition,
                                                  float duration) {
    if (!objectToMove) co_return;
    float elapsed = 0.0f;
    const glm::vec3 start = objectToMove->GetTransform().GetPosition();
    while (elapsed < duration) {
        const float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
        objectToMove->GetTransform().SetPosition(start + (targetPosition - start) * f);
        elapsed += engine::Time::deltaTime;
        co_await engine::NextFrame{};
        if (!objectToMove) co_return;
    }
    objectToMove->GetTransform().SetPosition(targetPosition);
}

void InGameManager::TryPerformCameraZoomOut() {
    if (IsLvlCompleteCamAnimDone) return;
    IsLvlCompleteCamAnimDone = true;
    AdjustCameraForGame(false);
    LevelCompleteEfxManager::Instance().PlayAllEfxs();
}

}  // namespace tavimo
