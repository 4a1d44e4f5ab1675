#pragma once

namespace engine {

class Scene;

// Keyboard focus by pointer: a press on a text field gives it the focus (the last one
// drawn under the pointer, when fields overlap); a press anywhere else takes the focus
// away. Run after Input::BeginFrame, in the window's frame, beside ButtonClicks.
class InputFieldClicks {
public:
    static void Update(const Scene& scene);
};

}  // namespace engine
