/*
 * On a left press, gives the keyboard focus to the text field under the pointer, or takes it from
 * the focused field when none is there.
 */
#include "engine/ui/InputFieldClicks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void InputFieldClicks::Update(const Scene& scene) {
    if (!Input::GetMouseButtonDown(0)) return;
    const glm::vec2 point(Input::GetMousePosition());
    InputField* hit = nullptr;
    scene.ForEachInHierarchy(false, [&](GameObject& go) {
        auto* field = go.GetComponent<InputField>();
        const auto* rect = field ? go.GetComponent<RectTransform>() : nullptr;
        // The walk does not stop at the first match: a later field overwrites an earlier one, so
        // the last visited wins.
        if (rect && field->IsActiveAndEnabled() && rect->ContainsScreenPoint(point)) hit = field;
    });
    if (hit) {
        hit->ActivateInputField();
    } else if (InputField* focused = InputField::GetFocused()) {
        focused->DeactivateInputField();
    }
}

}  // namespace engine
