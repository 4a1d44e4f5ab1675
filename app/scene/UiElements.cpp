/*
 * Builds interface objects by layering one recipe on another. Element creates the child and its
 * rectangle, and the other recipes start from it: Stretched moves the anchors apart, Label adds a
 * text, and CaptionedButton adds an image, an animator and a button, then nests a Label. The
 * objects belong to the parent's hierarchy, so callers get plain references.
 */
#include "app/scene/UiElements.h"

#include <utility>

#include "Scripts/Framework/AnimatedButton.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

engine::GameObject& UiElements::Element(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size) {
    engine::GameObject& go = parent.CreateChild(std::move(name));
    auto& rect = go.AddComponent<engine::RectTransform>();
    // Both anchors share one point, so the size is the element's own and not a share of the
    // parent's.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return go;
}

engine::GameObject& UiElements::Stretched(engine::GameObject& parent, std::string name) {
    // The zero offset and size matter: with the anchors on opposite corners, they leave no margin
    // or overhang.
    engine::GameObject& go = Element(parent, std::move(name), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = go.GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    return go;
}

engine::Text& UiElements::Label(engine::GameObject& parent, std::string name, std::string text, glm::vec2 anchor,
                                glm::vec2 position, float fontSize) {
    // The box is 900 by 120 whatever the text or font size, so a caption's box can be wider than
    // its button.
    auto& label = Element(parent, std::move(name), anchor, position, {900.0f, 120.0f}).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

engine::Button& UiElements::CaptionedButton(engine::GameObject& parent, std::string name, std::string caption, glm::vec2 anchor,
                                            glm::vec2 position, glm::vec2 size, float fontSize, const engine::Color& color) {
    engine::GameObject& go = Element(parent, std::move(name), anchor, position, size);
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetSprite("button");
    if (!caption.empty()) Label(go, "Caption", std::move(caption), {0.5f, 0.5f}, {0.0f, 0.0f}, fontSize);
    go.AddComponent<engine::Animator>();
    auto& button = go.AddComponent<AnimatedButton>();
    button.ButtonImg = &image;
    return button;
}

}  // namespace tavimo
