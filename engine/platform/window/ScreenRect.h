#pragma once

namespace engine {

// A rectangle in screen pixels, origin at the bottom left as the screen reports it.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
