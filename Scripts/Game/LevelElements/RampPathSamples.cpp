/*
 * Turns a path into a fixed set of samples and finds the one nearest to a point, where possible
 * without measuring them all. Build takes the samples first, then derives the sorted neighbour
 * lists and the grid of guesses from them, so all three must be rebuilt together. A query goes
 * from its grid cell to a guessed sample, then through a window of that sample's neighbours, where
 * true distances decide. The grid affects only the work a query costs: a poor guess widens the
 * window or sends the query to the full scan.
 */
#include "Scripts/Game/LevelElements/RampPathSamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace tavimo {
namespace {

// Neighbours are listed this far around each sample; a guess farther than about half of it
// from the query cannot rule out the samples left off, so such a query is scanned.
constexpr float kNeighbourRadius = 1.5f;
// A sample at least as near to the query as the guess lies within twice the guess's distance of
// the guess itself: 2 × 0.74 = 1.48, just inside the 1.5 of the neighbour lists.
constexpr float kGuessReach = 0.74f;
// Room for rounding: a sample is ruled out only when it is farther by more than these.
constexpr float kRelativeSlack = 0.001f;
// Float error grows with the size of the coordinates, so NearestIndex multiplies this part by
// them.
constexpr float kScaledSlack = 0.00001f;
// Shortened tangents keep every offset at most the distance it stands for.
constexpr float kTangentShrink = 0.9999f;
// At most 262,144 cells; BuildGrid doubles the cell size until the grid fits.
constexpr long kMostCells = 1L << 18;

float LargestMagnitude(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

// Times are summed step by step, so rounding can make the last one miss 1. A step of 0.25 gives 0,
// 0.25, 0.5, 0.75 and 1; the last sample's next point is then its own point, since 1.25 is clamped
// to 1.
void RampPathSamples::Build(const engine::VertexPath& path, float step) {
    times_.clear();
    points_.clear();
    nextPoints_.clear();
    // The cap keeps a tiny step from giving a value too large to convert; it limits the
    // reservation, not the number of samples.
    const size_t expected = step > 0.0f ? static_cast<size_t>(std::min(1.0f / step, 1e6f)) + 2 : 1;
    times_.reserve(expected);
    points_.reserve(expected);
    nextPoints_.reserve(expected);
    for (float t = 0.0f; t <= 1.0f; t += step) {
        times_.push_back(t);
        points_.push_back(path.GetPointAtTime(t));
        nextPoints_.push_back(path.GetPointAtTime(std::clamp(t + step, 0.0f, 1.0f)));
        // A step that is not positive, or too small to move t, would never reach the end.
        if (!(step > 0.0f) || t + step == t) break;
    }
    BuildNeighbours();
    BuildGrid();
}

// Compares every pair of samples, so the cost grows with the square of their number, paid once per
// Build. Each sample stands in its own list at offset 0.
void RampPathSamples::BuildNeighbours() {
    const int n = Count();
    tangents_.assign(static_cast<size_t>(n), glm::vec3(0.0f));
    neighbours_.clear();
    firsts_.assign(1, 0);
    for (int i = 0; i < n; ++i) {
        const glm::vec3 across = PointAt(std::min(i + 1, n - 1)) - PointAt(std::max(i - 1, 0));
        const float length = glm::length(across);
        // Where the samples on both sides coincide there is no direction. The zero tangent makes
        // all offsets 0, so the window then holds the whole list and rules nothing out.
        const glm::vec3 tangent = length > 0.0f ? across * (kTangentShrink / length) : glm::vec3(0.0f);
        tangents_[static_cast<size_t>(i)] = tangent;
        const size_t first = neighbours_.size();
        for (int j = 0; j < n; ++j)
            if (glm::distance(PointAt(i), PointAt(j)) <= kNeighbourRadius)
                neighbours_.push_back({glm::dot(tangent, PointAt(j) - PointAt(i)), j});
        std::sort(neighbours_.begin() + static_cast<long>(first), neighbours_.end(),
                  [](const Neighbour& a, const Neighbour& b) { return a.offset < b.offset || (a.offset == b.offset && a.index < b.index); });
        // The end of this list is the start of the next, so firsts_ has one entry more than there
        // are samples.
        firsts_.push_back(static_cast<int>(neighbours_.size()));
    }
}

void RampPathSamples::BuildGrid() {
    grid_.clear();
    columns_ = rows_ = 0;
    const int n = Count();
    if (n == 0) return;
    glm::vec3 low = PointAt(0), high = PointAt(0);
    float travelled = 0.0f;
    for (int i = 0; i < n; ++i) {
        low = glm::min(low, PointAt(i));
        high = glm::max(high, PointAt(i));
        if (i > 0) travelled += glm::distance(PointAt(i - 1), PointAt(i));
    }
    // Cells of a sample's spacing keep a guess within a step or so of the nearest sample.
    cellSize_ = std::max(n > 1 ? travelled / static_cast<float>(n - 1) : kGuessReach, 0.001f);
    const glm::vec3 extent = high - low + glm::vec3(2.0f * kGuessReach);
    while (static_cast<long>(extent.x / cellSize_ + 1) * static_cast<long>(extent.y / cellSize_ + 1) > kMostCells) cellSize_ *= 2.0f;
    gridOrigin_ = low - glm::vec3(kGuessReach);
    columns_ = static_cast<int>(extent.x / cellSize_) + 1;
    rows_ = static_cast<int>(extent.y / cellSize_) + 1;
    grid_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), -1);
    std::vector<float> nearest(grid_.size(), std::numeric_limits<float>::max());
    // With cells of 0.2, 0.74 / 0.2 is cut to 3 and one is added: 4 cells each way, enough to meet
    // every centre within reach.
    const int reach = static_cast<int>(kGuessReach / cellSize_) + 1;
    for (int i = 0; i < n; ++i) {
        const int cx = static_cast<int>((PointAt(i).x - gridOrigin_.x) / cellSize_);
        const int cy = static_cast<int>((PointAt(i).y - gridOrigin_.y) / cellSize_);
        for (int y = std::max(0, cy - reach); y <= std::min(rows_ - 1, cy + reach); ++y)
            for (int x = std::max(0, cx - reach); x <= std::min(columns_ - 1, cx + reach); ++x) {
                const float dx = gridOrigin_.x + (static_cast<float>(x) + 0.5f) * cellSize_ - PointAt(i).x;
                const float dy = gridOrigin_.y + (static_cast<float>(y) + 0.5f) * cellSize_ - PointAt(i).y;
                const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
                // Depth can be left out because this only picks a guess; NearestIndex measures in
                // three dimensions.
                const float d = dx * dx + dy * dy;
                if (d < nearest[cell]) {
                    nearest[cell] = d;
                    grid_[cell] = i;
                }
            }
    }
}

