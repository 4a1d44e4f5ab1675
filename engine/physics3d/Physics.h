#pragma once
#include <limits>

#include "engine/physics3d/Ray.h"
#include "engine/physics3d/RaycastHit.h"

namespace engine {

// Queries against the ray-cast shapes (RayCollider) of the current scene. They are looked
// up at each cast, so objects instantiated, moved, switched off or destroyed earlier in the
// frame are seen as they are now.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest enabled RayCollider of an active object whose layer is in layerMask (bit
    // 1 << layer) that the ray enters within maxDistance. Shapes at exactly the same distance
    // go to the first in hierarchy order. A ray without a direction hits nothing.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
};

}  // namespace engine
