#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/physics3d/Ray.h"

namespace engine {

// A shape for ray casts only: nothing collides with it. It sits in its object's space, so
// the transform's position, rotation and scale place it in the world; the object's layer
// decides which casts can see it.
class RayCollider : public Behaviour {
public:
    // Distance along the ray (its direction of unit length) at which it enters the shape, or
    // nothing. A ray that starts inside the shape does not hit it, so a cast from within a
    // collider finds what lies beyond it.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;

protected:
    // The ray in the object's own space, where it keeps its parameter (world point = origin +
    // t × direction); nothing when the object is squashed flat and has no inside to enter.
    std::optional<Ray> ToLocal(const Ray& ray) const;
};

}  // namespace engine
