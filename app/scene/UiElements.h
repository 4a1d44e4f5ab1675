#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tavimo {

// The small recipes the scene's interface is made of, in reference pixels (1080 × 1920).
class UiElements {
public:
    UiElements() = delete;

    // An element anchored at a point of its parent, `position` away from it.
    static engine::GameObject& Element(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                                       glm::vec2 size);
    // An element covering its parent.
    static engine::GameObject& Stretched(engine::GameObject& parent, std::string name);
    static engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, glm::vec2 anchor,
                               glm::vec2 position, float fontSize = 56.0f);
    // An animated button: a rounded image in `color` with its caption in the middle (none
    // when empty), pressed with the default controller's "Pressed" clip.
    static engine::Button& CaptionedButton(engine::GameObject& parent, std::string name, std::string caption, glm::vec2 anchor,
                                           glm::vec2 position, glm::vec2 size, float fontSize, const engine::Color& color);
};

}  // namespace tavimo
