#include "engine/physics3d/PrismCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The part of a line inside the half-spaces seen so far: origin + t × dir for t in [enter, exit].
struct Span {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();

    // Keeps the part where offset + t × rate ≤ 0; false once nothing is left.
    bool Keep(float offset, float rate) {
        if (rate == 0.0f) return offset <= 0.0f;
        const float t = -offset / rate;
        if (rate > 0.0f)
            exit = std::min(exit, t);
        else
            enter = std::max(enter, t);
        return enter <= exit;
    }
};

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

std::optional<float> PrismCollider::Intersect(const Ray& ray) const {
    if (outline.size() < 3) return std::nullopt;
    const std::optional<Ray> local = ToLocal(ray);
    if (!local) return std::nullopt;
    const glm::vec3& o = local->origin;
    const glm::vec3& d = local->direction;
    Span span;
    const float half = std::abs(depth) * 0.5f;
    if (!span.Keep(o.z - half, d.z) || !span.Keep(-half - o.z, -d.z)) return std::nullopt;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2 edge = outline[(i + 1) % outline.size()] - a;
        // Counter-clockwise, the inside lies to the left of every edge: cross(edge, p − a) ≥ 0.
        const float offset = -Cross(edge, glm::vec2(o.x, o.y) - a);
        const float rate = -Cross(edge, glm::vec2(d.x, d.y));
        if (!span.Keep(offset, rate)) return std::nullopt;
    }
    if (span.enter < 0.0f) return std::nullopt;  // behind the origin, or the origin is inside
    return span.enter;
}

}  // namespace engine
