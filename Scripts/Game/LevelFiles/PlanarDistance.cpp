/*
 * Measures distances between points, segments and bars, each shape reduced to the simpler one
 * before it. A bar is tested as its four edges, an edge as four end-point distances, and those by
 * projection onto a line. Overlaps are caught first, because end points and edges alone would give
 * a positive distance for shapes that cross or contain each other.
 */
#include "Scripts/Game/LevelFiles/PlanarDistance.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace tavimo {
namespace {

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Each segment's ends lie strictly on opposite sides of the other's line. Touching and
// collinear cases are left to the end-point distances, which are 0 for them.
bool Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float abc = Cross(a, b, c), abd = Cross(a, b, d), cda = Cross(c, d, a), cdb = Cross(c, d, b);
    return ((abc > 0.0f && abd < 0.0f) || (abc < 0.0f && abd > 0.0f)) &&
           ((cda > 0.0f && cdb < 0.0f) || (cda < 0.0f && cdb > 0.0f));
}

}  // namespace

float PlanarDistance::PointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment: for p (5, 1), a (0, 0), b (4, 0), 20 / 16
    // = 1.25 becomes 1, so b is nearest. A zero-length segment takes t = 0 and is measured as the
    // point a.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(a + ab * t - p);
}

float PlanarDistance::SegmentToSegment(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    if (Cross(a, b, c, d)) return 0.0f;
    return std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

float PlanarDistance::SegmentToBar(glm::vec2 a, glm::vec2 b, const Bar& bar) {
    const glm::vec2 across(-bar.along.y, bar.along.x);
    const auto inside = [&](glm::vec2 p) {
        const float x = glm::dot(p - bar.tip, bar.along), y = glm::dot(p - bar.tip, across);
        return x >= 0.0f && x <= bar.length && std::fabs(y) <= bar.halfThickness;
    };
    // A segment wholly within the bar meets none of its edges, so the loop below would report a
    // gap.
    if (inside(a) || inside(b)) return 0.0f;
    const glm::vec2 side = across * bar.halfThickness, end = bar.along * bar.length;
    const glm::vec2 corners[] = {bar.tip - side, bar.tip + end - side, bar.tip + end + side, bar.tip + side};
    float nearest = INFINITY;
    for (int i = 0; i < 4; ++i) nearest = std::min(nearest, SegmentToSegment(a, b, corners[i], corners[(i + 1) % 4]));
    return nearest;
}

}  // namespace tavimo
