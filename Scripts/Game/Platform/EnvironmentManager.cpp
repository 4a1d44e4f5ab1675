#include "Scripts/Game/Platform/EnvironmentManager.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Game/Common/LocalDataManager.h"
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace tavimo {

// Without a main camera there is nothing to fit, so the backdrop keeps its scale. The
// backdrop waits hidden until now: before its first fit and look it would be a small plain
// quad in the middle of the loading screen.
void EnvironmentManager::SetUp() {
    if (ContainerGo) ContainerGo->SetActive(true);
    if (const engine::Camera* cam = engine::Camera::Main())
        FitToCamera(glm::length(cam->GetTransform().GetPosition()), cam->fieldOfView, cam->GetAspect());
    ApplyLevelMaterial();
}

void EnvironmentManager::FitToCamera(float cameraDistance, float verticalFovDegrees, float aspect) {
    if (!ContainerGo) return;
    const float halfFovTan = std::tan(verticalFovDegrees * 0.5f * 0.017453292f);
    float s = cameraDistance * 2.4f * halfFovTan;
    if (aspect > 1.0f) s *= aspect;  // landscape: the width is the larger side to cover
    ContainerGo->GetTransform().SetLocalScale({s, s, s});
}

void EnvironmentManager::ApplyLevelMaterial() {
    if (EnvMats.empty() || !ContainerGo) return;
    engine::MeshRenderer* renderer = ContainerGo->GetComponentInChildren<engine::MeshRenderer>();
    if (!renderer) return;
    // Every tutorial shares the first look; regular level k takes look k + 1.
    const std::int32_t look = std::max(0, LocalDataManager::Instance().CurLevelIdx + 1);
    renderer->SetSharedMaterial(EnvMats[static_cast<size_t>(look) % EnvMats.size()]);
}

}  // namespace tavimo
