#pragma once
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <SDL_events.h>

namespace engine {

// The window's size in screen coordinates and its framebuffer's in pixels: they differ on
// a high-DPI display, and the game's input is in framebuffer pixels.
struct WindowMetrics {
    glm::ivec2 windowSize;
    glm::ivec2 drawableSize;
};

// Turns SDL's pointer events into the game's input, through the same path scripts inject.
class SdlInputBridge {
public:
    // True when the event was used.
    static bool Handle(const SDL_Event& event, const WindowMetrics& metrics);
};

}  // namespace engine
