/*
 * Runs a button's handlers for a left click while it is usable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::OnPointerClick(PointerButton button) {
    if (button != PointerButton::Left || !interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
