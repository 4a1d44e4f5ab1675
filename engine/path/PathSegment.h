#pragma once
#include <glm/vec3.hpp>

namespace engine {

// One piece of an authored path between two anchors: a cubic Bézier curve through p0 and
// p3 pulled by the handles p1 and p2, or a straight line from p0 to p3.
struct PathSegment {
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    glm::vec3 p2{0.0f};
    glm::vec3 p3{0.0f};
    bool isLine = false;

    // The point at curve parameter t in [0, 1]; t = 0 and t = 1 give p0 and p3 exactly.
    glm::vec3 Evaluate(float t) const;
    // The direction of travel at t, never zero while p0 and p3 differ: where the curve's
    // derivative vanishes (a handle on its anchor, a cusp) the nearest control that differs
    // gives the direction instead.
    glm::vec3 Direction(float t) const;
};

}  // namespace engine
