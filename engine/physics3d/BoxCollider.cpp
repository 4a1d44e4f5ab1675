#include "engine/physics3d/BoxCollider.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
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
        if (dir[i] == 0.0f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return false;
            continue;
        }
        float t0 = (min[i] - origin[i]) / dir[i];
        float t1 = (max[i] - origin[i]) / dir[i];
        if (t0 > t1) std::swap(t0, t1);
        span.enter = std::max(span.enter, t0);
        span.exit = std::min(span.exit, t1);
        if (span.enter > span.exit) return false;
    }
    return true;
}

}  // namespace

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const glm::mat4 toWorld = GetTransform().GetLocalToWorldMatrix();
    // A box squashed flat along an axis has no inside to enter.
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return std::nullopt;
    // In the box's own space the line keeps its parameter: world point = origin + t × dir.
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 dir = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    Span span;
    if (!ClipToSlabs(origin, dir, center - half, center + half, span)) return std::nullopt;
    if (span.enter < 0.0f) return std::nullopt;  // behind the origin, or the origin is inside
    return span.enter;
}

Bounds BoxCollider::GetBounds() const { return Bounds{center, size * 0.5f}.Transformed(GetTransform()); }

}  // namespace engine
