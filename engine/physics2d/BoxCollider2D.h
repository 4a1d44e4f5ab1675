#pragma once
#include <glm/vec2.hpp>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};  // local units, centred on the object (plus offset)
};

}  // namespace engine
