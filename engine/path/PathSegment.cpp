/*
 * Computes points and unnormalised directions on a cubic Bézier curve or straight line, with
 * fallbacks where the curve's derivative is zero.
 */
#include "engine/path/PathSegment.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

bool IsZero(const glm::vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

glm::vec3 PathSegment::Evaluate(float t) const {
    if (t <= 0.0f) return p0;
    if (t >= 1.0f) return p3;
    if (isLine) return p0 + (p3 - p0) * t;
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

glm::vec3 PathSegment::Direction(float t) const {
    if (isLine) return p3 - p0;
    const float u = 1.0f - t;
    const glm::vec3 d = (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
    if (!IsZero(d)) return d;
    // Vanishing derivative: at the ends the curve leaves along the next control that differs.
    if (t <= 0.0f) return !IsZero(p1 - p0) ? p1 - p0 : !IsZero(p2 - p0) ? p2 - p0 : p3 - p0;
    // Mirrors the start case, looking backwards from p3: with p2 on p3, the curve arrives along p3
    // − p1.
    if (t >= 1.0f) return !IsZero(p3 - p2) ? p3 - p2 : !IsZero(p3 - p1) ? p3 - p1 : p3 - p0;
    // At a cusp inside the curve the chord stands in for the direction.
    return p3 - p0;
}

}  // namespace engine
