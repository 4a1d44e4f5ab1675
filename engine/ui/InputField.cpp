/*
 * Edits and submits text fields, with one process-wide reference naming the field that has the
 * keyboard focus.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/core/Ref.h"

namespace engine {
namespace {
Ref<InputField> g_focused;

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
}  // namespace

bool InputField::SetTextAndSubmit(std::string value) {
    // The text changes even when the field cannot be used; only the report is refused.
    text = std::move(value);
    return Submit();
}

bool InputField::Submit() {
    if (!CanEdit()) return false;
    // The focus goes before the handlers run, so a handler can pass it to another field.
    DeactivateInputField();
    // Handlers get their own copy: one that rewrites `text` must not change what others read.
    const std::string submitted = text;
    onEndEdit.Invoke(submitted);
    return true;
}

void InputField::ActivateInputField() {
    if (CanEdit()) g_focused = this;
}

void InputField::DeactivateInputField() {
    if (IsFocused()) g_focused.Reset();
}

bool InputField::IsFocused() const { return g_focused.Get() == this; }

InputField* InputField::GetFocused() {
    InputField* field = g_focused.Get();
    return field && field->CanEdit() ? field : nullptr;
}

void InputField::AppendText(const std::string& typed) {
    if (CanEdit()) text += typed;
}

void InputField::Backspace() {
    if (!CanEdit() || text.empty()) return;
    // Backs up to the character's first byte: in 61 C3 A9, end moves from 2 to 1 and 61 remains.
    size_t end = text.size() - 1;
    while (end > 0 && IsUtf8Continuation(text[end])) --end;
    text.erase(end);
}

}  // namespace engine
