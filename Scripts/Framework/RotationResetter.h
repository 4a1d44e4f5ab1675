#pragma once
#include "engine/core/Behaviour.h"

namespace tavimo {

// Holds its object upright in the world whatever its parents do.
class RotationResetter : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace tavimo
