#include "Scripts/Framework/MathParabola.h"

#include <algorithm>

namespace tavimo {

glm::vec3 MathParabola::ParabolaOnZ(const glm::vec3& start, const glm::vec3& end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 base = start + (end - start) * c;
    // The lift uses the unclamped t, so it keeps bending past the ends.
    const float arc = (4.0f * height * t) - (4.0f * height * t) * t;
    return {base.x, base.y, base.z + arc};
}

}  // namespace tavimo
