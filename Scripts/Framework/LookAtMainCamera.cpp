/*
 * Start looks up the main camera and this object's canvas once and makes that camera the canvas's
 * worldCamera; Update then turns the canvas along the line from camera to object. While either is
 * missing Update does nothing, and neither is looked up again.
 */
#include "Scripts/Framework/LookAtMainCamera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tavimo {

void LookAtMainCamera::Start() {
    MainCamera = engine::Camera::Main();
    MainCanvas = GetComponent<engine::Canvas>();
    if (MainCanvas) MainCanvas->worldCamera = MainCamera;
}

void LookAtMainCamera::Update() {
    if (!MainCamera || !MainCanvas) return;
    // Runs from the camera to the object, so the canvas's +z axis points away from the viewer. A
    // camera at (0, 0, -10) and an object at the origin give (0, 0, 1) and no rotation.
    const glm::vec3 forward = GetTransform().GetPosition() - MainCamera->GetTransform().GetPosition();
    // Right on top of the camera there is no direction to face.
    if (glm::length(forward) < 1e-6f) return;
    MainCanvas->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace tavimo
