#pragma once
#include <algorithm>
#include <limits>

#include <glm/vec2.hpp>

namespace tavimo::test {

// A box on the screen, in pixels, y up, grown point by point from empty.
struct ScreenBox {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    void Add(glm::vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

}  // namespace tavimo::test
