#pragma once
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label of the interface. The string may carry <color=…> and <b> markup, which the
// renderer interprets; here it is data. Lines wrap at the rectangle's width unless told not to.
class Text : public Behaviour {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor GetAlignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool GetWrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 48.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
};

}  // namespace engine
