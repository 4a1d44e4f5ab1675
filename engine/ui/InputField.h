#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. While it has the keyboard focus (a click on it activates it),
// typing edits `text`; finishing the edit (enter, or a script's SetTextAndSubmit) reports
// the final text to onEndEdit. At most one field has the focus.
class InputField : public Behaviour {
public:
    std::string text;
    bool interactable = true;
    UiEvent<const std::string&> onEndEdit;

    // Sets the text, then ends the edit when the field can be used; true if it reported.
    bool SetTextAndSubmit(std::string value);

    // Takes the keyboard focus, when the field can be used.
    void ActivateInputField();
    // Gives the focus up without reporting.
    void DeactivateInputField();
    bool IsFocused() const;
    // The field that has the focus and can still be used, or null.
    static InputField* GetFocused();

    // Keyboard editing of the focused field: typed text (UTF-8), removal of the last
    // character (a whole UTF-8 sequence), and enter, which reports and gives the focus up.
    void AppendText(const std::string& typed);
    void Backspace();
    bool Submit();

    void OnDisable() override { DeactivateInputField(); }

private:
    bool CanEdit() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace engine
