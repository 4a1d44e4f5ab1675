#pragma once
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// The 2D affine map from a collider's local units into the frame of the body that carries
// it. A body carries position and turn, never scale, so the map holds the local poses from
// the collider's object up to the body's object and then that object's world scale. It is
// built from local values only: it stays bit-identical while the body moves, and a change
// means the game really rescaled or moved the shape.
class ShapeFrame {
public:
    // Empty when the body's object is no longer an ancestor of the shape's (it was moved).
    static std::optional<glm::mat3> Of(const GameObject& shapeObject, const GameObject& bodyObject);
    static glm::vec2 Apply(const glm::mat3& frame, glm::vec2 point);
    // The largest stretch of the map's axes, which scales radii.
    static float MaxScale(const glm::mat3& frame);
};

}  // namespace engine
