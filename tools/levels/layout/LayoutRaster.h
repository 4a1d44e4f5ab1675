#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

// A level's walls and pin bars drawn as a coarse grid of filled cells over the view the
// player sees: the shape of the board, with its balls, colours and droppers left out, so two
// levels built on one board look alike here whatever they deal.
class LayoutRaster {
public:
    static constexpr int kColumns = 48;  // 12 units wide, a little past the view's sides
    static constexpr int kRows = 80;     // 20 units tall, from below the stop height to the top bar
    static constexpr float kCell = 0.25f;
    using Rows = std::array<std::uint64_t, kRows>;

    // The baked colliders of every track and the bar of every pin, as it stands pushed in.
    static LayoutRaster Of(const LevelData& level);

    void DrawSegment(glm::vec2 from, glm::vec2 to);
    const Rows& Cells() const { return cells_; }
    int Filled() const;
    LayoutRaster Mirrored(bool acrossX, bool acrossY) const;
    // Every cell and its eight neighbours: a wall a cell away from another still meets it.
    LayoutRaster Grown() const;
    // Moved by whole cells (right and up), cells pushed past the edge lost.
    LayoutRaster Shifted(int right, int up) const;
    // Filled cells this raster shares with `other`.
    int Shared(const LayoutRaster& other) const;

private:
    void Fill(int column, int row);
    Rows cells_{};
};

}  // namespace tavimo
