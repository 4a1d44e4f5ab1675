#pragma once
#include "engine/core/Behaviour.h"
#include "engine/loop/Routine.h"

namespace tavimo {

// Removes its object, with its children, a while after it starts: for effects that end.
class DestroySelfAfterDelay : public engine::Behaviour {
public:
    float DelayTillDestroy = 2.0f;

    void Start() override;

private:
    engine::Routine DestroyAfterDelay();
};

}  // namespace tavimo
