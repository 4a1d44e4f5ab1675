#pragma once
#include "engine/platform/window/ScreenRect.h"

namespace engine {

// How far notches, rounded corners and the home indicator reach into each edge, in the
// units the platform reports them in (CSS pixels on the web).
struct SafeAreaInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    // The free part of a screen of width × height pixels, where one inset unit is `scale`
    // pixels; origin at the bottom left, as Screen reports its safe area. Insets that
    // overlap leave an empty rectangle, never a negative one.
    ScreenRect Within(int width, int height, float scale) const;
};

}  // namespace engine
