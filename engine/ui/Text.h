#pragma once
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label of the interface. The string may carry <color=…> and <b> markup, which the
// renderer interprets; here it is data. Lines wrap at the rectangle's width unless told not to;
// a text that does not wrap may instead shrink its font until its widest line fits the width,
// for a caption whose text grows (a level number) in a slot that narrows with the screen.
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
    bool GetShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 48.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
};

}  // namespace engine