bool RampPathSamples::CellOf(const glm::vec3& query, int& cell) const {
    const float fx = (query.x - gridOrigin_.x) / cellSize_;
    const float fy = (query.y - gridOrigin_.y) / cellSize_;
    // The negated test also turns down NaN, and it must come before the casts, which are defined
    // only for values an int can hold.
    if (!(fx >= 0.0f && fy >= 0.0f && fx < static_cast<float>(columns_) && fy < static_cast<float>(rows_))) return false;
    cell = static_cast<int>(fy) * columns_ + static_cast<int>(fx);
    return true;
}

int RampPathSamples::GuessFor(const glm::vec3& query) const {
    int cell = 0;
    // CellOf reads only x and y, so z has to be tested here.
    if (!std::isfinite(query.z) || !CellOf(query, cell)) return -1;
    return grid_[static_cast<size_t>(cell)];
}

int RampPathSamples::NearestIndex(const glm::vec3& query) const {
    const int guess = GuessFor(query);
    if (guess < 0) return NearestIndexByScan(query);
    const glm::vec3& from = PointAt(guess);
    const float guessDistance = glm::distance(query, from);
    if (!(guessDistance < kGuessReach)) return NearestIndexByScan(query);
    // Only samples whose offset lies within the guess's distance (and the rounding's room) of
    // the query's offset can be as near as the guess.
    const float along = glm::dot(tangents_[static_cast<size_t>(guess)], query - from);
    // With a guess 0.1 away and the query at offset 0.05, the window runs from about -0.05 to
    // 0.15.
    const float slack = guessDistance * (1.0f + kRelativeSlack) +
                        kScaledSlack * (1.0f + LargestMagnitude(query) + LargestMagnitude(from) + kNeighbourRadius);
    const auto first = neighbours_.begin() + firsts_[static_cast<size_t>(guess)];
    const auto last = neighbours_.begin() + firsts_[static_cast<size_t>(guess) + 1];
    auto it = std::lower_bound(first, last, along - slack, [](const Neighbour& n, float v) { return n.offset < v; });
    float best = std::numeric_limits<float>::max();
    int result = 0;
    for (; it != last && it->offset <= along + slack; ++it) {
        const float d = glm::distance(query, PointAt(it->index));
        // The list is in offset order, not path order, so a tie is settled by index to match the
        // scan.
        if (d < best || (d == best && it->index < result)) {
            best = d;
            result = it->index;
        }
    }
    return result;
}

// The strict comparison keeps the earlier of two equally near samples, and a NaN distance never
// passes it, leaving the result at 0.
int RampPathSamples::NearestIndexByScan(const glm::vec3& query) const {
    float best = std::numeric_limits<float>::max();
    int result = 0;
    for (int i = 0; i < Count(); ++i) {
        const float d = glm::distance(query, PointAt(i));
        if (d < best) {
            result = i;
            best = d;
        }
    }
    return result;
}

}  // namespace tavimo
