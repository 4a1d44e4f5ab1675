#pragma once
#include <glm/vec3.hpp>

namespace engine {

class RayCollider;

// The nearest collider a ray met. Read it in the frame of the cast: the collider is a plain
// pointer, valid until the end of the frame at most.
struct RaycastHit {
    RayCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
