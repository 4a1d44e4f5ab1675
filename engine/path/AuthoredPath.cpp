/*
 * Hands out a path's anchors as segments and can map the whole path through a matrix. Both ways of
 * reading flatten an XY path through InPlane, so the stored z values stay as they were entered.
 */
#include "engine/path/AuthoredPath.h"

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

namespace engine {
namespace {

glm::vec3 InPlane(glm::vec3 v, PathSpace space) {
    if (space == PathSpace::XY) v.z = 0.0f;
    return v;
}

}  // namespace

AuthoredPath AuthoredPath::Polyline(const std::vector<glm::vec3>& points, bool closed, PathSpace space) {
    AuthoredPath path;
    path.curve = PathCurve::Polyline;
    path.space = space;
    path.closed = closed;
    for (const glm::vec3& p : points) path.anchors.push_back({p, glm::vec3(0.0f), glm::vec3(0.0f)});
    return path;
}

int AuthoredPath::NumSegments() const {
    const int n = static_cast<int>(anchors.size());
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

PathSegment AuthoredPath::GetSegment(int index) const {
    const Anchor& a = anchors.at(static_cast<size_t>(index));
    // The modulo closes the loop: with 4 anchors, segment 3 runs from anchor 3 back to anchor 0.
    const Anchor& b = anchors.at(static_cast<size_t>(index + 1) % anchors.size());
    PathSegment s;
    s.p0 = InPlane(a.position, space);
    s.p3 = InPlane(b.position, space);
    s.isLine = curve == PathCurve::Polyline;
    s.p1 = s.isLine ? s.p0 : s.p0 + InPlane(a.outHandle, space);
    s.p2 = s.isLine ? s.p3 : s.p3 + InPlane(b.inHandle, space);
    return s;
}

AuthoredPath AuthoredPath::Transformed(const glm::mat4& matrix) const {
    const glm::mat3 linear(matrix);
    AuthoredPath out = *this;
    // Left as XY, the result would be flattened again by GetSegment. The loop below tests this
    // path's own space, not the one set here.
    out.space = PathSpace::XYZ;
    for (Anchor& a : out.anchors) {
        a.position = glm::vec3(matrix * glm::vec4(InPlane(a.position, space), 1.0f));
        // Handles are offsets, so the 3×3 part turns and scales them without the translation.
        a.inHandle = linear * InPlane(a.inHandle, space);
        a.outHandle = linear * InPlane(a.outHandle, space);
    }
    return out;
}

}  // namespace engine
