/*
 * Works out an element's rectangle and its path to screen pixels by climbing the chain of parent
 * rectangles. Sizes and matrices are computed afresh on each call, recursing until a canvas, or an
 * element with no parent rectangle, ends the climb. Hit testing runs the same matrix backwards, so
 * a press lands where the element's matrix puts it, rotation and scale included.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

glm::vec2 ScreenSize() { return {static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())}; }

}  // namespace

bool RectTransform::IsCanvasRoot() const { return GetGameObject().GetComponent<Canvas>() != nullptr; }

const RectTransform* RectTransform::GetParentRect() const {
    const GameObject* parent = GetGameObject().GetParent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Rect RectTransform::GetParentRectInParentSpace() const {
    if (const RectTransform* parent = GetParentRect()) return parent->GetRect();
    return {glm::vec2(0.0f), ScreenSize()};
}

RectTransform::Rect RectTransform::GetRect() const {
    glm::vec2 size;
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        size = canvas->GetSize();
    } else {
        // Anchors 0 and 1 under a parent 800 wide with sizeDelta -20 give 780; equal anchors
        // cancel the parent's share and leave sizeDelta alone.
        size = (anchorMax - anchorMin) * GetParentRectInParentSpace().Size() + sizeDelta;
    }
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

glm::vec2 RectTransform::GetPivotInParent() const {
    const Rect parent = GetParentRectInParentSpace();
    const glm::vec2 anchorLow = parent.min + anchorMin * parent.Size();
    const glm::vec2 anchorHigh = parent.min + anchorMax * parent.Size();
    // With anchors 0 and 1, pivot 0.25 and a parent spanning -400 to 400, the pivot lands at -400
    // + 800 * 0.25 = -200, plus anchoredPosition.
    return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

glm::mat4 RectTransform::GetParentToScreenMatrix() const {
    if (const RectTransform* parent = GetParentRect()) return parent->GetLocalToScreenMatrix();
    // Without a parent rectangle the layout space already is screen pixels, matching the
    // screen-sized rectangle used as the parent's.
    return glm::mat4(1.0f);
}

glm::mat4 RectTransform::GetLocalToScreenMatrix() const {
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>()) {
        const glm::vec2 origin = pivot * ScreenSize();
        const float s = canvas->GetScaleFactor();
        return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(origin, 0.0f)), glm::vec3(s, s, s));
    }
    const Transform& t = GetTransform();
    // Scale applies first, then rotation, then the move, so both act about the pivot and leave it
    // in place.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(GetPivotInParent(), 0.0f)) * glm::mat4_cast(t.GetLocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.GetLocalScale());
    return GetParentToScreenMatrix() * local;
}

glm::vec2 RectTransform::LocalPointToScreenPoint(const glm::vec2& local) const {
    return glm::vec2(GetLocalToScreenMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint, const Camera* /*camera*/,
                                                       glm::vec2& local) {
    const glm::mat4 toScreen = rect.GetLocalToScreenMatrix();
    // The determinant shrinks with the cube of a uniform scale: 0.0001 overall gives 1e-12, about
    // where inversion is refused.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;
    // Follow the line through the screen point, straight into the screen, to the rectangle's plane.
    const glm::mat4 toLocal = glm::inverse(toScreen);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    // The zero w makes this a direction, which the matrix's translation must not shift.
    const glm::vec3 dir = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(dir.z) < 1e-6f) return false;
    // Slides along the line until z is 0: origin (2, 3, 4) with direction (0.5, 0, 1) hits (0, 3,
    // 0).
    const glm::vec3 hit = origin - dir * (origin.z / dir.z);
    local = {hit.x, hit.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*this, screenPoint, nullptr, local)) return false;
    const Rect r = GetRect();
    return local.x >= r.min.x && local.x <= r.max.x && local.y >= r.min.y && local.y <= r.max.y;
}

}  // namespace engine
