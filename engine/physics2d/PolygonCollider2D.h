#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A closed outline in local space; concave outlines are split into convex pieces.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;
};

}  // namespace engine
