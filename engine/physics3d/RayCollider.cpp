/*
 * Carries world rays into a collider's own space through the inverse of its transform.
 */
#include "engine/physics3d/RayCollider.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"

namespace engine {

std::optional<Ray> RayCollider::ToLocal(const Ray& ray) const {
    const glm::mat4 toWorld = GetTransform().GetLocalToWorldMatrix();
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The direction is not renormalised: at scale 2 it halves, so t still measures world distance.
    return Ray{glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)), glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f))};
}

}  // namespace engine
