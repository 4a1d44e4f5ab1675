#pragma once
#include <glm/vec3.hpp>

namespace tavimo {

// The arc a ball flies along into the tray.
class MathParabola {
public:
    // The straight line from start to end at t (clamped to [0, 1]), lifted along z by
    // 4·height·t·(1 − t) with the unclamped t: 0 at both ends, `height` halfway.
    static glm::vec3 ParabolaOnZ(const glm::vec3& start, const glm::vec3& end, float height, float t);
};

}  // namespace tavimo
