#pragma once
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {

// A text label of the interface. The string may carry <color=…> and <b> markup, which the
// renderer interprets; here it is data.
class Text : public Behaviour {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 48.0f;
};

}  // namespace engine
