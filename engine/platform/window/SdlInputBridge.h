#pragma once
#include <glm/vec2.hpp>

// SDL's event type, declared here so that including this header does not pull SDL in.
union SDL_Event;

namespace engine {

// The window's two sizes: SDL reports mouse positions in window coordinates, the game
// works in drawable pixels (larger on a high-density screen).
struct WindowMetrics {
    glm::ivec2 windowSize;
    glm::ivec2 drawableSize;
};

// Hands SDL's input events to engine::Input and to the focused InputField, the same path
// scripts and tests inject into. Mouse buttons and motion become the pointer (mouse mode),
// fingers become touches (touch mode): the device last pressed decides the mode. The mouse
// events SDL makes up from a touch, and the touches it makes up from a mouse, are dropped,
// or a tap would count twice. Typed text, backspace and enter go to the focused field;
// while a field has the focus, SDL's text input is on (the on-screen keyboard, where there
// is one).
class SdlInputBridge {
public:
    // True when the event was input this bridge took (or dropped as a duplicate); false
    // for everything else, which the caller handles.
    static bool Handle(const SDL_Event& event, const WindowMetrics& metrics);
};

}  // namespace engine
