/*
 * Swaps in a new polyline and rebuilds the shapes from it.
 */
#include "engine/physics2d/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> newPoints) {
    points = std::move(newPoints);
    Refresh();
}

}  // namespace engine
