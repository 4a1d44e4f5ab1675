/*
 * Passes left-button presses, releases and all mouse motion to Input, converted to framebuffer
 * pixels.
 */
#include "engine/platform/SdlInputBridge.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

// Window coordinates (origin top left) to framebuffer pixels with the origin at the bottom left.
glm::vec2 ToScreen(int x, int y, const WindowMetrics& m) {
    // The lower bound of 1 avoids dividing by a zero window size. For an 800×600 window with a
    // 1600×1200 framebuffer the scale is 2, so (100, 50) becomes (200, 1200 − 100) = (200, 1100).
    const glm::vec2 scale = glm::vec2(m.drawableSize) / glm::max(glm::vec2(m.windowSize), glm::vec2(1.0f));
    return {static_cast<float>(x) * scale.x, static_cast<float>(m.drawableSize.y) - static_cast<float>(y) * scale.y};
}

}  // namespace

bool SdlInputBridge::Handle(const SDL_Event& event, const WindowMetrics& metrics) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons are reported as unused, leaving them to the caller.
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            Input::InjectPointerDown(ToScreen(event.button.x, event.button.y, metrics));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            Input::InjectPointerUp(ToScreen(event.button.x, event.button.y, metrics));
            return true;
        case SDL_MOUSEMOTION:
            Input::InjectPointerMove(ToScreen(event.motion.x, event.motion.y, metrics));
            return true;
        default: return false;
    }
}

}  // namespace engine
