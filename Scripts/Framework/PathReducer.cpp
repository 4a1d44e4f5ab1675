/*
 * Thins a polyline by keeping its ends and the points that stand out from the chords between kept
 * ones. SimplifyPath turns a resolution into a tolerance and hands over to
 * DouglasPeuckerReduction, which gathers indices through the recursive step, sorts them and copies
 * those points out. The index list is the only thing the recursion shares, and the step only
 * appends to it.
 */
#include "Scripts/Framework/PathReducer.h"

#include <algorithm>
#include <cmath>

namespace tavimo {

std::vector<glm::vec2> PathReducer::SimplifyPath(const std::vector<glm::vec2>& points, float resolution) {
    if (points.size() < 3) return points;
    const float t = 1.0f - resolution;
    const float tolerance = t < 0.0f ? 0.001f : 0.001f + 0.099f * std::min(t, 1.0f);
    return DouglasPeuckerReduction(points, tolerance);
}

std::vector<glm::vec2> PathReducer::DouglasPeuckerReduction(const std::vector<glm::vec2>& points, float tolerance) {
    if (points.size() < 3) return points;
    const int n = static_cast<int>(points.size());
    std::vector<int> keep{0, n - 1};
    // A closed outline repeats its first point; its chord would have no length.
    int last = n - 1;
    while (last > 0 && points[0] == points[static_cast<size_t>(last)]) --last;
    DouglasPeuckerReductionStep(points, 0, last, tolerance, keep);
    // Split points arrive in the order they were found, for example {0, 9, 4, 2, 7}; sorting
    // restores the order along the path.
    std::sort(keep.begin(), keep.end());
    std::vector<glm::vec2> result;
    result.reserve(keep.size());
    for (int k : keep) result.push_back(points[static_cast<size_t>(k)]);
    return result;
}

void PathReducer::DouglasPeuckerReductionStep(const std::vector<glm::vec2>& points, int firstPoint, int lastPoint,
                                              float tolerance, std::vector<int>& pointIndexsToKeep) {
    // The part before a split is handled by recursion and the part after it by the next pass of
    // this loop, so only the first parts deepen the stack.
    while (firstPoint < lastPoint) {
        float maxDistance = 0.0f;
        int farthest = 0;
        for (int index = firstPoint; index < lastPoint; ++index) {
            const float d = PerpendicularDistance(points[static_cast<size_t>(firstPoint)], points[static_cast<size_t>(lastPoint)],
                                                  points[static_cast<size_t>(index)]);
            if (d > maxDistance) {
                maxDistance = d;
                farthest = index;
            }
        }
        // Index 0 doubles as "nothing found", when no point lies off the chord. A point exactly at
        // the tolerance is dropped, and a NaN tolerance stops here too.
        if (farthest == 0 || !(maxDistance > tolerance)) return;
        pointIndexsToKeep.push_back(farthest);
        DouglasPeuckerReductionStep(points, firstPoint, farthest, tolerance, pointIndexsToKeep);
        firstPoint = farthest;
    }
}

float PathReducer::PerpendicularDistance(const glm::vec2& Point1, const glm::vec2& Point2, const glm::vec2& Point) {
    // Area of the triangle of the three points; its height over the chord is twice the area over
    // the base. (0, 0), (4, 0) and (1, 3) give area 6, base 4 and distance 3.
    const float area = std::abs(0.5f * (Point1.x * Point2.y + Point2.x * Point.y + Point.x * Point1.y - Point2.x * Point1.y -
                                        Point.x * Point2.y - Point1.x * Point.y));
    const float bottom = std::sqrt((Point1.x - Point2.x) * (Point1.x - Point2.x) + (Point1.y - Point2.y) * (Point1.y - Point2.y));
    // A chord of no length has no line; measure to its point rather than divide by zero.
    if (bottom == 0.0f) return std::sqrt((Point.x - Point1.x) * (Point.x - Point1.x) + (Point.y - Point1.y) * (Point.y - Point1.y));
    return area / bottom * 2.0f;
}

}  // namespace tavimo
