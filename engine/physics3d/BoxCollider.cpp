/*
 * Tests a ray against an oriented box by taking the ray into the box's local space, then narrowing
 * one span of line parameters axis by axis; where the span begins is the hit.
 */
#include "engine/physics3d/BoxCollider.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// Entry and exit parameters of a line through an axis-aligned box (the slab test).
struct Span {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
};

bool ClipToSlabs(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& min, const glm::vec3& max, Span& span) {
    for (int i = 0; i < 3; ++i) {
        // A line parallel to this slab never crosses its faces, and dividing by zero could give
        // NaN, so only the origin's place decides.
        if (dir[i] == 0.0f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return false;
            continue;
        }
        float t0 = (min[i] - origin[i]) / dir[i];
        float t1 = (max[i] - origin[i]) / dir[i];
        // Travelling towards negative meets the max face first: from 3 with direction -1 through
        // [-1, 1], 4 and 2 become 2 and 4.
        if (t0 > t1) std::swap(t0, t1);
        span.enter = std::max(span.enter, t0);
        span.exit = std::min(span.exit, t1);
        if (span.enter > span.exit) return false;
    }
    return true;
}

}  // namespace

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const std::optional<Ray> local = ToLocal(ray);
    if (!local) return std::nullopt;
    const glm::vec3& origin = local->origin;
    const glm::vec3& dir = local->direction;
    // A negative size would otherwise put min above max.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    Span span;
    if (!ClipToSlabs(origin, dir, center - half, center + half, span)) return std::nullopt;
    if (span.enter < 0.0f) return std::nullopt;  // behind the origin, or the origin is inside
    return span.enter;
}

Bounds BoxCollider::GetBounds() const { return Bounds{center, size * 0.5f}.Transformed(GetTransform()); }

}  // namespace engine
