/*
 * Converts points between world, viewport and screen space for a perspective camera, builds the
 * matching projection matrix and picks the scene's main camera. The conversions share one half
 * height at unit distance, taken from the field of view, and widen it by the aspect ratio. Screen
 * conversions go through viewport space, and picking rays are built from two unprojected points.
 * Nothing is cached, so a change to the transform, the field of view or the screen size shows in
 * the next call.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"

namespace engine {
namespace {

// Keeps a point in the camera's own plane from dividing by zero; it lands far off screen.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::abs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}

glm::vec3 ScreenToViewport(const glm::vec3& screen) {
    return {screen.x / static_cast<float>(Screen::GetWidth()), screen.y / static_cast<float>(Screen::GetHeight()), screen.z};
}

}  // namespace

float Camera::GetAspect() const {
    return static_cast<float>(Screen::GetWidth()) / static_cast<float>(Screen::GetHeight());
}

float Camera::HalfHeightAtUnitDistance() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

// Rotation and position alone define view space, so the transform's scale has no effect. With a 60
// degree field of view the half height is about 0.577 per unit, so a point 10 ahead and 5.77 up
// gets y = 1, the top edge. The returned z is the true view depth, not the clamped divisor, so
// callers can still detect points behind the camera.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    const glm::vec3 view = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
    const float depth = SafeDepth(view.z);
    const float halfHeight = HalfHeightAtUnitDistance();
    const float halfWidth = halfHeight * GetAspect();
    return {0.5f + 0.5f * view.x / (depth * halfWidth), 0.5f + 0.5f * view.y / (depth * halfHeight), view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::GetWidth()), v.y * static_cast<float>(Screen::GetHeight()), v.z};
}

// Undoes WorldToViewportPoint by scaling the offset from the centre by depth. At z = 0 every x and
// y collapses onto the camera's position.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float halfHeight = HalfHeightAtUnitDistance();
    const float halfWidth = halfHeight * GetAspect();
    const glm::vec3 view{(viewport.x * 2.0f - 1.0f) * halfWidth * viewport.z, (viewport.y * 2.0f - 1.0f) * halfHeight * viewport.z,
                         viewport.z};
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewport(screen)); }

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const glm::vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // One unit beyond the near plane is enough to give a direction, and the two points stay
    // distinct whatever farClipPlane is.
    const glm::vec3 onFar = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {onNear, glm::normalize(onFar - onNear)};
}

glm::mat4 Camera::GetProjectionMatrix() const {
    // Left-handed: view z grows away from the camera and maps to clip depth [-1, 1].
    const float f = 1.0f / HalfHeightAtUnitDistance();
    const float n = nearClipPlane;
    const float r = farClipPlane;
    glm::mat4 m(0.0f);
    m[0][0] = f / GetAspect();
    m[1][1] = f;
    // Clip w is view z, so depth n gives -n / n = -1 and depth r gives r / r = 1.
    m[2][2] = (r + n) / (r - n);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * r * n / (r - n);
    return m;
}

// Walks the scene without collecting a list: the renderer asks every frame.
Camera* Camera::Main() {
    const Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Camera* first = nullptr;
    Camera* main = nullptr;
    scene->ForEachInHierarchy(false, [&](GameObject& go) {
        // Once a marked camera is found, this condition makes the callback do nothing for the
        // objects still to be walked.
        for (int i = 0; i < go.GetComponentCount() && !main; ++i) {
            auto* camera = dynamic_cast<Camera*>(&go.GetComponentAt(i));
            if (!camera || !camera->IsEnabled()) continue;
            if (camera->isMain) main = camera;
            if (!first) first = camera;
        }
    });
    return main ? main : first;
}

}  // namespace engine
