#pragma once
#include "tools/levels/generate/BlockIdea.h"
#include "tools/levels/generate/BuildingBlock.h"
#include "tools/levels/generate/GeneratorDraw.h"

namespace tavimo {

// The recipes of the building blocks, each drawn at a size of its own around the origin, in
// the proportions of the shipped levels' blocks (which their tests prove playable): walls
// that lean 0.45 over 1.5, a pin 0.15 under a floor and 0.2 past its wall, balls on rows
// 0.55 apart. A holding block's ball count is drawn from 3 to what it holds (at most 6).
class BlockShapes {
public:
    BlockShapes() = delete;

    static BuildingBlock Make(BlockIdea idea, GeneratorDraw& draw);

    // The largest group a block starts with: small groups in many blocks, not heaps.
    static constexpr int kMostBalls = 6;
    static constexpr int kFewestBalls = 3;
};

}  // namespace tavimo
