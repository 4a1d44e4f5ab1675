/*
 * Turns a screen size in pixels into the single scale a canvas is drawn at, and uses that scale to
 * express the screen in canvas units.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/platform/window/Screen.h"

namespace engine {

float Canvas::GetScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())});
}

float Canvas::ScaleFactorFor(glm::vec2 screenPixels) const {
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float byWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float byHeight = std::log2(screenPixels.y / referenceResolution.y);
    // With a 1080 × 1920 reference, a 2160 × 1920 screen has logs 1 and 0; at 0.5 they blend to
    // 0.5, a scale of about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::GetSize() const {
    return glm::vec2(static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())) / GetScaleFactor();
}

}  // namespace engine
