#include "engine/ui/InputField.h"

#include <utility>

namespace engine {

bool InputField::SetTextAndSubmit(std::string value) {
    text = std::move(value);
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Handlers get their own copy: one that rewrites `text` must not change what others read.
    const std::string submitted = text;
    onEndEdit.Invoke(submitted);
    return true;
}

}  // namespace engine
