#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera;

// The rectangle of an interface element, laid out in its parent's rectangle. Anchors are
// fractions of the parent's rectangle; with both anchors equal the size is sizeDelta, and
// with them apart the element stretches by the parent's size and sizeDelta adds to it. The
// pivot (a fraction of the own rectangle) sits at anchoredPosition from the anchors' point
// for the pivot, and is the origin of the element's local space.
//
// The parent is the RectTransform of the parent object. An object with a Canvas is a root:
// its rectangle is the whole screen in canvas units. A rectangle with neither lays out in
// the screen in pixels. The object's Transform adds its local rotation and scale around the
// pivot; its position is not used, the anchors place the element.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Corners of the rectangle in its own local space (the pivot at the origin).
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };
    Rect GetRect() const;
    // Where the pivot sits in the parent's local space, as the anchors place it (before the
    // element's own rotation and scale). Not meaningful for a canvas root.
    glm::vec2 GetPivotInParent() const;
    // Whether a screen point falls inside the rectangle (edges included).
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    // Own local space (z = 0 is the rectangle's plane) to screen pixels.
    glm::mat4 GetLocalToScreenMatrix() const;
    glm::vec2 LocalPointToScreenPoint(const glm::vec2& local) const;

    // The point of rect's plane under a screen point, in rect's local space. Screen-space
    // canvases draw without a camera, so `camera` is not needed for them and may be null.
    // False when rect's plane is edge-on to the screen or squashed to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera,
                                                   glm::vec2& local);

private:
    bool IsCanvasRoot() const;
    const RectTransform* GetParentRect() const;
    // The parent's rectangle in the parent's local space.
    Rect GetParentRectInParentSpace() const;
    glm::mat4 GetParentToScreenMatrix() const;
};

}  // namespace engine
