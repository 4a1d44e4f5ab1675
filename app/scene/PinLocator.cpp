/*
 * Looks up a pin by name, then its box collider, then the main camera; the first one missing ends
 * the search with its own reason.
 */
#include "app/scene/PinLocator.h"

#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"

namespace tavimo {

std::optional<glm::vec3> PinLocator::ScreenPoint(const std::string& pinName, std::string& whyNot) {
    Level* level = LevelSetup::Instance().GetCurLvl();
    engine::GameObject* pin = nullptr;
    if (level) {
        level->GetGameObject().ForEachInHierarchy(false, [&](engine::GameObject& go) {
            // With duplicate names, the first pin visited wins.
            if (!pin && go.GetName() == pinName) pin = &go;
        });
    }
    // Having no level also ends here. The comma operator fills whyNot before returning nullopt;
    // success leaves whyNot untouched.
    if (!pin) return whyNot = "the level on the board has no pin named '" + pinName + "'", std::nullopt;
    auto* target = pin->GetComponentInChildren<engine::BoxCollider>();
    if (!target) return whyNot = "pin '" + pinName + "' has no tap target", std::nullopt;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return whyNot = "there is no camera to tap through", std::nullopt;
    // The centre is local to the collider, so it goes to world space before projection.
    return camera->WorldToScreenPoint(target->GetTransform().TransformPoint(target->center));
}

}  // namespace tavimo
