#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "engine/physics3d/RayCollider.h"
#include "engine/render/Bounds.h"

namespace engine {

// A box for ray casts, centred and sized in its object's space: the transform makes it an
// oriented box in the world.
class BoxCollider : public RayCollider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::optional<float> Intersect(const Ray& ray) const override;
    // The smallest world-axis box around the oriented box.
    Bounds GetBounds() const;
};

}  // namespace engine
