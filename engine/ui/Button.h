#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable interface element. The platform layer's pointer hit test and scripts call
// Click(); the handlers run only for a button that can be used at that moment.
enum class PointerButton { Left, Right, Middle };

class Button : public Behaviour {
public:
    bool interactable = true;
    UiEvent<> onClick;

    // A press of the primary pointer button, as the hit test and scripts make it.
    bool Click() { return OnPointerClick(PointerButton::Left); }
    // Runs the handlers for a primary-button click when interactable, enabled and on an
    // active object; true if it did. Interface widgets answer clicks in their own way.
    virtual bool OnPointerClick(PointerButton button);
};

}  // namespace engine
