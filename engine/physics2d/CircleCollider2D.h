#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // local units, scaled by the object's largest x/y scale
};

}  // namespace engine
