#pragma once
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "tools/levels/layout/LayoutRaster.h"

namespace tavimo {

// How alike two levels' boards are, from 0 (nothing in common) to 1 (the same walls and
// pins): the share of both layouts' cells that lie on or next to a cell of the other, at the
// best of the four mirror images and of every shift by up to two units either way. A level
// that only re-skins another (other colours, another dropper, a cup moved a little, the
// whole board flipped) scores near 1; boards of one family that differ in their idea score
// well below.
class LayoutSimilarity {
public:
    static constexpr int kLargestShift = 8;  // cells: two world units
    // At or above this, a level re-skins another's board. Boards that only add a cup to
    // another's, or give it other colours, score 0.88 and up; two small boards of two or
    // three cups each, or two boards built of one kind of piece (ledges, cups in a row) but
    // laid out apart, still reach 0.80 to 0.81, as any cup lands on another under some shift.
    static constexpr float kReskin = 0.85f;

    static float Between(const LayoutRaster& a, const LayoutRaster& b);
    static float Between(const LevelData& a, const LevelData& b);

    struct Match {
        std::string name;  // empty when there was no other level
        float similarity = 0.0f;
    };
    // The level of `others` most like `level`, leaving out any of the same name.
    static Match Nearest(const LevelData& level, const std::vector<LevelData>& others);

private:
    static float BestShift(const LayoutRaster& a, const LayoutRaster& aGrown, const LayoutRaster& b);
};

}  // namespace tavimo
