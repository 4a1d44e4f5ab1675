#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/path/PathSegment.h"
#include "engine/path/PathTypes.h"

namespace engine {

// A path as a level designer draws it: anchors joined by cubic Bézier curves (each anchor
// with an in and an out handle) or by straight lines, open or closed. A closed path joins
// its last anchor back to its first. An XY path ignores every z, so it stays in the drawing
// plane of whatever holds it.
class AuthoredPath {
public:
    struct Anchor {
        glm::vec3 position{0.0f};
        // Offsets from the anchor: inHandle pulls the curve arriving here, outHandle the
        // curve leaving. A zero handle makes the curve start straight at its anchor.
        glm::vec3 inHandle{0.0f};
        glm::vec3 outHandle{0.0f};
        bool operator==(const Anchor&) const = default;
    };

    PathCurve curve = PathCurve::Polyline;
    PathSpace space = PathSpace::XY;
    bool closed = false;
    std::vector<Anchor> anchors;

    static AuthoredPath Polyline(const std::vector<glm::vec3>& points, bool closed = false, PathSpace space = PathSpace::XY);

    // Anchor pairs that a segment joins: n − 1 for an open path, n for a closed one of at
    // least two anchors.
    int NumSegments() const;
    PathSegment GetSegment(int index) const;

    // The same path with positions mapped as points and handles as directions. An XY path
    // has its z dropped first; the result is an XYZ path, since the matrix may lift the
    // drawing plane out of z = 0.
    AuthoredPath Transformed(const glm::mat4& matrix) const;

    bool operator==(const AuthoredPath&) const = default;
};

}  // namespace engine
