#pragma once
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics3d/RayCollider.h"

namespace engine {

// A flat convex outline in its object's xy plane, pushed out along z by `depth` (half on
// each side): a ray-cast target of any convex shape, such as a box clipped where it would
// meet its neighbour's.
class PrismCollider : public RayCollider {
public:
    // Corners of a convex outline, counter-clockwise in the object's xy plane; fewer than
    // three have no inside and are never hit.
    std::vector<glm::vec2> outline;
    float depth = 1.0f;

    std::optional<float> Intersect(const Ray& ray) const override;
};

}  // namespace engine
