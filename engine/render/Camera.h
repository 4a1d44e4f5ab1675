#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics3d/Ray.h"

namespace engine {

// A perspective camera looking along its transform's Forward(), with its Up() as the
// screen's up and Right() as the screen's right: a point to the camera's right appears
// further right on screen. The aspect ratio is always the screen's width over its height.
//
// Screen points are in pixels with the origin at the bottom left; their z is the distance
// in front of the camera along its view direction (negative behind it). Viewport points
// are the same with x and y in [0, 1] across the screen.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Marks the scene's main camera; see Main().
    bool isMain = false;
    // An orthographic view and half its height in world units. Only the interface layout
    // against sprites reads these; the renderer draws every camera in perspective.
    bool orthographic = false;
    float orthographicSize = 5.0f;

    float GetAspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through the screen point (its z is ignored), of unit length.
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // View space (x right, y up, z forward) to clip space, as the renderer draws.
    glm::mat4 GetProjectionMatrix() const;

    // The first enabled camera marked isMain on an active object of the current scene, in
    // hierarchy order; without one the first enabled camera; nullptr when there is none.
    static Camera* Main();

private:
    float HalfHeightAtUnitDistance() const;
};

}  // namespace engine
