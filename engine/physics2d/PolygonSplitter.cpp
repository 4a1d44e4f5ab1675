/*
 * Turns an outline into convex pieces in a fixed order run by Split: Clean welds and straightens
 * the points, the winding is made counter-clockwise, the outline is kept whole or cut into
 * triangles, and IsSolid filters the result. The winding must be settled before the cut, because
 * IsConvex and Triangulate read a positive cross product as an outward corner, which holds only
 * for counter-clockwise points. An outline with fewer than three points left after cleaning yields
 * no pieces.
 */
#include "engine/physics2d/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinArea = 1e-5f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise points: the unit square gives (0 + 1 + 1 + 0) / 2 =
// 1, and -1 when listed clockwise.
float SignedArea(const std::vector<glm::vec2>& p) {
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * twice;
}

// Needs a counter-clockwise triangle. A point on an edge counts as inside, so Triangulate does not
// cut an ear whose border touches another point.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

}  // namespace

void PolygonSplitter::Clean(std::vector<glm::vec2>& outline, float weld) {
    std::vector<glm::vec2> kept;
    for (glm::vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, not the last one read: with a weld of 0.1, x = 0,
        // 0.06, 0.12 keeps 0 and 0.12.
        if (!kept.empty() && glm::distance(kept.back(), p) < weld) continue;
        kept.push_back(p);
    }
    while (kept.size() > 1 && glm::distance(kept.back(), kept.front()) < weld) kept.pop_back();
    // Points on a straight line between their neighbours add nothing and make slivers.
    for (size_t i = 0; kept.size() >= 3 && i < kept.size();) {
        const glm::vec2 prev = kept[(i + kept.size() - 1) % kept.size()];
        const glm::vec2 next = kept[(i + 1) % kept.size()];
        // The index stays put after an erase, because the following point has moved into it.
        if (std::abs(Cross(kept[i] - prev, next - kept[i])) < kMinArea)
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    outline = std::move(kept);
}

bool PolygonSplitter::IsConvex(const std::vector<glm::vec2>& ccw) {
    for (size_t i = 0; i < ccw.size(); ++i) {
        const glm::vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()], c = ccw[(i + 2) % ccw.size()];
        if (Cross(b - a, c - b) <= 0.0f) return false;
    }
    return true;
}

bool PolygonSplitter::IsSolid(const std::vector<glm::vec2>& piece, float weld) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(kMaxVertices)) return false;
    // Compares all pairs, since points that are not neighbours can also lie within the weld
    // distance.
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if (glm::distance(piece[i], piece[j]) < weld) return false;
    return std::abs(SignedArea(piece)) > kMinArea;
}

// Ear clipping: cut off a convex corner whose triangle holds no other point, until three
// points are left. A self-crossing outline can run out of ears; what is left is dropped.
std::vector<std::vector<glm::vec2>> PolygonSplitter::Triangulate(std::vector<glm::vec2> ccw) {
    std::vector<std::vector<glm::vec2>> pieces;
    // While ears are found, n points give n - 2 triangles: five corners are cut twice and the last
    // three points make the third.
    while (ccw.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ccw.size() && !clipped; ++i) {
            const size_t ip = (i + ccw.size() - 1) % ccw.size(), in = (i + 1) % ccw.size();
            const glm::vec2 a = ccw[ip], b = ccw[i], c = ccw[in];
            if (Cross(b - a, c - b) <= 0.0f) continue;
            bool empty = true;
            for (size_t j = 0; j < ccw.size() && empty; ++j)
                if (j != ip && j != i && j != in && InTriangle(ccw[j], a, b, c)) empty = false;
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ccw.erase(ccw.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;
    }
    if (ccw.size() == 3) pieces.push_back(ccw);
    return pieces;
}

std::vector<std::vector<glm::vec2>> PolygonSplitter::Split(std::vector<glm::vec2> outline, float weld) {
    Clean(outline, weld);
    std::vector<std::vector<glm::vec2>> pieces;
    if (outline.size() < 3) return pieces;
    if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    if (IsConvex(outline) && outline.size() <= static_cast<size_t>(kMaxVertices))
        pieces.push_back(std::move(outline));
    else
        pieces = Triangulate(std::move(outline));
    std::erase_if(pieces, [weld](const auto& piece) { return !IsSolid(piece, weld); });
    return pieces;
}

}  // namespace engine
