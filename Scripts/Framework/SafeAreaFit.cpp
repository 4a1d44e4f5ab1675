#include "Scripts/Framework/SafeAreaFit.h"

#include <algorithm>

#include "Scripts/Framework/LayoutBounds.h"
#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

void SafeAreaFit::Measure() {
    Content = LayoutBounds::Of(GetGameObject(), true);
    if (const auto* rect = GetComponent<engine::RectTransform>()) Home = rect->anchoredPosition;
}

float SafeAreaFit::Follow() {
    const auto* rect = GetComponent<engine::RectTransform>();
    const auto* canvas = GetComponentInParent<engine::Canvas>(true);
    const float units = canvas ? canvas->GetScaleFactor() : 0.0f;  // screen pixels per canvas unit
    if (!rect || !(units > 0.0f)) return GetTransform().GetLocalScale().y;
    // The pivot on the screen as it stands at home, and the room from it to each side of the
    // safe area, in canvas units, less the margin.
    const glm::vec2 home = rect->LocalPointToScreenPoint({0.0f, 0.0f}) + (Home - rect->anchoredPosition) * units;
    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    const glm::vec2 low = (home - glm::vec2(safe.x, safe.y)) / units - Margin;
    const glm::vec2 high = (glm::vec2(safe.x + safe.width, safe.y + safe.height) - home) / units - Margin;
    const float scale = std::min({1.0f, Within(high.x, Content.max.x), Within(low.x, -Content.min.x), Within(high.y, Content.max.y),
                                  Within(low.y, -Content.min.y)});
    const float kept = std::max(scale, SmallestScale);
    GetTransform().SetLocalScale({kept, kept, 1.0f});
    return kept;
}

}  // namespace tavimo
