/*
 * Stretches the element over its parent, then shrinks and shifts it by the safe area's insets,
 * converted from pixels to canvas units. The result matches the safe area when the parent covers
 * the whole canvas.
 */
#include "Scripts/Framework/SafeAreaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

void SafeAreaPanel::Follow() {
    auto* rect = GetComponent<engine::RectTransform>();
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return;
    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    const float scale = canvas->GetScaleFactor();
    const glm::vec2 screen(static_cast<float>(engine::Screen::GetWidth()), static_cast<float>(engine::Screen::GetHeight()));
    const glm::vec2 lowInset(safe.x, safe.y);
    const glm::vec2 highInset = screen - lowInset - glm::vec2(safe.width, safe.height);
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    // With bottom and top insets of 60 and 100 pixels at scale 2, the height shrinks by 80 units
    // and the centre moves down by 10.
    rect->sizeDelta = -(lowInset + highInset) / scale;
    rect->anchoredPosition = (lowInset - highInset) * 0.5f / scale;
}

}  // namespace tavimo
