/*
 * Builds a world-space matrix that moves an object from its body's current pose back towards the
 * pose before the last physics step. The nearest body above the object supplies both poses, so
 * everything under that body gets the same rigid motion and keeps its relative placement.
 */
#include "engine/render/InterpolatedPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

const Rigidbody2D* MovingBodyAbove(const GameObject& go) {
    // The search ends at the nearest body: if that one does not qualify, a dynamic body higher up
    // is not used.
    for (const GameObject* at = &go; at; at = at->GetParent())
        if (const auto* body = at->GetComponent<Rigidbody2D>())
            return body->bodyType == RigidbodyType2D::Dynamic && body->IsActiveAndEnabled() && body->HasBeenStepped() ? body : nullptr;
    return nullptr;
}

// The turn from `from` to `to` the short way round.
float TurnBetween(float from, float to) {
    constexpr float kPi = 3.14159265358979f;
    // From 3 to -3 the difference is -6, which becomes about 0.28 after adding a full turn.
    float turn = std::fmod(to - from, 2.0f * kPi);
    if (turn > kPi) turn -= 2.0f * kPi;
    if (turn < -kPi) turn += 2.0f * kPi;
    return turn;
}

}  // namespace

glm::mat4 InterpolatedPose::Correction(const GameObject& go, float fraction) {
    if (fraction >= 1.0f) return glm::mat4(1.0f);
    const Rigidbody2D* body = MovingBodyAbove(go);
    if (!body) return glm::mat4(1.0f);
    const Pose2D now = Pose2D::Of(body->GetTransform());
    const Pose2D& before = body->GetPoseBeforeStep();
    const float back = 1.0f - std::max(fraction, 0.0f);
    // Fraction 0.25 gives back 0.75: moving from 0 to 4, the body is shown at 4 - 3 = 1.
    const glm::vec2 shown = now.position + (before.position - now.position) * back;
    const float turnBack = -TurnBetween(before.angle, now.angle) * back;
    const glm::mat4 toOrigin = glm::translate(glm::mat4(1.0f), glm::vec3(-now.position, 0.0f));
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), turnBack, glm::vec3(0.0f, 0.0f, 1.0f));
    // Applied right to left, so the turn pivots on the body's position instead of the world
    // origin.
    return glm::translate(glm::mat4(1.0f), glm::vec3(shown, 0.0f)) * turn * toOrigin;
}

}  // namespace engine
