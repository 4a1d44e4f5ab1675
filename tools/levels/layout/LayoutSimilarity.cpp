/*
 * Scores two boards by laying the second over the first in four mirrorings and, for each, 17 by 17
 * whole-cell shifts, keeping the best result. Nearest rasterises its level once and repeats this
 * search for each level of another name.
 */
#include "tools/levels/layout/LayoutSimilarity.h"

#include <algorithm>

namespace tavimo {

float LayoutSimilarity::Between(const LayoutRaster& a, const LayoutRaster& b) {
    const LayoutRaster aGrown = a.Grown();
    float best = 0.0f;
    for (int mirror = 0; mirror < 4; ++mirror)
        best = std::max(best, BestShift(a, aGrown, b.Mirrored(mirror & 1, mirror & 2)));
    return best;
}

float LayoutSimilarity::Between(const LevelData& a, const LevelData& b) {
    return Between(LayoutRaster::Of(a), LayoutRaster::Of(b));
}

float LayoutSimilarity::BestShift(const LayoutRaster& a, const LayoutRaster& aGrown, const LayoutRaster& b) {
    // Counted before any shift, so cells of b pushed off the grid still weigh in the divisor and
    // lower the score.
    const int cells = a.Filled() + b.Filled();
    if (cells == 0) return 0.0f;
    const LayoutRaster bGrown = b.Grown();
    int best = 0;
    for (int up = -kLargestShift; up <= kLargestShift; ++up)
        for (int right = -kLargestShift; right <= kLargestShift; ++right) {
            const LayoutRaster moved = b.Shifted(right, up);
            // Adds a's cells near b to b's cells near a. With 10 and 30 filled cells, 9 and 21
            // hits score 30 / 40 = 0.75.
            best = std::max(best, a.Shared(bGrown.Shifted(right, up)) + moved.Shared(aGrown));
        }
    return std::min(1.0f, static_cast<float>(best) / static_cast<float>(cells));
}

LayoutSimilarity::Match LayoutSimilarity::Nearest(const LevelData& level, const std::vector<LevelData>& others) {
    const LayoutRaster raster = LayoutRaster::Of(level);
    Match nearest;
    for (const LevelData& other : others) {
        if (other.name == level.name) continue;
        const float similarity = Between(raster, LayoutRaster::Of(other));
        if (nearest.name.empty() || similarity > nearest.similarity) nearest = {other.name, similarity};
    }
    return nearest;
}

}  // namespace tavimo
