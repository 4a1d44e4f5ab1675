#include "Scripts/Framework/InViewPlace.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace tavimo {
namespace {

constexpr float kDegToRad = 0.017453292f;

// One pair of opposite side planes of the view, of slope `tangent` (half the view's extent
// over its depth).
struct ViewSide {
    float tangent;
    float radius;

    // How far from the axis a sphere's centre may lie at `depth`.
    float Reach(float depth) const { return std::max(0.0f, depth * tangent - Slack()); }
    // The depth at which a centre `offset` off the axis is far enough from the side plane.
    float LeastDepth(float offset) const { return (std::abs(offset) + Slack()) / tangent; }
    float Slack() const { return radius * std::sqrt(1.0f + tangent * tangent); }
};

}  // namespace

float InViewPlace::DepthOf(const engine::Camera& camera, const glm::vec3& world) {
    const engine::Transform& eye = camera.GetTransform();
    return glm::dot(world - eye.GetPosition(), eye.Forward());
}

glm::vec3 InViewPlace::Nearest(const engine::Camera& camera, const glm::vec3& world, float radius, float farthestDepth) {
    const float vertical = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    const ViewSide across{vertical * camera.GetAspect(), radius};
    const ViewSide upright{vertical, radius};
    if (!(across.tangent > 0.0f) || !(upright.tangent > 0.0f)) return world;

    const engine::Transform& eye = camera.GetTransform();
    const glm::vec3 offset = world - eye.GetPosition();
    float side = glm::dot(offset, eye.Right());
    float up = glm::dot(offset, eye.Up());
    float depth = glm::dot(offset, eye.Forward());
    const float least = std::max(across.LeastDepth(side), upright.LeastDepth(up));
    if (!(depth < least)) return world;
    depth = std::max(depth, std::min(least, farthestDepth));
    side = std::clamp(side, -across.Reach(depth), across.Reach(depth));
    up = std::clamp(up, -upright.Reach(depth), upright.Reach(depth));
    return eye.GetPosition() + eye.Right() * side + eye.Up() * up + eye.Forward() * depth;
}

}  // namespace tavimo
