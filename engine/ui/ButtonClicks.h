#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {

class GameObject;
class Scene;

// Pointer clicks on interface buttons: a button is clicked when the pointer goes down and
// comes up on it. What is under the pointer is the topmost image there, in drawing order;
// a button counts when that image is its own or a child's, so a pop-up's box shields the
// buttons beneath it. Run after Input::BeginFrame, in the window's frame.
class ButtonClicks {
public:
    void Update(const Scene& scene);

    // The button whose image is on top at a screen point, or null.
    static Button* TopButtonAt(const Scene& scene, glm::vec2 screenPoint);

private:
    Ref<Button> pressed_;
};

}  // namespace engine
