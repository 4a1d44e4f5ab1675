#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// A screen-space interface root. The layout is authored for a portrait reference
// resolution and scaled to the real screen: the scale factor blends the width ratio and the
// height ratio in log space, by matchWidthOrHeight (0 follows the width, 1 the height, 0.5
// the geometric mean of the two), so a taller or wider screen grows the canvas on that side
// instead of stretching it. Its object carries the root RectTransform, which always
// covers the whole screen.
class Canvas : public Behaviour {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // The camera of a canvas placed in the world; screen-space canvases have none.
    Ref<class Camera> worldCamera;

    // Screen pixels per canvas unit.
    float GetScaleFactor() const;
    // The same for a screen of `screenPixels`, so a tool can size the interface of a screen
    // the game is not running on.
    float ScaleFactorFor(glm::vec2 screenPixels) const;
    // The screen in canvas units.
    glm::vec2 GetSize() const;
};

}  // namespace engine
