#include "engine/physics2d/Pose2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// The turn is read from where the rotation sends the x axis, so a tilt about x or y does
// not leak into it.
Pose2D Pose2D::Of(const Transform& transform) {
    const glm::vec3 position = transform.GetPosition();
    const glm::vec3 right = transform.GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return {glm::vec2(position.x, position.y), std::atan2(right.y, right.x)};
}

}  // namespace engine
