#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

// The box round everything an interface element draws (each image and text under it, its
// own excluded), in the element's own units, as the anchors lay the parts out: how big a
// panel is, whatever scale the element itself has at the moment. Empty (both corners at
// the origin) when nothing under it draws.
class LayoutBounds {
public:
    LayoutBounds() = delete;

    // With `includeInactive`, parts switched off count too: the room a panel needs whatever
    // it happens to show.
    static engine::RectTransform::Rect Of(const engine::GameObject& element, bool includeInactive);
};

}  // namespace tavimo
