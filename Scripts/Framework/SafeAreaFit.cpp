/*
 * Fits the box stored by Measure into the safe area by setting the element's scale and anchored
 * position. Follow works out the room in canvas units, picks the scale, then has Place choose the
 * pivot's position on each axis. Measure has to run before Follow can shrink anything, since a box
 * of zero size leaves the scale at 1.
 */
#include "Scripts/Framework/SafeAreaFit.h"

#include <algorithm>

#include "Scripts/Framework/LayoutBounds.h"
#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

void SafeAreaFit::Measure() { Content = LayoutBounds::Of(GetGameObject(), false); }

float SafeAreaFit::Follow() {
    auto* rect = GetComponent<engine::RectTransform>();
    const auto* canvas = GetComponentInParent<engine::Canvas>(true);
    const float units = canvas ? canvas->GetScaleFactor() : 0.0f;  // screen pixels per canvas unit
    if (!rect || !(units > 0.0f)) return GetTransform().GetLocalScale().y;
    // The room the content has, in canvas units from the point the anchors pin the element to.
    const glm::vec2 anchor = rect->LocalPointToScreenPoint({0.0f, 0.0f}) - rect->anchoredPosition * units;
    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    glm::vec2 low = (glm::vec2(safe.x, safe.y) - anchor) / units + Margin;
    // Floor gets no margin of its own, and its default of minus infinity drops out here.
    low.y = std::max(low.y, (Floor - anchor.y) / units);
    const glm::vec2 high = (glm::vec2(safe.x + safe.width, safe.y + safe.height) - anchor) / units - Margin;
    const glm::vec2 room = high - low;
    const glm::vec2 size = Content.Size();
    float scale = 1.0f;
    if (size.x > 0.0f) scale = std::min(scale, room.x / size.x);
    if (size.y > 0.0f) scale = std::min(scale, room.y / size.y);
    scale = std::max(scale, SmallestScale);
    // The limits are for the pivot, so the scaled box edges are taken off: with low.x 10, scale
    // 0.5 and Content.min.x -400, the pivot stays at 210 or more.
    rect->anchoredPosition = {Place(Home.x, low.x - scale * Content.min.x, high.x - scale * Content.max.x),
                              Place(Home.y, low.y - scale * Content.min.y, high.y - scale * Content.max.y)};
    GetTransform().SetLocalScale({scale, scale, 1.0f});
    return scale;
}

float SafeAreaFit::Place(float home, float lowest, float highest) {
    if (lowest > highest) return 0.5f * (lowest + highest);
    return std::clamp(home, lowest, highest);
}

}  // namespace tavimo
