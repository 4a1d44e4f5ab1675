#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/physics3d/Ray.h"
#include "engine/render/Bounds.h"

namespace engine {

// A 3D box for ray casts only: nothing collides with it. It sits in its object's space
// (centre and size there), so the transform's position, rotation and scale make it an
// oriented box in the world. The object's layer decides which casts can see it.
class BoxCollider : public Behaviour {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // Distance along the ray (its direction of unit length) at which it enters the box, or
    // nothing. A ray that starts inside the box does not hit it, so a cast from within a
    // collider finds what lies beyond it.
    std::optional<float> Intersect(const Ray& ray) const;
    // The smallest world-axis box around the oriented box.
    Bounds GetBounds() const;
};

}  // namespace engine
