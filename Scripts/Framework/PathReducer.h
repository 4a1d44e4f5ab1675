#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace tavimo {

// Douglas–Peucker simplification of 2D polylines, in single precision. Used on a track's
// sampled path before it becomes an edge collider.
class PathReducer {
public:
    PathReducer() = delete;

    // Maps resolution to a tolerance: 1 or more gives 0.001, 0 or less 0.1, linear between
    // (0.5 gives 0.0505). Lists of fewer than 3 points come back unchanged.
    static std::vector<glm::vec2> SimplifyPath(const std::vector<glm::vec2>& points, float resolution);

    // Keeps the first and last points and every point needed to stay within tolerance of
    // the original. A list that ends with its first point again is reduced up to the last
    // point that differs from the first; the repeated point still ends the result. A list
    // whose points all coincide reduces to its first and last points.
    static std::vector<glm::vec2> DouglasPeuckerReduction(const std::vector<glm::vec2>& points, float tolerance);

    // Adds to pointIndexsToKeep the indices strictly between firstPoint and lastPoint that
    // lie farther than tolerance from the chord, recursively.
    static void DouglasPeuckerReductionStep(const std::vector<glm::vec2>& points, int firstPoint, int lastPoint,
                                            float tolerance, std::vector<int>& pointIndexsToKeep);

    // Distance from Point to the infinite line through Point1 and Point2; when those two
    // coincide, the distance from Point to them.
    static float PerpendicularDistance(const glm::vec2& Point1, const glm::vec2& Point2, const glm::vec2& Point);
};

}  // namespace tavimo
