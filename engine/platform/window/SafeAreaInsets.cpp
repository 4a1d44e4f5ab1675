/*
 * Turns edge insets into a pixel rectangle, serving left and bottom before right and top.
 */
#include "engine/platform/window/SafeAreaInsets.h"

#include <algorithm>

namespace engine {

ScreenRect SafeAreaInsets::Within(int width, int height, float scale) const {
    const auto pixels = [scale](float inset) { return std::max(0.0f, inset) * scale; };
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    ScreenRect area;
    area.x = std::min(pixels(left), w);
    area.y = std::min(pixels(bottom), h);
    // Width 100, left 80, right 30 at scale 1: x is 80, width max(0, -10) = 0.
    area.width = std::max(0.0f, w - area.x - pixels(right));
    area.height = std::max(0.0f, h - area.y - pixels(top));
    return area;
}

}  // namespace engine
