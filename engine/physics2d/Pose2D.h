#pragma once
#include <glm/vec2.hpp>

namespace engine {

class Transform;

// Where an object stands on the board: world x and y, and its turn about z in radians.
struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;

    static Pose2D Of(const Transform& transform);
    friend bool operator==(const Pose2D&, const Pose2D&) = default;
};

}  // namespace engine
