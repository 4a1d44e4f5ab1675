/*
 * Draws a level's colliders and pin bars into rows of bits and compares shapes with whole-row bit
 * operations. Each row is one 64-bit word: bit 0 is the leftmost column, and row 0 is the lowest.
 * The 16 bits above the 48 columns must stay clear, because Filled and Shared count every set bit.
 * Of builds a raster through DrawSegment and Fill, while Mirrored, Grown and Shifted return a new
 * one and leave their source unchanged.
 */
#include "tools/levels/layout/LayoutRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace tavimo {
namespace {

// Centres the grid on x = 0: -0.5 * 48 * 0.25 = -6, so the columns run from -6 to 6.
constexpr float kLeft = -0.5f * LayoutRaster::kColumns * LayoutRaster::kCell;
constexpr float kBottom = -10.0f;
constexpr std::uint64_t kAllColumns = (std::uint64_t{1} << LayoutRaster::kColumns) - 1;

std::uint64_t ReversedColumns(std::uint64_t row) {
    std::uint64_t reversed = 0;
    for (int column = 0; column < LayoutRaster::kColumns; ++column)
        if (row >> column & 1) reversed |= std::uint64_t{1} << (LayoutRaster::kColumns - 1 - column);
    return reversed;
}

// Shifting by a negative count is undefined, so a negative `right` becomes a shift the other way.
// The mask drops cells moved past the last column; those moved below column 0 fall off the word by
// themselves.
std::uint64_t ShiftedColumns(std::uint64_t row, int right) {
    const std::uint64_t moved = right >= 0 ? row << right : row >> -right;
    return moved & kAllColumns;
}

}  // namespace

LayoutRaster LayoutRaster::Of(const LevelData& level) {
    LayoutRaster raster;
    for (const TrackBakeData& bake : level.baked)
        for (const std::vector<glm::vec2>& collider : bake.colliders)
            for (std::size_t i = 1; i < collider.size(); ++i) raster.DrawSegment(collider[i - 1], collider[i]);
    for (const PinData& pin : level.pins) {
        const float radians = glm::radians(pin.angle);
        raster.DrawSegment(pin.position, pin.position + pin.length * glm::vec2(std::cos(radians), std::sin(radians)));
    }
    return raster;
}

void LayoutRaster::DrawSegment(glm::vec2 from, glm::vec2 to) {
    // Steps of a quarter cell never skip a cell the segment passes through.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / (0.25f * kCell))));
    // Both ends are drawn. A segment one unit long takes 1 / 0.0625 = 16 steps, so 17 points; one
    // of no length still gets one step, which keeps the division valid.
    for (int step = 0; step <= steps; ++step) {
        const glm::vec2 p = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
        // A bare cast would round towards zero and put a point 0.3 cells left of the grid into
        // column 0; floor gives -1, which Fill drops.
        Fill(static_cast<int>(std::floor((p.x - kLeft) / kCell)), static_cast<int>(std::floor((p.y - kBottom) / kCell)));
    }
}

void LayoutRaster::Fill(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
    cells_[static_cast<std::size_t>(row)] |= std::uint64_t{1} << column;
}

int LayoutRaster::Filled() const {
    int filled = 0;
    for (std::uint64_t row : cells_) filled += std::popcount(row);
    return filled;
}

LayoutRaster LayoutRaster::Mirrored(bool acrossX, bool acrossY) const {
    LayoutRaster mirrored;
    for (int row = 0; row < kRows; ++row) {
        const std::uint64_t cells = cells_[static_cast<std::size_t>(acrossY ? kRows - 1 - row : row)];
        mirrored.cells_[static_cast<std::size_t>(row)] = acrossX ? ReversedColumns(cells) : cells;
    }
    return mirrored;
}

LayoutRaster LayoutRaster::Grown() const {
    LayoutRaster grown;
    for (int row = 0; row < kRows; ++row) {
        std::uint64_t near = 0;
        for (int other = std::max(0, row - 1); other <= std::min(kRows - 1, row + 1); ++other)
            near |= cells_[static_cast<std::size_t>(other)];
        // The rows above and below are already merged into near, so spreading it one column each
        // way also reaches the diagonal neighbours. A cell in the last column spills into bit 48,
        // which the mask clears.
        grown.cells_[static_cast<std::size_t>(row)] = (near | near << 1 | near >> 1) & kAllColumns;
    }
    return grown;
}

LayoutRaster LayoutRaster::Shifted(int right, int up) const {
    LayoutRaster shifted;
    for (int row = 0; row < kRows; ++row) {
        // Looks up the source row for each target: with up = 2, row 5 is read from row 3. Rows
        // without a source stay empty.
        const int from = row - up;
        if (from < 0 || from >= kRows) continue;
        shifted.cells_[static_cast<std::size_t>(row)] = ShiftedColumns(cells_[static_cast<std::size_t>(from)], right);
    }
    return shifted;
}

int LayoutRaster::Shared(const LayoutRaster& other) const {
    int shared = 0;
    for (std::size_t row = 0; row < cells_.size(); ++row) shared += std::popcount(cells_[row] & other.cells_[row]);
    return shared;
}

}  // namespace tavimo
