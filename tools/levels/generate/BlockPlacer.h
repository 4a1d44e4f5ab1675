#pragma once
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"
#include "tools/levels/generate/BuildingBlock.h"
#include "tools/levels/generate/GeneratorDraw.h"

namespace tavimo {

// Lays building blocks out on the board: each inside the view every screen shows, none
// over another or in the lane a pulled pin sweeps, every pin's ring a whole fingertip from
// every other, and the whole layout spanning most of the view's width. Positions are drawn,
// tried a fixed number of times a block and a layout, so a crowded set fails fast instead of
// searching on.
class BlockPlacer {
public:
    // What the blocks may fill: the view less its margin, under the lowest top bar (a notched
    // phone's), above the line where falling balls are collected (2 above the tray) with room
    // for them to fall.
    static constexpr double kLeft = -5.3, kRight = 5.3, kBottom = -6.9;
    static constexpr double kTop = LevelPlacementCheck::kTopBarBottom - LevelPlacementCheck::kViewMargin;
    // Blocks keep this far apart.
    static constexpr double kGap = 0.35;
    // The side walls' line a ledge hangs from.
    static constexpr double kSideWall = 5.0;
    static constexpr int kTriesPerBlock = 100;
    // Whole layouts tried before the set of blocks is given up.
    static constexpr int kLayouts = 6;

    // The part of the view's width (10.8) the content must span.
    static constexpr double kWidthShare = 0.75;
    static constexpr double kViewWidth = 10.8;

    explicit BlockPlacer(GeneratorDraw& draw) : draw_(draw) {}

    // The blocks moved to their places, in the order given; false, with `why`, when a block
    // with a pin found no place (one without is left out).
    bool Place(std::vector<BuildingBlock>& blocks, std::string& why);

    // How wide the blocks' content (tracks, balls, rings) is from its leftmost to rightmost.
    static double Span(const std::vector<BuildingBlock>& blocks);

private:
    // One layout, block after block; false, with `why`, when a block with a pin finds no place.
    bool Lay(const std::vector<BuildingBlock>& blocks, std::vector<BuildingBlock>& placed, std::string& why);
    bool Fits(const BuildingBlock& block, const std::vector<BuildingBlock>& placed) const;
    glm::dvec2 DrawOffset(const BuildingBlock& block);

    GeneratorDraw& draw_;
};

}  // namespace tavimo
