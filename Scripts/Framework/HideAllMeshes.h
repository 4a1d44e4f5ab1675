#pragma once
#include "engine/core/Behaviour.h"

namespace tavimo {

// Keeps its object and children working (colliders, logic) but undrawn.
class HideAllMeshes : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace tavimo
