#pragma once
#include "engine/core/Behaviour.h"

namespace tavimo {

// Moves an interface element below a notch or cut-out, once, when it starts.
class SafeAreaUIAdjust : public engine::Behaviour {
public:
    static constexpr float CutoutDrop = 50.0f;  // interface units

    void Start() override;
};

}  // namespace tavimo
