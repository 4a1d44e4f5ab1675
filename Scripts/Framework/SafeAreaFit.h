#pragma once
#include <limits>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

// Keeps what an interface element shows inside the screen's safe area with `Margin` canvas
// units to spare, and above `Floor` when one is set. Where it fits at home (the 1080 × 1920
// reference, wider screens) it stays there as it is; otherwise it moves no further from home
// than it must, and shrinks round its pivot, never growing, only when moving is not enough:
// narrow phones (9:20, 9:22), landscape windows and notched screens see it whole. The
// element sits on a point anchor of a parent laid out in canvas units (a panel covering the
// canvas). Its size is measured when asked, not every frame: an animation playing on it
// changes nothing, and a part it stops showing while on screen leaves it as it was.
class SafeAreaFit : public engine::Behaviour {
public:
    static constexpr float Margin = 24.0f;
    // Below this the element stops shrinking: a screen too small for any panel to be read.
    static constexpr float SmallestScale = 0.1f;

    // Its anchored position where it fits as laid out.
    glm::vec2 Home{0.0f};
    // A screen height (pixels from the bottom) the lowest of what it shows keeps above, besides
    // the safe area's bottom edge: something on the screen it must not cover.
    float Floor = -std::numeric_limits<float>::infinity();
    // The box round what it shows, in its own units (see Measure).
    engine::RectTransform::Rect Content;

    // Takes the size of what the element shows now.
    void Measure();
    void Start() override { Follow(); }
    // The safe area is read every frame: a window resized or a phone turned round refits it.
    void LateUpdate() override { Follow(); }
    // Scales and places the element for the screen as it is now; returns the scale.
    float Follow();

private:
    // Where on one axis the pivot goes: home when the content fits there, else the nearest
    // place in [lowest, highest] (their middle when even the smallest scale does not fit).
    static float Place(float home, float lowest, float highest);
};

}  // namespace tavimo
