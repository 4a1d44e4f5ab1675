#pragma once
#include <glm/vec2.hpp>

namespace tavimo {

// Distances in the board's plane between the shapes a level is checked with: a point (a
// ball's centre), a segment (one step of a track's collider line) and a bar (a pin pushed in).
class PlanarDistance {
public:
    PlanarDistance() = delete;

    // A pin's bar: a rectangle from `tip` along the unit vector `along` for `length`,
    // `halfThickness` to either side.
    struct Bar {
        glm::vec2 tip{0.0f};
        glm::vec2 along{1.0f, 0.0f};
        float length = 0.0f;
        float halfThickness = 0.0f;
    };

    static float PointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    // 0 when the segments cross or touch.
    static float SegmentToSegment(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
    // 0 when the segment crosses the bar or lies inside it.
    static float SegmentToBar(glm::vec2 a, glm::vec2 b, const Bar& bar);
};

}  // namespace tavimo
