#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace tavimo {

// Where a ball is drawn so that the camera sees it whole. A flight that arcs towards the
// camera grows the ball and throws it outwards on screen, and a ball that froze beyond the
// edge of the view would fly in from nowhere.
class InViewPlace {
public:
    // The place nearest to `world` at which a sphere of `radius` lies inside the view on all
    // four sides (each side plane at least `radius` from its centre). It first moves away
    // from the camera along the view direction, no farther than `farthestDepth` (the board's
    // plane, say); what is still outside then slides in sideways at that depth.
    static glm::vec3 Nearest(const engine::Camera& camera, const glm::vec3& world, float radius, float farthestDepth);

    // The camera's distance to `world` along its view direction.
    static float DepthOf(const engine::Camera& camera, const glm::vec3& world);
};

}  // namespace tavimo
