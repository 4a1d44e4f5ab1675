#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

// Shrinks an interface element round its pivot, never growing it, until everything it draws
// lies inside the screen's safe area with `Margin` canvas units to spare: a panel laid out
// for the 1080-wide reference keeps its look there and on wider screens, and fits narrow
// phones (9:20, 9:22), landscape windows and notched screens whole. The element sits on a
// point anchor of a parent laid out in canvas units (a panel covering the canvas). Its size
// is measured once, as built, from where it is then (its home): a panel that later moves
// (rises to clear the board) or shows a part only sometimes keeps one scale.
class SafeAreaFit : public engine::Behaviour {
public:
    static constexpr float Margin = 24.0f;
    // Below this the element stops shrinking: a screen too small for any panel to be read.
    static constexpr float SmallestScale = 0.1f;

    // The box round what the element draws, in its own units, and its anchored position then.
    engine::RectTransform::Rect Content;
    glm::vec2 Home{0.0f};

    // Takes the element's size and place as they stand now, everything it may show included.
    void Measure();
    void Start() override { Follow(); }
    // The safe area is read every frame: a window resized or a phone turned round refits it.
    void LateUpdate() override { Follow(); }
    // Sets the element's scale for the screen as it is now and returns it.
    float Follow();

private:
    // The scale that lets `reach` (how far the content goes from the pivot towards one side)
    // fit into `room` (how far that side of the safe area is).
    static float Within(float room, float reach) { return reach > 0.0f ? room / reach : 1.0f; }
};

}  // namespace tavimo
