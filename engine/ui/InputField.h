#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. Typing edits `text`; finishing the edit (enter, focus lost, or a
// script's SetTextAndSubmit) reports the final text to onEndEdit.
class InputField : public Behaviour {
public:
    std::string text;
    bool interactable = true;
    UiEvent<const std::string&> onEndEdit;

    // Sets the text, then ends the edit when the field can be used; true if it reported.
    bool SetTextAndSubmit(std::string value);
};

}  // namespace engine
