#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable interface element. The platform layer's pointer hit test and scripts call
// Click(); the handlers run only for a button that can be used at that moment.
class Button : public Behaviour {
public:
    bool interactable = true;
    UiEvent<> onClick;

    // Runs the handlers when interactable, enabled and on an active object; true if it did.
    bool Click();
};

}  // namespace engine
