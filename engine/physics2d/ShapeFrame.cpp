/*
 * Works out the map from a shape's local points to its body's frame by walking up the parents and
 * multiplying their local matrices, with the body's world scale applied last. Rotations are
 * flattened to a turn about z.
 */
#include "engine/physics2d/ShapeFrame.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

float TurnOf(const glm::quat& rotation) {
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

glm::mat3 ScaleMatrix(glm::vec2 scale) {
    glm::mat3 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
}

// Translation, then turn, then scale, as the transform applies them, projected on the board.
glm::mat3 LocalMatrix(const Transform& t) {
    const float turn = TurnOf(t.GetLocalRotation());
    const glm::vec3 p = t.GetLocalPosition();
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(std::cos(turn), std::sin(turn), 0.0f);
    m[1] = glm::vec3(-std::sin(turn), std::cos(turn), 0.0f);
    m[2] = glm::vec3(p.x, p.y, 1.0f);
    const glm::vec3 s = t.GetLocalScale();
    return m * ScaleMatrix(glm::vec2(s.x, s.y));
}

}  // namespace

std::optional<glm::mat3> ShapeFrame::Of(const GameObject& shapeObject, const GameObject& bodyObject) {
    glm::mat3 m(1.0f);
    // When the shape sits on the body's own object the loop does not run, and only the scale is
    // left.
    for (const GameObject* go = &shapeObject; go != &bodyObject; go = go->GetParent()) {
        if (!go) return std::nullopt;
        // The parent's matrix goes on the left so that it acts after the child's. A child at x = 2
        // under a body scaled by 3 sends local x = 1 to 3, then to 9.
        m = LocalMatrix(go->GetTransform()) * m;
    }
    const glm::vec3 s = bodyObject.GetTransform().GetLossyScale();
    return ScaleMatrix(glm::vec2(s.x, s.y)) * m;
}

glm::vec2 ShapeFrame::Apply(const glm::mat3& frame, glm::vec2 point) {
    const glm::vec3 p = frame * glm::vec3(point, 1.0f);
    return glm::vec2(p.x, p.y);
}

float ShapeFrame::MaxScale(const glm::mat3& frame) {
    return std::max(glm::length(glm::vec2(frame[0])), glm::length(glm::vec2(frame[1])));
}

}  // namespace engine
