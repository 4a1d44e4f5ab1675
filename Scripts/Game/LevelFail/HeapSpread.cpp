/*
 * Lays points out in centred rows: it sorts them by x, cuts that order into rows from the bottom
 * up, and writes each spot back under the point's original index, so the result lines up with the
 * input.
 */
#include "Scripts/Game/LevelFail/HeapSpread.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tavimo {
namespace {

std::vector<std::size_t> LeftToRight(const std::vector<glm::vec2>& places) {
    std::vector<std::size_t> order(places.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return places[a].x < places[b].x || (places[a].x == places[b].x && places[a].y < places[b].y);
    });
    return order;
}

}  // namespace

std::vector<glm::vec2> HeapSpread::Spots(const std::vector<glm::vec2>& places, float spacing, float halfWidth, float floorY) {
    std::vector<glm::vec2> spots(places.size());
    // Without a positive spacing no row can be measured, so the places come back unchanged.
    if (places.empty() || !(spacing > 0.0f)) return places;
    float middle = 0.0f;
    float lowest = places.front().y;
    for (const glm::vec2& at : places) {
        middle += at.x / static_cast<float>(places.size());
        lowest = std::min(lowest, at.y);
    }
    // Counts centres, not gaps: spacing 1 and halfWidth 2 give floor(4) + 1 = 5, at -2 to 2. Seven
    // balls then make a row of five and one of two above it.
    const std::size_t perRow = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(2.0f * halfWidth / spacing)) + 1);
    const float baseY = std::max(lowest, floorY);
    const std::vector<std::size_t> order = LeftToRight(places);
    for (std::size_t first = 0; first < order.size(); first += perRow) {
        const std::size_t count = std::min(perRow, order.size() - first);
        const float half = 0.5f * spacing * static_cast<float>(count - 1);
        // A short row has room to stay under the heap: two balls at spacing 1 within halfWidth 2
        // may be centred anywhere from -1.5 to 1.5.
        const float centre = std::clamp(middle, -std::max(0.0f, halfWidth - half), std::max(0.0f, halfWidth - half));
        const float y = baseY + spacing * static_cast<float>(first / perRow);
        for (std::size_t j = 0; j < count; ++j) spots[order[first + j]] = {centre - half + spacing * static_cast<float>(j), y};
    }
    return spots;
}

}  // namespace tavimo
