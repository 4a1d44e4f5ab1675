#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"

// The in-level controller's camera fitting: the board must be seen whole on any screen
// shape, and a won level backs the camera off by a tenth.
namespace tavimo {
namespace {

// Degrees to radians, as the camera fitting has always converted them.
constexpr float kDegToRad = 0.017453292f;

}  // namespace

glm::vec3 InGameManager::AdjustCameraPose(float minFrustumWidth, float minFrustumHeight, float distScale) const {
    const engine::Camera* cam = MainCam.Get();
    if (!cam) return glm::vec3(0.0f);
    const glm::vec3 p = cam->GetTransform().GetPosition();
    const float r = glm::length(p);
    const glm::vec3 u = r > 0.00001f ? p / r : glm::vec3(0.0f);
    const float h = std::max(minFrustumHeight, minFrustumWidth / cam->GetAspect());
    const float d = h * 0.5f / std::tan(cam->fieldOfView * 0.5f * kDegToRad) * distScale;
    return u * d;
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
