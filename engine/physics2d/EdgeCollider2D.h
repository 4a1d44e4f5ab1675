#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// An open polyline in the object's local space. It holds balls from either side.
class EdgeCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;
    float edgeRadius = 0.0f;

    void SetPoints(std::vector<glm::vec2> newPoints);
};

}  // namespace engine
